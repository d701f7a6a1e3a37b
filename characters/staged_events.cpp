/*
 * Holds small scene events, driven by a timer, a touch or the start of a scene. The timed ones
 * wait in a routine and then show, hide, spawn or destroy objects. The touch ones react to
 * kPlayerTag alone and set flags on the game controller. Konzovka uses no wait: it reads saved
 * values, picks one of two endings and records the choice.
 */
#include "characters/staged_events.h"

#include "core/game_controller.h"
#include "core/player_tags.h"
#include "core/saved_keys.h"
#include "platform/store/saved_state.h"

namespace hs {

void ZhuraKTspawner::describe(ClassBuilder<ZhuraKTspawner>& c) {
    c.field("zhuriki", &ZhuraKTspawner::zhuriki)
        .field("vzryv", &ZhuraKTspawner::vzryv)
        .field("timer", &ZhuraKTspawner::timer)
        .field("x", &ZhuraKTspawner::x)
        .routine("spawnn", &ZhuraKTspawner::spawnn);
}

Routine ZhuraKTspawner::spawnn() {
    for (;;) {
        co_await waitSeconds(timer);
        // Tested after the wait, so the routine ends one wait after the last entry. With three
        // entries, a timer of 2 and x starting at 0, they appear at 2, 4 and 6 seconds and the
        // routine ends at 8.
        if (x < 0 || x >= static_cast<int>(zhuriki.size())) co_return;
        if (Object* z = zhuriki[static_cast<size_t>(x)].get()) {
            z->setActive(true);
            if (vzryv) world().instantiate(*vzryv, z->transform().position(), z->transform().rotation());
        }
        // An empty slot shows nothing but still uses up its turn.
        ++x;
    }
}

void TriggerGigaChad::describe(ClassBuilder<TriggerGigaChad>& c) {
    c.field("cameraPlayer", &TriggerGigaChad::cameraPlayer);
}

void TriggerGigaChad::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(kPlayerTag)) return;
    if (GameController* gc = GameController::instance.get()) gc->nakachan = true;
    if (cameraPlayer) {
        Transform& t = cameraPlayer->transform();
        t.setPosition(t.position() + Vec3(0.0f, kRise, 0.0f));
    }
}

void Prevrazhenie::describe(ClassBuilder<Prevrazhenie>& c) {
    c.field("voen", &Prevrazhenie::voen)
        .field("orig", &Prevrazhenie::orig)
        .field("time", &Prevrazhenie::time)
        .routine("prevrat", &Prevrazhenie::prevrat);
}

void Prevrazhenie::start() {
    // Hidden before the wait, so that prevrat() can bring it in as voen goes.
    if (orig) orig->setActive(false);
    startRoutine(prevrat());
}

Routine Prevrazhenie::prevrat() {
    co_await waitSeconds(time);
    if (voen) voen->setActive(false);
    if (orig) orig->setActive(true);
}

void kakaxaSpawn::describe(ClassBuilder<kakaxaSpawn>& c) {
    c.field("x", &kakaxaSpawn::x)
        .field("timeInterval", &kakaxaSpawn::timeInterval)
        .field("maxValue", &kakaxaSpawn::maxValue)
        .field("kaka", &kakaxaSpawn::kaka)
        .field("point", &kakaxaSpawn::point)
        .routine("spawner", &kakaxaSpawn::spawner);
}

Routine kakaxaSpawn::spawner() {
    co_await waitSeconds(timeInterval);
    if (kaka && point) world().instantiate(*kaka, point->transform().position(), point->transform().rotation());
    // Counted even when kaka or point is missing, so the chain still comes to an end. The test
    // follows the spawn: from x = 0, a maxValue of 3 gives three spawns, and 0 still gives one.
    ++x;
    if (x < maxValue) startRoutine(spawner());
}

void FalseObj::describe(ClassBuilder<FalseObj>& c) {
    c.routine("hide", &FalseObj::hide);
}

Routine FalseObj::hide() {
    co_await waitSeconds(kDelay);
    // Switched off, not destroyed, so the object can be shown again.
    object().setActive(false);
}

void InsideObjFalseStart::describe(ClassBuilder<InsideObjFalseStart>& c) {
    c.field("objects", &InsideObjFalseStart::objects).routine("hide", &InsideObjFalseStart::hide);
}

Routine InsideObjFalseStart::hide() {
    co_await waitSeconds(kDelay);
    for (const Handle<Object>& o : objects)
        if (o) o->setActive(false);
}

void destroyTimer::describe(ClassBuilder<destroyTimer>& c) {
    c.field("timer", &destroyTimer::timer).routine("destroyAfter", &destroyTimer::destroyAfter);
}

Routine destroyTimer::destroyAfter() {
    co_await waitSeconds(timer);
    world().destroy(&object());
}

void dontAgressiveTrig::describe(ClassBuilder<dontAgressiveTrig>& c) {
    c.field("dontAgressive", &dontAgressiveTrig::dontAgressive).op("voidAgr", &dontAgressiveTrig::voidAgr);
}

void dontAgressiveTrig::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(kPlayerTag)) voidAgr();
}

void dontAgressiveTrig::voidAgr() {
    // The field is copied as it stands, so one trigger can turn questProcess on and another can
    // turn it off.
    if (GameController* gc = GameController::instance.get()) gc->questProcess = dontAgressive;
}

void Konzovka::describe(ClassBuilder<Konzovka>& c) {
    c.field("good", &Konzovka::good).field("bad", &Konzovka::bad);
}

void Konzovka::start() {
    const float zhazhda = prefs().getFloat(keys::kZhazhda, 1.0f);
    const int sl = prefs().getInt(keys::kSl, 2);
    // Both conditions must hold: sl 2 with zhazhda 0.6 leads to good, while sl 1 or a zhazhda of
    // exactly 0.5 leads to bad. With nothing saved, the fallbacks 2 and 1.0 count as earned.
    const bool earned = sl > 1 && zhazhda > 0.5f;
    if (Object* shown = earned ? good.get() : bad.get()) shown->setActive(true);
    // Recorded even if the chosen object is missing. The other ending's key is not touched, so
    // both can end up set over several runs.
    prefs().setInt(earned ? keys::kEnd1 : keys::kEnd0, 1);
}

}  // namespace hs
