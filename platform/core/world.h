#pragma once
// The world: every scene object, the lifecycle, the frame loop and its clocks, timed routines,
// finds, template copies, deferred destroys and scene loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_values.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/sparse_list.h"
#include "platform/core/status.h"
#include "platform/core/system.h"
#include "platform/input/input.h"

namespace hs {

struct WorldSettings {
    float fixedDeltaTime = 0.02f;
    float maxFrameTime = 1.0f / 3.0f;  // a stall does not explode the physics
    int screenWidth = 1280;
    int screenHeight = 720;
    float screenDpi = 96.0f;
};

/// Loads scenes by build index or name into a world (the scene files' reader implements it).
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual Status load(World& world, std::string_view nameOrIndex) = 0;
    /// Checks a scene as load would without building anything that lives, so that a refused
    /// scene leaves the current one in place.
    virtual Status check(std::string_view /*nameOrIndex*/) { return Status::ok(); }
};

class PhysicsBinding;
class NavigationBinding;

/// An entry of the update or physics-step list: the component and whether the loop calls it, kept
/// side by side so the loop reads one array instead of every component and its object.
struct RunEntry {
    Component* c;
    uint32_t run;
};

class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world game code runs in (the one made or made current last).
    static World& current();
    static World* currentOrNull();
    void makeCurrent();

    const WorldSettings& settings() const { return settings_; }
    WorldSettings& settings() { return settings_; }

    // --- Objects ---
    /// A new empty active root object (created, no components).
    Object* createObject(std::string name, Object* parent = nullptr);
    /// Deferred to the end of the frame step; children and routines go with it.
    void destroy(Object* o);
    void destroy(Component* c);
    /// Copies a whole subtree with every component and described field; references inside the
    /// template point into the copy. Creation runs inside this call when the copy is active.
    Object* instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent = nullptr);
    Object* instantiate(const Object& source, Object* parent = nullptr);
    /// Makes `count` copies of a pooled template that never live in the scene but wait in its
    /// pool as destroyed copies do (no creation step runs), so that the next copies play takes
    /// are made without allocating. For a scene's load; does nothing for a template not pooled.
    void makeCopiesAhead(const Object& source, int count);

    /// Root objects in scene order (iterate it).
    const SparseList<Object>& roots() const { return roots_; }
    /// An object by path "/a/b" (or a bare root name), active or not; nullptr if none.
    Object* findByPath(std::string_view path) const;
    /// First active object with the tag, in scene order.
    Object* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<Object*>& out, bool includeInactive = false) const;

    /// Components of a class (subclasses included) in scene order. The list holds inactive ones
    /// too; test isActiveAndEnabled or use the helpers below.
    const SparseList<Component>& componentsOf(const ClassInfo& cls) const;
    /// Changes whenever an object becomes active or inactive, is made, or a component joins or
    /// leaves the scene's lists, so that what was gathered from componentsOf filtered by
    /// activity can tell it may be out of date.
    uint64_t activityVersion() const { return activityVersion_; }
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : componentsOf(classInfoOf<T>()))
            if (includeInactive || c->object().activeInHierarchy()) return static_cast<T*>(c);
        return nullptr;
    }
    template <class T>
    void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (Component* c : componentsOf(classInfoOf<T>()))
            if (includeInactive || c->object().activeInHierarchy()) out.push_back(static_cast<T*>(c));
    }

    // --- Creating a scene in one go (loader, tests) ---
    /// Objects built while a batch is open get no lifecycle calls until endBatch, which then runs
    /// every creation step in scene order (before any start step, which waits for the next frame).
    void beginBatch();
    void endBatch();
    bool inBatch() const { return batch_ > 0; }
    /// For template storage: an object outside the scene that is never active and never found.
    Object* createPrototype(std::string name, Object* parent = nullptr);

    // --- The frame ---
    /// Runs one frame of `realDt` seconds (before the time scale): input, starts, physics steps,
    /// per-frame calls, routines, destroys and scene loads.
    void frame(float realDt);
    /// Headless: n frames of the fixed frame time.
    void runFrames(int n, float dt = 1.0f / 60.0f);
    void runSeconds(float seconds, float dt = 1.0f / 60.0f);

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    /// Scaled frame time; inside a physics step, the step time.
    float deltaTime() const { return inPhysicsStep_ ? settings_.fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return settings_.fixedDeltaTime; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    uint64_t frameCount() const { return frameCount_; }
    uint64_t physicsStepCount() const { return physicsSteps_; }

    Input& input() { return input_; }
    const Input& input() const { return input_; }

    RoutineScheduler& routines() { return routines_; }

    // --- Scenes ---
    void setSceneSource(SceneSource* src) { sceneSource_ = src; }
    /// Replaces the scene at the end of the frame step.
    void requestLoad(std::string nameOrIndex);
    /// Replaces the scene now (between frames: tests and the runner). A refused load is returned
    /// and kept in lastLoadStatus, not logged: whoever runs the world reports it, once.
    Status loadNow(std::string_view nameOrIndex);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const { return sceneIndex_; }
    void setSceneIdentity(std::string name, int index) {
        sceneName_ = std::move(name);
        sceneIndex_ = index;
    }
    const Status& lastLoadStatus() const { return lastLoadStatus_; }
    /// A scene has been built into the world: the subsystems set up for it (physics settings,
    /// the navigation mesh). The scene loader calls it.
    void sceneBuilt() {
        for (System* s : systems_) s->sceneLoaded(*this);
    }
    /// The component is told (onSceneChanged) after every scene load while it lives.
    void addSceneChangedListener(Component* c);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Runs the destroys requested so far now (a refused scene load cleans up with it).
    void clearPendingDestroys() {
        runDestroys();
        compactLists();
    }
    /// Destroys every object of the scene now (kept objects stay unless `everything`).
    void clearScene(bool everything = false);

    // --- Engine subsystems ---
    void addSystem(System* s) { systems_.push_back(s); }
    void removeSystem(System* s);
    template <class T>
    T* system() const {
        for (System* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    /// Owns a subsystem for the world's life and hooks it into the frame.
    template <class T, class... A>
    T& emplaceSystem(A&&... a) {
        auto p = std::make_unique<T>(std::forward<A>(a)...);
        T& ref = *p;
        ownedSystems_.push_back(std::move(p));
        addSystem(&ref);
        return ref;
    }

    /// Objects held (prototypes, objects destroyed this frame and kept copies included).
    size_t objectCount() const { return objects_.size() - objectHoles_; }
    /// Objects made since the world began; a kept copy made a copy again is not made anew.
    uint64_t objectsMade() const { return objectsMade_; }

    /// Objects in the scene with colliders in the physics world on them or below them whose
    /// transform changed or that were re-parented since the list was last cleared (by the physics
    /// system, at each step; by the world after a frame when there is none), each once; a
    /// destroyed one leaves it. What hangs below a listed object moved with it. A collider put in
    /// the physics world takes its object's place as it stands, so a move before that is not
    /// needed in the list.
    const std::vector<Object*>& movedObjects() const { return moved_; }
    void clearMoved();

    /// The physics and navigation systems of this world (set by the systems themselves).
    PhysicsBinding* physics() const { return physics_; }
    NavigationBinding* navigation() const { return navigation_; }
    void setPhysics(PhysicsBinding* p) { physics_ = p; }
    void setNavigation(NavigationBinding* n) { navigation_ = n; }

private:
    friend class Object;
    friend class Component;
    friend class Transform;
    void noteMoved(Object& o);
    void forgetMoved(Object& o);
    Object* newObject(std::string name, Object* parent, bool prototype);
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    SparseList<Object>& siblingsOf(Object* o);
    void linkSibling(Object* o);
    void unlinkSibling(Object* o);
    /// Copies what the frame loop tests (started, enabled, created, active) next to the
    /// component's update and physics-step entries; called wherever one of those changes.
    void syncRun(Component* c);
    void compactRunList(std::vector<RunEntry>& list, size_t& holes, uint32_t Component::*index);
    void activateSubtree(Object* o);
    void deactivateSubtree(Object* o);
    void runCreation(Component* c);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void destroyNow(Object* o);
    void destroyComponentNow(Component* c);
    void runStarts();
    void runPhysicsSteps();
    void runUpdates();
    void runDestroys();
    void compactLists();
    void tagChanged(Object* o, const std::string& oldTag);
    Object* cloneTree(const Object& src, Object* parent, CloneMap& map);
    // Copies of pooled templates (world_pool.cpp).
    Object* reuseCopy(const Object& source, Vec3 position, Quat rotation, Object* parent);
    void recordCopy(const Object& source, Object* root, CloneMap& map);
    bool copyKeepable(const Object& root) const;
    void parkCopy(Object* root);
    void freeWaitingCopies(Object& tpl);
    void freeParkedTree(Object* root);
    void finishBuild(size_t fromObjectIndex);

    WorldSettings settings_;
    // Storage in creation order; a destroyed object leaves a hole (freed at the end of the frame)
    // that is squeezed out once holes are the majority, so destroying is O(1) amortised.
    std::vector<std::unique_ptr<Object>> objects_;
    size_t objectHoles_ = 0;
    std::vector<Object*> deadObjects_;  // destroyed, freed when the lists are compacted
    std::vector<std::unique_ptr<Component>> deadComponents_;  // of copies kept for reuse, freed likewise
    bool inDestroyPass_ = false;
    uint64_t objectsMade_ = 0;  // destroys are running: a copy kept in them is not handed out yet
    SparseList<Object> roots_;
    std::vector<SparseList<Component>> byClass_;
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct TagList {
        SparseList<Object> objects;  // scene (creation) order
        uint64_t lastSeq = 0;        // creation order of the newest ever added
    };
    std::unordered_map<std::string, TagList, TagHash, std::equal_to<>> byTag_;
    std::vector<RunEntry> updateList_;
    std::vector<RunEntry> fixedList_;
    size_t updateHoles_ = 0;
    size_t fixedHoles_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBuffer_;
    std::vector<Object*> destroyQueue_;
    std::vector<Object*> moved_;
    std::vector<Component*> destroyComponentQueue_;
    std::vector<size_t> batchStart_;
    SparseList<Object> prototypes_;
    std::vector<Handle<Component>> sceneListeners_;
    uint64_t activityVersion_ = 0;
    bool listsDirty_ = false;
    int batch_ = 0;
    uint64_t nextSeq_ = 1;

    RoutineScheduler routines_;
    Input input_;
    std::vector<System*> systems_;
    std::vector<std::unique_ptr<System>> ownedSystems_;

    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double physicsAccumulator_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    bool inPhysicsStep_ = false;
    uint64_t frameCount_ = 0;
    uint64_t physicsSteps_ = 0;

    SceneSource* sceneSource_ = nullptr;
    PhysicsBinding* physics_ = nullptr;
    NavigationBinding* navigation_ = nullptr;
    std::string pendingLoad_;
    bool loadPending_ = false;
    std::string sceneName_;
    int sceneIndex_ = -1;
    Status lastLoadStatus_;
    bool quitRequested_ = false;
    bool destroyingWorld_ = false;
};

/// Game-time helpers for game code: the current world's clocks.
namespace gametime {
inline float deltaTime() { return World::current().deltaTime(); }
inline float fixedDeltaTime() { return World::current().fixedDeltaTime(); }
inline float unscaledDeltaTime() { return World::current().unscaledDeltaTime(); }
inline double time() { return World::current().time(); }
inline float timeScale() { return World::current().timeScale(); }
inline void setTimeScale(float s) { World::current().setTimeScale(s); }
}  // namespace gametime

}  // namespace hs
