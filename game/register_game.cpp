#include "game/register_game.h"

#include "platform/register_platform.h"

namespace hs {

void registerAllClasses() {
    registerPlatformClasses();
}

}  // namespace hs
