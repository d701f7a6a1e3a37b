/*
 * Loads the options panel's saved values at start and writes each change straight back. A quality
 * choice goes to the engine, the labels and the store, then to the far-distance component if there
 * is one; a sensitivity goes to the store, then to the player controller.
 */
#include "menus/settings.h"

#include "core/saved_keys.h"
#include "menus/chek_far_cameras.h"
#include "menus/quality_sett.h"
#include "platform/render/display_settings.h"
#include "platform/render/quality_settings.h"
#include "platform/store/saved_state.h"

namespace hs {

void Settings::describe(ClassBuilder<Settings>& c) {
    c.field("setCam", &Settings::setCam)
        .field("controller", &Settings::controller)
        .field("txtLights", &Settings::txtLights)
        .field("qualityIndex", &Settings::qualityIndex)
        .op("sensCamera", &Settings::sensCamera)
        .op("QualitySet", &Settings::QualitySet)
        .op("falseColor", &Settings::falseColor);
}

void Settings::start() {
    // The player's own cap once chosen in the options, else 60.
    DisplaySettings::setTargetFrameRate(prefs().getInt(keys::kFps, kFrameRate));
    // Found before the slider is set, because that change can reach sensCamera, which tells the
    // controller.
    controller = world().findObjectOfType<FirstPersonController>();
    // The slider tells its listeners when this changes it, which stores the value again.
    if (setCam) setCam->setValue(prefs().getFloat(keys::kSens0, kDefaultSens));
    qualityIndex = prefs().getInt(keys::kQuality, kDefaultQuality);
    QualitySet(qualityIndex);
}

void Settings::QualitySet(int ind) {
    qualityIndex = ind;
    falseColor();
    QualitySettings::setQualityLevel(ind);
    markSelectedLabel(txtLights, ind);
    prefs().setInt(keys::kQuality, ind);
    // Has to follow the save: chekQuality reads the level back from the store, and called earlier
    // it would apply the previous one.
    if (ChekFarCameras* far = ChekFarCameras::instance.get()) far->chekQuality();
}

void Settings::falseColor() {
    markSelectedLabel(txtLights, -1);
}

void Settings::sensCamera(float Look) {
    prefs().setFloat(keys::kSens0, Look);
    if (controller) controller->lookSensSet();
}

}  // namespace hs
