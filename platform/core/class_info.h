#pragma once
// Every component class describes its fields, operations and routines once, in its static
// `describe`. That one description drives the scene loader, template copies, dumps and tools.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/types.h"

namespace hs {

class Collider;
class Component;
class Object;
class Routine;
struct ClassInfo;
struct Asset;

enum class FieldKind : uint8_t {
    Bool, Int, Float, String, Vec2, Vec3, Color, ObjectRef, ComponentRef, AssetRef, Binding, Array
};

struct FieldType {
    FieldKind kind = FieldKind::Bool;
    FieldKind elem = FieldKind::Bool;                 // element kind of an Array
    const ClassInfo& (*refClass)() = nullptr;         // target class of a ComponentRef (element)
    const char* assetType = nullptr;                  // asset kind of an AssetRef (element)
    int32_t minInt = INT32_MIN, maxInt = INT32_MAX;   // the values an Int (element) may take
};

const char* fieldKindName(FieldKind k);

/// A fixed argument (or a value from the control) passed to an operation called by name.
struct OpArg {
    enum class Kind : uint8_t { None, Bool, Int, Float, String, Object, Vec2 } kind = Kind::None;
    bool b = false;
    int32_t i = 0;
    float f = 0.0f;
    hs::Vec2 v{0.0f};  // a stick's direction, for example
    std::string s;
    Handle<Object> o;
};

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<void*(Component*)> ptr;  // address of the field in a component of the class
    // Arrays only: element count, resize and element address of the std::vector behind ptr.
    size_t (*arraySize)(const void*) = nullptr;
    void (*arrayResize)(void*, size_t) = nullptr;
    void* (*arrayAt)(void*, size_t) = nullptr;
    void (*arraySwap)(void*, void*) = nullptr;  // exchanges two arrays' storage
};

struct OpInfo {
    std::string name;
    OpArg::Kind arg = OpArg::Kind::None;
    std::function<void(Component*, const OpArg&)> call;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component*)> make;
};

inline constexpr uint8_t kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4;

struct ClassInfo {
    std::string name;
    uint32_t id = 0;
    const ClassInfo* base = nullptr;  // nullptr for direct subclasses of Component
    Component* (*create)() = nullptr;  // nullptr for abstract classes
    bool hasUpdate = false;
    bool hasFixedUpdate = false;
    // Which trigger messages the class (or a base) handles, as kTriggerEnter | kTriggerStay |
    // kTriggerExit bits: delivery passes over components that would do nothing with them.
    uint8_t triggerHandlers = 0;
    std::vector<FieldInfo> fields;  // base class fields first
    std::vector<OpInfo> ops;
    std::vector<RoutineInfo> routines;

    bool isA(const ClassInfo& other) const;
    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    const RoutineInfo* routine(std::string_view n) const;
};

/// The registry of component classes by name, filled by the explicit registration lists.
namespace classes {
void add(const ClassInfo& info);
const ClassInfo* find(std::string_view name);
const std::vector<const ClassInfo*>& all();
uint32_t nextId();
}  // namespace classes

/// Handle to a component of any class, checked against a class when resolved.
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Elem = T;
};

template <class T>
const ClassInfo& classInfoOf();

struct Binding;

template <class V>
constexpr void fillFieldType(FieldType& t, FieldKind& k) {
    if constexpr (std::is_same_v<V, bool>) k = FieldKind::Bool;
    else if constexpr (std::is_same_v<V, int32_t>) k = FieldKind::Int;
    else if constexpr (std::is_same_v<V, float>) k = FieldKind::Float;
    else if constexpr (std::is_same_v<V, std::string>) k = FieldKind::String;
    else if constexpr (std::is_same_v<V, Vec2>) k = FieldKind::Vec2;
    else if constexpr (std::is_same_v<V, Vec3>) k = FieldKind::Vec3;
    else if constexpr (std::is_same_v<V, Color>) k = FieldKind::Color;
    else if constexpr (std::is_same_v<V, Binding>) k = FieldKind::Binding;
    else if constexpr (std::is_same_v<V, Handle<Object>>) k = FieldKind::ObjectRef;
    else if constexpr (IsHandle<V>::value) {
        static_assert(std::is_base_of_v<Component, typename IsHandle<V>::Target>,
                      "a handle field points at an Object or a Component class");
        k = FieldKind::ComponentRef;
        t.refClass = &classInfoOf<typename IsHandle<V>::Target>;
    } else if constexpr (requires { V::Target::kAssetType; }) {
        k = FieldKind::AssetRef;
        t.assetType = V::Target::kAssetType;
    } else {
        static_assert(sizeof(V) == 0, "this field type cannot be described");
    }
}

