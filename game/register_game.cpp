#include "game/register_game.h"

#include "game/demo/demo_components.h"
#include "platform/register_platform.h"

namespace hs {

void registerAllClasses() {
    registerPlatformClasses();
    registerDemoClasses();
}

}  // namespace hs
