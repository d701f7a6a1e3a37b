// The story scene's frame with every quest's objects out at once, against the same frame with
// the quests taken out of the scene: 56 grass patches and 14 dirt spots with their colliders on,
// seven targets, seven start triggers, a held tool, four countdowns ticking and all seven
// waypoint markers projected every frame, while the player walks with a finger on the move
// stick and turns with another on the look panel.
#include <benchmark/benchmark.h>

#include "bench/story_walk.h"
#include "platform/core/world.h"
#include "platform/world3d/colliders.h"
#include "quests/grass_manager.h"
#include "quests/quest_manager.h"
#include "quests/timer_miss.h"

namespace hs {
namespace {

void show(World& w, const char* path) {
    if (Object* o = w.findByPath(path)) o->setActive(true);
}

void takeQuestsOut(World& w) {
    for (const char* path : {"/QuestManager", "/Quests", "/QuestProps", "/QuestStarts", "/Markers",
                             "/Player/Mop", "/Player/Brush", "/Player/Scrub", "/Player/CameraTarget/Pistol"})
        if (Object* o = w.findByPath(path)) w.destroy(o);
    w.clearPendingDestroys();
}

void bringEveryQuestOut(World& w) {
    QuestManager& qm = *QuestManager::instance;
    for (const auto& list : {qm.waypoints, qm.triggersMiss, qm.quests})
        for (const Handle<Object>& o : list)
            if (o) o->setActive(true);
    for (const auto& list : {qm.gryaz, qm.gryazgov, qm.misheny})
        for (const Handle<Object>& o : list) {
            o->setActive(true);
            o->getComponent<BoxCollider>()->setEnabled(true);
        }
    // One tool is held at a time: the mop stands for them.
    show(w, "/Player/Mop");
    // Long countdowns: none reaches 0:00 within the measured frames.
    for (const Handle<TimerMiss>& t : {qm.timeq1, qm.timeq3, qm.timeq5, qm.timeq6}) {
        t->minutesBegin = 99.0f;
        t->timeStart();
    }
    GrassManager::instance->questStart();
}

void BM_StoryFrameWithoutQuests(benchmark::State& state) {
    bench::measureStoryWalk(state, takeQuestsOut);
}
void BM_StoryFrameWithEveryQuestOut(benchmark::State& state) {
    bench::measureStoryWalk(state, nullptr, bringEveryQuestOut);
}
BENCHMARK(BM_StoryFrameWithoutQuests)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoryFrameWithEveryQuestOut)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs
