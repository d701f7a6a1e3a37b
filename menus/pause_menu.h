#pragma once
// The pause screen of a game scene: time and sound stand while it is shown. Every way out runs
// time and sound again and asks for an interstitial; Escape opens and closes it on a desktop.
#include "platform/core/world.h"

namespace hs {

class PauseMenu : public Component {
    HS_COMPONENT(PauseMenu, Component)
  public:
    Handle<Object> pause_ui;

    static void describe(ClassBuilder<PauseMenu>& c);
    void update() override;

    void pauseOn();
    void pauseOff();
    void exit();
    void restart();
    bool paused() const { return pause_ui && pause_ui->activeSelf(); }

  private:
    void run();
};

}  // namespace hs
