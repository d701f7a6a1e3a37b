// The engine subsystems every world has, hooked into its frame in this order.
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"
#include "platform/world3d/navigation_system.h"
#include "platform/world3d/physics_system.h"

namespace hs {

void installEngineSystems(World& world) {
    world.emplaceSystem<UiSystem>();
    world.emplaceSystem<AnimationSystem>();
    world.emplaceSystem<PhysicsSystem>(world);
    world.emplaceSystem<NavigationSystem>(world);
}

}  // namespace hs
