#pragma once
// A chaser's voice: a random muttered line every `timer` seconds, held back while the chaser is
// down, and a pain cry when it is hit (at most one in four seconds).
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace hs {

class randomVoiceLizard : public Component {
    HS_COMPONENT(randomVoiceLizard, Component)
  public:
    static constexpr float kCryPause = 4.0f;

    bool startTalk = false;
    Handle<AudioSource> aud;
    std::vector<AssetRef<AudioClip>> voices;
    std::vector<AssetRef<AudioClip>> voices_kick;
    float timer = 0.0f;
    bool kick = false;
    bool kikplay = false;

    static void describe(ClassBuilder<randomVoiceLizard>& c);
    void start() override;

    /// The pain cry; the chaser clears `kick` again when it gets up.
    void kickv();

    Routine voice();
    Routine kickTimer();

  private:
    void say(const std::vector<AssetRef<AudioClip>>& lines);
};

}  // namespace hs
