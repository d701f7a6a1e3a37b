#include "app/headless/runner.h"

namespace hs {
int runHeadless(const HeadlessOptions&) { return 0; }
}  // namespace hs
