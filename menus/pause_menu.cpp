/*
 * Opens and closes the pause panel, whose own active state serves as the paused flag. Each frame
 * first matches the button to the HUD, then looks for a reason to close or to open. Closing,
 * leaving and restarting share run, which sets time and volume back to 1.
 */
#include "menus/pause_menu.h"

#include "menus/menu.h"
#include "platform/audio/audio_source.h"
#include "platform/services/ads_sdk.h"

namespace hs {

void PauseMenu::describe(ClassBuilder<PauseMenu>& c) {
    c.field("pause_ui", &PauseMenu::pause_ui)
        .field("button", &PauseMenu::button)
        .field("hud", &PauseMenu::hud)
        .op("pauseOn", &PauseMenu::pauseOn)
        .op("pauseOff", &PauseMenu::pauseOff)
        .op("exit", &PauseMenu::exit)
        .op("restart", &PauseMenu::restart);
}

void PauseMenu::update() {
    const bool playing = syncButton();
    const Input& in = world().input();
    if (paused()) {
        if (in.keyDown(Key::Escape)) pauseOff();
        // The same Escape press is still down in this frame, so going on would open the panel
        // again at once.
        return;
    }
    if (playing && (in.keyDown(Key::Escape) || in.focusLost())) pauseOn();
}

bool PauseMenu::syncButton() {
    // Without a HUD the run counts as still going: pausing stays possible and the button is left
    // alone.
    if (!hud) return true;
    const bool shown = hud->activeInHierarchy();
    if (button && button->activeSelf() != shown) button->setActive(shown);
    return shown;
}

void PauseMenu::pauseOn() {
    if (pause_ui) pause_ui->setActive(true);
    world().setTimeScale(0.0f);
    audio::setGlobalVolume(0.0f);
}

void PauseMenu::pauseOff() {
    if (pause_ui) pause_ui->setActive(false);
    run();
}

void PauseMenu::exit() {
    run();
    world().requestLoad(std::to_string(Menu::kMenuScene));
}

void PauseMenu::restart() {
    run();
    world().requestLoad(world().sceneName());
}

void PauseMenu::run() {
    world().setTimeScale(1.0f);
    audio::setGlobalVolume(1.0f);
    // Asked for before any scene load; whether one shows is the SDK's affair.
    adsSdk().show(AdsSdk::kInterstitial);
}

}  // namespace hs
