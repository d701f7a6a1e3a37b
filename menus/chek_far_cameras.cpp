/*
 * Carries the saved quality level to the engine and to the far planes of the cameras gathered at
 * start. chekQuality takes no argument and reads the level from the store each time, so a caller
 * has to save a new level before calling it.
 */
#include "menus/chek_far_cameras.h"

#include "core/saved_keys.h"
#include "platform/render/quality_settings.h"
#include "platform/store/saved_state.h"

namespace hs {

void ChekFarCameras::describe(ClassBuilder<ChekFarCameras>& c) {
    c.field("allCam", &ChekFarCameras::allCam)
        .field("followCam", &ChekFarCameras::followCam)
        .field("qualityIndex", &ChekFarCameras::qualityIndex)
        .op("chekQuality", &ChekFarCameras::chekQuality);
}

void ChekFarCameras::start() {
    // Collected once: a camera made later keeps its own distance.
    allCam.clear();
    for (Component* c : world().componentsOf(classInfoOf<Camera>())) allCam.emplace_back(static_cast<Camera*>(c));
    followCam.clear();
    for (Component* c : world().componentsOf(classInfoOf<FollowCamera>()))
        followCam.emplace_back(static_cast<FollowCamera*>(c));
    chekQuality();
}

float ChekFarCameras::farDistance(int level) {
    // The negative result is the mark chekQuality tests for. Level 2 gives 200, and level 7 falls
    // through to the default 400.
    if (level < 0) return -1.0f;
    switch (level) {
        case 0: return 100.0f;
        case 1: return 150.0f;
        case 2: return 200.0f;
        default: return 400.0f;
    }
}

void ChekFarCameras::chekQuality() {
    qualityIndex = prefs().getInt(keys::kQuality, kDefault);
    QualitySettings::setQualityLevel(qualityIndex);
    const float far = farDistance(qualityIndex);
    // The engine has been given the level by now, so a negative one skips only the camera
    // distances.
    if (far < 0.0f) return;
    for (const auto& cam : allCam)
        if (cam) cam->farClipPlane = far;
    for (const auto& rig : followCam)
        if (rig) rig->farClipPlane = far;
}

}  // namespace hs
