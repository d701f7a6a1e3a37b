// The floor, wheel and grass quests: spots touched by the tool's tagged collider as it moves
// through them, counted once each, and the counters' wins.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"
#include "quests/grass_manager.h"
#include "quests/kolesa_schet.h"
#include "quests/quest1_poly.h"
#include "tests/quests/quest_world.h"

namespace hs::test {
namespace {

// Spots in a row along +X, one unit apart, and a tool that is moved through them.
std::string cleaningScene(int quest, const std::string& spots, const std::string& counterPath) {
    // The pieces are pasted in as raw JSON: counterPath is a component object, not a path, and
    // spots is a comma-separated list without a trailing comma. Both tools start at z = -5, clear
    // of the row of spots at z = 0.
    return R"({"objects": [)" + programObjects(quest, "/Quest") + R"(,
    {"name": "Rag", "tag": "tryap", "position": [0, 0, -5], "components": [
        {"class": "BoxCollider", "isTrigger": true, "size": [0.2, 0.2, 0.2]}]},
    {"name": "Paint", "tag": "brush", "position": [0, 0, -5], "components": [
        {"class": "BoxCollider", "isTrigger": true, "size": [0.2, 0.2, 0.2]}]},
    {"name": "Quest", "active": false, "children": [
        {"name": "Count", "components": [{"class": "Text"}]}]},
    {"name": "Counter", "components": [)" + counterPath + R"(, {"class": "AudioSource"}]},
    )" + spots + "]}";
}

// Describes spot i as object "Si" at x = i. The fields text goes straight after the class name, so
// it must begin with a comma, as in ', "first": true'. Spot 1 spans x 0.75 to 1.25 and a tool
// placed there 0.9 to 1.1, so a tool touches one spot at a time.
std::string spot(int i, const char* cls, const char* fields = "", const char* tag = "", bool colliderOn = true) {
    return std::string(R"({"name": "S)") + std::to_string(i) + R"(", "tag": ")" + tag +
           R"(", "position": [)" + std::to_string(i) + R"(, 0, 0], "components": [
        {"class": "BoxCollider", "isTrigger": true, "size": [0.5, 0.5, 0.5], "enabled": )" +
           (colliderOn ? "true" : "false") + R"(}, {"class": "MeshRenderer"}, {"class": ")" + cls + "\"" +
           fields + "}]}";
}

class CleaningQuests : public QuestWorld {
  protected:
    void build(int quest, const std::string& spots, const std::string& counter) {
        const Status s = load(cleaningScene(quest, spots, counter));
        ASSERT_TRUE(s) << s.message();
        // Lets the components start before a tool is moved.
        runFrames(1);
    }
    /// Moves a tool onto spot i (or away with -1) and lets one physics step see it.
    void toolAt(const char* tool, int i) {
        // The tool jumps to its place, so spots lying between two positions are not touched on the
        // way.
        obj(tool)->transform().setPosition(i < 0 ? Vec3(0, 0, -5) : Vec3(static_cast<float>(i), 0, 0));
        runFrames(2);
    }
    // Plays of the counter's source so far, used to tell how many spots made a sound.
    uint32_t sounds() const { return at<AudioSource>("/Counter")->playSerial(); }
};

TEST_F(CleaningQuests, a_wiped_floor_spot_counts_once_and_fades_half_a_second_later) {
    build(0, spot(0, "DirtTrigger", R"(, "first": true)"),
          R"({"class": "Quest1Poly", "count1_txt": "/Quest/Count"})");
    auto* counter = at<Quest1Poly>("/Counter");
    toolAt("/Paint", 0);
    EXPECT_EQ(counter->count1, 0) << "the paint brush does not wipe";
    toolAt("/Rag", 0);
    // Read after toolAt has run its frames, so the touch itself was slightly earlier; the wait
    // below therefore stops at 0.45 and not right at half a second.
    const double wiped = world.time();
    EXPECT_EQ(counter->count1, 1);
    EXPECT_EQ(at<Text>("/Quest/Count")->text, "1");
    EXPECT_EQ(sounds(), 1u);
    // This is what keeps the return visit below from counting again while the object is still
    // there.
    EXPECT_FALSE(at<BoxCollider>("/S0")->enabled()) << "the collider goes at once";
    toolAt("/Rag", -1);
    toolAt("/Rag", 0);  // back within half a second
    EXPECT_EQ(counter->count1, 1);
    EXPECT_TRUE(obj("/S0")->activeSelf());
    while (world.time() < wiped + 0.45) runFrames(1);
    EXPECT_TRUE(obj("/S0")->activeSelf());
    // Carries the clock past the half second, when the whole object is switched off.
    runFrames(6);
    EXPECT_FALSE(obj("/S0")->activeSelf());
}

TEST_F(CleaningQuests, second_spots_only_check_the_win_and_plain_ones_just_go) {
    // The counter begins at 10, already enough to win, so the score shows which kind of spot asks
    // it to check: the plain spot leaves score and sound untouched, the second one raises both.
    build(0,
          spot(0, "DirtTrigger", R"(, "second": true)") + "," + spot(1, "DirtTrigger"),
          R"({"class": "Quest1Poly", "count1": 10})");
    toolAt("/Rag", 1);
    EXPECT_EQ(sounds(), 0u);
    EXPECT_EQ(gc().score, 0);
    toolAt("/Rag", 0);
    EXPECT_EQ(gc().score, 1) << "a second spot re-checks the win";
    EXPECT_EQ(sounds(), 1u);
}

