#pragma once
// The base of every behaviour attached to a scene object.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/class_info.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace hs {

class Object;
class Transform;
class World;
class Collider;
struct PointerEvent;

class Component : public Referent {
public:
    using Super = Component;
    static constexpr const char* kClassName = "Component";
    static void describe(ClassBuilder<Component>&) {}

    Component() = default;
    ~Component() override = default;

    // Components come from pools of their size, so components of one class lie side by side and
    // the per-frame loop walks memory in order instead of hopping across the heap.
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n);

    virtual const ClassInfo& classInfo() const = 0;

    /// The object this component is attached to (valid for the component's whole life).
    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    /// Enabling or disabling runs onEnable / onDisable when the object is active.
    void setEnabled(bool on);
    /// Enabled, on an active object, and created.
    bool isActiveAndEnabled() const;

    /// After the scene loader (or a tool) has set described fields: keep them within range.
    virtual void onValidate() {}

    // Lifecycle, called by the world (see the engine contract).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// After a scene load, for components that asked the world to be told.
    virtual void onSceneChanged() {}
    /// The object's layer has changed.
    virtual void onLayerChanged() {}

    // Trigger volumes: `other` is the collider of the other object.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}

    // Pointer events on a user-interface element of this object.
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    /// Which pointer events this component takes (so that events bubble past the others).
    virtual bool handlesPointer() const { return false; }

    /// Starts a timed routine owned by this component; does nothing on an inactive object.
    RoutineId startRoutine(Routine r);
    /// Starts a described routine by name; false if the class has none of that name.
    bool startRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    uint64_t creationOrder() const { return seq_; }
    bool created() const { return created_; }
    /// The trigger messages its class handles (kTriggerEnter | kTriggerStay | kTriggerExit).
    uint8_t triggerHandlers() const { return triggerHandlers_; }

private:
    friend class Object;
    friend class World;
    friend class RoutineScheduler;
    static constexpr int kMaxClassDepth = 6;  // a class and its bases, for the world's class lists
    Object* object_ = nullptr;
    uint64_t seq_ = 0;
    uint32_t firstRoutine_ = 0;
    // Positions in the world's lists, so that leaving them costs O(1).
    uint32_t updateIndex_ = UINT32_MAX;
    uint32_t fixedIndex_ = UINT32_MAX;
    uint32_t pendingIndex_ = UINT32_MAX;
    uint32_t classIndex_[kMaxClassDepth] = {};
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool destroying_ = false;
    uint8_t triggerHandlers_ = 0;  // the class's, kept here so that delivery reads no description
};

/// Casts a component to a class by its description (nullptr when it is of another class).
template <class T>
T* componentCast(Component* c) {
    return c && c->classInfo().isA(classInfoOf<T>()) ? static_cast<T*>(c) : nullptr;
}

}  // namespace hs
