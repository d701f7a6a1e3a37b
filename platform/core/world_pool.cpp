// Copies of pooled templates: a destroyed copy is kept whole and made a copy again by the next
// instantiate of its template, without allocating. Its objects stay in the world's storage
// (out of the scene: not found, not run); its components are replaced by new ones when it is
// kept, so that nothing of the old life (a stopped agent, a spent flag, a body's speed) reaches
// the next one, and the new ones take the storage of the old ones' lists.
#include "platform/core/copy_pool.h"
#include "platform/core/world.h"

namespace hs {

void World::recordCopy(const Object& source, Object* root, CloneMap& map) {
    auto record = std::make_unique<CopyRecord>();
    record->source = const_cast<Object*>(&source);
    record->map = std::move(map);
    // Only the look-up is kept: the components in it are renewed each time the copy comes back.
    record->map.componentOrder = {};
    // The template's objects and the copy's side by side, in the order the copy made them.
    struct Pair {
        static void up(const Object& t, Object& c, std::vector<std::pair<const Object*, Object*>>& out) {
            out.emplace_back(&t, &c);
            auto cc = c.children_.begin();
            for (const Object* tc : t.children_) {
                if (!tc->inWorld_) continue;
                if (cc == c.children_.end()) return;
                up(*tc, **cc, out);
                ++cc;
            }
        }
    };
    Pair::up(source, *root, record->objects);
    root->copyRecord_ = std::move(record);
}

// The copy has exactly its template's objects, in the template's order, each with components
// of the template's classes: nothing was added, removed or moved away while it lived (or since it
// was kept, should the template have changed).
bool World::copyKeepable(const Object& root) const {
    const CopyRecord& r = *root.copyRecord_;
    const Object* tpl = r.source.get();
    if (destroyingWorld_ || !tpl || !tpl->copyPool_ || tpl->pendingDestroy_) return false;
    if (r.objects.empty() || r.objects.front().first != tpl || r.objects.front().second != &root) return false;
    for (const auto& [t, c] : r.objects) {
        auto cc = c->children_.begin();
        for (const Object* tc : t->children_) {
            if (!tc->inWorld_) continue;
            if (cc == c->children_.end()) return false;
            auto it = r.map.objects.find(tc);
            if (it == r.map.objects.end() || it->second != *cc) return false;
            ++cc;
        }
        if (cc != c->children_.end()) return false;
        size_t k = 0;
        for (const auto& tcomp : t->components_) {
            if (tcomp->destroying_) continue;
            if (k >= c->components_.size() || &c->components_[k]->classInfo() != &tcomp->classInfo()) return false;
            ++k;
        }
        if (k != c->components_.size()) return false;
    }
    return true;
}

void World::parkCopy(Object* root) {
    CopyRecord& r = *root->copyRecord_;
    for (const auto& [t, c] : r.objects) {
        c->activeInHierarchy_ = false;
        ++activityVersion_;
        for (auto& slot : c->components_) {
            Component* fresh = slot->classInfo().create();
            fresh->object_ = c;
            fresh->triggerHandlers_ = slot->triggerHandlers_;  // same class: the object's count holds
            moveFieldStorage(*slot, *fresh);
            // The old one is freed with the frame's other dead, in case a destroy still queued
            // names it.
            deadComponents_.push_back(std::move(slot));
            slot.reset(fresh);
        }
    }
    r.source->copyPool_->waiting.push_back(root);
}

Object* World::reuseCopy(const Object& source, Vec3 position, Quat rotation, Object* parent) {
    // A copy kept by the destroys under way may still be named by one queued after it.
    if (inDestroyPass_ || (parent && (parent->prototype_ || !parent->inWorld_))) return nullptr;
    std::vector<Object*>& waiting = source.copyPool_->waiting;
    Object* root = nullptr;
    while (!waiting.empty() && !root) {
        root = waiting.back();
        waiting.pop_back();
        if (!copyKeepable(*root)) {
            freeParkedTree(root);
            root = nullptr;
        }
    }
    if (!root) return nullptr;

    CopyRecord& r = *root->copyRecord_;
    const size_t from = objects_.size();
    ++batch_;
    for (const auto& [t, c] : r.objects) {
        // Back at the end of the storage, where creation order puts a new object.
        std::unique_ptr<Object> held = std::move(objects_[c->slot_]);
        objects_.push_back(std::move(held));
        ++objectHoles_;
        c->slot_ = static_cast<uint32_t>(objects_.size() - 1);
        c->seq_ = nextSeq_++;
        c->inWorld_ = true;
        c->pendingDestroy_ = false;
        c->keepOnLoad_ = false;
        c->name_ = t->name_;
        c->tag_ = t->tag_;
        if (!c->tag_.empty()) tagChanged(c, std::string());
        c->layer_ = t->layer_;
        c->activeSelf_ = t->activeSelf_;
        c->transform_.setLocalPosition(t->transform_.localPosition());
        c->transform_.setLocalRotation(t->transform_.localRotation());
        c->transform_.setLocalScale(t->transform_.localScale());
        size_t k = 0;
        for (const auto& tcomp : t->components_) {
            if (tcomp->destroying_) continue;
            Component* comp = c->components_[k++].get();
            registerComponent(comp);
            comp->enabled_ = tcomp->enabled_;
            auto it = r.map.components.find(tcomp.get());
            if (it != r.map.components.end()) it->second = comp;
            else r.map.components.emplace(tcomp.get(), comp);
        }
    }
    root->parent_ = parent;
    root->transform_.invalidate();  // its kept world values were made under its last parent
    linkSibling(root);
    root->name_ += "(Clone)";
    for (const auto& [t, c] : r.objects) {
        size_t k = 0;
        for (const auto& tcomp : t->components_)
            if (!tcomp->destroying_) copyFields(*tcomp, *c->components_[k++], r.map);
    }
    root->transform_.setPosition(position);
    root->transform_.setRotation(rotation);
    --batch_;
    listsDirty_ = true;
    if (batch_ == 0) finishBuild(from);
    return root;
}

void World::makeCopiesAhead(const Object& source, int count) {
    if (!source.copyPool_ || !source.prototype_) return;
    for (int i = 0; i < count; ++i) {
        CloneMap map;
        // Inside a batch the new objects stay inactive, and the batch is left without its
        // creation step: the copy goes straight to the pool, as if destroyed before it began.
        ++batch_;
        Object* root = cloneTree(source, nullptr, map);
        for (auto [srcC, dstC] : map.componentOrder) copyFields(*srcC, *dstC, map);
        recordCopy(source, root, map);
        --batch_;
        destroyNow(root);
    }
}

void World::freeParkedTree(Object* root) {
    CopyRecord& r = *root->copyRecord_;
    // Children first: a parent outlives its children's frees.
    for (auto it = r.objects.rbegin(); it != r.objects.rend(); ++it) deadObjects_.push_back(it->second);
    listsDirty_ = true;
}

void World::freeWaitingCopies(Object& tpl) {
    if (!tpl.copyPool_) return;
    for (Object* root : tpl.copyPool_->waiting) freeParkedTree(root);
    tpl.copyPool_->waiting.clear();
}

}  // namespace hs
