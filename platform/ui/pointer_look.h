#pragma once
// Marks a view surface (the panel that turns the view when dragged): on a desktop, a click on it
// captures the mouse for looking, and the window hands the mouse's movement to the engine as
// look movement (Input::lookDelta) until Escape, or until something else covers the view's
// centre. No fields: the mark is the component.
#include "platform/core/world.h"

namespace hs {

class PointerLook : public Component {
    HS_COMPONENT(PointerLook, Component)
public:
    static void describe(ClassBuilder<PointerLook>&) {}
};

}  // namespace hs
