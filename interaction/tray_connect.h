#pragma once
// A tray model that shows a number of pies (the tray in the hand, the tray in the oven), each
// with its sausage when the table's filling is sausage; and the trigger near the shaping table
// that shows the stop button while the player stands in it.
#include <vector>

#include "platform/core/world.h"

namespace hs {

class trayConnect : public Component {
    HS_COMPONENT(trayConnect, Component)
  public:
    std::vector<Handle<Object>> pirozhki;
    std::vector<Handle<Object>> sosiski;
    static inline Handle<trayConnect> instance;

    static void describe(ClassBuilder<trayConnect>& c);
    void awake() override { instance = this; }

    /// Shows the first `index` pies (none for 0 or less).
    void connectPirog(int index);
};

class lepkaTriggerButton : public Component {
    HS_COMPONENT(lepkaTriggerButton, Component)
  public:
    Handle<Object> butt;

    static void describe(ClassBuilder<lepkaTriggerButton>& c);
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace hs
