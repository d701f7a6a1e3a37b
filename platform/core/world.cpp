#include "platform/core/world.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/field_values.h"
#include "platform/services/log.h"

namespace hs {

void installEngineSystems(World& world);  // engine_systems.cpp: UI, animation, audio, physics...

namespace {
World* g_current = nullptr;
constexpr double kStepEpsilon = 1e-9;
}  // namespace

World::World(WorldSettings settings) : settings_(settings) {
    g_current = this;
    updateList_.reserve(1024);
    fixedList_.reserve(256);
    pendingStart_.reserve(256);
    startBuffer_.reserve(256);
    destroyQueue_.reserve(64);
    installEngineSystems(*this);
}

World::~World() {
    destroyingWorld_ = true;
    clearScene(true);
    routines_.stopAll();
    systems_.clear();
    ownedSystems_.clear();
    if (g_current == this) g_current = nullptr;
}

World& World::current() {
    HS_ASSERT(g_current, "no world exists");
    return *g_current;
}
World* World::currentOrNull() { return g_current; }
void World::makeCurrent() { g_current = this; }

void World::removeSystem(System* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

// --- Objects -------------------------------------------------------------------------------

Object* World::newObject(std::string name, Object* parent, bool prototype) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object* o = owned.get();
    o->seq_ = nextSeq_++;
    o->inWorld_ = true;
    o->prototype_ = prototype || (parent && parent->prototype_);
    o->parent_ = parent;
    if (parent) parent->children_.push_back(o);
    else if (!o->prototype_) roots_.push_back(o);
    else prototypes_.push_back(o);
    objects_.push_back(std::move(owned));
    if (!o->prototype_ && batch_ == 0) o->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    return o;
}

Object* World::createObject(std::string name, Object* parent) { return newObject(std::move(name), parent, false); }

Object* World::createPrototype(std::string name, Object* parent) {
    return newObject(std::move(name), parent, true);
}

void World::registerComponent(Component* c) {
    c->seq_ = nextSeq_++;
    if (c->object_->prototype_) return;  // templates are not part of the scene
    const ClassInfo& info = c->classInfo();
    for (const ClassInfo* k = &info; k; k = k->base) {
        if (byClass_.size() <= k->id) byClass_.resize(k->id + 1);
        byClass_[k->id].push_back(c);
    }
    if (info.hasUpdate) updateList_.push_back(c);
    if (info.hasFixedUpdate) fixedList_.push_back(c);
}

void World::unregisterComponent(Component* c) {
    if (c->object_->prototype_) return;
    for (const ClassInfo* k = &c->classInfo(); k; k = k->base) {
        auto& list = byClass_[k->id];
        auto it = std::find(list.begin(), list.end(), c);
        if (it != list.end()) list.erase(it);
    }
    for (auto* list : {&updateList_, &fixedList_})
        for (auto& p : *list)
            if (p == c) {
                p = nullptr;
                listsDirty_ = true;
            }
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
}

const std::vector<Component*>& World::componentsOf(const ClassInfo& cls) const {
    static const std::vector<Component*> kNone;
    return cls.id < byClass_.size() ? byClass_[cls.id] : kNone;
}

void World::tagChanged(Object* o, const std::string& oldTag) {
    if (o->prototype_) return;
    if (!oldTag.empty()) {
        auto it = byTag_.find(oldTag);
        if (it != byTag_.end()) it->second.erase(std::remove(it->second.begin(), it->second.end(), o), it->second.end());
    }
    if (!o->tag_.empty()) {
        auto& list = byTag_[o->tag_];
        auto pos = std::lower_bound(list.begin(), list.end(), o,
                                    [](Object* a, Object* b) { return a->seq_ < b->seq_; });
        list.insert(pos, o);
    }
}

Object* World::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (Object* o : it->second)
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

void World::findAllWithTag(std::string_view tag, std::vector<Object*>& out, bool includeInactive) const {
    out.clear();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (Object* o : it->second)
        if (includeInactive || o->activeInHierarchy_) out.push_back(o);
}

Object* World::findByPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.front() != '/') {
        for (const auto& o : objects_)
            if (o->inWorld_ && !o->prototype_ && o->activeInHierarchy_ && o->name_ == path) return o.get();
        return nullptr;
    }
    path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Object* r : roots_) {
        if (r->name_ != rootName || !r->inWorld_) continue;
        if (slash == std::string_view::npos) return r;
        return r->findChild(path.substr(slash + 1));
    }
    return nullptr;
}

// --- Lifecycle -----------------------------------------------------------------------------

void World::runCreation(Component* c) {
    if (c->created_ || c->destroying_) return;
    c->created_ = true;
    c->awake();
    if (c->enabled_ && !c->destroying_ && c->object_->activeInHierarchy_) enableComponent(c);
    if (!c->started_) pendingStart_.push_back(c);
}

void World::enableComponent(Component* c) {
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    c->onEnable();
}

void World::disableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->onDisable();
}

