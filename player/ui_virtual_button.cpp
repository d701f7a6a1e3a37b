/*
 * Wraps the pressed state in one Bool argument and passes it to the bound operations in list
 * order.
 */
#include "player/ui_virtual_button.h"

namespace hs {

void UIVirtualButton::describe(ClassBuilder<UIVirtualButton>& c) {
    c.field("buttonStateOutputEvent", &UIVirtualButton::buttonStateOutputEvent);
}

void UIVirtualButton::send(bool state) {
    OpArg v;
    v.kind = OpArg::Kind::Bool;
    v.b = state;
    for (const Binding& b : buttonStateOutputEvent) b.invoke(&v);
}

}  // namespace hs
