#pragma once
// Ruzita: once the delivery is complete she gives her jar, and after the laser is destroyed she
// shows the way to the finish.
#include "interaction/interactive.h"
#include "platform/audio/audio_source.h"

namespace hs {

class RuzitaInteract : public Interactive {
    HS_COMPONENT(RuzitaInteract, Interactive)
  public:
    static constexpr int kJar = 12;
    static constexpr float kHintSeconds = 2.0f;

    Handle<Object> podskazka1;
    Handle<Object> podskazka2;
    Handle<Object> banka;
    Handle<AudioSource> audTalk;
    Handle<Object> kachalka;
    Handle<Object> finishKT;

    static void describe(ClassBuilder<RuzitaInteract>& c);
    void Interact() override;
};

}  // namespace hs
