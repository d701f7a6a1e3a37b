// The story scene's frame with every quest's objects out at once, against the same frame with
// the quests taken out of the scene: 56 grass patches and 14 dirt spots with their colliders on,
// seven targets, seven start triggers, the held tools, four countdowns ticking and all seven
// waypoint markers projected every frame, while the player walks with a finger on the move
// stick and turns with another on the look panel.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/saved_state.h"
#include "platform/ui/ui_rect.h"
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
    for (const char* tool : {"/Player/Mop", "/Player/Brush", "/Player/Scrub"}) show(w, tool);
    // Long countdowns: none reaches 0:00 within the measured frames.
    for (const Handle<TimerMiss>& t : {qm.timeq1, qm.timeq3, qm.timeq5, qm.timeq6}) {
        t->minutesBegin = 99.0f;
        t->timeStart();
    }
    GrassManager::instance->questStart();
}

void storyFrame(benchmark::State& state, bool withQuests) {
    registerAllClasses();
    auto store = SavedState::open(":memory:");
    setCurrentPrefs(store.get());
    World w;
    ContentScenes scenes(HS_CONTENT_DIR);
    w.setSceneSource(&scenes);
    if (const Status s = w.loadNow("story"); !s) {
        state.SkipWithError(s.message().c_str());
        return;
    }
    if (!withQuests) takeQuestsOut(w);
    w.runFrames(2);  // the quest program has started and offered its first quest
    if (withQuests) bringEveryQuestOut(w);
    const Rect stick = w.findByPath("/Canvas/Hud/Controls/MoveStick")->getComponent<UIRect>()->screenRect();
    w.input().queueTouch(0, TouchPhase::Began, stick.center() + Vec2(0.0f, stick.size().y * 0.4f));
    Vec2 finger(640.0f, 500.0f);
    w.input().queueTouch(1, TouchPhase::Began, finger);
    // Warm up: every list and buffer reaches its steady size while the player walks a circle.
    for (int i = 0; i < 600; ++i) {
        finger.x += i % 2 ? 1.0f : -1.0f;
        w.input().queueTouch(1, TouchPhase::Moved, finger);
        w.frame(1.0f / 60.0f);
    }
    const uint64_t before = bench::allocationCount();
    size_t frames = 0;
    for (auto _ : state) {
        finger.x += frames % 2 ? 1.0f : -1.0f;
        w.input().queueTouch(1, TouchPhase::Moved, finger);
        w.frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    setCurrentPrefs(nullptr);
}

void BM_StoryFrameWithoutQuests(benchmark::State& state) { storyFrame(state, false); }
void BM_StoryFrameWithEveryQuestOut(benchmark::State& state) { storyFrame(state, true); }
BENCHMARK(BM_StoryFrameWithoutQuests)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoryFrameWithEveryQuestOut)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hs