void World::activateSubtree(Object* o) {
    // Mark the whole subtree first, so creation steps see a consistent hierarchy.
    struct Mark {
        static void run(Object* x) {
            if (!x->activeSelf_ || x->pendingDestroy_) return;
            x->activeInHierarchy_ = true;
            for (Object* ch : x->children_) run(ch);
        }
    };
    Mark::run(o);
    struct Create {
        static void run(World& w, Object* x) {
            if (!x->activeInHierarchy_) return;
            for (size_t i = 0; i < x->components_.size(); ++i) {
                Component* c = x->components_[i].get();
                if (!x->activeInHierarchy_) return;
                if (!c->created_) w.runCreation(c);
                else if (c->enabled_ && !c->destroying_) w.enableComponent(c);
            }
            for (size_t i = 0; i < x->children_.size(); ++i) run(w, x->children_[i]);
        }
    };
    Create::run(*this, o);
}

void World::deactivateSubtree(Object* o) {
    if (!o->activeInHierarchy_) return;
    o->activeInHierarchy_ = false;
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        routines_.stopOwnedBy(c);
        disableComponent(c);
    }
    for (size_t i = 0; i < o->children_.size(); ++i) deactivateSubtree(o->children_[i]);
}

void World::beginBatch() { ++batch_; batchStart_.push_back(objects_.size()); }

void World::endBatch() {
    HS_ASSERT(batch_ > 0, "endBatch without beginBatch");
    const size_t from = batchStart_.back();
    batchStart_.pop_back();
    if (--batch_ > 0) return;
    finishBuild(from);
}

void World::finishBuild(size_t from) {
    const size_t to = objects_.size();
    for (size_t i = from; i < to; ++i) {
        Object* o = objects_[i].get();
        if (o->prototype_ || !o->inWorld_) continue;
        o->activeInHierarchy_ = o->activeSelf_ && !o->pendingDestroy_ &&
                                (!o->parent_ || o->parent_->activeInHierarchy_);
    }
    // Every creation step of the new objects, in scene order; starts wait for the next frame.
    for (size_t i = from; i < to && i < objects_.size(); ++i) {
        Object* o = objects_[i].get();
        for (size_t k = 0; k < o->components_.size(); ++k) {
            if (!o->activeInHierarchy_) break;
            runCreation(o->components_[k].get());
        }
    }
}

void World::destroy(Object* o) {
    if (!o || o->pendingDestroy_ || !o->inWorld_) return;
    o->pendingDestroy_ = true;
    destroyQueue_.push_back(o);
}

void World::destroy(Component* c) {
    if (!c || c->destroying_) return;
    destroyComponentQueue_.push_back(c);
}

void World::destroyComponentNow(Component* c) {
    if (c->destroying_) return;
    routines_.stopOwnedBy(c);
    disableComponent(c);
    c->destroying_ = true;
    if (c->created_) c->onDestroy();
    routines_.stopOwnedBy(c);  // onDestroy may not start new ones, but be safe
    unregisterComponent(c);
    c->revokeHandles();
}

void World::destroyNow(Object* o) {
    if (!o->inWorld_) return;
    if (o->activeInHierarchy_) deactivateSubtree(o);
    struct Rec {
        static void run(World& w, Object* x) {
            for (size_t i = 0; i < x->children_.size(); ++i) run(w, x->children_[i]);
            for (auto& c : x->components_) w.destroyComponentNow(c.get());
            if (!x->tag_.empty() && !x->prototype_) {
                const std::string tag = x->tag_;
                x->tag_.clear();
                w.tagChanged(x, tag);
            }
            x->inWorld_ = false;
            x->revokeHandles();
        }
    };
    Rec::run(*this, o);
    auto& siblings = o->parent_ ? o->parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
    if (o->prototype_ && !o->parent_)
        prototypes_.erase(std::remove(prototypes_.begin(), prototypes_.end(), o), prototypes_.end());
    o->parent_ = nullptr;
    listsDirty_ = true;
}

void World::runDestroys() {
    // Destroys requested by onDestroy handlers run in the same pass.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        while (!destroyComponentQueue_.empty()) {
            Component* c = destroyComponentQueue_.back();
            destroyComponentQueue_.pop_back();
            if (c->destroying_) continue;
            Object* owner = c->object_;
            destroyComponentNow(c);
            auto& comps = owner->components_;
            comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }),
                        comps.end());
        }
        for (size_t i = 0; i < destroyQueue_.size(); ++i) destroyNow(destroyQueue_[i]);
        destroyQueue_.clear();
    }
}

void World::compactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    for (auto* list : {&updateList_, &fixedList_})
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->inWorld_; }),
                   objects_.end());
}

// --- Template copies -----------------------------------------------------------------------

Object* World::cloneTree(const Object& src, Object* parent, CloneMap& map) {
    Object* o = newObject(src.name_, parent, false);
    o->tag_ = src.tag_;
    tagChanged(o, std::string());
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->transform_.setLocalPosition(src.transform_.localPosition());
    o->transform_.setLocalRotation(src.transform_.localRotation());
    o->transform_.setLocalScale(src.transform_.localScale());
    map.objects.emplace(&src, o);
    for (const auto& c : src.components_) {
        if (c->destroying_) continue;
        Component* copy = o->addComponent(c->classInfo());
        copy->enabled_ = c->enabled_;
        map.components.emplace(c.get(), copy);
    }
    for (const Object* ch : src.children_)
        if (ch->inWorld_) cloneTree(*ch, o, map);
    return o;
}