template <class C>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    /// A field the scene may set, copies carry over and dumps show.
    template <class Owner, class V>
    ClassBuilder& field(const char* name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>);
        FieldInfo f;
        f.name = name;
        if constexpr (IsVector<V>::value) {
            using E = typename IsVector<V>::Elem;
            f.type.kind = FieldKind::Array;
            fillFieldType<E>(f.type, f.type.elem);
            f.arraySize = [](const void* v) { return static_cast<const V*>(v)->size(); };
            f.arrayResize = [](void* v, size_t n) { static_cast<V*>(v)->resize(n); };
            f.arrayAt = [](void* v, size_t i) -> void* { return &(*static_cast<V*>(v))[i]; };
            f.arraySwap = [](void* a, void* b) { static_cast<V*>(a)->swap(*static_cast<V*>(b)); };
        } else {
            fillFieldType<V>(f.type, f.type.kind);
        }
        f.ptr = [member](Component* c) -> void* { return &(static_cast<C*>(c)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    /// The values the integer field just described (or each of its elements) may take; scene
    /// data outside them is refused.
    ClassBuilder& range(int32_t lo, int32_t hi) {
        info_.fields.back().type.minInt = lo;
        info_.fields.back().type.maxInt = hi;
        return *this;
    }

    /// An operation a UI control, a script line or an animation event may call by name.
    template <class Owner>
    ClassBuilder& op(const char* name, void (Owner::*fn)()) {
        info_.ops.push_back({name, OpArg::Kind::None,
                             [fn](Component* c, const OpArg&) { (static_cast<C*>(c)->*fn)(); }});
        return *this;
    }
    template <class Owner, class A>
    ClassBuilder& op(const char* name, void (Owner::*fn)(A)) {
        using V = std::remove_cvref_t<A>;
        OpInfo o;
        o.name = name;
        if constexpr (std::is_same_v<V, bool>) {
            o.arg = OpArg::Kind::Bool;
            o.call = [fn](Component* c, const OpArg& a) { (static_cast<C*>(c)->*fn)(a.b); };
        } else if constexpr (std::is_same_v<V, int32_t>) {
            o.arg = OpArg::Kind::Int;
            o.call = [fn](Component* c, const OpArg& a) { (static_cast<C*>(c)->*fn)(a.i); };
        } else if constexpr (std::is_same_v<V, float>) {
            o.arg = OpArg::Kind::Float;
            o.call = [fn](Component* c, const OpArg& a) { (static_cast<C*>(c)->*fn)(a.f); };
        } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
            o.arg = OpArg::Kind::String;
            o.call = [fn](Component* c, const OpArg& a) { (static_cast<C*>(c)->*fn)(a.s); };
        } else if constexpr (std::is_same_v<V, Vec2>) {
            o.arg = OpArg::Kind::Vec2;
            o.call = [fn](Component* c, const OpArg& a) { (static_cast<C*>(c)->*fn)(a.v); };
        } else if constexpr (std::is_same_v<V, Object*>) {
            o.arg = OpArg::Kind::Object;
            o.call = [fn](Component* c, const OpArg& a) { (static_cast<C*>(c)->*fn)(a.o.get()); };
        } else {
            static_assert(sizeof(V) == 0, "operations take no argument, a bool, int, float, string, Vec2 or Object*");
        }
        info_.ops.push_back(std::move(o));
        return *this;
    }

    /// A timed routine that can be launched by name.
    template <class Owner>
    ClassBuilder& routine(const char* name, Routine (Owner::*fn)()) {
        info_.routines.push_back({name, [fn](Component* c) { return (static_cast<C*>(c)->*fn)(); }});
        return *this;
    }

private:
    ClassInfo& info_;
};

namespace detail {
const ClassInfo* componentBaseInfo();
}

template <class T>
const ClassInfo& classInfoOf() {
    static const ClassInfo* built = [] {
        auto* info = new ClassInfo;
        info->name = T::kClassName;
        info->id = classes::nextId();
        using Super = typename T::Super;
        if constexpr (!std::is_same_v<Super, Component>) {
            info->base = &classInfoOf<Super>();
            info->fields = info->base->fields;
            info->ops = info->base->ops;
            info->routines = info->base->routines;
            info->hasUpdate = info->base->hasUpdate;
            info->hasFixedUpdate = info->base->hasFixedUpdate;
            info->triggerHandlers = info->base->triggerHandlers;
        }
        if constexpr (!std::is_abstract_v<T>) info->create = []() -> Component* { return new T; };
        // A class runs per-frame or per-step calls only if it (or a base) declares them.
        info->hasUpdate |= !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        info->hasFixedUpdate |= !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        using TriggerFn = void (Component::*)(Collider&);
        if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), TriggerFn>) info->triggerHandlers |= kTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), TriggerFn>) info->triggerHandlers |= kTriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), TriggerFn>) info->triggerHandlers |= kTriggerExit;
        if constexpr (std::is_same_v<decltype(&T::describe), void (*)(ClassBuilder<T>&)>) {
            ClassBuilder<T> b(*info);
            T::describe(b);
        }
        return info;
    }();
    return *built;
}

/// Adds T to the registry by name (the per-subsystem registration lists call this).
template <class T>
void registerClass() {
    classes::add(classInfoOf<T>());
}

}  // namespace hs

/// Declares a component class's name and base for the class description.
#define HS_COMPONENT(Type, Base)                                                     \
public:                                                                              \
    using Super = Base;                                                              \
    static constexpr const char* kClassName = #Type;                                 \
    const ::hs::ClassInfo& classInfo() const override { return ::hs::classInfoOf<Type>(); } \
                                                                                     \
private:
