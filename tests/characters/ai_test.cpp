/*
 * Runs one chaser in a small yard frame by frame, counting sixty frames as a second, and checks
 * when it wanders, hunts, stops, falls and kills. A test first calls `open()`, with extra chaser
 * fields as JSON text where it needs them, and then, as needed, sets the household's mood, places
 * the player and runs frames. It judges the outcome by the chaser's own state, such as `patrool`,
 * `isLay` and `notDeath`, and by the numbers of the death scenes shown. `open()` has to come
 * first, because the later steps work on the chaser and the objects of the opened yard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>

#include "characters/kakashka_trigger.h"
#include "tests/characters/chaser_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/game_triggers.h"

namespace hs::test {
namespace {

// Drops the height, so that directions and speeds are compared on the ground plane alone.
Vec3 flat(Vec3 v) {
    return Vec3(v.x, 0.0f, v.z);
}

// The player stands only five units away for the whole forty seconds, so wandering on shows that
// nearness alone does not start a hunt.
TEST_F(ChaserYard, a_calm_household_wanders_between_its_waypoints_facing_where_it_walks) {
    open();
    household(false);
    placePlayer(chaserAt() + Vec3(0, 0, 5));
    std::set<int> targets;
    int facingChecks = 0;
    for (int f = 0; f < 60 * 40; ++f) {
        runFrames(1);
        ASSERT_TRUE(ai->patrool) << "frame " << f;
        ASSERT_NE(ai->nav->destination(), obj("/Player")->transform().position());
        targets.insert(ai->waypoint_index);
        const Vec3 v = flat(ai->nav->velocity());
        // Facing is judged only at a good walking speed: a vector near zero has no usable
        // direction to normalize. One frame in thirty is sampled, at most 80 of the 2400, and a
        // dot product of 0.9 allows about 26 degrees between heading and facing.
        if (glm::length(v) > 3.5f && f % 30 == 0) {
            ++facingChecks;
            EXPECT_GT(glm::dot(glm::normalize(v), flat(obj("/Chaser")->transform().forward())), 0.9f);
        }
    }
    EXPECT_GE(targets.size(), 2u) << "it reaches a waypoint and picks another";
    EXPECT_GT(facingChecks, 10);
    EXPECT_EQ(at<Animator>("/Chaser/Look")->currentState(), "running");
    EXPECT_TRUE(shownDeaths().empty());
}

// The middle four values go to `household()` as they are; `hunts` is the expected outcome.
struct Mood {
    const char* name;
    bool agressive, quest, strong;
    int difficulty;
    bool hunts;
    friend std::ostream& operator<<(std::ostream& o, const Mood& m) { return o << m.name; }
};

class ChaserMoods : public ChaserYard, public ::testing::WithParamInterface<Mood> {};

TEST_P(ChaserMoods, hunt_and_kill_only_while_the_household_is_aggressive_and_unchecked) {
    const Mood& m = GetParam();
    open();
    household(m.agressive, m.quest, m.strong, m.difficulty);
    placePlayer(chaserAt() + Vec3(8, 0, 0));
    runFrames(60 * 3);
    EXPECT_EQ(ai->patrool, !m.hunts);
    // Standing still, the player is either caught or left alone.
    runFrames(60 * 6);
    if (m.hunts) {
        EXPECT_EQ(shownDeaths(), std::vector<int>{4}) << "Gena's own death scene";
    } else {
        EXPECT_TRUE(shownDeaths().empty());
        // Put right on the chaser, the player touches it without any chase, so this checks the
        // kill on touch apart from the hunt.
        placePlayer(chaserAt());
        runFrames(10);
        EXPECT_TRUE(shownDeaths().empty()) << "touching a chaser held back is harmless";
    }
}

// The last four rows each change one value of the plain aggressive row. A quest, a pumped-up
// player or difficulty 0 is thus shown to stop the hunt alone, while difficulty 4 leaves it on.
INSTANTIATE_TEST_SUITE_P(
    Moods, ChaserMoods,
    ::testing::Values(Mood{"calm", false, false, false, 2, false},
                      Mood{"aggressive", true, false, false, 2, true},
                      Mood{"aggressive on the hardest difficulty", true, false, false, 4, true},
                      Mood{"a quest in progress", true, true, false, 2, false},
                      Mood{"the player pumped up", true, false, true, 2, false},
                      Mood{"difficulty 0", true, false, false, 0, false}),
    CaseName());

struct Edge {
    const char* name;
    float inside;  // how far inside the radius the player stands
    bool hunts;
    friend std::ostream& operator<<(std::ostream& o, const Edge& e) { return o << e.name; }
};

class DetectionEdge : public ChaserYard, public ::testing::WithParamInterface<Edge> {};

TEST_P(DetectionEdge, the_player_exactly_at_the_radius_is_outside) {
    const Edge& e = GetParam();
    open(R"(, "idle": true)");  // stands, so the distance stays what the test sets
    household(true);
    runFrames(30);
    placePlayer(chaserAt() + Vec3(7, 0, 3));
    // The distance is measured to the player's body after placing, and the radius is then derived
    // from it. With `inside` 0 the two are equal and the chaser must stay calm; with 0.001 the
    // radius is just larger and it must hunt, so the comparison has to be strict.
    const float d = glm::distance(obj("/Player/Body")->transform().position(), chaserAt());
    ai->distance_patrol = d + e.inside;
    runFrames(60 * 2);
    EXPECT_EQ(ai->patrool, !e.hunts);
}

INSTANTIATE_TEST_SUITE_P(Edges, DetectionEdge,
                         ::testing::Values(Edge{"exactly at the radius", 0.0f, false},
                                           Edge{"a hair inside", 0.001f, true}),
                         CaseName());

// With an attack distance of 5 the chaser stops at 0.8 * 5 = 4 and runs again beyond 1.4 * 5 = 7.
// Between the two it keeps doing what it did, which is why 6.5 leaves it standing and 7.5 sets it
// off.
TEST_F(ChaserYard, a_chaser_stops_near_the_player_and_runs_again_past_the_band) {
    open(R"(, "atck_dist": 5)");
    household(true);
    placePlayer(chaserAt() + Vec3(0, 0, 11));
    float closest = 1e9f;
    // Leaves the loop on the first stopped frame, so `dist` below is the distance at the stop;
    // eight seconds is the limit if it never stops.
    for (int f = 0; f < 60 * 8 && !ai->nav->isStopped(); ++f) runFrames(1);
    ASSERT_TRUE(ai->nav->isStopped()) << "it stops once within 0.8 of the attack distance";
    EXPECT_LE(ai->dist, 4.0f);
    for (int f = 0; f < 60; ++f) {
        runFrames(1);
        closest = std::min(closest, ai->dist);
    }
    EXPECT_GT(closest, 3.0f) << "and does not creep on";
    EXPECT_TRUE(ai->nav->isStopped());

    // Flattened before normalizing, so that 6.5 and 7.5 are distances along the ground and the
    // player is not lifted off it.
    const Vec3 away = glm::normalize(flat(obj("/Player")->transform().position() - chaserAt()));
    placePlayer(chaserAt() + away * 6.5f);  // inside the band: it keeps standing
    runFrames(60 * 2);
    EXPECT_TRUE(ai->nav->isStopped());
    placePlayer(chaserAt() + away * 7.5f);  // beyond 1.4 of the attack distance
    runFrames(5);
    EXPECT_FALSE(ai->nav->isStopped());
    EXPECT_EQ(ai->nav->destination().x, obj("/Player")->transform().position().x);
}

TEST_F(ChaserYard, a_player_it_cannot_reach_is_not_chased) {
    open(R"(, "idle": true)");
    household(true);
    ai->nav->warp(Vec3(12, 0, 20));
    placePlayer(Vec3(20, 0, 20));  // inside the closed pen
    for (int f = 0; f < 60 * 5; ++f) {
        runFrames(1);
        ASSERT_TRUE(ai->patrool) << "frame " << f;
    }
    // The two stand about eight units apart. Without this check the test could also pass because
    // the player was merely too far away to be noticed.
    EXPECT_LT(ai->dist, 12.0f) << "well within its radius";
}

struct Group {
    const char* name;
    const char* tag;
    int last;
    friend std::ostream& operator<<(std::ostream& o, const Group& g) { return o << g.name; }
};

class ThinGroups : public ChaserYard, public ::testing::WithParamInterface<Group> {};

// Redrawing until the waypoint differs from the excluded one would never end here.
TEST_P(ThinGroups, a_group_without_a_second_usable_waypoint_does_not_hang_the_game) {
    const Group& g = GetParam();
    // The tag lands between the quotes of the two raw strings: "solo" and 3 give `,
    // "waypoints_group": "solo", "waypoint_last": 3`.
    const std::string fields = std::string(R"(, "waypoints_group": ")") + g.tag + R"(", "waypoint_last": )" +
                               std::to_string(g.last);
    open(fields);
    household(false);
    const Vec3 from = chaserAt();
    runFrames(60 * 10);
    if (ai->waypoints.empty()) {
        EXPECT_LT(glm::distance(from, chaserAt()), 0.5f) << "with no waypoint it stands";
    } else {
        EXPECT_LT(glm::distance(chaserAt(), obj("/Solo")->transform().position()), 5.0f)
            << "it keeps to the one waypoint it has";
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, ThinGroups,
                         ::testing::Values(Group{"one waypoint that is also the excluded one", "solo", 0},
                                           Group{"one waypoint and another excluded", "solo", 3},
                                           Group{"no waypoint at all", "nothing", 0}),
                         CaseName());

struct Hit {
    const char* what;  // the object that hits
    bool knocksDown;
    bool setsKick;
    friend std::ostream& operator<<(std::ostream& o, const Hit& h) { return o << h.what; }
};

class Hits : public ChaserYard, public ::testing::WithParamInterface<Hit> {};

TEST_P(Hits, thrown_things_knock_the_chaser_down_for_four_seconds_and_anger_the_household_at_once) {
    const Hit& h = GetParam();
    open();
    household(true);
    // Starting from the middle lets the bar show both outcomes: a knockdown adds 0.2 and gives
    // 0.7, a harmless object leaves 0.5.
    at<Image>("/Bar")->setFillAmount(0.5f);
    runFrames(60);
    const std::string path = std::string("/") + h.what;
    auto* thing = obj(path)->getComponent<Collider>();
    // No frame runs before the checks that follow, so the fall, the stop and the bar must all
    // change within this call.
    enterTrigger(*ai, *thing);
    EXPECT_EQ(ai->isLay, h.knocksDown);
    EXPECT_EQ(ai->kick, h.setsKick);
    EXPECT_EQ(ai->nav->isStopped(), h.knocksDown);
    EXPECT_FLOAT_EQ(bar(), h.knocksDown ? 0.7f : 0.5f);
    EXPECT_EQ(thing->enabled(), !h.knocksDown) << "one throw knocks down once";
    if (!h.knocksDown) return;
    runFrames(1);
    EXPECT_EQ(at<Animator>("/Chaser/Look")->currentState(), h.setsKick ? "kick" : "running");
    EXPECT_TRUE(at<randomVoiceLizard>("/Chaser")->kikplay) << "a pain cry";

    // Lying, a touch kills nobody.
    enterTrigger(*ai, *at<Collider>("/Player/Body"));
    EXPECT_TRUE(shownDeaths().empty());

    // One frame has run since the hit, so this reaches frame 231, about 3.85 seconds, still lying.
    // The next 20 reach frame 251, about 4.18 seconds, past the four-second mark at frame 240.
    runFrames(60 * 4 - 10);
    EXPECT_TRUE(ai->isLay);
    runFrames(20);
    EXPECT_FALSE(ai->isLay);
    EXPECT_FALSE(ai->kick);
    EXPECT_FALSE(at<randomVoiceLizard>("/Chaser")->kick) << "it mutters again";
    if (std::string(h.what) == "Droppings") {
        EXPECT_EQ(obj("/Droppings"), nullptr) << "stepped-in droppings go two seconds later";
    }
}

INSTANTIATE_TEST_SUITE_P(Things, Hits,
                         ::testing::Values(Hit{"Stone", true, true}, Hit{"Stone2", true, true},
                                           Hit{"Mug", true, false}, Hit{"Droppings", true, false},
                                           Hit{"Cucumber", false, false}),
                         CaseName());

TEST_F(ChaserYard, in_survival_thrown_things_pass_but_a_touch_still_kills) {
    open(R"(, "surv": true)");
    household(true);
    for (const char* what : {"/Stone", "/Stone2", "/Mug", "/Droppings"}) enterTrigger(*ai, *obj(what)->getComponent<Collider>());
    EXPECT_FALSE(ai->isLay);
    EXPECT_EQ(bar(), 0.0f);
    enterTrigger(*ai, *at<Collider>("/Player/Body"));
    EXPECT_EQ(shownDeaths(), std::vector<int>{4});
}

struct Change {
    const char* stone;
    float scale, pitch;
    friend std::ostream& operator<<(std::ostream& o, const Change& c) { return o << c.stone; }
};

class TenHits : public ChaserYard, public ::testing::WithParamInterface<Change> {};

TEST_P(TenHits, the_tenth_stone_of_a_kind_changes_size_and_voice_with_three_protected_seconds) {
    const Change& c = GetParam();
    open();
    household(false);
    auto* stone = obj(std::string("/") + c.stone)->getComponent<Collider>();
    Transform& t = obj("/Chaser")->transform();
    for (int hit = 1; hit <= 9; ++hit) {
        // A knockdown switches the stone's collider off, so it is switched on again before the
        // next hit. The hits follow with no frame between them, so the count does not depend on
        // time passing.
        stone->setEnabled(true);
        enterTrigger(*ai, *stone);
    }
    EXPECT_EQ(t.localScale(), Vec3(1.0f)) << "nine change nothing";
    stone->setEnabled(true);
    enterTrigger(*ai, *stone);
    EXPECT_EQ(t.localScale(), Vec3(c.scale));
    EXPECT_EQ(at<AudioSource>("/Chaser")->pitch, c.pitch);
    EXPECT_TRUE(ai->notDeath);
    ai->deathPlayer();
    EXPECT_TRUE(shownDeaths().empty()) << "protected right after the change";

    // A size that neither stone gives: had the scale been left as it was, a second change to the
    // same value would go unnoticed.
    t.setLocalScale(Vec3(2.0f));
    stone->setEnabled(true);
    enterTrigger(*ai, *stone);
    EXPECT_EQ(t.localScale(), Vec3(2.0f)) << "the eleventh does nothing more";

    runFrames(60 * 3 + 5);
    EXPECT_FALSE(ai->notDeath);
    // The household was set calm at the start, so this kill shows that `deathPlayer()` itself does
    // not ask for the mood; only `notDeath` held it back above.
    ai->deathPlayer();
    EXPECT_EQ(shownDeaths(), std::vector<int>{4}) << "killing at once, calm or not";
}

INSTANTIATE_TEST_SUITE_P(Stones, TenHits,
                         ::testing::Values(Change{"Stone", 300.0f, 0.8f}, Change{"Stone2", 40.0f, 1.5f}),
                         CaseName());

// `fields` is JSON text added to the chaser's own, and `scenes` is the full set of death scenes
// those flags may start.
struct Flags {
    const char* fields;
    std::set<int> scenes;
    friend std::ostream& operator<<(std::ostream& o, const Flags& f) { return o << f.fields; }
};

class DeathFlags : public ChaserYard, public ::testing::WithParamInterface<Flags> {};

TEST_P(DeathFlags, each_character_starts_its_own_death_scene) {
    const Flags& f = GetParam();
    open(std::string(R"(, "gena": false, )") + f.fields);
    std::set<int> seen;
    // Forty rounds gather what a single call may not show. If three scenes are drawn evenly, the
    // chance of missing one of them is below one in a million.
    for (int i = 0; i < 40; ++i) {
        // Hidden before each call, so the scenes read afterwards were started by that call.
        for (int d = 0; d < 8; ++d) obj("/D" + std::to_string(d))->setActive(false);
        ai->deathPlayer();
        for (int d : shownDeaths()) seen.insert(d);
    }
    EXPECT_EQ(seen, f.scenes);
}

// The sets are gathered over all rounds, so the last row holds whether both scenes start together
// or in different rounds.
INSTANTIATE_TEST_SUITE_P(Characters, DeathFlags,
                         ::testing::Values(Flags{R"("zhurik": true)", {0, 1, 2}},
                                           Flags{R"("pertovich": true)", {5}},
                                           Flags{R"("tamara": true)", {6}}, Flags{R"("ded": true)", {7}},
                                           Flags{R"("ded": true, "tamara": true)", {6, 7}}),
                         CaseName());

TEST_F(ChaserYard, a_chaser_with_pauses_stands_a_while_and_walks_on) {
    // `isIdle` lets the chaser take pauses, while `ai->idle` below tells that one is going on.
    open(R"(, "isIdle": true)");
    household(false);
    int paused = 0;
    bool walkedAfter = false;
    for (int f = 0; f < 60 * 40; ++f) {
        runFrames(1);
        if (ai->idle) {
            // The pause starts after the frame's step; from the next one it stands.
            if (paused++ > 0) {
                ASSERT_TRUE(ai->nav->isStopped());
            }
        } else if (paused > 0) {
            walkedAfter = true;
        }
    }
    EXPECT_GE(paused, 60 * 5) << "a pause lasts five seconds at least";
    EXPECT_TRUE(walkedAfter);
}

}  // namespace
}  // namespace hs::test
