/*
 * Answers lookups by name over class descriptions and keeps the list of registered ones.
 * Descriptions are held by pointer and compared by address, so each must stay alive and exist once
 * per class, which classInfoOf ensures by building it in a function-local static. The lookups are
 * linear scans that give nullptr for an unknown name.
 */
#include "platform/core/class_info.h"

#include <algorithm>

namespace hs {

const char* fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vec2: return "vector2";
        case FieldKind::Vec3: return "vector3";
        case FieldKind::Color: return "colour";
        case FieldKind::ObjectRef: return "object reference";
        case FieldKind::ComponentRef: return "component reference";
        case FieldKind::AssetRef: return "asset";
        case FieldKind::Binding: return "operation binding";
        case FieldKind::Array: return "array";
    }
    return "?";
}

bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

// Base fields come first in the list, so a name described twice yields the base's entry, unlike op
// and routine.
const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::op(std::string_view n) const {
    // The most derived description of a name wins.
    for (auto it = ops.rbegin(); it != ops.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

const RoutineInfo* ClassInfo::routine(std::string_view n) const {
    for (auto it = routines.rbegin(); it != routines.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

namespace classes {
namespace {
std::vector<const ClassInfo*>& registry() {
    static std::vector<const ClassInfo*> r;
    return r;
}
}  // namespace

void add(const ClassInfo& info) {
    auto& r = registry();
    // Registering the same description twice leaves one entry.
    if (std::find(r.begin(), r.end(), &info) == r.end()) r.push_back(&info);
}

const ClassInfo* find(std::string_view name) {
    for (const ClassInfo* c : registry())
        if (c->name == name) return c;
    return nullptr;
}

const std::vector<const ClassInfo*>& all() { return registry(); }

// Ids run 0, 1, 2 in the order requested; classInfoOf takes one before it describes the base, so a
// derived class can have the lower id.
uint32_t nextId() {
    static uint32_t next = 0;
    return next++;
}
}  // namespace classes

}  // namespace hs
