#pragma once
// A character that speaks numbered lines: the line's subtitle shows while it plays and the mouth
// moves ("talk"); a tenth of a second after it ends the character is "idle" and the subtitle gone.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace hs {

class talkController : public Component {
    HS_COMPONENT(talkController, Component)
  public:
    static constexpr float kCheckPeriod = 0.1f;

    Handle<AudioSource> aud;
    Handle<Animator> talkAnimator;
    std::vector<AssetRef<AudioClip>> talk_clips;
    std::vector<Handle<Object>> texts;
    bool noText = false;
    bool startTalking = false;
    int32_t indexText = 0;

    static void describe(ClassBuilder<talkController>& c);
    void start() override;
    /// Speaks line `index` (cutting off the one playing).
    void PlayAudioTalk(int index);
    Routine talkChek();

  private:
    Object* subtitle(int index) const;
};

/// Walking in makes the speaker say one line, from its start, every time.
class talkTrigger : public Component {
    HS_COMPONENT(talkTrigger, Component)
  public:
    Handle<talkController> talkScript;
    int32_t index = 0;

    static void describe(ClassBuilder<talkTrigger>& c);
    void onTriggerEnter(Collider& other) override;
};

/// Starts one of two dances.
class randomDance : public Component {
    HS_COMPONENT(randomDance, Component)
  public:
    Handle<Animator> danceAnim;
    static void describe(ClassBuilder<randomDance>& c);
    void startDance();
};

}  // namespace hs