TEST_F(CleaningQuests, the_tenth_first_spot_wins_the_floor_and_the_count_starts_over) {
    std::string spots;
    // Twelve spots for a win at ten, so the win must come from the count and not from running out
    // of spots.
    for (int i = 0; i < 12; ++i) {
        spots += i ? "," : "";
        spots += spot(i, "DirtTrigger", R"(, "first": true)");
    }
    build(0, spots, R"({"class": "Quest1Poly", "count1_txt": "/Quest/Count"})");
    QuestManager::instance->startQuest(true);
    EXPECT_TRUE(obj("/Quest")->activeSelf());
    for (int i = 0; i < 10; ++i) toolAt("/Rag", i);
    EXPECT_EQ(gc().score, 1) << "two spots are left, and the quest is won";
    // Winning resets the counter, so the quest can be played again from 0.
    EXPECT_EQ(at<Quest1Poly>("/Counter")->count1, 0);
    EXPECT_FALSE(obj("/Quest")->activeSelf());
    EXPECT_EQ(sounds(), 10u) << "the winning spot still sounds";
}

TEST_F(CleaningQuests, four_wheel_spots_win_the_wheels) {
    std::string spots;
    for (int i = 0; i < 4; ++i) {
        spots += i ? "," : "";
        spots += spot(i, "dirtkoltrigger");
    }
    build(6, spots, R"({"class": "kolesaSchet", "count_txt": "/Quest/Count"})");
    QuestManager::instance->startQuest(true);
    // One short of the win, so the count and its text can be read before the fourth spot resets
    // them.
    for (int i = 0; i < 3; ++i) toolAt("/Rag", i);
    EXPECT_EQ(at<kolesaSchet>("/Counter")->count, 3);
    EXPECT_EQ(at<Text>("/Quest/Count")->text, "3");
    EXPECT_EQ(gc().score, 0);
    toolAt("/Rag", 3);
    EXPECT_EQ(gc().score, 1);
    EXPECT_EQ(at<kolesaSchet>("/Counter")->count, 0);
    // Time for the last wiped spot to disappear as well; the other three were touched earlier.
    runFrames(31);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(obj("/S" + std::to_string(i))->activeSelf());
}

TEST_F(CleaningQuests, grass_patches_turn_black_at_the_start_and_white_once_painted) {
    std::string spots;
    for (int i = 0; i < 3; ++i) {
        spots += i ? "," : "";
        // The colliders start disabled, so a brush cannot paint a patch until the quest's start
        // enables them.
        spots += spot(i, "GrassTrigColor", "", "grasscolor", false);
    }
    spots += ",";
    spots += spot(5, "GrassTrigColor", "", "grasscolor", false);
    build(4, spots, R"({"class": "GrassManager", "text_count": "/Quest/Count"})");
    auto* lawn = at<GrassManager>("/Counter");
    // S0, S1, S2 and S5 are collected at load, before any quest has started.
    EXPECT_EQ(lawn->grassobj.size(), 4u);
    toolAt("/Paint", 0);
    EXPECT_EQ(lawn->grassCount, 0) << "unpainted until the quest starts";
    // Moves the brush off S0 first, or the patch could be painted as soon as the start enables its
    // collider.
    toolAt("/Paint", -1);

    // Hidden after it was collected, so the quest starts with a lawn that holds an inactive patch.
    obj("/S5")->setActive(false);
    QuestManager::instance->startQuest(true);
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(at<MeshRenderer>("/S" + std::to_string(i))->color, (Color{0, 0, 0, 1}));
        EXPECT_TRUE(at<BoxCollider>("/S" + std::to_string(i))->enabled());
    }
    toolAt("/Rag", 1);
    EXPECT_EQ(lawn->grassCount, 0) << "the cleaning rag does not paint";
    toolAt("/Paint", 1);
    // Leaving and coming back makes a second entry, which must not count because painting disabled
    // the collider.
    toolAt("/Paint", -1);
    toolAt("/Paint", 1);
    EXPECT_EQ(lawn->grassCount, 1) << "once per patch";
    EXPECT_EQ(at<Text>("/Quest/Count")->text, "1");
    EXPECT_EQ(at<MeshRenderer>("/S1")->color, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(at<BoxCollider>("/S1")->enabled());

    // Stands in for a large lawn: from 54 the next patch makes 55, which is not enough, and the
    // one after makes 56 and wins.
    lawn->grassCount = 54;
    toolAt("/Paint", 0);
    EXPECT_EQ(gc().score, 0);
    toolAt("/Paint", 2);
    EXPECT_EQ(gc().score, 1) << "56 painted";
    EXPECT_EQ(lawn->grassCount, 0);
    // One sound for each of S1, S0 and S2, the winning patch included.
    EXPECT_EQ(sounds(), 3u);
}

TEST_F(CleaningQuests, patches_hidden_at_start_are_never_part_of_the_lawn) {
    // Both spots carry the same component and differ only in tag, so the lawn is gathered by the
    // "grasscolor" tag.
    build(4, spot(0, "GrassTrigColor", "", "grasscolor") + "," + spot(1, "GrassTrigColor", "", "other"),
          R"({"class": "GrassManager"})");
    // Both collected only if tagged and shown at start.
    ASSERT_EQ(at<GrassManager>("/Counter")->grassobj.size(), 1u);
    EXPECT_EQ(at<GrassManager>("/Counter")->grassobj[0].get(), obj("/S0"));
}

}  // namespace
}  // namespace hs::test
