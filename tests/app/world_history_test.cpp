// A world's play does not depend on the worlds that lived and died before it in the same process:
// pie survival played with the same seed, store and scripted input gives the same dump and makes
// the same objects whether it is the process's first world or comes after other worlds (the story
// walked, pie survival played with another seed) have left their colliders, pies and snowmen behind.
// That holds for a world given a seeded random source of its own, and for one drawing from the
// engine's default source, which starts over when the last world goes. The story, with its folk
// walking the navigation mesh, likewise plays the same after pie survival.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "characters/ai.h"
#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/math/random.h"
#include "platform/scene/scene_dump.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/ads_sdk.h"
#include "platform/store/saved_state.h"
#include "platform/ui/ui_rect.h"
#include "survival/death_surv_manager.h"
#include "survival/hp_snowman.h"
#include "survival/pirog_drop.h"

namespace hs::test {
namespace {

using json = nlohmann::json;

struct Outcome {
    json dump;
    uint64_t objectsMade = 0;
};

// One world of its own: a fresh in-memory store, the content scenes, and a random source with
// `seed`, or the engine's default source when there is none.
class OwnWorld {
  public:
    explicit OwnWorld(std::optional<uint64_t> seed) : random_(seed.value_or(0)) {
        registerAllClasses();
        setCurrentPrefs(store_.get());
        setCurrentAdsSdk(&ads_);
        if (seed) setCurrentRng(&random_);
        world.makeCurrent();
        world.setSceneSource(&scenes_);
    }
    ~OwnWorld() {
        setCurrentRng(nullptr);
        setCurrentAdsSdk(nullptr);
        setCurrentPrefs(nullptr);
    }
    OwnWorld(const OwnWorld&) = delete;
    OwnWorld& operator=(const OwnWorld&) = delete;

  private:
    std::unique_ptr<SavedState> store_ = SavedState::open(":memory:");
    LocalAdsSdk ads_;
    Random random_;
    ContentScenes scenes_{HS_CONTENT_DIR};

  public:
    World world;
};

// Pie survival with the player walking on the move stick, throwing a pie twice a second and never
// caught, for `frames` frames: snowmen come, fall and come back, pies fly and are kept for reuse.
Outcome playPieSurvival(std::optional<uint64_t> seed, int frames) {
    OwnWorld own(seed);
    World& w = own.world;
    const Status s = w.loadNow("survival_pie");
    EXPECT_TRUE(s) << s.message();
    if (!s) return {};
    w.runFrames(2);
    deathSurvManager::instance->pirogCount = 1 << 30;
    const Rect stick = w.findByPath("/Canvas/Hud/Controls/MoveStick")->getComponent<UIRect>()->screenRect();
    w.input().queueTouch(0, TouchPhase::Began, stick.center() + Vec2(0.0f, stick.size().y * 0.4f));
    std::vector<HP_SNOWMAN*> snowmen;
    for (int f = 0; f < frames; ++f) {
        if (f % 30 == 0) PirogDrop::inctance->drop();
        if (f % 60 == 0) {
            w.findObjectsOfType(snowmen);
            for (HP_SNOWMAN* sm : snowmen)
                if (AI* ai = sm->object().getComponent<AI>()) ai->notDeath = true;
        }
        w.frame(1.0f / 60.0f);
    }
    return {json::parse(dumpWorld(w)), w.objectsMade()};
}

// The story with the player walking forward and turning, so its colliders and folk move.
Outcome walkTheStory(std::optional<uint64_t> seed, int frames) {
    OwnWorld own(seed);
    World& w = own.world;
    const Status s = w.loadNow("story");
    EXPECT_TRUE(s) << s.message();
    if (!s) return {};
    w.input().queueKey(Key::W, true);
    w.input().queueKey(Key::A, true);
    w.runFrames(frames);
    return {json::parse(dumpWorld(w)), w.objectsMade()};
}

constexpr int kFrames = 60 * 40;

struct SourceCase {
    const char* name;
    std::optional<uint64_t> seed, otherSeed;
};

TEST(WorldHistory, pie_survival_plays_the_same_after_other_worlds_have_lived_and_died) {
    const SourceCase cases[] = {
        {"a seeded source of its own", 7, 8},
        {"the default source", std::nullopt, std::nullopt},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome first = playPieSurvival(c.seed, kFrames);
        ASSERT_TRUE(first.dump.is_object());
        ASSERT_GT(first.objectsMade, 0u);

        walkTheStory(c.otherSeed, 600);
        playPieSurvival(c.otherSeed, kFrames / 2);
        const Outcome again = playPieSurvival(c.seed, kFrames);

        EXPECT_EQ(again.objectsMade, first.objectsMade);
        const json diff = json::diff(first.dump, again.dump);
        EXPECT_TRUE(diff.empty()) << "the later run differs:\n" << diff.dump(1).substr(0, 4000);
    }
}

TEST(WorldHistory, the_story_plays_the_same_after_other_worlds_have_lived_and_died) {
    const Outcome first = walkTheStory(7, 900);
    ASSERT_TRUE(first.dump.is_object());

    playPieSurvival(8, kFrames / 2);
    walkTheStory(std::nullopt, 300);
    const Outcome again = walkTheStory(7, 900);

    EXPECT_EQ(again.objectsMade, first.objectsMade);
    const json diff = json::diff(first.dump, again.dump);
    EXPECT_TRUE(diff.empty()) << "the later run differs:\n" << diff.dump(1).substr(0, 4000);
}

}  // namespace
}  // namespace hs::test
