// The quest program in a small world: offers, starts through the start triggers, finishes, the
// wrap into a new shuffled pass, and scene-setup errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "platform/anim/animator.h"
#include "platform/render/mesh_renderer.h"
#include "quests/grass_manager.h"
#include "quests/shooting_script.h"
#include "quests/timer_miss.h"
#include "tests/quests/quest_world.h"
#include "tests/support/game_triggers.h"

namespace hs::test {
namespace {

// The seven quest numbers in ascending order. It serves both as the sorted form to compare with
// and as the order that a shuffle must have changed.
const std::vector<int32_t> kInOrder{0, 1, 2, 3, 4, 5, 6};

// Takes the vector by value, so sorting does not disturb the manager's own program. A missing,
// repeated or extra number makes the sorted copy differ from kInOrder.
bool isPermutationOfAll(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v == kInOrder;
}

// The using lines make the fixtures' helpers public. The case tables hold lambdas, which are not
// members of the fixture and could not call protected helpers through the reference they are
// given.
class QuestProgram : public QuestWorld {
  public:
    using GameWorld::at;
    using GameWorld::obj;
    using GameWorld::runFrames;
    using GameWorld::world;
    using QuestWorld::bar;
    using QuestWorld::enterOfferedTrigger;
    using QuestWorld::gc;
    using QuestWorld::qm;
    using QuestWorld::setBar;
    using QuestWorld::shown;

