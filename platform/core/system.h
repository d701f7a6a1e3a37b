#pragma once
// Engine subsystems (physics, navigation, user interface, animation, audio) hook into the frame
// at fixed points through this interface.
namespace hs {

class World;

class System {
public:
    virtual ~System() = default;
    /// Step 1, after the frame's input is in: pointer events and the like.
    virtual void beginFrame(World&) {}
    /// Step 3, once per physics step, after every component's fixedUpdate.
    virtual void physicsStep(World&, float /*dt*/) {}
    /// Step 4, after every component's update (agents move, animators and sources advance).
    virtual void afterUpdate(World&, float /*dt*/) {}
    /// The scene is about to be replaced (objects kept across loads stay).
    virtual void sceneUnloading(World&) {}
    /// A scene has just been loaded and created.
    virtual void sceneLoaded(World&) {}
};

}  // namespace hs
