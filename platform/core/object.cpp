/*
 * Changes to one object's tag, layer, activity, parent and components, plus lookups by path and
 * class. The object keeps its own flags and counters, and hands what concerns other objects (tag
 * lists, sibling order, subtree activation, component creation) to its World. Activation and
 * creation are skipped while the world is in a batch; only the stored state changes then.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/copy_pool.h"
#include "platform/core/world.h"

namespace hs {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

// Defined here because the header only forward-declares CopyPool and CopyRecord, and deleting
// their unique_ptr members needs the complete types.
Object::~Object() = default;

void Object::setPooled(bool on) {
    if (on == pooled()) return;
    if (on) {
        copyPool_ = std::make_unique<CopyPool>();
        copyPool_->waiting.reserve(8);  // the first copies to go wait without growing the list
    } else {
        // Must precede the reset: the world is given this object while its pool still exists.
        world_.freeWaitingCopies(*this);
        copyPool_.reset();
    }
}

void Object::setTag(std::string t) {
    if (t == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(t);
    if (inWorld_) world_.tagChanged(this, old);
}

void Object::setLayer(int l) {
    if (l == layer_) return;
    layer_ = l;
    // Indexing and rereading the size keeps the loop valid if a callback adds a component.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->onLayerChanged();
}

void Object::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // The flag is already stored here, so a prototype keeps it. An object pending destruction can
    // still be switched off, but not on.
    if (prototype_ || !inWorld_ || (pendingDestroy_ && on)) return;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    if (!parentActive || world_.inBatch()) return;
    if (on) world_.activateSubtree(this);
    else world_.deactivateSubtree(this);
}

void Object::setParent(Object* p, bool keepWorldPosition) {
    // Refusing a descendant as parent prevents a cycle, on which the walks up parent_ would never
    // end.
    if (p == parent_ || p == this || (p && p->isDescendantOf(this))) return;
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    const bool wasActive = activeInHierarchy_;
    world_.unlinkSibling(this);
    // Each ancestor's count includes this whole subtree: moving one with 3 colliders takes 3 from
    // every old ancestor and adds 3 to every new one.
    for (Object* o = parent_; o; o = o->parent_) o->collidersBelow_ -= collidersBelow_;
    parent_ = p;
    for (Object* o = parent_; o; o = o->parent_) o->collidersBelow_ += collidersBelow_;
    world_.linkSibling(this);
    // Under another parent it stands elsewhere even when its own values stay.
    transform_.changed();
    if (keepWorldPosition) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    if (prototype_ || world_.inBatch()) return;
    const bool nowActive = activeSelf_ && (!p || p->activeInHierarchy_);
    if (nowActive && !wasActive) world_.activateSubtree(this);
    if (!nowActive && wasActive) world_.deactivateSubtree(this);
}

Object* Object::findChild(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        // For "a/b" the slash is at 1, so the part is "a" and "b" remains; without a slash the
        // part is all that is left. An empty path returns this object.
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const Object* c : cur->children_)
            if (c->name_ == part) {
                // The first child of that name wins; a later namesake is not tried if the rest of
                // the path fails.
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(cur);
}

std::string Object::path() const {
    if (!parent_) return "/" + name_;
    return parent_->path() + "/" + name_;
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Component* Object::addComponent(const ClassInfo& cls) {
    HS_ASSERT(cls.create, "cannot add a component of an abstract class");
    Component* c = cls.create();
    c->object_ = this;
    c->triggerHandlers_ = cls.triggerHandlers;
    if (cls.triggerHandlers) ++triggerHandlers_;
    components_.emplace_back(c);
    ++componentsVersion_;
    world_.registerComponent(c);
    if (activeInHierarchy_ && !world_.inBatch()) {
        world_.runCreation(c);
    }
    return c;
}

Component* Object::getComponent(const ClassInfo& cls) const {
    for (const auto& c : components_)
        if (!c->destroying_ && c->classInfo().isA(cls)) return c.get();
    return nullptr;
}

Component* Object::getComponentInChildren(const ClassInfo& cls, bool includeInactive) const {
    // Prototypes are never active, so they are exempt from the activity test.
    if (!includeInactive && !activeInHierarchy_ && !prototype_) return nullptr;
    if (Component* c = getComponent(cls)) return c;
    for (const Object* ch : children_)
        if (Component* c = ch->getComponentInChildren(cls, includeInactive)) return c;
    return nullptr;
}

}  // namespace hs
