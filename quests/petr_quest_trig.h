#pragma once
// Petrovich's small quest: while the household is calm, each visit gets an angry answer, until
// after six of them he offers his task with a funny line; his background voice keeps quiet while
// he answers. Refusing the task starts his death scene.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace hs {

class PetrQuestTrig : public Component {
    HS_COMPONENT(PetrQuestTrig, Component)
  public:
    static constexpr int kAngryVisits = 5;  // visits beyond this many open the task
    static constexpr float kVoiceVolume = 0.7f;

    int32_t x = 0;  // visits counted so far
    Handle<Object> questUI;
    Handle<AudioSource> voice;
    std::vector<AssetRef<AudioClip>> clipAggresive;
    AssetRef<AudioClip> clipFunny;
    Handle<AudioSource> aud;

    static void describe(ClassBuilder<PetrQuestTrig>& c);
    void onTriggerEnter(Collider& other) override;
    void update() override;
    void NO();
};

}  // namespace hs
