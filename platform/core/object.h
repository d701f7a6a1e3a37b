#pragma once
// A scene object: name, tag, layer, own active flag, parent and ordered children, a transform and
// an ordered list of components. It is active when its own flag and every ancestor's are set.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sparse_list.h"
#include "platform/core/transform.h"

namespace hs {

class World;
struct CopyPool;
struct CopyRecord;

class Object : public Referent {
public:
    Object(World& world, std::string name);
    ~Object() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    /// Its components are told (a collider moves to the new layer at once).
    void setLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs creation (first time) and enabling of the subtree's components inside this
    /// call; deactivating disables them and ends their routines.
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    /// In order; iterate it (holes left by removed children are skipped).
    const SparseList<Object>& children() const { return children_; }
    /// Re-parents (nullptr makes it a root), keeping its world position unless told otherwise.
    void setParent(Object* p, bool keepWorldPosition = true);
    /// A descendant by path "a/b/c" relative to this object.
    Object* findChild(std::string_view path) const;
    /// "/root/child/grandchild": the object's path from the scene root.
    std::string path() const;
    bool isDescendantOf(const Object* ancestor) const;
    /// Colliders in the physics world on this object and below it (kept by the physics system),
    /// so that moves of objects with none below are passed over.
    uint32_t collidersBelow() const { return collidersBelow_; }
    void countColliders(int delta) {
        for (Object* o = this; o; o = o->parent_) o->collidersBelow_ += static_cast<uint32_t>(delta);
    }

    /// Components in its list whose class handles some trigger message, so that trigger delivery
    /// passes over objects with none.
    uint32_t triggerHandlers() const { return triggerHandlers_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Changes whenever a component is added to the list or taken out of it, so that what was
    /// gathered from the list can tell it is out of date.
    uint32_t componentsVersion() const { return componentsVersion_; }
    Component* addComponent(const ClassInfo& cls);
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(classInfoOf<T>()));
    }
    Component* getComponent(const ClassInfo& cls) const;
    template <class T>
    T* getComponent() const {
        return static_cast<T*>(getComponent(classInfoOf<T>()));
    }
    /// First component of the class on this object or any active descendant (inactive ones too
    /// when asked), in scene order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInChildren(classInfoOf<T>(), includeInactive));
    }
    Component* getComponentInChildren(const ClassInfo& cls, bool includeInactive) const;
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* c = o->getComponent<T>()) return c;
        return nullptr;
    }

    /// Survives scene loads (a root object only).
    void setKeepOnLoad(bool on) { keepOnLoad_ = on; }
    bool keepOnLoad() const { return keepOnLoad_; }
    /// Objects of templates held for copying: never active, never found.
    bool isPrototype() const { return prototype_; }
    /// A template whose destroyed copies are kept and handed out again by the next copy (see
    /// platform/core/copy_pool.h); for templates of what play keeps making and removing.
    void setPooled(bool on);
    bool pooled() const { return copyPool_ != nullptr; }
    bool pendingDestroy() const { return pendingDestroy_; }
    uint64_t creationOrder() const { return seq_; }

private:
    friend class World;
    // What the frame's passes read of most objects (activity, what is below, the parent and the
    // lists) first, side by side; names and bookkeeping after.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool keepOnLoad_ = false;
    bool prototype_ = false;
    bool pendingDestroy_ = false;
    bool inWorld_ = false;
    uint32_t collidersBelow_ = 0;
    uint32_t componentsVersion_ = 0;
    uint32_t triggerHandlers_ = 0;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    SparseList<Object> children_;
    World& world_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    uint32_t slot_ = kNoIndex;          // position in the world's storage
    uint32_t siblingIndex_ = kNoIndex;  // position among its parent's children (or the roots)
    uint32_t tagIndex_ = kNoIndex;      // position in the list of its tag
    uint64_t seq_ = 0;
    Transform transform_{*this};
    std::unique_ptr<CopyPool> copyPool_;      // on a pooled template
    std::unique_ptr<CopyRecord> copyRecord_;  // on the root of a copy of a pooled template
};

}  // namespace hs
