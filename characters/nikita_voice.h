#pragma once
// The player character's remarks on hitting someone: three seconds after a hit, one chance in two
// of a line; hits during the six seconds of a remark are let pass.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace hs {

class NikitaVoice : public Component {
    HS_COMPONENT(NikitaVoice, Component)
  public:
    static constexpr float kHalfCycle = 3.0f;

    Handle<AudioSource> aud;
    std::vector<AssetRef<AudioClip>> clips;
    bool start_ = false;
    static inline Handle<NikitaVoice> instance;

    static void describe(ClassBuilder<NikitaVoice>& c);
    void awake() override { instance = this; }

    /// Asks for a remark; nothing while one is on its way.
    void audPlay();
    Routine audstart();
};

}  // namespace hs
