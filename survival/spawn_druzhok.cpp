/*
 * Keeps the number of buddies up to maxCount. A routine fills the free places, then sleeps; a
 * caught buddy lowers count itself and calls addSCHET(), which raises the score and lengthens the
 * countdown.
 */
#include "survival/spawn_druzhok.h"

#include "platform/math/random.h"
#include "quests/timer_miss.h"
#include "survival/survival_text.h"

namespace hs {

void spawnDruzhok::describe(ClassBuilder<spawnDruzhok>& c) {
    c.field("waypoint", &spawnDruzhok::waypoint)
        .field("druzhok", &spawnDruzhok::druzhok)
        .field("timer", &spawnDruzhok::timer)
        .field("count", &spawnDruzhok::count)
        .field("maxCount", &spawnDruzhok::maxCount)
        .field("txt", &spawnDruzhok::txt)
        .field("pirozhok", &spawnDruzhok::pirozhok)
        .field("schet", &spawnDruzhok::schet)
        .op("addSCHET", &spawnDruzhok::addSCHET)
        .routine("spawnerZhura", &spawnDruzhok::spawnerZhura);
}

void spawnDruzhok::start() {
    std::vector<Object*> found;
    world().findAllWithTag("waypoint", found);
    waypoint.assign(found.begin(), found.end());
    // The run's countdown starts with the run.
    if (timer) timer->timeStart();
    startRoutine(spawnerZhura());
}

// The first filling comes before the first wait. With maxCount 4 and count 1, three passes bring
// count to 4, and the pass limit bounds the loop on its own as well. An empty waypoint list must
// stop it, because there would be no index to draw.
Routine spawnDruzhok::spawnerZhura() {
    for (;;) {
        for (int pass = 0, limit = maxCount; count < maxCount && pass < limit && !waypoint.empty(); ++pass) {
            ++count;
            const Object* at = waypoint[static_cast<size_t>(rng().range(0, static_cast<int>(waypoint.size())))].get();
            if (at && druzhok)
                world().instantiate(*druzhok, at->transform().position(), at->transform().rotation());
        }
        co_await waitSeconds(kSpawnPeriod);
    }
}

void spawnDruzhok::addSCHET() {
    ++schet;
    showNumber(txt.get(), schet);
    // The countdown carries seconds above a minute itself.
    if (timer) timer->second += kCatchBonus;
}

}  // namespace hs
