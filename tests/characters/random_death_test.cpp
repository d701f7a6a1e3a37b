/*
 * Checks how a death picks and shows its scene, hides the playing interface, records the score and
 * puts the zone back outside. deathStart takes a range and does all of this, while the deaths
 * called by name show one fixed scene and touch neither zone nor score. The tests share the
 * fixture's scene, saved store and game controller, and read the outcome from active objects, the
 * score text and the saved keys.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>

#include "core/saved_keys.h"
#include "tests/characters/death_scene_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/game_triggers.h"

namespace hs::test {
namespace {

TEST_F(DeathSceneTest, the_death_scenes_are_the_single_instance_from_creation) {
    EXPECT_EQ(randomDeath::instance.get(), deaths);
}

struct RangeCase {
    Vec2 rand;
    // The exact set of scenes the range may give: a scene outside it fails the draw, and one that
    // does not come up in the whole run fails the test.
    std::set<int> possible;
    friend std::ostream& operator<<(std::ostream& o, const RangeCase& c) {
        return o << "from " << c.rand.x << " to " << c.rand.y;
    }
};

class DeathRanges : public DeathSceneTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DeathRanges, shows_one_scene_from_x_to_y_minus_1_or_x_alone) {
    const RangeCase& c = GetParam();
    std::set<int> seen;
    // With three equally likely scenes, the chance of missing a given one in 300 draws is (2/3) to
    // the power 300, so the comparison of sets at the end is stable in practice.
    for (int draw = 0; draw < 300; ++draw) {
        // A new death leaves earlier scenes shown, so without this the second draw could find two
        // scenes and fail the size check.
        hideDeaths();
        deaths->deathStart(c.rand);
        const std::vector<int> shown = shownDeaths();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_TRUE(c.possible.count(shown[0])) << "scene " << shown[0];
        seen.insert(shown[0]);
    }
    EXPECT_EQ(seen, c.possible) << "every possible scene comes up";
}

// The upper bound is left out unless both bounds are equal. Vec2(5.5f, 6.2f) becomes 5 to 6 and
// can give only 5, while Vec2(4, 4) gives 4.
INSTANTIATE_TEST_SUITE_P(Ranges, DeathRanges,
                         ::testing::Values(RangeCase{Vec2(0, 3), {0, 1, 2}},
                                           RangeCase{Vec2(0, 0), {0}}, RangeCase{Vec2(4, 4), {4}},
                                           RangeCase{Vec2(7, 7), {7}},
                                           // Fractions are dropped before drawing.
                                           RangeCase{Vec2(0.9f, 3.7f), {0, 1, 2}},
                                           RangeCase{Vec2(5.5f, 6.2f), {5}}),
                         CaseName());

TEST_F(DeathSceneTest, two_deaths_in_a_row_leave_both_scenes_shown) {
    deaths->deathStart(Vec2(4, 4));
    deaths->deathStart(Vec2(7, 7));
    EXPECT_EQ(shownDeaths(), (std::vector<int>{4, 7}));
}

TEST_F(DeathSceneTest, a_death_hides_the_playing_interface) {
    deaths->deathStart(Vec2(0, 3));
    EXPECT_FALSE(active("/Hud"));
    EXPECT_FALSE(active("/Joystick"));
}

struct ScoreCase {
    // Empty means that the key is not in the store at all, which differs from a saved 0; the same
    // holds for the expected value below.
    std::optional<int> saved;
    int score;
    std::optional<int> after;
    friend std::ostream& operator<<(std::ostream& o, const ScoreCase& c) {
        return o << "saved " << (c.saved ? std::to_string(*c.saved) : "none") << ", score "
                 << c.score;
    }
};

class BestScore : public DeathSceneTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(BestScore, the_reached_count_is_shown_and_kept_only_when_higher) {
    const ScoreCase& c = GetParam();
    if (c.saved) store->setInt(keys::kScore, *c.saved);
    for (int i = 0; i < c.score; ++i) gc->addScore();
    deaths->deathStart(Vec2(0, 3));
    EXPECT_EQ(at<Text>("/Score")->text, std::to_string(c.score));
    EXPECT_EQ(store->hasKey(keys::kScore), c.after.has_value());
    if (c.after) {
        EXPECT_EQ(store->getInt(keys::kScore), *c.after);
    }
}

// A score of 0 with nothing saved must not create the key. Against a saved 5, a score of 3 or 5
// leaves it alone and 6 replaces it.
INSTANTIATE_TEST_SUITE_P(Cases, BestScore,
                         ::testing::Values(ScoreCase{std::nullopt, 0, std::nullopt},
                                           ScoreCase{std::nullopt, 3, 3}, ScoreCase{5, 3, 5},
                                           ScoreCase{5, 5, 5}, ScoreCase{5, 6, 6}),
                         CaseName());

TEST_F(DeathSceneTest, a_death_puts_the_zone_back_outside) {
    stayTrigger(*zone, *body);
    // Without this check the test could pass on a zone that had never gone inside.
    ASSERT_TRUE(active("/Kitchen"));
    deaths->deathStart(Vec2(0, 3));
    EXPECT_TRUE(active("/Yard"));
    EXPECT_FALSE(active("/Kitchen"));
    EXPECT_FALSE(active("/Cellar"));
    EXPECT_EQ(terrain->treeDistance, 150.0f);
}

struct NamedDeath {
    const char* op;
    int index;
    friend std::ostream& operator<<(std::ostream& o, const NamedDeath& c) { return o << c.op; }
};

class NamedDeaths : public DeathSceneTest, public ::testing::WithParamInterface<NamedDeath> {};

// Called by name, as a button or an animation event of the scene calls them.
TEST_P(NamedDeaths, show_their_own_scene_and_leave_zone_and_score_alone) {
    const NamedDeath& c = GetParam();
    gc->addScore();
    stayTrigger(*zone, *body);
    const OpInfo* op = deaths->classInfo().op(c.op);
    ASSERT_TRUE(op);
    op->call(deaths, OpArg{});
    EXPECT_EQ(shownDeaths(), std::vector<int>{c.index});
    EXPECT_FALSE(active("/Hud"));
    EXPECT_TRUE(active("/Kitchen")) << "the zone stays inside";
    EXPECT_EQ(terrain->treeDistance, 0.0f);
    // One point was scored and nothing was saved before, so a death that went through the score
    // step would have created this key.
    EXPECT_FALSE(store->hasKey(keys::kScore));
    EXPECT_EQ(at<Text>("/Score")->text, "");
}

INSTANTIATE_TEST_SUITE_P(Characters, NamedDeaths,
                         ::testing::Values(NamedDeath{"deathStartGena", 4},
                                           NamedDeath{"deathStartPetrovich", 5},
                                           NamedDeath{"deathStartTamara", 6}),
                         CaseName());

}  // namespace
}  // namespace hs::test
