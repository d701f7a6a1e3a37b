#pragma once
// Operations that take a 2D vector: the on-screen sticks send their value through these. A scene
// binds a stick's event to one by class and name like any operation; each class also describes
// the operation under the same name with a text argument "x y", so input scripts and fixed
// bindings reach it too.
#include <string_view>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/world.h"

namespace hs {

using Vec2OpFn = void (*)(Component&, Vec2);

/// Makes `name` of the class (and its subclasses) callable with a vector.
void addVec2Op(const ClassInfo& cls, const char* name, Vec2OpFn fn);
template <class T, void (T::*Fn)(Vec2)>
void addVec2Op(const char* name) {
    addVec2Op(classInfoOf<T>(), name, [](Component& c, Vec2 v) { (static_cast<T&>(c).*Fn)(v); });
}

/// Sends a vector to every binding of an event; a binding whose operation takes no vector is
/// called as a scene binding would be.
void sendVec2(const std::vector<Binding>& event, Vec2 v);

/// Reads "x y" (or "x,y"); false, leaving `out` alone, when the text is not two numbers.
bool parseVec2(std::string_view text, Vec2& out);

}  // namespace hs
