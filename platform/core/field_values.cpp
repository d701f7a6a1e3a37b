/*
 * Copies described fields between two components of one class, and hands grown storage from an old
 * component to a new one. copyFields walks the description, gets each field's address through ptr
 * and copies by kind; arrays go element by element through the same copyValue. Object and
 * component references are looked up in the CloneMap on the way, so the map must already hold the
 * whole subtree, or a reference to a part not yet mapped would keep pointing at the template.
 * Where both functions serve one component, moveFieldStorage has to come first, since it empties
 * the target's arrays and strings.
 */
#include "platform/core/field_values.h"

#include <string>

#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/scene/assets.h"

namespace hs {

namespace {

// A reference the map does not hold, such as one to an object outside the subtree, comes back
// unchanged.
Handle<Object> remapObject(const Handle<Object>& h, const CloneMap& map) {
    auto it = map.objects.find(h.get());
    return it != map.objects.end() ? Handle<Object>(it->second) : h;
}

void copyValue(FieldKind kind, void* dst, const void* src, const CloneMap& map) {
    switch (kind) {
        case FieldKind::Bool: *static_cast<bool*>(dst) = *static_cast<const bool*>(src); break;
        case FieldKind::Int: *static_cast<int32_t*>(dst) = *static_cast<const int32_t*>(src); break;
        case FieldKind::Float: *static_cast<float*>(dst) = *static_cast<const float*>(src); break;
        case FieldKind::String:
            *static_cast<std::string*>(dst) = *static_cast<const std::string*>(src);
            break;
        case FieldKind::Vec2: *static_cast<Vec2*>(dst) = *static_cast<const Vec2*>(src); break;
        case FieldKind::Vec3: *static_cast<Vec3*>(dst) = *static_cast<const Vec3*>(src); break;
        case FieldKind::Color: *static_cast<Color*>(dst) = *static_cast<const Color*>(src); break;
        case FieldKind::ObjectRef:
            *static_cast<Handle<Object>*>(dst) = remapObject(*static_cast<const Handle<Object>*>(src), map);
            break;
        case FieldKind::ComponentRef: {
            // Every Handle<T> has the layout of Handle<Component>.
            const auto& h = *static_cast<const Handle<Component>*>(src);
            auto it = map.components.find(h.get());
            *static_cast<Handle<Component>*>(dst) = it != map.components.end() ? Handle<Component>(it->second) : h;
            break;
        }
        case FieldKind::AssetRef:
            *static_cast<AssetRef<Asset>*>(dst) = *static_cast<const AssetRef<Asset>*>(src);
            break;
        case FieldKind::Binding: {
            auto& d = *static_cast<Binding*>(dst);
            d = *static_cast<const Binding*>(src);
            // The assignment above brought over the template's handle; a button bound to a panel
            // in its own subtree must call the copy's panel instead.
            d.target = remapObject(d.target, map);
            if (d.arg.kind == OpArg::Kind::Object) d.arg.o = remapObject(d.arg.o, map);
            break;
        }
        case FieldKind::Array: break;  // handled by the caller
    }
}

}  // namespace

void copyFields(const Component& src, Component& dst, const CloneMap& map) {
    const ClassInfo& info = src.classInfo();
    // ptr takes a non-const component; src is only read through it.
    auto& s = const_cast<Component&>(src);
    for (const FieldInfo& f : info.fields) {
        void* d = f.ptr(&dst);
        const void* v = f.ptr(&s);
        if (f.type.kind != FieldKind::Array) {
            copyValue(f.type.kind, d, v, map);
            continue;
        }
        const size_t n = f.arraySize(v);
        // Sizing first gives every index below n a valid element to write to, and drops the
        // surplus if dst held more.
        f.arrayResize(d, n);
        for (size_t i = 0; i < n; ++i)
            copyValue(f.type.elem, f.arrayAt(d, i), f.arrayAt(const_cast<void*>(v), i), map);
    }
}

void moveFieldStorage(Component& from, Component& to) {
    for (const FieldInfo& f : from.classInfo().fields) {
        void* a = f.ptr(&from);
        void* b = f.ptr(&to);
        if (f.type.kind == FieldKind::Array) {
            f.arraySwap(a, b);
            // Resizing to 0 keeps the capacity: a list that had grown to 40 arrives empty with
            // room for 40, so refilling it to that size does not reallocate the vector.
            f.arrayResize(b, 0);
        } else if (f.type.kind == FieldKind::String) {
            static_cast<std::string*>(a)->swap(*static_cast<std::string*>(b));
            static_cast<std::string*>(b)->clear();
        }
    }
}

}  // namespace hs
