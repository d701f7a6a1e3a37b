/*
 * Keeps the two pacing values in variables shared by the whole process, limits them as they are
 * set, and works out the wait after a frame from values passed in.
 */
#include "platform/render/display_settings.h"

namespace hs {

namespace {
int gTargetFrameRate = 60;
int gVSyncCount = 1;
}  // namespace

int DisplaySettings::targetFrameRate() {
    return gTargetFrameRate;
}
void DisplaySettings::setTargetFrameRate(int framesPerSecond) {
    gTargetFrameRate = framesPerSecond > 0 ? framesPerSecond : kUnlimited;
}

int DisplaySettings::vSyncCount() {
    return gVSyncCount;
}
void DisplaySettings::setVSyncCount(int count) {
    gVSyncCount = count < 0 ? 0 : (count > kMaxVSyncCount ? kMaxVSyncCount : count);
}

double framePacingDelay(int targetFrameRate, int vSyncCount, double frameSeconds) {
    if (vSyncCount > 0 || targetFrameRate <= 0) return 0.0;
    // At a target of 50, a frame of 0.015 s leaves 0.02 - 0.015 = 0.005 s to wait.
    const double left = 1.0 / targetFrameRate - frameSeconds;
    return left > 0.0 ? left : 0.0;
}

}  // namespace hs
