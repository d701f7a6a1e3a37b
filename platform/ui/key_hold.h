#pragma once
// A keyboard stand-in for an on-screen hold control on a desktop: while the key is held, the
// control of the same object is held down as a finger would hold it (only while it is shown).
#include <string>

#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"

namespace hs {

class KeyHold : public Component {
    HS_COMPONENT(KeyHold, Component)
public:
    std::string key;  // a key name of the input state ("R", "Space", ...)

    static void describe(ClassBuilder<KeyHold>& c) { c.field("key", &KeyHold::key); }
    void onValidate() override { key_ = keyFromName(key); }
    void awake() override { key_ = keyFromName(key); }
    void update() override;
    void onDisable() override;

private:
    void tellPointer(bool down);
    Key key_ = Key::None;
    bool holding_ = false;
};

}  // namespace hs
