// The engine subsystems every world has, hooked into its frame in this order.
#include "platform/core/world.h"

namespace hs {

void installEngineSystems(World& /*world*/) {}

}  // namespace hs