Object* World::instantiate(const Object& source, Object* parent) {
    return instantiate(source, source.transform().position(), source.transform().rotation(), parent);
}

Object* World::instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent) {
    CloneMap map;
    const size_t from = objects_.size();
    ++batch_;
    Object* root = cloneTree(source, parent, map);
    root->name_ += "(Clone)";
    for (auto [srcC, dstC] : map.components) copyFields(*srcC, *dstC, map);
    root->transform_.setPosition(position);
    root->transform_.setRotation(rotation);
    --batch_;
    if (batch_ == 0) finishBuild(from);
    return root;
}

// --- The frame -----------------------------------------------------------------------------

void World::runStarts() {
    startBuffer_.swap(pendingStart_);
    pendingStart_.clear();
    for (size_t i = 0; i < startBuffer_.size(); ++i) {
        Component* c = startBuffer_[i];
        if (c->started_ || c->destroying_) continue;
        if (c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        } else {
            pendingStart_.push_back(c);  // starts once it is enabled on an active object
        }
    }
    startBuffer_.clear();
}

void World::runPhysicsSteps() {
    if (timeScale_ <= 0.0f) return;
    physicsAccumulator_ += deltaTime_;
    const double step = settings_.fixedDeltaTime;
    while (physicsAccumulator_ + kStepEpsilon >= step) {
        physicsAccumulator_ -= step;
        inPhysicsStep_ = true;
        for (size_t i = 0; i < fixedList_.size(); ++i) {
            Component* c = fixedList_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
        }
        for (System* s : systems_) s->physicsStep(*this, settings_.fixedDeltaTime);
        inPhysicsStep_ = false;
        ++physicsSteps_;
    }
}

void World::runUpdates() {
    for (size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->update();
    }
    for (System* s : systems_) s->afterUpdate(*this, deltaTime_);
}

void World::frame(float realDt) {
    if (realDt < 0.0f) realDt = 0.0f;
    if (realDt > settings_.maxFrameTime) realDt = settings_.maxFrameTime;
    unscaledDeltaTime_ = realDt;
    unscaledTime_ += realDt;
    deltaTime_ = realDt * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;

    routines_.admitPending();  // waits begun between frames count from this frame on
    input_.beginFrame();
    for (System* s : systems_) s->beginFrame(*this);
    runStarts();
    runPhysicsSteps();
    runUpdates();
    if (timeScale_ > 0.0f) routines_.resumeDue(time_, frameCount_);
    runDestroys();
    if (loadPending_) {
        loadPending_ = false;
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        loadNow(name);
    }
    compactLists();
}

void World::runFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

void World::runSeconds(float seconds, float dt) {
    const int n = static_cast<int>(static_cast<double>(seconds) / dt + 0.5);
    runFrames(n, dt);
}

// --- Scenes --------------------------------------------------------------------------------

void World::requestLoad(std::string nameOrIndex) {
    pendingLoad_ = std::move(nameOrIndex);
    loadPending_ = true;
}

void World::addSceneChangedListener(Component* c) { sceneListeners_.emplace_back(c); }

void World::clearScene(bool everything) {
    // Copy the roots: destroying edits the list.
    std::vector<Object*> doomed;
    for (Object* r : roots_)
        if (everything || !r->keepOnLoad_) doomed.push_back(r);
    for (Object* r : prototypes_) doomed.push_back(r);
    for (Object* r : doomed) destroyNow(r);
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [](Object* o) { return !o->inWorld_; }),
                        destroyQueue_.end());
    destroyComponentQueue_.erase(std::remove_if(destroyComponentQueue_.begin(), destroyComponentQueue_.end(),
                                                [](Component* c) { return c->destroying_; }),
                                 destroyComponentQueue_.end());
    listsDirty_ = true;
    compactLists();
}

Status World::loadNow(std::string_view nameOrIndex) {
    if (!sceneSource_) {
        lastLoadStatus_ = Status::error("no scene source to load \"" + std::string(nameOrIndex) + "\" from");
        return lastLoadStatus_;
    }
    if (Status checked = sceneSource_->check(nameOrIndex); !checked) {
        lastLoadStatus_ = checked;
        return lastLoadStatus_;
    }
    for (System* s : systems_) s->sceneUnloading(*this);
    clearScene(false);
    lastLoadStatus_ = sceneSource_->load(*this, nameOrIndex);
    sceneListeners_.erase(std::remove_if(sceneListeners_.begin(), sceneListeners_.end(),
                                         [](const Handle<Component>& h) { return !h; }),
                          sceneListeners_.end());
    for (size_t i = 0; i < sceneListeners_.size(); ++i)
        if (Component* c = sceneListeners_[i].get()) c->onSceneChanged();
    compactLists();
    return lastLoadStatus_;
}

}  // namespace hs
