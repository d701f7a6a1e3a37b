#pragma once
// Audio sources: a clip, play (from the start, cutting off the current clip), stop, a playing
// flag that holds until the clip's length has passed at its pitch on unscaled time, volume and
// pitch; one global volume. Presentation turns them into sound; headless runs keep the timing.
#include "platform/core/world.h"
#include "platform/scene/assets.h"

namespace hs {

class AudioSource : public Component {
    HS_COMPONENT(AudioSource, Component)
public:
    AssetRef<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0.0f;

    static void describe(ClassBuilder<AudioSource>& c);
    void onEnable() override;
    void onDisable() override { playing_ = false; }

    void play();
    void stop() { playing_ = false; }
    void playOneShot(AssetRef<AudioClip> c);
    bool isPlaying() const;

    /// Bumped at every play, so the mixer knows to start the clip again.
    uint32_t playSerial() const { return serial_; }
    double startedAt() const { return startedAt_; }
    uint32_t oneShotSerial() const { return oneShotSerial_; }
    AssetRef<AudioClip> lastOneShot() const { return lastOneShot_; }

private:
    bool playing_ = false;
    double startedAt_ = 0.0;
    uint32_t serial_ = 0;
    uint32_t oneShotSerial_ = 0;
    AssetRef<AudioClip> lastOneShot_;
};

namespace audio {
/// The global volume (0 mutes everything; the pause screen uses it).
float globalVolume();
void setGlobalVolume(float v);
}  // namespace audio

}  // namespace hs
