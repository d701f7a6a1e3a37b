/*
 * Steers one buddy until it is caught. Each frame update() sends the agent to the current waypoint
 * and draws another once it is near; the player's touch stops the agent, which also ends the work
 * in update(). The catch then reports to spawnDruzhok and MoneyController, and removal() takes the
 * body away.
 */
#include "survival/ai_druzhok.h"

#include <glm/geometric.hpp>

#include "characters/ai_pechka.h"
#include "characters/random_voice_lizard.h"
#include "core/money_controller.h"
#include "core/player_tags.h"
#include "platform/audio/audio_source.h"
#include "platform/world3d/colliders.h"
#include "survival/spawn_druzhok.h"

namespace hs {

void AI_Druzhok::describe(ClassBuilder<AI_Druzhok>& c) {
    c.field("waypoints", &AI_Druzhok::waypoints)
        .field("waypoint_index", &AI_Druzhok::waypoint_index)
        .field("distCurrWayp", &AI_Druzhok::distCurrWayp)
        .field("waypoint_last", &AI_Druzhok::waypoint_last)
        .field("deathObj", &AI_Druzhok::deathObj)
        .field("changeWayp", &AI_Druzhok::changeWayp)
        .field("anim", &AI_Druzhok::anim)
        .field("nav", &AI_Druzhok::nav)
        .routine("removal", &AI_Druzhok::removal);
}

void AI_Druzhok::start() {
    // One list for every buddy's start, so that buddies made in play allocate nothing here.
    static std::vector<Object*> found;
    world().findAllWithTag("waypoint", found);
    waypoints.assign(found.begin(), found.end());
    // An agent already set in the field is kept; the buddy's own is looked up only when there is
    // none.
    if (!nav) nav = object().getComponent<NavMeshAgent>();
}

void AI_Druzhok::update() {
    if (!nav || nav->isStopped()) return;
    // Covers an empty list, an index outside it and a waypoint whose object is gone.
    if (waypoint_index < 0 || static_cast<size_t>(waypoint_index) >= waypoints.size() ||
        !waypoints[static_cast<size_t>(waypoint_index)])
        return;
    const Vec3 target = waypoints[static_cast<size_t>(waypoint_index)]->transform().position();
    nav->setDestination(target);
    distCurrWayp = glm::distance(object().transform().position(), target);
    // A new draw never follows another in the next frame.
    if (distCurrWayp < kWaypointReach && changeWayp) {
        changeWayp = false;
        waypoint_index = drawOtherWaypoint(static_cast<int>(waypoints.size()), waypoint_last);
    } else {
        changeWayp = true;
    }
}

void AI_Druzhok::onTriggerEnter(Collider& other) {
    if (caught_ || !other.object().compareTag(kPlayer1Tag)) return;
    // Set before anything else, so that a second contact cannot score or pay again.
    caught_ = true;
    if (nav) nav->setStopped(true);
    if (anim) anim->play("death");
    if (auto* box = object().getComponent<BoxCollider>()) box->setEnabled(false);
    if (auto* cc = object().getComponent<CharacterController>()) cc->setEnabled(false);
    if (auto* v = object().getComponent<randomVoiceLizard>()) v->setEnabled(false);
    if (auto* a = object().getComponent<AudioSource>()) a->setEnabled(false);
    if (deathObj) deathObj->setActive(true);
    if (spawnDruzhok* s = spawnDruzhok::instance.get()) {
        s->addSCHET();
        if (s->pirozhok) s->pirozhok->setActive(true);
        // addSCHET() leaves count alone, so the buddy gives its own place back to the spawner
        // here.
        --s->count;
    }
    if (MoneyController* m = MoneyController::instance.get()) m->updateMoneySurv();
    startRoutine(removal());
}

Routine AI_Druzhok::removal() {
    co_await waitSeconds(kLieTime);
    // The reward picture goes first, since the buddy running this routine is destroyed on the next
    // line.
    if (spawnDruzhok* s = spawnDruzhok::instance.get(); s && s->pirozhok) s->pirozhok->setActive(false);
    world().destroy(&object());
}

}  // namespace hs
