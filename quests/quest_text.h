#pragma once
// Small helpers the quest classes share: numbers written into labels without allocating once the
// label has grown to fit, and the show/enable steps done on many scene objects at once.
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/graphics.h"
#include "platform/world3d/colliders.h"

namespace hs::quest {

/// The label shows the integer in decimal; nothing when there is no label.
void showInt(const Handle<Text>& label, int value);
/// The label shows the float in its shortest form (5 shows "5").
void showFloat(const Handle<Text>& label, float value);
/// Shows or hides an object when it exists.
void setShown(const Handle<Object>& o, bool on);
/// Switches the box collider of an object on or off when both exist.
void setBoxCollider(const Handle<Object>& o, bool on);
void setBoxCollider(Object& o, bool on);

}  // namespace hs::quest
