/*
 * Ties the frame-rate cap, the flashlight and the on-screen buttons to their saved values and to
 * the labels that show them. Each restores its value as the scene begins, and each switch applies
 * a change, stores it and redraws its label. The two on/off switches share showSwitchState for
 * that label.
 */
#include "menus/display_toggles.h"

#include "core/saved_keys.h"
#include "localization/localization.h"
#include "menus/quality_sett.h"
#include "platform/render/display_settings.h"
#include "platform/store/saved_state.h"

namespace hs {

void showSwitchState(const Handle<TextLocalization>& label, bool on) {
    if (!label) return;
    // The key changes along with the text, so the label looks up the same state when it is next
    // enabled.
    label->setKey(on ? kSwitchOnKey : kSwitchOffKey);
    label->Apply(Localization::Find(label->key));
}

void FPSCap::describe(ClassBuilder<FPSCap>& c) {
    c.field("caps", &FPSCap::caps).field("txtCaps", &FPSCap::txtCaps).op("capSet", &FPSCap::capSet);
}

void FPSCap::awake() {
    // The fallback of 120 belongs to this class; Settings reads the same key with 60.
    DisplaySettings::setTargetFrameRate(prefs().getInt(keys::kFps, kFrameRate));
    DisplaySettings::setVSyncCount(0);
}

void FPSCap::capSet(int framesPerSecond) {
    prefs().setInt(keys::kFps, framesPerSecond);
    DisplaySettings::setTargetFrameRate(framesPerSecond);
    showChoice();
}

void FPSCap::showChoice() {
    // With caps 30, 60 and 120 and a rate of 60, selected becomes 1. A rate not in the list leaves
    // -1, which marks no label.
    int selected = -1;
    for (size_t i = 0; i < caps.size(); ++i)
        if (caps[i] == DisplaySettings::targetFrameRate()) selected = static_cast<int>(i);
    markSelectedLabel(txtCaps, selected);
}

void FlashLight::describe(ClassBuilder<FlashLight>& c) {
    c.field("sLight", &FlashLight::sLight).field("txtState", &FlashLight::txtState).op("flashLight", &FlashLight::flashLight);
}

bool FlashLight::isOn() const {
    return sLight ? sLight->activeSelf() : prefs().getInt(keys::kFlash) != 0;
}

void FlashLight::start() {
    // hasKey tells a saved 0 from no choice at all; without a choice the light keeps the state the
    // scene gave it.
    if (sLight && prefs().hasKey(keys::kFlash)) sLight->setActive(prefs().getInt(keys::kFlash) != 0);
    showState();
}

void FlashLight::flashLight() {
    // Works without a light object too: isOn then reads the store, the flipped value is saved
    // below and the label follows it.
    const bool on = !isOn();
    if (sLight) sLight->setActive(on);
    prefs().setInt(keys::kFlash, on ? 1 : 0);
    showState();
}

void FlashLight::showState() {
    showSwitchState(txtState, isOn());
}

void HideImage::describe(ClassBuilder<HideImage>& c) {
    c.field("controlsImage", &HideImage::controlsImage);
}

void HideShowButtons::describe(ClassBuilder<HideShowButtons>& c) {
    c.field("buttons", &HideShowButtons::buttons)
        .field("moreButtons", &HideShowButtons::moreButtons)
        .field("areVisible", &HideShowButtons::areVisible)
        .field("txtState", &HideShowButtons::txtState)
        .op("toggle", &HideShowButtons::toggle);
}

void HideShowButtons::start() {
    // With nothing saved, neither the buttons nor areVisible is touched, so the label follows the
    // areVisible the scene holds.
    if (prefs().hasKey(keys::kButtons)) {
        const bool shown = prefs().getInt(keys::kButtons) != 0;
        setShown(shown);
        areVisible = !shown;
    }
    showState();
}

void HideShowButtons::update() {
    if (world().input().keyDown(Key::Tab)) toggle();
}

void HideShowButtons::toggle() {
    // Applies the waiting state, then flips it. With areVisible false the buttons hide, 0 is saved
    // and areVisible turns true, which showState reads as off.
    const bool shown = areVisible;
    setShown(shown);
    areVisible = !areVisible;
    prefs().setInt(keys::kButtons, shown ? 1 : 0);
    showState();
}

void HideShowButtons::setShown(bool shown) {
    if (buttons) buttons->setActive(shown);
    for (const auto& b : moreButtons)
        if (b) b->setActive(shown);
}

void HideShowButtons::showState() {
    showSwitchState(txtState, !areVisible);
}

}  // namespace hs
