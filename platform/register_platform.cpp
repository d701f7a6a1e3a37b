/*
 * Registers the engine's component classes, one registerClass instantiation for each type, grouped
 * by area. A class is picked by its C++ type rather than by a string, so its header has to be
 * included above. The function takes no input and returns no result.
 */
#include "platform/register_platform.h"

#include "platform/anim/animator.h"
#include "platform/core/destroy_after.h"
#include "platform/anim/part_motion.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/controls.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/graphics.h"
#include "platform/ui/key_hold.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/pointer_look.h"
#include "platform/ui/ui_rect.h"
#include "platform/world3d/colliders.h"
#include "platform/world3d/nav_agent.h"
#include "platform/world3d/terrain.h"

namespace hs {

// A new engine component is added with its header above and a line here. FollowCameraSystem, which
// steps the FollowCamera rigs, is a System and not a Component, so this function registers the rig
// class but not the system that moves it.
void registerPlatformClasses() {
    // User interface
    registerClass<Canvas>();
    registerClass<UIRect>();
    registerClass<Image>();
    registerClass<Text>();
    registerClass<CanvasGroup>();
    registerClass<Button>();
    registerClass<Slider>();
    registerClass<Dropdown>();
    registerClass<KeyShortcut>();
    registerClass<KeyHold>();
    registerClass<FlowLayout>();
    registerClass<PointerLook>();
    // Animation and audio
    registerClass<Animator>();
    registerClass<PartMotion>();
    registerClass<AudioSource>();
    // Rendering
    registerClass<MeshRenderer>();
    registerClass<MeshFilter>();
    registerClass<Camera>();
    registerClass<FollowCamera>();
    registerClass<Light>();
    // Declared in light.h beside Light, so it has no include of its own.
    registerClass<RenderSettings>();
    // Physics and navigation
    registerClass<BoxCollider>();
    registerClass<SphereCollider>();
    registerClass<CapsuleCollider>();
    registerClass<MeshCollider>();
    registerClass<Rigidbody>();
    registerClass<CharacterController>();
    registerClass<PhysicsSettings>();
    registerClass<NavMeshAgent>();
    registerClass<NavMeshSurface>();
    // Lifetimes
    registerClass<DestroyAfter>();
    // Ground
    registerClass<Terrain>();
    registerClass<TerrainTree>();
}

}  // namespace hs
