/*
 * Keeps the timing of clips without making sound: play and playOneShot record the request and
 * raise a serial for the mixer, and isPlaying works out from the clock whether the clip has run
 * out.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

namespace hs {

namespace {
float g_volume = 1.0f;
}

namespace audio {
float globalVolume() { return g_volume; }
void setGlobalVolume(float v) { g_volume = v; }
}  // namespace audio

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    startedAt_ = world().unscaledTime();
    ++serial_;
}

// Leaves playing_ and the start time alone, so a one-shot neither restarts the clip nor shows in
// isPlaying.
void AudioSource::playOneShot(AssetRef<AudioClip> c) {
    if (!c || !isActiveAndEnabled()) return;
    lastOneShot_ = c;
    ++oneShotSerial_;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    const float p = std::fabs(pitch);
    if (p <= 0.0f) return true;  // a paused pitch never reaches the end
    // A 3 second clip at pitch 1.5 ends after 2 seconds; a negative pitch counts by its size.
    return (world().unscaledTime() - startedAt_) * p < clip->length;
}

}  // namespace hs
