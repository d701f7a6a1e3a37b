// The engine subsystems every world has, hooked into its frame in this order.
#include "platform/anim/animator.h"
#include "platform/anim/part_motion.h"
#include "platform/core/world.h"
#include "platform/render/follow_camera.h"
#include "platform/ui/ui_system.h"
#include "platform/world3d/navigation_system.h"
#include "platform/world3d/physics_system.h"

namespace hs {

void installEngineSystems(World& world) {
    world.emplaceSystem<UiSystem>();
    world.emplaceSystem<AnimationSystem>();
    // After the animators: parts follow the state their animator is in this frame.
    world.emplaceSystem<PartMotionSystem>();
    world.emplaceSystem<PhysicsSystem>(world);
    world.emplaceSystem<NavigationSystem>(world);
    // Last: rigs follow where agents, bodies and scripts have put things this frame.
    world.emplaceSystem<FollowCameraSystem>();
}

}  // namespace hs
