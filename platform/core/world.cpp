/*
 * Keeps the objects and components of a scene and runs their lives frame by frame. A component is
 * entered in the lists of its classes and run loops, gets its creation and enable calls once its
 * object is active, waits in a queue for its start, and only then can have its run flag set. A
 * frame goes through starts, fixed steps, updates, routines, destroys, a waiting scene load and
 * list squeezing, in that order. Destroy requests are queued and carried out late, and objects are
 * freed in compactLists, so pointers held by the loops stay readable until then. Lists and their
 * members know each other through stored indices, so whatever moves an entry must rewrite its
 * index.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/field_values.h"
#include "platform/math/random.h"
#include "platform/services/ads_sdk.h"

namespace hs {

void installEngineSystems(World& world);  // engine_systems.cpp: UI, animation, audio, physics...

namespace {
World* g_current = nullptr;
// Worlds alive in the process; when the last one goes, no random state it drew is left behind.
int g_worldsAlive = 0;
// Lets a fixed step run when rounding leaves the accumulator a hair short: with a step of 0.02, a
// sum of 0.0199999999 still counts as a full step.
constexpr double kStepEpsilon = 1e-9;
// A pending start's position is in the start buffer while the starts run.
constexpr uint32_t kInStartBuffer = 0x80000000u;
// The first room of a class's or a tag's list (see SparseList::roomAtFirst).
constexpr size_t kListFirstRoom = 32;
}  // namespace

// The newest world becomes the current one. That is set before the systems are installed, so code
// run by their installation already finds this world through current().
World::World(WorldSettings settings) : settings_(settings) {
    g_current = this;
    ++g_worldsAlive;
    updateList_.reserve(1024);
    fixedList_.reserve(256);
    pendingStart_.reserve(256);
    startBuffer_.reserve(256);
    destroyQueue_.reserve(64);
    deadObjects_.reserve(64);
    deadComponents_.reserve(64);
    installEngineSystems(*this);
}

// The scene is cleared while the systems still exist, because onDisable and onDestroy handlers run
// during it. The plain pointers in systems_ go before the owners behind them. If this world was
// current, none is afterwards; an older world has to call makeCurrent itself.
World::~World() {
    destroyingWorld_ = true;
    clearScene(true);
    routines_.stopAll();
    systems_.clear();
    ownedSystems_.clear();
    if (g_current == this) g_current = nullptr;
    if (--g_worldsAlive == 0) restartDefaultRng();
}

World& World::current() {
    HS_ASSERT(g_current, "no world exists");
    return *g_current;
}
World* World::currentOrNull() { return g_current; }
void World::makeCurrent() { g_current = this; }

// Only ends the calls to the system; ownedSystems_ is left as it is. The frame walks systems_ with
// iterators, so a system must not be removed from inside one of those callbacks.
void World::removeSystem(System* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

// --- Objects -------------------------------------------------------------------------------

Object* World::newObject(std::string name, Object* parent, bool prototype) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object* o = owned.get();
    ++objectsMade_;
    o->seq_ = nextSeq_++;
    o->inWorld_ = true;
    // Whatever is made under a prototype is a prototype too, even when asked for through
    // createObject, so a template never has scene objects created inside it.
    o->prototype_ = prototype || (parent && parent->prototype_);
    o->parent_ = parent;
    // The parent and the prototype flag must be set by now, since siblingsOf picks the list from
    // them.
    linkSibling(o);
    o->slot_ = static_cast<uint32_t>(objects_.size());
    objects_.push_back(std::move(owned));
    // Outside a batch the object is active at once if its parent is. Inside one, finishBuild works
    // the flag out when the whole tree stands.
    if (!o->prototype_ && batch_ == 0) o->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    ++activityVersion_;
    return o;
}

// The caller has checked that the object is not listed yet, as Transform::changed does; a second
// entry would overwrite the slot of the first. Prototypes are turned away and keep kNotMoved.
void World::noteMoved(Object& o) {
    if (!o.inWorld_ || o.prototype_) return;
    o.transform_.movedSlot_ = static_cast<uint32_t>(moved_.size());
    moved_.push_back(&o);
}

void World::forgetMoved(Object& o) {
    uint32_t& at = o.transform_.movedSlot_;
    if (at == Transform::kNotMoved) return;
    // The last one takes its place: the list never holds more than the scene.
    Object* last = moved_.back();
    // With A, B, C listed and A leaving, C moves to slot 0 and the list becomes C, B. If the
    // leaving object is itself the last, it is written onto itself, which is why its own slot is
    // reset only at the end.
    moved_[at] = last;
    last->transform_.movedSlot_ = at;
    moved_.pop_back();
    at = Transform::kNotMoved;
}

void World::clearMoved() {
    // Each slot must be reset along with the list: Transform::changed takes any other value to
    // mean the object is already noted, and would not report its next move.
    for (Object* o : moved_) o->transform_.movedSlot_ = Transform::kNotMoved;
    moved_.clear();
}

Object* World::createObject(std::string name, Object* parent) { return newObject(std::move(name), parent, false); }

Object* World::createPrototype(std::string name, Object* parent) {
    return newObject(std::move(name), parent, true);
}

SparseList<Object>& World::siblingsOf(Object* o) {
    if (o->parent_) return o->parent_->children_;
    return o->prototype_ ? prototypes_ : roots_;
}

void World::linkSibling(Object* o) { o->siblingIndex_ = siblingsOf(o).push(o); }

// The list is found through parent_, so this has to run before the parent is changed. Squeezing
// moves siblings to new positions, and the callback writes those back into them.
void World::unlinkSibling(Object* o) {
    if (o->siblingIndex_ == kNoIndex) return;
    SparseList<Object>& list = siblingsOf(o);
    list.remove(o->siblingIndex_);
    o->siblingIndex_ = kNoIndex;
    if (list.sparse()) list.compact([](Object* x, uint32_t i) { x->siblingIndex_ = i; });
}

namespace {
// Counts the class itself and its bases, so a class with two ancestors gives 3.
int classDepth(const ClassInfo& info) {
    int n = 0;
    for (const ClassInfo* k = &info; k; k = k->base) ++n;
    return n;
}
}  // namespace

void World::registerComponent(Component* c) {
    c->seq_ = nextSeq_++;
    ++activityVersion_;
    if (c->object_->prototype_) return;  // templates are not part of the scene
    const ClassInfo& info = c->classInfo();
    int d = classDepth(info);
    HS_ASSERT(d <= Component::kMaxClassDepth, "component classes derive at most six deep");
    // A component is listed under its own class and under each base, so asking componentsOf for a
    // base also finds derived components.
    for (const ClassInfo* k = &info; k; k = k->base) {
        if (byClass_.size() <= k->id) byClass_.resize(k->id + 1);
        byClass_[k->id].roomAtFirst(kListFirstRoom);
        // Indices are filled from the most derived class down: at depth 3 the class itself uses
        // place 2, its base 1 and the root class 0. A class thus has the same place in whatever
        // derives from it.
        c->classIndex_[--d] = byClass_[k->id].push(c);
    }
    if (info.hasUpdate) {
        c->updateIndex_ = static_cast<uint32_t>(updateList_.size());
        // The entry starts with its run flag at 0, so a component added in the middle of an update
        // pass may be reached by the loop but is not called before its start.
        updateList_.push_back(RunEntry{c, 0});
    }
    if (info.hasFixedUpdate) {
        c->fixedIndex_ = static_cast<uint32_t>(fixedList_.size());
        fixedList_.push_back(RunEntry{c, 0});
    }
}

// Every list a component is in knows its position, so leaving them is O(1): a hole stays behind
// and is squeezed out at the end of a frame once holes are the majority.
void World::unregisterComponent(Component* c) {
    ++activityVersion_;
    if (c->object_->prototype_) return;
    int d = classDepth(c->classInfo());
    // Walks the chain just as registerComponent did, so each index meets the list it came from.
    for (const ClassInfo* k = &c->classInfo(); k; k = k->base) byClass_[k->id].remove(c->classIndex_[--d]);
    if (c->updateIndex_ != kNoIndex) {
        // The entry is blanked rather than erased: a loop going through the list by index keeps
        // its place, and run 0 makes it skip the hole without touching the pointer.
        updateList_[c->updateIndex_] = RunEntry{nullptr, 0};
        c->updateIndex_ = kNoIndex;
        ++updateHoles_;
    }
    if (c->fixedIndex_ != kNoIndex) {
        fixedList_[c->fixedIndex_] = RunEntry{nullptr, 0};
        c->fixedIndex_ = kNoIndex;
        ++fixedHoles_;
    }
    if (c->pendingIndex_ != kNoIndex) {
        // The top bit tells which buffer holds the component: 0x80000003 means entry 3 of the
        // start buffer, plain 3 means entry 3 of the waiting list. Blanking the entry keeps
        // runStarts from using a destroyed component.
        if (c->pendingIndex_ & kInStartBuffer) startBuffer_[c->pendingIndex_ & ~kInStartBuffer] = nullptr;
        else pendingStart_[c->pendingIndex_] = nullptr;
        c->pendingIndex_ = kNoIndex;
    }
    listsDirty_ = true;
}

// Stores the answer to whether the component runs in the list entries, where the loops read it. It
// must be called again after a change of any flag tested here, or the loops go on with the old
// answer.
void World::syncRun(Component* c) {
    const uint32_t run = c->started_ && c->enabled_ && c->created_ && !c->destroying_ && c->object_->activeInHierarchy_;
    if (c->updateIndex_ != kNoIndex) updateList_[c->updateIndex_].run = run;
    if (c->fixedIndex_ != kNoIndex) fixedList_[c->fixedIndex_].run = run;
}

const SparseList<Component>& World::componentsOf(const ClassInfo& cls) const {
    static const SparseList<Component> kNone;
    // An id beyond the table means no component of that class has been registered yet, so the
    // shared empty list is returned.
    return cls.id < byClass_.size() ? byClass_[cls.id] : kNone;
}

// Expects the object's tag to hold the new value already, with the former one passed in. An empty
// tag on either side means there is no list to leave or to join.
void World::tagChanged(Object* o, const std::string& oldTag) {
    if (o->prototype_) return;
    if (!oldTag.empty() && o->tagIndex_ != kNoIndex) {
        auto it = byTag_.find(oldTag);
        if (it != byTag_.end()) {
            SparseList<Object>& list = it->second.objects;
            list.remove(o->tagIndex_);
            if (list.sparse()) list.compact([](Object* x, uint32_t i) { x->tagIndex_ = i; });
        }
        o->tagIndex_ = kNoIndex;
    }
    if (!o->tag_.empty()) {
        TagList& tl = byTag_[o->tag_];
        tl.objects.roomAtFirst(kListFirstRoom);
        if (tl.objects.empty() || o->seq_ > tl.lastSeq) {
            o->tagIndex_ = tl.objects.push(o);  // the usual case: tagged when made
        } else {
            // An older object takes the tag: it goes in scene order among the others.
            tl.objects.compact([](Object* x, uint32_t i) { x->tagIndex_ = i; });
            // The squeeze above left no holes, so slots are read without a null check. With
            // sequence numbers 3, 7 and 9 listed, an object numbered 5 stops at position 1,
            // between 3 and 7.
            size_t pos = 0;
            while (pos < tl.objects.slots() && tl.objects.slot(pos)->seq_ < o->seq_) ++pos;
            tl.objects.insertAt(pos, o, [](Object* x, uint32_t i) { x->tagIndex_ = i; });
        }
        // The highest number is not lowered when its object leaves. After 9 has left a list of 3
        // and 9, object 7 takes the slower insertion but still lands behind 3.
        if (o->seq_ > tl.lastSeq) tl.lastSeq = o->seq_;
    }
}

Object* World::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (Object* o : it->second.objects)
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

void World::findAllWithTag(std::string_view tag, std::vector<Object*>& out, bool includeInactive) const {
    // The result is emptied before the lookup, so an unknown tag gives an empty list and not the
    // caller's old contents.
    out.clear();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (Object* o : it->second.objects)
        if (includeInactive || o->activeInHierarchy_) out.push_back(o);
}

// Without a leading slash the whole text is compared with the names of active scene objects at any
// depth. With one, "/Level/Door" takes the root "Level" and asks it for "Door", and inactive roots
// count as well. The first root of that name decides: a later one with the same name is not tried
// if the child is not found.
Object* World::findByPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.front() != '/') {
        for (const auto& o : objects_)
            if (o && o->inWorld_ && !o->prototype_ && o->activeInHierarchy_ && o->name_ == path) return o.get();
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
    // Set before awake, so that an activation caused by awake itself does not create the component
    // a second time.
    c->created_ = true;
    c->awake();
    // Asked after awake, because awake may have disabled the component, begun its destruction or
    // hidden its object.
    if (c->enabled_ && !c->destroying_ && c->object_->activeInHierarchy_) enableComponent(c);
}

void World::enableComponent(Component* c) {
    if (c->enabledCalled_) return;
    // The flag is turned before the handler here and in disableComponent, so onEnable and
    // onDisable alternate strictly. It also makes the second disable during a destroy do nothing
    // after deactivateSubtree has already done it.
    c->enabledCalled_ = true;
    c->onEnable();
    // Its start waits for the next frame. A component that is disabled or hidden before it
    // started leaves the queue and comes back here when it is enabled on an active object
    // again, so components that wait to be enabled cost nothing per frame.
    if (!c->started_ && !c->destroying_ && c->pendingIndex_ == kNoIndex) {
        c->pendingIndex_ = static_cast<uint32_t>(pendingStart_.size());
        pendingStart_.push_back(c);
    }
}

void World::disableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->onDisable();
}

// Looks at the flags of this object and those below, not at its parent's, so the caller must know
// that the parent is active. A child switched off by its own flag stops the marking there.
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
    ++activityVersion_;
    struct Create {
        static void run(World& w, Object* x) {
            if (!x->activeInHierarchy_) return;
            for (size_t i = 0; i < x->components_.size(); ++i) {
                Component* c = x->components_[i].get();
                // Asked again for each component, since the handler of the one before may have
                // hidden the object. The loops go by index because handlers may add components or
                // children.
                if (!x->activeInHierarchy_) return;
                if (!c->created_) w.runCreation(c);
                else if (c->enabled_ && !c->destroying_) w.enableComponent(c);
                // A component that had started before the object was hidden resumes its updates
                // here, with no second start.
                w.syncRun(c);
            }
            for (size_t i = 0; i < x->children_.slots(); ++i)
                if (Object* ch = x->children_.slot(i)) run(w, ch);
        }
    };
    Create::run(*this, o);
}

void World::deactivateSubtree(Object* o) {
    if (!o->activeInHierarchy_) return;
    // Cleared before the handlers run, so onDisable already sees the object as inactive and
    // syncRun below sets the run flags to 0.
    o->activeInHierarchy_ = false;
    ++activityVersion_;
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        routines_.stopOwnedBy(c);
        disableComponent(c);
        syncRun(c);
    }
    for (size_t i = 0; i < o->children_.slots(); ++i)
        if (Object* ch = o->children_.slot(i)) deactivateSubtree(ch);
}

void World::beginBatch() { ++batch_; batchStart_.push_back(objects_.size()); }

void World::endBatch() {
    HS_ASSERT(batch_ > 0, "endBatch without beginBatch");
    const size_t from = batchStart_.back();
    batchStart_.pop_back();
    // Inner batches finish nothing. If the outer one began at 100 and an inner one at 120, ending
    // the inner drops 120, and ending the outer finishes everything from 100 on.
    if (--batch_ > 0) return;
    finishBuild(from);
}

void World::finishBuild(size_t from) {
    // Taken before any handler runs, so objects that awake or onEnable add to the storage are not
    // visited by the loops below.
    const size_t to = objects_.size();
    ++activityVersion_;
    for (size_t i = from; i < to; ++i) {
        Object* o = objects_[i].get();
        if (!o || o->prototype_ || !o->inWorld_) continue;
        // A parent made before its child stands earlier in the storage, so its flag is settled by
        // the time the child reads it.
        o->activeInHierarchy_ = o->activeSelf_ && !o->pendingDestroy_ &&
                                (!o->parent_ || o->parent_->activeInHierarchy_);
    }
    // Every creation step of the new objects, in scene order; starts wait for the next frame.
    for (size_t i = from; i < to && i < objects_.size(); ++i) {
        Object* o = objects_[i].get();
        if (!o) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            if (!o->activeInHierarchy_) break;
            runCreation(o->components_[k].get());
        }
    }
}

// Only queues the object, which stays in the scene until runDestroys. The pending flag keeps a
// second request out of the queue, and null is ignored.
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
    // Set between the two handlers: onDisable still runs normally, while an enable called from
    // onDestroy can no longer queue a start.
    c->destroying_ = true;
    // Only a component whose awake ran gets onDestroy, so those on prototypes go without it.
    // Handles are revoked after the handler, so they still work inside it.
    if (c->created_) c->onDestroy();
    routines_.stopOwnedBy(c);  // onDestroy may not start new ones, but be safe
    unregisterComponent(c);
    c->revokeHandles();
}

void World::destroyNow(Object* o) {
    if (!o->inWorld_) return;
    // The whole subtree is disabled before the first onDestroy, so each onDisable still finds its
    // neighbours undestroyed.
    if (o->activeInHierarchy_) deactivateSubtree(o);
    // A copy of a pooled template still in its template's shape ends its life as any other, but
    // its objects are kept for the next copy.
    const bool keep = o->copyRecord_ && copyKeepable(*o);
    struct Rec {
        static void run(World& w, Object* x, bool keep) {
            for (size_t i = 0; i < x->children_.slots(); ++i)
                if (Object* ch = x->children_.slot(i)) run(w, ch, keep);
            for (auto& c : x->components_) w.destroyComponentNow(c.get());
            if (!x->tag_.empty() && !x->prototype_) {
                // The tag is moved out first: tagChanged then sees an empty new tag and only takes
                // the object off the old list.
                std::string tag = std::move(x->tag_);
                x->tag_.clear();
                w.tagChanged(x, tag);
            }
            if (x->copyPool_) w.freeWaitingCopies(*x);
            // Cleared before the object leaves the moved list, since noteMoved refuses objects
            // outside the world and a later change cannot list it again.
            x->inWorld_ = false;
            w.forgetMoved(*x);
            x->revokeHandles();
            if (!keep) w.deadObjects_.push_back(x);  // children first: a parent outlives its children's frees
        }
    };
    Rec::run(*this, o, keep);
    // Must come before the parent is cleared, or the index would be removed from the list of roots
    // instead of the parent's children. Only the top object is unlinked; those below stay attached
    // to it.
    unlinkSibling(o);
    o->parent_ = nullptr;
    o->transform_.invalidate();  // a root now, until it is freed
    if (keep) parkCopy(o);
    listsDirty_ = true;
}

void World::runDestroys() {
    inDestroyPass_ = true;
    // Destroys requested by onDestroy handlers run in the same pass.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        while (!destroyComponentQueue_.empty()) {
            Component* c = destroyComponentQueue_.back();
            destroyComponentQueue_.pop_back();
            if (c->destroying_) continue;
            Object* owner = c->object_;
            destroyComponentNow(c);
            auto& comps = owner->components_;
            auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
            if (it != comps.end()) {
                // Read before the erase, because the erase frees the component. One that goes
                // together with its object lives on until the object is freed.
                if (c->triggerHandlers_) --owner->triggerHandlers_;
                comps.erase(it);
                ++owner->componentsVersion_;
            }
        }
        // Goes by index because onDestroy may queue further objects. One that already went with
        // its parent is no longer in the world, and destroyNow passes over it.
        for (size_t i = 0; i < destroyQueue_.size(); ++i) destroyNow(destroyQueue_[i]);
        destroyQueue_.clear();
    }
    inDestroyPass_ = false;
}

void World::compactRunList(std::vector<RunEntry>& list, size_t& holes, uint32_t Component::*index) {
    // Up to 16 holes are left alone, and beyond that they must be more than half: of 40 entries,
    // 20 holes stay and 21 are squeezed out. The order of the rest is kept, so components go on
    // running in the same sequence.
    if (holes <= 16 || holes * 2 <= list.size()) return;
    size_t out = 0;
    for (const RunEntry& e : list)
        if (e.c) {
            e.c->*index = static_cast<uint32_t>(out);
            list[out++] = e;
        }
    list.resize(out);
    holes = 0;
}

// The end of a frame's lifetimes: destroyed objects are freed and lists whose holes are the
// majority are squeezed, each pass linear in its list and paid for by the removals that made the
// holes, so one destroy costs O(1) amortised and clearing a scene O(n).
void World::compactLists() {
    // Entries change places here, so this must not run inside the loops over the update or fixed
    // lists, which go by index.
    if (!listsDirty_) return;
    listsDirty_ = false;
    compactRunList(updateList_, updateHoles_, &Component::updateIndex_);
    compactRunList(fixedList_, fixedHoles_, &Component::fixedIndex_);
    for (uint32_t id = 0; id < byClass_.size(); ++id) {
        SparseList<Component>& list = byClass_[id];
        if (!list.sparse()) continue;
        list.compact([id](Component* c, uint32_t i) {
            // The list of a base class holds components of differing depth, so the place of its
            // index is found by walking each one's chain. For a class three deep in the list of
            // its middle class, d goes 2, then 1, and classIndex_[1] is rewritten.
            int d = classDepth(c->classInfo());
            for (const ClassInfo* k = &c->classInfo(); k; k = k->base) {
                --d;
                if (k->id == id) c->classIndex_[d] = i;
            }
        });
    }
    for (Object* o : deadObjects_) {
        objects_[o->slot_].reset();
        ++objectHoles_;
    }
    deadObjects_.clear();
    deadComponents_.clear();
    // Positions in the storage mark where a batch began: squeeze only outside batches.
    if (batch_ == 0 && objectHoles_ > 16 && objectHoles_ * 2 > objects_.size()) {
        size_t out = 0;
        for (auto& o : objects_)
            if (o) {
                o->slot_ = static_cast<uint32_t>(out);
                objects_[out++] = std::move(o);
            }
        objects_.resize(out);
        objectHoles_ = 0;
    }
}

// --- Template copies -----------------------------------------------------------------------

Object* World::cloneTree(const Object& src, Object* parent, CloneMap& map) {
    // Builds objects and components only. Field values wait until the whole tree exists and the
    // map knows the copy of each original, so a field may refer to something further down the
    // tree.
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
        map.componentOrder.emplace_back(c.get(), copy);
    }
    for (const Object* ch : src.children_)
        if (ch->inWorld_) cloneTree(*ch, o, map);
    return o;
}

Object* World::instantiate(const Object& source, Object* parent) {
    return instantiate(source, source.transform().position(), source.transform().rotation(), parent);
}

Object* World::instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent) {
    if (source.copyPool_)
        if (Object* again = reuseCopy(source, position, rotation, parent)) return again;
    CloneMap map;
    const size_t from = objects_.size();
    // Held open until the fields are copied and the root is placed, so awake sees finished values.
    // Nothing is pushed to batchStart_, as `from` does that work here; inside an outer batch the
    // finishing is left to that one.
    ++batch_;
    Object* root = cloneTree(source, parent, map);
    root->name_ += "(Clone)";
    for (auto [srcC, dstC] : map.componentOrder) copyFields(*srcC, *dstC, map);
    // These are world values, converted by the transform when there is a parent. They replace the
    // root's copied local position and rotation, while its local scale stays.
    root->transform_.setPosition(position);
    root->transform_.setRotation(rotation);
    if (source.copyPool_ && !root->prototype_) recordCopy(source, root, map);
    --batch_;
    if (batch_ == 0) finishBuild(from);
    return root;
}

// --- The frame -----------------------------------------------------------------------------

void World::runStarts() {
    // Swapped out first, so components queued by a start() gather in the other list and wait for
    // the next frame.
    startBuffer_.swap(pendingStart_);
    pendingStart_.clear();
    // The positions are rewritten with the top bit set, so unregisterComponent can blank the right
    // entry when one start destroys a component still waiting.
    for (size_t i = 0; i < startBuffer_.size(); ++i)
        if (Component* c = startBuffer_[i]) c->pendingIndex_ = static_cast<uint32_t>(i) | kInStartBuffer;
    for (size_t i = 0; i < startBuffer_.size(); ++i) {
        Component* c = startBuffer_[i];
        if (!c) continue;  // destroyed while it waited
        c->pendingIndex_ = kNoIndex;
        if (c->started_ || c->destroying_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
        // Set before the start runs. With syncRun it switches the component on for the fixed steps
        // and updates that follow in this same frame.
        c->started_ = true;
        syncRun(c);
        c->start();
    }
    startBuffer_.clear();
}

void World::runPhysicsSteps() {
    if (timeScale_ <= 0.0f) return;
    physicsAccumulator_ += deltaTime_;
    const double step = settings_.fixedDeltaTime;
    // With a step of 0.02, a frame of 0.05 runs two steps and keeps 0.01; the next 0.05 makes 0.06
    // and runs three. While time stands still the function returns early and the remainder is
    // kept.
    while (physicsAccumulator_ + kStepEpsilon >= step) {
        physicsAccumulator_ -= step;
        inPhysicsStep_ = true;
        for (size_t i = 0; i < fixedList_.size(); ++i) {
            const RunEntry e = fixedList_[i];
            if (e.run) e.c->fixedUpdate();
        }
        for (System* s : systems_) s->physicsStep(*this, settings_.fixedDeltaTime);
        inPhysicsStep_ = false;
        ++physicsSteps_;
    }
}

void World::runUpdates() {
    // The flags sit in the list itself: components that do not run are never read.
    // Reading ahead hides the memory latency of components spread over the heap.
    constexpr size_t kAhead = 12;
    for (size_t i = 0; i < updateList_.size(); ++i) {
        if (i + kAhead < updateList_.size()) __builtin_prefetch(updateList_[i + kAhead].c);
        // Copied, not referenced: update() may add components and so move the list's storage.
        const RunEntry e = updateList_[i];
        if (e.run) e.c->update();
    }
    for (System* s : systems_) s->afterUpdate(*this, deltaTime_);
}

void World::frame(float realDt) {
    if (realDt < 0.0f) realDt = 0.0f;
    // A long stall is cut to the limit, which also bounds the fixed steps made up for it. With a
    // limit of 0.1, two seconds away count as 0.1.
    if (realDt > settings_.maxFrameTime) realDt = settings_.maxFrameTime;
    if (AdsSdk& ads = adsSdk(); ads.covering()) {
        // An advertisement has the screen: the game stands still, as an app does behind the
        // advertisement's own screen, and what the player presses meanwhile goes nowhere.
        input_.beginFrame();
        ads.advance(realDt);
        return;
    }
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
        // Cleared, and the name moved out, before loading, so a request made during the load is
        // kept for the next frame. The load comes after the update loops and destroys because it
        // frees objects.
        loadPending_ = false;
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        loadNow(name);
    }
    compactLists();
    if (!physics_) clearMoved();  // nobody reads it
}

void World::runFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

void World::runSeconds(float seconds, float dt) {
    // Rounded to the nearest whole frame: 1 second at 0.03 is 33.3 and runs 33 frames. The half
    // also stops a quotient like 59.999 from losing a frame. The step must be above zero.
    const int n = static_cast<int>(static_cast<double>(seconds) / dt + 0.5);
    runFrames(n, dt);
}

// --- Scenes --------------------------------------------------------------------------------

void World::requestLoad(std::string nameOrIndex) {
    // Loading waits for the end of a frame, and a second request before then replaces the first.
    pendingLoad_ = std::move(nameOrIndex);
    loadPending_ = true;
}

// Listeners are held by handle, so one destroyed in the meantime reads as empty and is dropped at
// the next load.
void World::addSceneChangedListener(Component* c) { sceneListeners_.emplace_back(c); }

// Unless everything goes, roots marked to be kept stay with all that is below them; prototypes go
// in either case. A root made by a handler during the clearing is not in the copied list and
// survives.
void World::clearScene(bool everything) {
    const bool wasInPass = inDestroyPass_;
    inDestroyPass_ = true;
    // Copy the roots: destroying edits the list.
    std::vector<Object*> doomed;
    doomed.reserve(roots_.size() + prototypes_.size());
    for (Object* r : roots_)
        if (everything || !r->keepOnLoad_) doomed.push_back(r);
    for (Object* r : prototypes_) doomed.push_back(r);
    for (Object* r : doomed) destroyNow(r);
    // Requests for what has just been destroyed must leave both queues before compactLists frees
    // the objects, or the next destroy pass would read freed memory.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [](Object* o) { return !o->inWorld_; }),
                        destroyQueue_.end());
    destroyComponentQueue_.erase(std::remove_if(destroyComponentQueue_.begin(), destroyComponentQueue_.end(),
                                                [](Component* c) { return c->destroying_; }),
                                 destroyComponentQueue_.end());
    inDestroyPass_ = wasInPass;
    listsDirty_ = true;
    compactLists();
}

Status World::loadNow(std::string_view nameOrIndex) {
    if (!sceneSource_) {
        lastLoadStatus_ = Status::error("no scene source to load \"" + std::string(nameOrIndex) + "\" from");
        return lastLoadStatus_;
    }
    // Checked before anything is torn down, so a refused name leaves the running scene as it is. A
    // failure in the load itself comes after the clearing and is only reported in the status.
    if (Status checked = sceneSource_->check(nameOrIndex); !checked) {
        lastLoadStatus_ = checked;
        return lastLoadStatus_;
    }
    // Told while the old objects still exist, so systems can let go of them.
    for (System* s : systems_) s->sceneUnloading(*this);
    clearScene(false);
    lastLoadStatus_ = sceneSource_->load(*this, nameOrIndex);
    sceneListeners_.erase(std::remove_if(sceneListeners_.begin(), sceneListeners_.end(),
                                         [](const Handle<Component>& h) { return !h; }),
                          sceneListeners_.end());
    // Goes by index and tests each handle again, since a listener may add another or destroy one
    // that has not been called yet.
    for (size_t i = 0; i < sceneListeners_.size(); ++i)
        if (Component* c = sceneListeners_[i].get()) c->onSceneChanged();
    compactLists();
    return lastLoadStatus_;
}

}  // namespace hs
