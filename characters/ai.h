#pragma once
// A chaser of the household (Zhurik, Gena, Petrovich, Tamara, Ded). It wanders between the
// waypoints of its group, pausing now and then; when the player comes within its detection radius
// it asks once a second for a path to the player and chases while the household is aggressive and
// nothing holds it back (a quest, the strength boost, the easiest difficulty). Touching the player
// then starts the character's own death scene. Thrown things knock it down for four seconds and
// anger the household; ten stones of one kind change its size and voice.
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/world3d/colliders.h"
#include "platform/world3d/nav_agent.h"

namespace hs {

class randomVoiceLizard;

class AI : public Component {
    HS_COMPONENT(AI, Component)
  public:
    static constexpr float kPathCheckPeriod = 1.0f;
    static constexpr float kStopBand = 0.8f;
    static constexpr float kResumeBand = 1.4f;
    static constexpr float kWaypointReach = 5.0f;
    static constexpr float kLyingTime = 4.0f;
    static constexpr float kKnockDownAnger = 0.2f;
    static constexpr float kProtectedTime = 3.0f;
    static constexpr int kHitsToChange = 10;

    float viewIndex = 1.0f;
    bool zhurik = false;
    bool gena = false;
    bool pertovich = false;
    bool tamara = false;
    bool ded = false;
    float dist = 0.0f;
    Handle<Object> player1;
    Handle<Animator> anim;
    bool kick = false;
    Handle<randomVoiceLizard> voice;
    Handle<NavMeshAgent> nav;
    float atck_dist = 1.5f;
    static inline Handle<AI> instance;
    bool isLay = false;
    bool surv = false;
    float distance_patrol = 0.0f;
    float distCurrWayp = 0.0f;
    bool notIdle = false;
    bool isIdle = false;
    bool idle = false;
    bool patrool = false;
    std::string waypoints_group;
    std::vector<Handle<Object>> waypoints;
    int32_t waypoint_index = 0;
    int32_t waypoint_last = 0;
    bool changeWayp = true;
    float timer = 0.0f;
    int32_t x = 0;
    int32_t y = 0;
    bool notDeath = false;

    static void describe(ClassBuilder<AI>& c);
    void awake() override { instance = this; }
    /// Room for a group's waypoints while loading, so that a chaser first shown in play (a
    /// hidden one revealed) takes its group at start without going to the heap.
    void onValidate() override { waypoints.reserve(8); }
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    /// Kills at once, whatever the household's mood (the snowman's touch); only the three
    /// protected seconds after a change stop it.
    void deathPlayer();

    Routine randomidle();
    Routine getup();
    Routine saveTimer();
    Routine deathTimer();
    Routine scaleTimer();

  private:
    void detect(Vec3 here);
    void chase();
    void wander(Vec3 here);
    bool mayHunt() const;
    void stopNav();
    void randomizeWayp();
    void request(const char* state);
    void knockDown(Collider& by);
    void changeShape(Vec3 scale, float pitch);
};

}  // namespace hs