    /// Which quest's waypoint and start trigger are shown (-1: none, -2: several).
    int offered() const {
        int found = -1;
        for (int i = 0; i < 7; ++i) {
            const bool mark = shown("/Marks/M" + std::to_string(i));
            const bool trig = shown("/Starts/S" + std::to_string(i));
            // A waypoint and its start trigger must be shown or hidden together. A mismatch fails
            // the test here, while the returned number follows the waypoint alone.
            EXPECT_EQ(mark, trig) << "quest " << i;
            // The first mark found gives its number, and a further one turns the result into -2,
            // which then stays. With marks 2 and 5 shown, found goes from -1 to 2 to -2.
            if (mark) found = found == -1 ? i : -2;
        }
        return found;
    }
    // Counts the quests' own objects in the same way as offered: -1 for none, -2 for several.
    // Comparing the result with one number therefore also proves that no other quest is running.
    int running() const {
        int found = -1;
        for (int i = 0; i < 7; ++i)
            if (shown("/Quests/Q" + std::to_string(i))) found = found == -1 ? i : -2;
        return found;
    }
};

// The character controller is a collider too, so it can reach the trigger. If it were accepted, a
// quest could start from something other than the player's body.
TEST_F(QuestProgram, the_start_trigger_ignores_everything_but_the_players_body) {
    start();
    Collider& outer = *at<CharacterController>("/Player");
    enterTrigger(*at<QuestTriggerStart>("/Starts/S0"), outer);  // tagged "Player"
    EXPECT_FALSE(gc().questProcess);
    EXPECT_TRUE(shown("/Starts/S0"));
}

// The program itself: its order, its wrap, the timed wait's moving trigger, the controller, and
// a finish with no quest running.
struct ProgramCase {
    const char* name;
    // A piece of JSON that start places among the manager's fields, so it must be a list of
    // complete "name": value pairs.
    const char* manager;  // the quest manager's fields
    std::function<void(QuestProgram&)> play;
};
// Makes gtest print the case's name in its messages instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& o, const ProgramCase& c) { return o << c.name; }

class ProgramCases : public QuestProgram, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramCases, the_program_offers_starts_and_finishes_its_quests) {
    start(GetParam().manager);
    GetParam().play(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramCases,
    ::testing::Values(
        ProgramCase{"fixed_program_in_order_and_the_seventh_finish_wraps",
                    R"("questProgram": [0, 1, 2, 3, 4, 5, 6])",
                    [](QuestProgram& t) {
            // Plays one whole pass. Each round checks the offer, then the start, then the finish,
            // and the next round depends on the finish having made a new offer. The ASSERT on the
            // offer ends the lambda early, because later checks would mean nothing with the wrong
            // quest.
            for (int k = 0; k < 7; ++k) {
                SCOPED_TRACE("quest " + std::to_string(k));
                ASSERT_EQ(t.offered(), k);
                EXPECT_EQ(t.qm().rand, k);
                EXPECT_EQ(t.running(), -1);
                t.enterOfferedTrigger();
                EXPECT_TRUE(t.gc().questProcess);
                EXPECT_EQ(t.offered(), -1) << "every waypoint and start trigger goes at the start";
                EXPECT_EQ(t.running(), k);

                // Set back to 0.9 in each round so that the drop can be read off: 0.9 - 0.25 =
                // 0.65 for the first six finishes and 0.9 - 0.5 = 0.4 for the seventh.
                t.setBar(0.9f);
                t.qm().finishQuest();
                EXPECT_FALSE(t.gc().questProcess);
                EXPECT_EQ(t.gc().score, k + 1);
                EXPECT_EQ(t.at<Text>("/Score")->text, std::to_string(k + 1));
                EXPECT_EQ(t.running(), -1);
                EXPECT_EQ(t.at<Animator>("/Win")->currentState(), "victory");
                // The seventh finish wraps the index and uses the larger drop, so its values are
                // checked after the loop instead.
                if (k < 6) {
                    EXPECT_EQ(t.qm().index, k + 1);
                    EXPECT_FLOAT_EQ(t.bar(), 0.65f) << "an ordinary finish lowers the bar by 0.25";
                }
            }
            EXPECT_EQ(t.qm().index, 0);
            EXPECT_FLOAT_EQ(t.bar(), 0.4f) << "the last finish of a pass lowers it by 0.5";
            // Equality with arrayDef shows that the manager shuffles that array itself and then
            // takes it over as the program.
            EXPECT_EQ(t.qm().questProgram, t.qm().arrayDef) << "the shuffled array is the new program";
            EXPECT_TRUE(isPermutationOfAll(t.qm().questProgram));
            EXPECT_NE(t.qm().questProgram, kInOrder) << "seeded: this shuffle moves something";
            EXPECT_EQ(t.offered(), t.qm().questProgram[0]);
        }},
        ProgramCase{"randomized_shuffles_the_default_array_at_start",
                    R"("randomize": true, "questProgram": [0, 1, 2, 3, 4, 5, 6])",
                    [](QuestProgram& t) {
            // Here the shuffle comes before the first offer, so the order given in the scene is
            // never played. Equality with arrayDef shows where the new order came from.
            EXPECT_EQ(t.qm().questProgram, t.qm().arrayDef);
            EXPECT_TRUE(isPermutationOfAll(t.qm().questProgram));
            EXPECT_NE(t.qm().questProgram, kInOrder);
            EXPECT_EQ(t.offered(), t.qm().questProgram[0]);
        }},
        ProgramCase{"timed_wait_trigger_moves_at_every_draw",
                    R"("questProgram": [3, 3, 3, 3, 3, 3, 3], "arrayDef": [3, 3, 3, 3, 3, 3, 3])",
                    [](QuestProgram& t) {
            // Both arrays hold only 3, so a shuffle at the wrap changes nothing and each of the 14
            // draws, two full passes, offers the timed wait. The positions can be compared exactly
            // because they are whole numbers.
            const std::set<float> candidates{10.0f, 20.0f, 30.0f};
            std::set<float> seen;
            for (int draw = 0; draw < 14; ++draw) {
                // Read before the trigger is entered, while the position chosen by the latest draw
                // is still on offer.
                const Vec3 p = t.obj("/Starts/S3")->transform().position();
                EXPECT_TRUE(candidates.count(p.x)) << "draw " << draw << " at x " << p.x;
                seen.insert(p.x);
                t.enterOfferedTrigger();
                // The wait is won by its timer.
                t.runFrames(60 * 5 + 2);
                // No finishQuest is called in this case, so the score can only rise through the
                // wait's own timer. ASSERT stops the loop, since without that win there is no new
                // offer to enter.
                ASSERT_EQ(t.gc().score, draw + 1);
            }
            EXPECT_EQ(seen, candidates);
        }},
        ProgramCase{"controller_hidden_until_the_win",
                    R"("questProgram": [1, 0, 2, 3, 4, 5, 6])",
                    [](QuestProgram& t) {
            // The program begins with 1, then 0, to put a trigger that hides the controller before
            // one that keeps it. The finish in between must bring the controller back, or the last
            // check could not tell the two apart.
            t.enterOfferedTrigger();  // quest 1's trigger keeps no controller
            EXPECT_FALSE(t.shown("/Controller"));
            EXPECT_FALSE(t.shown("/Starts/S1")) << "the trigger hides itself";
            t.qm().finishQuest();
            EXPECT_TRUE(t.shown("/Controller"));
            t.enterOfferedTrigger();  // quest 0's keeps it
            EXPECT_TRUE(t.shown("/Controller"));
        }},
        ProgramCase{"finish_with_no_quest_running_scores_and_advances",
                    R"("questProgram": [0, 1, 2, 3, 4, 5, 6])",
                    [](QuestProgram& t) {
            t.setBar(0.5f);
            // finishQuest does not ask whether a quest is running: it scores, lowers the bar from
            // 0.5 to 0.25 and offers the next quest. A caller must therefore not call it twice for
            // one win.
            t.qm().finishQuest();
            EXPECT_EQ(t.gc().score, 1);
            EXPECT_FLOAT_EQ(t.bar(), 0.25f);
            EXPECT_EQ(t.qm().index, 1);
            EXPECT_EQ(t.qm().rand, 1);
            EXPECT_TRUE(t.shown("/Marks/M1"));
            EXPECT_TRUE(t.shown("/Controller"));
        }}),
    [](const ::testing::TestParamInfo<ProgramCase>& i) { return std::string(i.param.name); });

// What starting each quest shows and starts, besides the quest's own object.
struct StartCase {
    const char* name;
    int quest;
    std::function<void(QuestProgram&)> check;
};
std::ostream& operator<<(std::ostream& o, const StartCase& c) { return o << c.name; }

class QuestStarts : public QuestProgram, public ::testing::WithParamInterface<StartCase> {};

TEST_P(QuestStarts, starting_the_quest_shows_its_props_and_starts_its_play) {
    const StartCase& c = GetParam();
    // Puts the quest under test first so that it is the one offered. The other six entries only
    // fill the program to seven and are not played, so a repeated number does no harm.
    std::string program = "\"questProgram\": [" + std::to_string(c.quest) + ", 0, 1, 2, 3, 4, 5]";
    start(program);
    enterOfferedTrigger();
    EXPECT_EQ(running(), c.quest);
    c.check(*this);
}

// Reads the collider without a null check, so the path must name an object that has a BoxCollider.
bool colliderOn(const QuestProgram& t, const char* path) {
    return t.obj(path)->getComponent<BoxCollider>()->enabled();
}

INSTANTIATE_TEST_SUITE_P(
    EachQuest, QuestStarts,
    ::testing::Values(
        StartCase{"floor", 0, [](QuestProgram& t) {
            EXPECT_TRUE(t.obj("/Player/Mop")->activeSelf());
            for (const char* spot : {"/Spots/F0", "/Spots/F1"}) {
                EXPECT_TRUE(t.obj(spot)->activeSelf());
                EXPECT_TRUE(colliderOn(t, spot));
            }
            // Floor and wheel spots are separate sets: this quest must leave W0 hidden, and the
            // wheels case checks the reverse with F0.
            EXPECT_FALSE(t.obj("/Spots/W0")->activeSelf());
            // One frame more than a second, so that the first tick has passed. This countdown
            // starts at 1:00 and so reads 0:59.
            t.runFrames(61);
            EXPECT_EQ(t.at<TimerMiss>("/Quests/Q0")->second, 59.0f) << "its countdown ticks";
        }},
        StartCase{"checkpoints", 2, [](QuestProgram& t) {
            t.runFrames(61);
            EXPECT_EQ(t.at<TimerMiss>("/Quests/Q2")->minutes, 0.0f);
        }},
        StartCase{"grass", 4, [](QuestProgram& t) {
            EXPECT_TRUE(t.obj("/Player/Brush")->activeSelf());
            for (const char* g : {"/Lawn/G0", "/Lawn/G1"}) {
                EXPECT_TRUE(colliderOn(t, g));
                // The parentheses around Color are needed: without them the preprocessor would
                // take the commas inside the braces as separators between macro arguments.
                EXPECT_EQ(t.at<MeshRenderer>(g)->color, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
            }
            t.runFrames(61);
            EXPECT_EQ(t.at<TimerMiss>("/Quests/Q4")->minutes, 0.0f);
        }},
        StartCase{"shooting", 5, [](QuestProgram& t) {
            auto* pistol = t.at<ShootingScript>("/Quests/Q5");
            EXPECT_EQ(pistol->ammo, 8);
            // A cooldown that began in the closed state would swallow the player's first shot.
            EXPECT_TRUE(pistol->shoot) << "the first shot needs no wait";
            EXPECT_EQ(t.at<Text>("/Quests/Q5/Ammo")->text, "8");
            for (const char* m : {"/Range/T0", "/Range/T1"}) {
                EXPECT_TRUE(colliderOn(t, m));
                EXPECT_EQ(t.at<Animator>(m)->currentState(), "idle");
            }
        }},
        StartCase{"wheels", 6, [](QuestProgram& t) {
            EXPECT_TRUE(t.obj("/Player/Scrub")->activeSelf());
            EXPECT_TRUE(t.obj("/Spots/W0")->activeSelf());
            EXPECT_TRUE(colliderOn(t, "/Spots/W0"));
            EXPECT_FALSE(t.obj("/Spots/F0")->activeSelf());
        }}),
    [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

// Scene-setup errors: the program does nothing where it has nothing to work on.
struct SetupCase {
    const char* name;
    const char* manager;
};
std::ostream& operator<<(std::ostream& o, const SetupCase& c) { return o << c.name; }

class SetupErrors : public QuestProgram, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SetupErrors, the_program_plays_on_without_crashing) {
    start(GetParam().manager);
    // Nine rounds go past the end of a seven-entry program, so the wrap and the first entries of
    // the next pass are tried as well. startQuest is called directly because a broken setup may
    // have no trigger to walk into.
    for (int round = 0; round < 9; ++round) {
        qm().startQuest(true);
        runFrames(2);
        qm().finishQuest();
    }
    // A finish scores even when its quest had nothing to show or start, so nine rounds give 9.
    EXPECT_EQ(gc().score, 9);
}

// The program indices 9, -1 and 7 lie outside 0 to 6 on both sides, 7 being the first one past the
// end. The other cases empty or shorten the arrays, or set single references to null, so each kind
// of lookup meets a gap.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupErrors,
    ::testing::Values(
        SetupCase{"empty_quest_list", R"("quests": [], "questProgram": [0, 1, 2, 3, 4, 5, 6])"},
        SetupCase{"program_index_past_the_arrays", R"("questProgram": [9, -1, 7, 3, 4, 5, 6])"},
        SetupCase{"empty_program", R"("questProgram": [])"},
        SetupCase{"missing_countdowns", R"("questProgram": [0, 2, 4, 6, 1, 3, 5], "timeq1": null, "timeq3": null, "timeq5": null, "timeq6": null, "timeQ4": null, "quest2Script": null, "randtrig": null)"},
        SetupCase{"short_arrays", R"("questProgram": [6, 5, 4, 3, 2, 1, 0], "waypoints": [], "triggersMiss": ["/Starts/S0"], "misheny": [], "gryaz": [], "gryazgov": [])"}),
    [](const ::testing::TestParamInfo<SetupCase>& i) { return std::string(i.param.name); });

TEST_F(QuestProgram, a_quest_scene_the_loader_cannot_build_is_refused_with_one_message) {
    // load is called directly because the test needs the failed Status. The path names no object
    // in the scene, and the message must give both the scene file and the field, so that the
    // mistake can be found.
    const Status s = load(questScene(R"("questProgram": [0], "dedovTrigger": "/Quests/Nowhere")"));
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find("test.json"), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("dedovTrigger"), std::string::npos) << s.message();
    EXPECT_EQ(s.message().find('\n'), std::string::npos) << "one line: " << s.message();
}

TEST_F(QuestProgram, the_grandfathers_trigger_comes_back_three_seconds_after_his_scene) {
    // Quest 0 is the one on offer, so M6 is hidden at first and can only appear through the
    // grandfather's trigger.
    start(R"("questProgram": [0, 1, 2, 3, 4, 5, 6], "dedovTrigger": "/Marks/M6")");
    gc().questProcess = true;
    qm().triggerDedActive();
    // Stops two frames short of three seconds, where nothing may have changed yet. The three
    // frames after it cross the mark, and then the flag clears and the trigger returns together.
    runFrames(60 * 3 - 2);
    EXPECT_TRUE(gc().questProcess);
    EXPECT_FALSE(shown("/Marks/M6"));
    runFrames(3);
    EXPECT_FALSE(gc().questProcess);
    EXPECT_TRUE(shown("/Marks/M6"));
}

}  // namespace
}  // namespace hs::test
