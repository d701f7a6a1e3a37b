#pragma once
// The oven: takes the tray from the hand, bakes for ten one-second steps while its bar fills,
// then a press hands the pies out and pays for the tray. The plate beside it is only something
// to look at and press.
#include "interaction/interactive.h"
#include "platform/ui/graphics.h"

namespace hs {

class trayConnect;

class Pechka : public Interactive {
    HS_COMPONENT(Pechka, Interactive)
  public:
    static constexpr float kBakeStep = 0.1f;
    static constexpr float kStepSeconds = 1.0f;
    static constexpr float kHintSeconds = 3.0f;

    Handle<Object> tray;
    Handle<Object> koster;
    Handle<Image> barPechka;
    Handle<Object> barPechObj;
    Handle<trayConnect> podnos;
    Handle<Object> giveTrigger;
    Handle<Object> podskazka;
    bool completeBake = false;

    static void describe(ClassBuilder<Pechka>& c);
    void Interact() override;
    void givePirog();

    Routine baking();
};

class TarelkaInteract : public Interactive {
    HS_COMPONENT(TarelkaInteract, Interactive)
  public:
    static void describe(ClassBuilder<TarelkaInteract>&) {}
};

}  // namespace hs
