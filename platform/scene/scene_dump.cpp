/*
 * Writes a world's state as one JSON text. dumpWorld starts from the roots, and dumpObject appends
 * an object and then its children to one flat array, so a parent comes before its descendants.
 * Component fields are found through the class descriptions, and valueJson turns the untyped
 * pointer to a field into JSON by its FieldKind. References come out as paths or template names,
 * not as nested objects, so objects that refer to each other do not make the dump loop.
 */
#include "platform/scene/scene_dump.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/core/binding.h"
#include "platform/scene/assets.h"

namespace hs {

namespace {

using json = nlohmann::json;

// Floats are written in their shortest round-trip form (0.1f as 0.1, not 0.100000001).
json floatJson(float f) {
    // to_chars writes no closing zero, so the text is cut at r.ptr. Its digits are read back as a
    // double because widening the float directly would bring the extra digits into the output.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return json(std::strtod(std::string(buf, r.ptr).c_str(), nullptr));
}

// Reads n floats in a row from v, so the caller's type must hold its members side by side in the
// order wanted.
json vecJson(const float* v, int n) {
    json a = json::array();
    for (int i = 0; i < n; ++i) a.push_back(floatJson(v[i]));
    return a;
}

json refJson(const Object* o) {
    if (!o) return nullptr;
    if (o->isPrototype()) return "template:" + o->name();
    return o->path();
}

json valueJson(FieldKind kind, const void* p) {
    switch (kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(p);
        case FieldKind::Int: return *static_cast<const int32_t*>(p);
        case FieldKind::Float: return floatJson(*static_cast<const float*>(p));
        case FieldKind::String: return *static_cast<const std::string*>(p);
        case FieldKind::Vec2: return vecJson(&static_cast<const Vec2*>(p)->x, 2);
        case FieldKind::Vec3: return vecJson(&static_cast<const Vec3*>(p)->x, 3);
        case FieldKind::Color: return vecJson(&static_cast<const Color*>(p)->r, 4);
        case FieldKind::ObjectRef: return refJson(static_cast<const Handle<Object>*>(p)->get());
        // Writes the path of the owning object; which of its components was meant is not told.
        case FieldKind::ComponentRef: {
            const Component* c = static_cast<const Handle<Component>*>(p)->get();
            return c ? refJson(&c->object()) : json(nullptr);
        }
        case FieldKind::AssetRef: {
            const Asset* a = static_cast<const AssetRef<Asset>*>(p)->get();
            return a ? json(a->name) : json(nullptr);
        }
        case FieldKind::Binding: {
            const auto& b = *static_cast<const Binding*>(p);
            json j = {{"target", refJson(b.target.get())}, {"class", b.className}, {"op", b.op}};
            switch (b.arg.kind) {
                // An operation with no argument gets no "arg" key at all, unlike an empty Object
                // argument, which is written as null.
                case OpArg::Kind::None: break;
                case OpArg::Kind::Bool: j["arg"] = b.arg.b; break;
                case OpArg::Kind::Int: j["arg"] = b.arg.i; break;
                case OpArg::Kind::Float: j["arg"] = floatJson(b.arg.f); break;
                case OpArg::Kind::String: j["arg"] = b.arg.s; break;
                case OpArg::Kind::Object: j["arg"] = refJson(b.arg.o.get()); break;
                case OpArg::Kind::Vec2: j["arg"] = vecJson(&b.arg.v.x, 2); break;
            }
            return j;
        }
        // dumpObject takes arrays apart itself and passes their elements here one by one.
        case FieldKind::Array: break;
    }
    return nullptr;
}

void dumpObject(const Object& o, json& out) {
    json j;
    j["path"] = o.path();
    j["activeSelf"] = o.activeSelf();
    j["active"] = o.activeInHierarchy();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    const Vec3 pos = o.transform().position();
    // Taken from position(), while a scene file's "position" goes to setLocalPosition, so the two
    // can differ for a child.
    j["position"] = vecJson(&pos.x, 3);
    json comps = json::array();
    for (const auto& c : o.components()) {
        const ClassInfo& info = c->classInfo();
        // Keys of a json object come out sorted by name, not in the order the class lists its
        // fields.
        json fields = json::object();
        for (const FieldInfo& f : info.fields) {
            void* p = f.ptr(c.get());
            if (f.type.kind == FieldKind::Array) {
                json a = json::array();
                const size_t n = f.arraySize(p);
                for (size_t i = 0; i < n; ++i) a.push_back(valueJson(f.type.elem, f.arrayAt(p, i)));
                fields[f.name] = std::move(a);
            } else {
                fields[f.name] = valueJson(f.type.kind, p);
            }
        }
        comps.push_back({{"class", info.name}, {"enabled", c->enabled()}, {"fields", std::move(fields)}});
    }
    j["components"] = std::move(comps);
    out.push_back(std::move(j));
    for (const Object* ch : o.children()) dumpObject(*ch, out);
}

}  // namespace

std::string dumpWorld(const World& world) {
    json j;
    j["scene"] = world.sceneName();
    j["frames"] = world.frameCount();
    j["time"] = world.time();
    json objs = json::array();
    for (const Object* r : world.roots()) dumpObject(*r, objs);
    j["objects"] = std::move(objs);
    return j.dump(1);
}

}  // namespace hs
