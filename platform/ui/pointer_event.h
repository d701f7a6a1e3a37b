#pragma once
#include "platform/math/types.h"

namespace hs {

/// A pointer event on a user-interface element. Touches carry their finger id; the mouse is -1.
struct PointerEvent {
    int pointerId = -1;
    Vec2 position{0.0f};       // screen pixels, from the bottom-left corner
    Vec2 delta{0.0f};          // movement since the last event of this pointer
    Vec2 pressPosition{0.0f};  // where the pointer went down
};

}  // namespace hs
