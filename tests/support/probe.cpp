/*
 * Keeps one journal for all callers, built on first use.
 */
#include "tests/support/probe.h"

namespace hs::test {
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}
}  // namespace hs::test
