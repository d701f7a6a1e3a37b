#pragma once
// The deer: walking up to it shows which of its tasks are done (the parrots, the mushrooms, both
// for the third task and the key, the keys for the finish).
#include "platform/core/world.h"

namespace hs {

class OlenManager : public Component {
    HS_COMPONENT(OlenManager, Component)
  public:
    Handle<Object> zadanie1Comolete;
    Handle<Object> zadanie2Comolete;
    Handle<Object> podarky;
    Handle<Object> zadanie3;
    Handle<Object> keyUI;
    Handle<Object> ograda;
    Handle<Object> kt_Finish;

    static void describe(ClassBuilder<OlenManager>& c);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
