#include "characters/ai.h"

#include <algorithm>

#include "characters/ai_pechka.h"
#include "characters/kakashka_trigger.h"
#include "characters/nikita_voice.h"
#include "characters/random_death.h"
#include "characters/random_voice_lizard.h"
#include "core/game_controller.h"
#include "core/player_tags.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"

namespace hs {

namespace {

constexpr const char* kRunning = "running";
constexpr const char* kIdle = "idle";
constexpr const char* kKick = "kick";

}  // namespace

void AI::describe(ClassBuilder<AI>& c) {
    c.field("viewIndex", &AI::viewIndex)
        .field("zhurik", &AI::zhurik)
        .field("gena", &AI::gena)
        .field("pertovich", &AI::pertovich)
        .field("tamara", &AI::tamara)
        .field("ded", &AI::ded)
        .field("dist", &AI::dist)
        .field("player1", &AI::player1)
        .field("anim", &AI::anim)
        .field("kick", &AI::kick)
        .field("voice", &AI::voice)
        .field("nav", &AI::nav)
        .field("atck_dist", &AI::atck_dist)
        .field("isLay", &AI::isLay)
        .field("surv", &AI::surv)
        .field("distance_patrol", &AI::distance_patrol)
        .field("distCurrWayp", &AI::distCurrWayp)
        .field("notIdle", &AI::notIdle)
        .field("isIdle", &AI::isIdle)
        .field("idle", &AI::idle)
        .field("patrool", &AI::patrool)
        .field("waypoints_group", &AI::waypoints_group)
        .field("waypoints", &AI::waypoints)
        .field("waypoint_index", &AI::waypoint_index)
        .field("waypoint_last", &AI::waypoint_last)
        .field("changeWayp", &AI::changeWayp)
        .field("timer", &AI::timer)
        .field("x", &AI::x)
        .field("y", &AI::y)
        .field("notDeath", &AI::notDeath)
        .op("deathPlayer", &AI::deathPlayer)
        .routine("randomidle", &AI::randomidle)
        .routine("getup", &AI::getup)
        .routine("saveTimer", &AI::saveTimer)
        .routine("deathTimer", &AI::deathTimer)
        .routine("scaleTimer", &AI::scaleTimer);
}

void AI::start() {
    // The radius is fixed from here on: a chaser that starts while the household is angry sees
    // farther for good.
    if (GameController* gc = GameController::instance.get()) viewIndex = gc->viewIndex;
    distance_patrol += viewIndex;

    // One list for every chaser's start, so that chasers made in play allocate nothing here.
    static std::vector<Object*> found;
    world().findAllWithTag(waypoints_group, found);
    waypoints.assign(found.begin(), found.end());
    waypoint_index = rng().range(0, static_cast<int>(waypoints.size()));

    nav = object().getComponent<NavMeshAgent>();
    player1 = world().findWithTag(kPlayer1Tag);
    if (isIdle) startRoutine(randomidle());
}

void AI::update() {
    // Read once: nothing moves the chaser before its own steps below.
    const Vec3 here = transform().position();
    if (!notIdle) detect(here);
    if (!patrool) {
        chase();
        return;
    }
    if (!idle) {
        wander(here);
        return;
    }
    if (!kick) request(kIdle);
    stopNav();
}

void AI::detect(Vec3 here) {
    if (!player1) {
        patrool = true;
        return;
    }
    dist = glm::distance(player1->transform().position(), here);
    // Exactly at the radius counts as outside.
    if (!(dist < distance_patrol)) {
        patrool = true;
        return;
    }
    // Not cleared when the player leaves, so a check after coming back may come early.
    timer += world().deltaTime();
    if (timer <= kPathCheckPeriod) return;
    timer = 0.0f;
    // A player the chaser cannot reach (only part of the way) is left alone.
    const bool reachable = nav && nav->calculatePath(player1->transform().position()) == PathStatus::Complete;
    patrool = !(reachable && mayHunt());
}

bool AI::mayHunt() const {
    const GameController* gc = GameController::instance.get();
    // The survival arenas keep no household mood, quests or strength boost: there a chaser
    // hunts whenever it can reach the player.
    if (!gc) return surv;
    return gc->isAgressive && !gc->questProcess && !gc->nakachan && gc->slozhnost > 0;
}

void AI::chase() {
    if (!player1 || !nav) return;
    if (dist > kResumeBand * atck_dist) {
        nav->setStopped(false);
        nav->follow(player1->transform().position(), dist);
        if (!kick) request(kRunning);
    }
    if (dist <= kStopBand * atck_dist) stopNav();
}

void AI::wander(Vec3 here) {
    if (!kick) request(kRunning);
    if (waypoint_index < 0 || waypoint_index >= static_cast<int>(waypoints.size()) || !waypoints[waypoint_index]) {
        // No waypoint to walk to: the chaser stands where it is.
        stopNav();
        return;
    }
    const Vec3 target = waypoints[static_cast<size_t>(waypoint_index)]->transform().position();
    if (nav) nav->setDestination(target);
    distCurrWayp = glm::distance(target, here);
    if (distCurrWayp < kWaypointReach && changeWayp) {
        changeWayp = false;
        randomizeWayp();
    } else {
        changeWayp = true;
    }
}

void AI::stopNav() {
    if (!nav) return;
    nav->setVelocity(Vec3(0.0f));
    nav->setStopped(true);
}

void AI::randomizeWayp() {
    waypoint_index = drawOtherWaypoint(static_cast<int>(waypoints.size()), waypoint_last);
}

void AI::request(const char* state) {
    if (anim) anim->play(state);
}

Routine AI::randomidle() {
    if (!player1) co_return;
    co_await waitSeconds(static_cast<float>(rng().range(10, 20)));
    if (!patrool) {
        startRoutine(randomidle());
        co_return;
    }
    idle = true;
    request(kIdle);
    co_await waitSeconds(static_cast<float>(rng().range(5, 10)));
    // A chaser that is chasing right now keeps `idle`, and pauses after the chase.
    if (patrool) {
        idle = false;
        request(kRunning);
        if (nav) nav->setStopped(false);
    }
    startRoutine(randomidle());
}

void AI::onTriggerEnter(Collider& other) {
    const Object& o = other.object();
    if (o.compareTag(kPlayer1Tag)) {
        const GameController* gc = GameController::instance.get();
        if (gc && gc->slozhnost != 0 && !isLay && gc->isAgressive && !gc->questProcess && !gc->nakachan)
            startRoutine(deathTimer());
    }
    if (surv) return;
    if (o.compareTag("kamen") || o.compareTag("kamen2")) {
        const bool first = o.compareTag("kamen");
        kick = true;
        request(kKick);
        knockDown(other);
        int32_t& hits = first ? x : y;
        if (++hits == kHitsToChange) {
            if (first)
                changeShape(Vec3(300.0f), 0.8f);
            else
                changeShape(Vec3(40.0f), 1.5f);
            notDeath = true;
            startRoutine(saveTimer());
        }
    } else if (o.compareTag("mug") || o.compareTag("kaka")) {
        if (o.compareTag("kaka"))
            if (auto* k = o.getComponent<kakashkaTrigger>()) k->Nastup();
        request(kKick);
        knockDown(other);
    }
}

void AI::knockDown(Collider& by) {
    if (voice) voice->kickv();
    if (NikitaVoice* n = NikitaVoice::instance.get()) n->audPlay();
    if (nav) nav->setStopped(true);
    // One thrown thing knocks down at most once.
    by.setEnabled(false);
    isLay = true;
    startRoutine(getup());
}

void AI::changeShape(Vec3 scale, float pitch) {
    object().transform().setLocalScale(scale);
    if (auto* a = object().getComponent<AudioSource>()) a->pitch = pitch;
}

Routine AI::getup() {
    // The household is angered at once, not when the chaser is up again.
    if (GameController* gc = GameController::instance.get(); gc && gc->barAgressive)
        gc->barAgressive->setFillAmount(gc->barAgressive->fillAmount() + kKnockDownAnger);
    co_await waitSeconds(kLyingTime);
    kick = false;
    isLay = false;
    if (nav) nav->setStopped(false);
    if (voice) voice->kick = false;
}

Routine AI::saveTimer() {
    co_await waitSeconds(kProtectedTime);
    notDeath = false;
}

Routine AI::scaleTimer() {
    co_await waitSeconds(kProtectedTime);
    changeShape(Vec3(300.0f), 0.8f);
}

void AI::deathPlayer() {
    startRoutine(deathTimer());
}

Routine AI::deathTimer() {
    if (notDeath) co_return;
    randomDeath* d = randomDeath::instance.get();
    if (!d) co_return;
    if (zhurik) d->deathStart(Vec2(0, 3));
    if (gena) d->deathStart(Vec2(4, 4));
    if (pertovich) d->deathStart(Vec2(5, 5));
    if (tamara) d->deathStart(Vec2(6, 6));
    if (ded) d->deathStart(Vec2(7, 7));
}

}  // namespace hs
