#include "platform/register_platform.h"

#include "platform/core/class_info.h"

namespace hs {

void registerPlatformClasses() {}

}  // namespace hs
