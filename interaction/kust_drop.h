#pragma once
// A berry bush: each shake plays its animation and sound, and the first four drop one berry each.
#include <vector>

#include "interaction/interactive.h"
#include "platform/audio/audio_source.h"

namespace hs {

class kustDrop : public Interactive {
    HS_COMPONENT(kustDrop, Interactive)
  public:
    static constexpr int kBerries = 4;

    int32_t index = 0;
    Handle<hs::Animator> animKust;
    Handle<AudioSource> aud;
    std::vector<Handle<Object>> berrys;
    std::vector<Handle<Object>> spawnPoints;
    Handle<Object> berryTemplate;

    static void describe(ClassBuilder<kustDrop>& c);
    void awake() override;
    void Interact() override;
};

/// The rustle of a bush the player walks into.
class kustSound : public Component {
    HS_COMPONENT(kustSound, Component)
  public:
    Handle<AudioSource> aud;
    static void describe(ClassBuilder<kustSound>& c);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
