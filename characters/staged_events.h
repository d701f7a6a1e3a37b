#pragma once
// The story's small staged events: objects that switch themselves off or go after a time, spawners
// that make copies one by one, a zone that calms or frees the household, the strength trigger, a
// change of look after a while, and the chooser of the ending.
#include <vector>

#include "platform/core/world.h"
#include "platform/world3d/colliders.h"

namespace hs {

/// Reveals hidden copies of the antagonist one by one, each with an explosion.
class ZhuraKTspawner : public Component {
    HS_COMPONENT(ZhuraKTspawner, Component)
  public:
    std::vector<Handle<Object>> zhuriki;
    Handle<Object> vzryv;
    float timer = 0.0f;
    int32_t x = 0;
    static void describe(ClassBuilder<ZhuraKTspawner>& c);
    void start() override { startRoutine(spawnn()); }
    Routine spawnn();
};

/// Makes the player strong: the household neither chases nor kills, the big door can be broken,
/// and the view rises (again on every entry).
class TriggerGigaChad : public Component {
    HS_COMPONENT(TriggerGigaChad, Component)
  public:
    static constexpr float kRise = 0.7f;
    Handle<Object> cameraPlayer;
    static void describe(ClassBuilder<TriggerGigaChad>& c);
    void onTriggerEnter(Collider& other) override;
};

/// One look is swapped for another after `time` seconds.
class Prevrazhenie : public Component {
    HS_COMPONENT(Prevrazhenie, Component)
  public:
    Handle<Object> voen;
    Handle<Object> orig;
    float time = 0.0f;
    static void describe(ClassBuilder<Prevrazhenie>& c);
    void start() override;
    Routine prevrat();
};

/// Drops copies of the droppings at a point, one every `timeInterval` seconds, at least one.
class kakaxaSpawn : public Component {
    HS_COMPONENT(kakaxaSpawn, Component)
  public:
    int32_t x = 0;
    float timeInterval = 0.0f;
    int32_t maxValue = 0;
    Handle<Object> kaka;
    Handle<Object> point;
    static void describe(ClassBuilder<kakaxaSpawn>& c);
    void start() override { startRoutine(spawner()); }
    Routine spawner();
};

/// Switches its own object off six seconds after the start.
class FalseObj : public Component {
    HS_COMPONENT(FalseObj, Component)
  public:
    static constexpr float kDelay = 6.0f;
    static void describe(ClassBuilder<FalseObj>& c);
    void start() override { startRoutine(hide()); }
    Routine hide();
};

/// Switches its objects off a second and a half after the start.
class InsideObjFalseStart : public Component {
    HS_COMPONENT(InsideObjFalseStart, Component)
  public:
    static constexpr float kDelay = 1.5f;
    std::vector<Handle<Object>> objects;
    static void describe(ClassBuilder<InsideObjFalseStart>& c);
    void start() override { startRoutine(hide()); }
    Routine hide();
};

/// Removes its own object `timer` seconds after the start.
class destroyTimer : public Component {
    HS_COMPONENT(destroyTimer, Component)
  public:
    float timer = 0.0f;
    static void describe(ClassBuilder<destroyTimer>& c);
    void start() override { startRoutine(destroyAfter()); }
    Routine destroyAfter();
};

/// A zone that calms the household (its flag set) or lets it hunt again (clear).
class dontAgressiveTrig : public Component {
    HS_COMPONENT(dontAgressiveTrig, Component)
  public:
    bool dontAgressive = false;
    static void describe(ClassBuilder<dontAgressiveTrig>& c);
    void onTriggerEnter(Collider& other) override;
    void voidAgr();
};

/// Shows the good ending on a hard enough difficulty with thirst kept up, else the bad one, and
/// remembers which was reached.
class Konzovka : public Component {
    HS_COMPONENT(Konzovka, Component)
  public:
    Handle<Object> good;
    Handle<Object> bad;
    static void describe(ClassBuilder<Konzovka>& c);
    void start() override;
};

}  // namespace hs
