#pragma once
// The pause screen of a game scene: time and sound stand while it is shown. Every way out runs
// time and sound again and asks for an interstitial; Escape opens and closes it on a desktop, and
// the window losing the focus opens it. The pause button is shown with the HUD: once a run is over
// (the HUD gives way to a result or death panel with buttons of its own) nothing pauses it.
#include "platform/core/world.h"

namespace hs {

class PauseMenu : public Component {
    HS_COMPONENT(PauseMenu, Component)
  public:
    Handle<Object> pause_ui;
    Handle<Object> button;  // the HUD's pause button
    Handle<Object> hud;     // the HUD the button is shown with

    static void describe(ClassBuilder<PauseMenu>& c);
    void update() override;

    void pauseOn();
    void pauseOff();
    void exit();
    void restart();
    bool paused() const { return pause_ui && pause_ui->activeSelf(); }

  private:
    void run();
    /// Shows the button exactly while the HUD shows; false once the run is over.
    bool syncButton();
};

}  // namespace hs
