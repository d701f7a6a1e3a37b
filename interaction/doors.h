#pragma once
// Doors the player opens and shuts with the interaction button, one locked until a key is used,
// a big one only a strong player breaks, and the trigger through which enemies open a shut door.
#include "interaction/interactive.h"
#include "platform/audio/audio_source.h"

namespace hs {

class doorScript : public Interactive {
    HS_COMPONENT(doorScript, Interactive)
  public:
    static constexpr const char* kOpened = "opened";

    bool openedStart = false;
    bool openBool = false;

    static void describe(ClassBuilder<doorScript>& c);
    void start() override;
    void Interact() override { openDoor(); }
    /// Opens a shut door and shuts an open one.
    void openDoor();
};

class DoorKey : public Interactive {
    HS_COMPONENT(DoorKey, Interactive)
  public:
    static constexpr int kKey = 10;
    static constexpr float kHintSeconds = 2.0f;

    bool openedStart = false;
    Handle<hs::Animator> animStuk;
    bool openBool = false;
    bool key = false;
    Handle<AudioSource> audKey;
    Handle<Object> podskazka;

    static void describe(ClassBuilder<DoorKey>& c);
    void start() override;
    void Interact() override;
    void openDoor();
    Routine hintTimer();
};

class HitBigDoor : public Interactive {
    HS_COMPONENT(HitBigDoor, Interactive)
  public:
    static constexpr float kHintSeconds = 2.0f;

    Handle<hs::Animator> animPunch;
    Handle<hs::Animator> animDoor;
    Handle<Object> podskazka1;

    static void describe(ClassBuilder<HitBigDoor>& c);
    void Interact() override;
    Routine hintTimer();
};

/// An enemy (tag "mob") walking into it opens its shut door; it never shuts one.
class autoDoorScript : public Component {
    HS_COMPONENT(autoDoorScript, Component)
  public:
    Handle<doorScript> doorscript;

    static void describe(ClassBuilder<autoDoorScript>& c);
    void onTriggerEnter(Collider& other) override;
};

/// The same as `autoDoorScript`, as some doors of the scene carry it.
class triggerMobDoor : public Component {
    HS_COMPONENT(triggerMobDoor, Component)
  public:
    Handle<hs::doorScript> doorScript;

    static void describe(ClassBuilder<triggerMobDoor>& c);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
