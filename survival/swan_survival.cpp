/*
 * Runs three endless routines over shared counters: two fill the arena with chasers and pies, and
 * the third raises the chasers' limit. Chasers and pies lower count and countP themselves when
 * they are killed or collected, and that makes room for the next filling.
 */
#include "survival/swan_survival.h"

#include "platform/math/random.h"
#include "survival/death_surv_manager.h"
#include "survival/survival_text.h"

namespace hs {

void swanSurvival::describe(ClassBuilder<swanSurvival>& c) {
    c.field("waypoint", &swanSurvival::waypoint)
        .field("pirog", &swanSurvival::pirog)
        .field("zhura", &swanSurvival::zhura)
        .field("gena", &swanSurvival::gena)
        .field("count", &swanSurvival::count)
        .field("maxCount", &swanSurvival::maxCount)
        .field("countP", &swanSurvival::countP)
        .field("maxCountP", &swanSurvival::maxCountP)
        .field("txt", &swanSurvival::txt)
        .field("schet", &swanSurvival::schet)
        .op("addSCHET", &swanSurvival::addSCHET)
        .routine("spawnerZhura", &swanSurvival::spawnerZhura)
        .routine("spawnerPirog", &swanSurvival::spawnerPirog)
        .routine("sloshnNarast", &swanSurvival::sloshnNarast);
}

// The waypoints must be in place before the routines start, because both spawners fill before
// their first wait.
void swanSurvival::start() {
    std::vector<Object*> found;
    world().findAllWithTag("waypoint", found);
    waypoint.assign(found.begin(), found.end());
    startRoutine(spawnerZhura());
    startRoutine(spawnerPirog());
    startRoutine(sloshnNarast());
}

// Returns null for an empty list or for a waypoint that is gone, so callers check the result
// before placing anything.
const Object* swanSurvival::randomWaypoint() {
    if (waypoint.empty()) return nullptr;
    const int i = rng().range(0, static_cast<int>(waypoint.size()));
    return waypoint[static_cast<size_t>(i)].get();
}

Routine swanSurvival::spawnerZhura() {
    for (;;) {
        // limit is read once for each filling: with count 3 and maxCount 5, two passes run. A
        // limit raised by sloshnNarast() counts from the next filling.
        for (int pass = 0, limit = maxCount; count < maxCount && pass < limit; ++pass) {
            ++count;
            const Object* at = randomWaypoint();
            // Nine chasers in ten are the ordinary one.
            const Object* tpl = rng().range(0, 10) < 9 ? zhura.get() : gena.get();
            // Without a gena template the tenth chaser is an ordinary one.
            if (!tpl) tpl = zhura.get();
            if (at && tpl)
                world().instantiate(*tpl, at->transform().position(), at->transform().rotation());
        }
        co_await waitSeconds(kSpawnPeriod);
    }
}

Routine swanSurvival::spawnerPirog() {
    for (;;) {
        for (int pass = 0, limit = maxCountP; countP < maxCountP && pass < limit; ++pass) {
            ++countP;
            const Object* at = randomWaypoint();
            // The shift is in whole units along x: a waypoint at x 20 gives pies from 12 to 27.
            const int dx = rng().range(-kPieSpread, kPieSpread);
            if (at && pirog)
                world().instantiate(*pirog, at->transform().position() + Vec3(static_cast<float>(dx), 0, 0),
                                    at->transform().rotation());
        }
        co_await waitSeconds(kSpawnPeriod);
    }
}

// Starting from a limit of 4, thirty seconds of play make it 7.
Routine swanSurvival::sloshnNarast() {
    for (;;) {
        co_await waitSeconds(kRampPeriod);
        ++maxCount;
    }
}

void swanSurvival::addSCHET() {
    ++schet;
    showNumber(txt.get(), schet);
    // deathSurvManager keeps its own copy of the score, which death() compares with the best.
    if (deathSurvManager* m = deathSurvManager::instance.get()) ++m->schet;
}

}  // namespace hs
