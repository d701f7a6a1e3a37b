#pragma once
// A keyboard stand-in for an on-screen button on a desktop: pressing the key clicks the button of
// the same object, as a tap would (only while the button is shown and interactable).
#include <string>

#include "platform/ui/controls.h"

namespace hs {

class KeyShortcut : public Component {
    HS_COMPONENT(KeyShortcut, Component)
public:
    std::string key;  // a key name of the input state ("E", "Space", ...)

    static void describe(ClassBuilder<KeyShortcut>& c) { c.field("key", &KeyShortcut::key); }
    void onValidate() override { key_ = keyFromName(key); }
    void awake() override { key_ = keyFromName(key); }
    void update() override {
        if (key_ == Key::None || !world().input().keyDown(key_)) return;
        if (Button* b = object().getComponent<Button>()) b->click();
    }

private:
    Key key_ = Key::None;
};

}  // namespace hs
