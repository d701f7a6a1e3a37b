/*
 * Prints the place, the message and the condition's text to stderr and aborts when a condition
 * fails; HS_DEBUG_CHECKS keeps this on even where NDEBUG is defined.
 */
#pragma once
// Programmer errors: checked in debug builds, with a message naming what went wrong.
#include <cstdio>
#include <cstdlib>

#if defined(HS_DEBUG_CHECKS) || !defined(NDEBUG)
#define HS_ASSERT(cond, msg)                                                              \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, \
                         msg, #cond);                                                     \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)
#else
// The condition is not evaluated here, so it must have no side effect the program relies on.
#define HS_ASSERT(cond, msg) ((void)0)
#endif
