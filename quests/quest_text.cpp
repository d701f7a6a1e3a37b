/*
 * Null-tolerant helpers: a missing label, object or box collider turns the call into a no-op, so
 * callers pass scene handles unchecked.
 */
#include "quests/quest_text.h"

#include "platform/text/number_text.h"

namespace hs::quest {

void showInt(const Handle<Text>& label, int value) {
    if (!label) return;
    // The digits are built on the stack and then copied into the label's existing text.
    char buf[kIntTextMax];
    label->text.assign(buf, intText(value, buf, sizeof buf));
}

void showFloat(const Handle<Text>& label, float value) {
    if (!label) return;
    char buf[kFloatTextMax];
    label->text.assign(buf, floatText(value, buf, sizeof buf));
}

void setShown(const Handle<Object>& o, bool on) {
    if (o) o->setActive(on);
}

void setBoxCollider(Object& o, bool on) {
    if (BoxCollider* box = o.getComponent<BoxCollider>()) box->setEnabled(on);
}

// Checks the handle, then leaves the collider check to the overload above.
void setBoxCollider(const Handle<Object>& o, bool on) {
    if (o) setBoxCollider(*o, on);
}

}  // namespace hs::quest
