#pragma once
// Whether this build runs under AddressSanitizer (GCC says so by a macro, clang by a feature
// test). The engine's own memory pools then give each block its own allocation, or poison the
// free ones, so that the sanitizer still catches overruns and uses after free.
#if defined(__SANITIZE_ADDRESS__)
#define HS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HS_ADDRESS_SANITIZER 1
#endif
#endif

namespace hs {
#ifdef HS_ADDRESS_SANITIZER
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
}  // namespace hs
