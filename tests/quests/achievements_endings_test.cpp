// The achievements screen of the main menu and the checks that choose the story's ending, each
// from a store the test prepares; Petrovich's visits and the teleport at a scene's start.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "characters/random_death.h"
#include "core/game_controller.h"
#include "core/saved_keys.h"
#include "core/story_end.h"
#include "platform/audio/audio_source.h"
#include "platform/services/system_language.h"
#include "platform/ui/controls.h"
#include "quests/achiv_cheker.h"
#include "quests/ending_checks.h"
#include "quests/petr_quest_trig.h"
#include "tests/support/case_name.h"
#include "tests/support/game_triggers.h"
#include "tests/support/game_world.h"
#include "tests/support/ui_taps.h"

namespace hs::test {
namespace {

// --- The achievements screen ------------------------------------------------------------------

struct AchivCase {
    const char* name;
    // Saved values by key, written to the store before the menu loads. "recmin4" is the minutes
    // and "recsec4" the seconds of difficulty 4; a key left out stays absent, as on a fresh
    // install.
    std::map<std::string, int> stored;
    const char* times[5];  // "MM:SS" per difficulty
    // Whether each row's medal can be pressed; an empty {} in a case makes all five false.
    bool unlocked[5];
    const char* best;
    // GoogleTest prints a parameter through this operator; without it a failing case would be
    // shown as raw bytes.
    friend std::ostream& operator<<(std::ostream& o, const AchivCase& c) { return o << c.name; }
};

// Each case fills the store, opens the menu and reads the screen's texts, so the language is
// pinned to English for the fixture's whole life.
class Achievements : public GameWorld, public ::testing::WithParamInterface<AchivCase> {
  protected:
    Achievements() { setCurrentSystemLanguage(&language); }
    // Runs before the language member is destroyed, so the global pointer never outlives the
    // object it points to.
    ~Achievements() override { setCurrentSystemLanguage(nullptr); }
    FixedLanguage language{"English"};
};

TEST_P(Achievements, TheScreenShowsTheStoredTimesTheBestCountAndUnlocksFinishedDifficulties) {
    const AchivCase& p = GetParam();
    // Must come before loadScene: the test checks what the menu makes of values already stored
    // when it starts.
    for (const auto& [key, value] : p.stored) store->setInt(key, value);
    ASSERT_TRUE(loadScene("0"));
    runFrames(2);
    // Hidden first, so that the visibility seen after the tap is the button's doing.
    ASSERT_FALSE(obj("/Overlays/Achievements")->activeInHierarchy());
    ASSERT_TRUE(tap(world, "/Canvas/AchievementsButton"));
    runFrames(1);
    ASSERT_TRUE(obj("/Overlays/Achievements")->activeInHierarchy());
    for (int d = 0; d < 5; ++d) {
        const std::string row = std::string("/Overlays/Achievements/Row").append(std::to_string(d));
        // The two texts are joined to compare with one string: 12 minutes and 5 seconds must read
        // "12:05", so both parts are padded to two digits, while 104 minutes keeps its three.
        EXPECT_EQ(at<Text>(row + "/Minutes")->text + ":" + at<Text>(row + "/Seconds")->text, p.times[d]) << row;
        // The medal follows the stored slzh count, not the key's presence: in the "several" case
        // slzh2 = 3 unlocks row 2, while slzh3 = 0 leaves row 3 locked.
        EXPECT_EQ(at<Button>(row + "/Medal")->isInteractable(), p.unlocked[d]) << row;
    }
    EXPECT_EQ(at<Text>("/Overlays/Achievements/Best/Value")->text, p.best);
    ASSERT_TRUE(tap(world, "/Overlays/Achievements/Back"));
    EXPECT_FALSE(obj("/Overlays/Achievements")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Menu, Achievements,
    ::testing::Values(
        AchivCase{"fresh_install", {}, {"00:00", "00:00", "00:00", "00:00", "00:00"}, {}, "0"},
        AchivCase{"finished_once_at_4",
                  {{"slzh4", 1}, {"recmin4", 12}, {"recsec4", 5}, {"score", 7}},
                  {"00:00", "00:00", "00:00", "00:00", "12:05"},
                  {false, false, false, false, true},
                  "7"},
        AchivCase{"several",
                  {{"slzh0", 1}, {"slzh2", 3}, {"recmin0", 9}, {"recsec0", 59}, {"recmin2", 104}, {"recsec2", 0},
                   {"slzh3", 0}, {"score", 12}},
                  {"09:59", "00:00", "104:00", "00:00", "00:00"},
                  {true, false, true, false, false},
                  "12"}),
    CaseName());

// --- The ending checks ------------------------------------------------------------------------

const char* kEndingScene = R"({"name": "t", "objects": [
  {"name": "Checks", "components": [
    {"class": "chekImbaEnding", "cubeEnd": "/ImbaEnd", "cubeSecret": "/ImbaSecret"},
    {"class": "chekRoseEnding", "cubeEnd": "/RoseEnd", "cubeSecret": "/RoseSecret"},
    {"class": "GameCompleteChek", "badCube": "/Bad", "sl": 9}]},
  {"name": "ImbaEnd", "active": false}, {"name": "ImbaSecret"},
  {"name": "RoseEnd", "active": false}, {"name": "RoseSecret"},
  {"name": "Bad"}]})";

// One stored state and the objects it should leave visible. For Imba and Rose the flag means the
// Secret object shows; the matching End object is then expected hidden, and the reverse.
struct EndingCase {
    int sl;    // -1: never chosen
    int rose;  // -1: never stored
    bool imbaSecret, roseSecret, bad;
    friend std::ostream& operator<<(std::ostream& o, const EndingCase& c) {
        // Writes a negative value as "none", so {-1, -1} reads "slnone_rosenone" and {3, 1} reads
        // "sl3_rose1".
        return o << "sl" << (c.sl < 0 ? std::string("none") : std::to_string(c.sl)) << "_rose"
                 << (c.rose < 0 ? std::string("none") : std::to_string(c.rose));
    }
};

class EndingChecks : public GameWorld, public ::testing::WithParamInterface<EndingCase> {
  protected:
    // Looks at the object's own flag only, which is enough here because the ending objects have no
    // parents.
    bool shown(const char* path) const { return obj(path)->activeSelf(); }
};

TEST_P(EndingChecks, TheDifficultyAndTheRosesChooseWhatTheEndShows) {
    const EndingCase& p = GetParam();
    // A negative value leaves the key out altogether, which tests the default for a missing key
    // and not just a stored 0.
    if (p.sl >= 0) store->setInt(keys::kSl, p.sl);
    if (p.rose >= 0) store->setInt(keys::kRoseQuest, p.rose);
    ASSERT_TRUE(load(kEndingScene));
    runFrames(1);
    EXPECT_EQ(shown("/ImbaSecret"), p.imbaSecret);
    // The scene starts with each Secret shown and each End hidden, so a case that expects the End
    // proves that the check switched both objects.
    EXPECT_EQ(shown("/ImbaEnd"), !p.imbaSecret);
    // Only a stored 1 keeps the rose secret in these cases: 0, 2 and a missing key all lead to
    // RoseEnd.
    EXPECT_EQ(shown("/RoseSecret"), p.roseSecret);
    EXPECT_EQ(shown("/RoseEnd"), !p.roseSecret);
    EXPECT_EQ(shown("/Bad"), p.bad);
    // The scene sets sl to 9, a value no case expects, so a match shows that the component
    // replaced it with the stored difficulty, or with 0 when none is stored.
    EXPECT_EQ(at<GameCompleteChek>("/Checks")->sl, p.sl < 0 ? 0 : p.sl);
}

// With no difficulty chosen both checks act as difficulty 0, unlike the game controller's 2.
INSTANTIATE_TEST_SUITE_P(Story, EndingChecks,
                         ::testing::Values(EndingCase{-1, -1, false, false, true}, EndingCase{0, 0, false, false, true},
                                           EndingCase{1, 1, false, true, true}, EndingCase{2, 0, false, false, false},
                                           EndingCase{3, 1, true, true, false}, EndingCase{4, 2, true, false, false}),
                         CaseName());

// The story's result panel says which ending the run earned, judged when the run ends: roses
// handed over during the game count although the game's start cleared the flag.
struct StoryEndingCase {
    int sl;  // -1: never chosen
    bool roses;
    // Names of the active children in child order; the whole list is compared, so an extra,
    // missing or reordered line fails.
    std::vector<std::string> lines;  // shown under /Canvas/Result/Ending
    friend std::ostream& operator<<(std::ostream& o, const StoryEndingCase& c) {
        return o << "sl" << (c.sl < 0 ? std::string("none") : std::to_string(c.sl)) << (c.roses ? "_roses" : "");
    }
};

// Also serves a plain TEST_F below, which has no parameter and so must not call GetParam.
class StoryEnding : public GameWorld, public ::testing::WithParamInterface<StoryEndingCase> {
  protected:
    StoryEnding() { setCurrentSystemLanguage(&language); }
    ~StoryEnding() override { setCurrentSystemLanguage(nullptr); }
    FixedLanguage language{"English"};
};

TEST_P(StoryEnding, TheResultPanelShowsTheEndingTheRunEarned) {
    const StoryEndingCase& p = GetParam();
    if (p.sl >= 0) store->setInt(keys::kSl, p.sl);
    store->setInt(keys::kRoseQuest, 1);  // left over from an earlier game: the start clears it
    ASSERT_TRUE(loadScene("story"));
    runFrames(2);
    ASSERT_NE(GameController::instance.get(), nullptr);
    // Lets the game run on past its start, so the flag written next is not wiped by the clearing
    // done there.
    runFrames(30);
    // The order matters: stored before the scene started, this 1 would be cleared like the
    // leftover one, and the run would end with NoRoses.
    if (p.roses) store->setInt(keys::kRoseQuest, 1);
    ASSERT_FALSE(obj("/Canvas/Result/Ending")->activeInHierarchy());
    // Ends the run directly instead of walking the player into the trigger.
    at<StoryEnd>("/EndTrigger")->endPlay();
    runFrames(2);
    ASSERT_TRUE(obj("/Canvas/Result/Ending")->activeInHierarchy());
    std::vector<std::string> shown;
    for (Object* line : obj("/Canvas/Result/Ending")->children())
        if (line->activeSelf()) {
            shown.push_back(line->name());
            // A line that is switched on but has no text would look empty to the player, so its
            // text is checked as well as its name.
            EXPECT_FALSE(at<Text>(std::string("/Canvas/Result/Ending/").append(line->name()))->text.empty()) << line->name();
        }
    EXPECT_EQ(shown, p.lines);
}

// Difficulties 3 and 4 give Master, the others Day. The run with no stored difficulty also gets
// TooEasy, which difficulty 2 does not.
INSTANTIATE_TEST_SUITE_P(Story, StoryEnding,
                         ::testing::Values(StoryEndingCase{-1, false, {"Day", "NoRoses", "TooEasy"}},
                                           StoryEndingCase{2, true, {"Day", "Roses"}},
                                           StoryEndingCase{4, false, {"Master", "NoRoses"}},
                                           StoryEndingCase{3, true, {"Master", "Roses"}}),
                         CaseName());

// --- Petrovich --------------------------------------------------------------------------------

class Petrovich : public GameWorld {
  protected:
    // Builds a small house with two differently tagged colliders, eight death scenes and two sound
    // sources: Voice loops at volume 0.7, while Petr's own source plays the answers. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(load(R"({"name": "t", "objects": [
          {"name": "Game", "components": [
            {"class": "GameController"},
            {"class": "randomDeath", "death": ["/D0", "/D1", "/D2", "/D3", "/D4", "/D5", "/D6", "/D7"]}]},
          {"name": "D0", "active": false}, {"name": "D1", "active": false}, {"name": "D2", "active": false},
          {"name": "D3", "active": false}, {"name": "D4", "active": false}, {"name": "D5", "active": false},
          {"name": "D6", "active": false}, {"name": "D7", "active": false},
          {"name": "Body", "tag": "Player1", "components": [{"class": "CapsuleCollider", "isTrigger": true}]},
          {"name": "Feet", "tag": "Player", "components": [{"class": "CapsuleCollider", "isTrigger": true}]},
          {"name": "Voice", "components": [{"class": "AudioSource", "loop": true, "volume": 0.7}]},
          {"name": "Offer", "active": false},
          {"name": "Petr", "components": [
            {"class": "BoxCollider", "isTrigger": true}, {"class": "AudioSource"},
            {"class": "PetrQuestTrig", "questUI": "/Offer", "voice": "/Voice", "aud": "/Petr",
             "clipAggresive": ["step1", "step2", "step3"], "clipFunny": "breath"}]}]})"));
        runFrames(1);
        petr = at<PetrQuestTrig>("/Petr");
        gc = GameController::instance.get();
        ASSERT_TRUE(petr && gc);
    }
    // Sets the household's mood on every call, then enters with the Player1 collider. No exit
    // comes between visits, so each entry is a visit of its own.
    void visit(bool agressive) {
        gc->isAgressive = agressive;
        enterTrigger(*petr, *at<CapsuleCollider>("/Body"));
    }
    // The source that the "aud" field names, not the looping Voice.
    AudioSource& answer() const { return *at<AudioSource>("/Petr"); }

    PetrQuestTrig* petr = nullptr;
    GameController* gc = nullptr;
};

TEST_F(Petrovich, SixCalmVisitsGetAngryAnswersAndTheSeventhOffersTheTask) {
    for (int v = 1; v <= 6; ++v) {
        // Taken before the visit, so the check for plays + 1 catches both a missing answer and one
        // started twice.
        const uint32_t plays = answer().playSerial();
        visit(false);
        EXPECT_EQ(petr->x, v);
        EXPECT_EQ(answer().playSerial(), plays + 1) << "visit " << v;
        ASSERT_TRUE(answer().clip);
        const std::string line = answer().clip->name;
        // Any of the three angry clips will do, so the test does not depend on which one is
        // picked.
        EXPECT_TRUE(line == "step1" || line == "step2" || line == "step3") << line;
        EXPECT_FALSE(obj("/Offer")->activeSelf());
    }
    // x is 6 by now, so this visit gets the offer and the "breath" clip in place of an angry line.
    visit(false);
    EXPECT_TRUE(obj("/Offer")->activeSelf());
    EXPECT_EQ(answer().clip->name, "breath");
    EXPECT_EQ(petr->x, 6) << "the offer no longer counts";
    visit(false);
    EXPECT_EQ(answer().clip->name, "breath") << "and every later visit offers it again";
}

TEST_F(Petrovich, AnAggressiveHouseholdOrTheOtherColliderGetsNoAnswerAndNoCount) {
    // The baseline for both entries below: neither may start a sound or raise x.
    const uint32_t plays = answer().playSerial();
    visit(true);
    enterTrigger(*petr, *at<CapsuleCollider>("/Feet"));
    EXPECT_EQ(petr->x, 0);
    EXPECT_EQ(answer().playSerial(), plays);
}

TEST_F(Petrovich, HisVoiceKeepsQuietWhileHeAnswersAndRefusingKillsWithHisScene) {
    runFrames(1);
    EXPECT_FLOAT_EQ(at<AudioSource>("/Voice")->volume, 0.7f);
    visit(false);
    // The voice is compared a frame after the visit, once the components have had an update to
    // react to the answer.
    runFrames(1);
    EXPECT_EQ(at<AudioSource>("/Voice")->volume, 0.0f);
    world.runSeconds(0.5f);  // the longest angry line is under a fifth of a second
    EXPECT_FLOAT_EQ(at<AudioSource>("/Voice")->volume, 0.7f);

    // Refuses directly, without an offer on screen; the story test further down goes through the
    // button.
    petr->NO();
    EXPECT_TRUE(obj("/D5")->activeSelf());
    // With D5 shown above, this proves that exactly one of the eight death scenes was switched on.
    for (const char* other : {"/D0", "/D1", "/D2", "/D3", "/D4", "/D6", "/D7"}) EXPECT_FALSE(obj(other)->activeSelf()) << other;
}

// In the story: Petrovich offers his task on the seventh calm visit, and refusing it kills.
TEST_F(StoryEnding, PetrovichOffersHisTaskAfterSixVisitsAndRefusingItKills) {
    ASSERT_TRUE(loadScene("story"));
    runFrames(2);
    auto* petr = at<PetrQuestTrig>("/Chasers/Petrovich/Talk");
    ASSERT_NE(petr, nullptr);
    // A precondition: an aggressive household gets no answer and no count, so the six visits below
    // would never lead to the offer.
    ASSERT_FALSE(GameController::instance->isAgressive);
    Collider& body = *obj("/Player/Body")->getComponent<Collider>();
    for (int visit = 1; visit <= 6; ++visit) {
        enterTrigger(*petr, body);
        EXPECT_FALSE(obj("/PetrovichTalk/Offer")->activeInHierarchy()) << "visit " << visit;
    }
    enterTrigger(*petr, body);
    ASSERT_TRUE(obj("/PetrovichTalk/Offer")->activeInHierarchy());
    // Presses the real button, so the scene's link from No to the refusal is tested too.
    ASSERT_TRUE(tap(world, "/PetrovichTalk/Offer/No"));
    EXPECT_FALSE(obj("/PetrovichTalk/Offer")->activeInHierarchy());
    EXPECT_TRUE(obj("/Deaths/Death5")->activeInHierarchy());
}

// --- Teleport ---------------------------------------------------------------------------------

TEST_F(EndingChecks, TeleportPutsThePlayerAtThePointWhenTheSceneStarts) {
    // The start (1, 0, 1) and the spawn point (20, 1, -7) lie far apart, and the spawn is turned
    // by 90 degrees, so neither position nor heading can match by chance.
    ASSERT_TRUE(load(R"({"name": "t", "objects": [
      {"name": "Player", "position": [1, 0, 1], "components": [{"class": "CharacterController"}]},
      {"name": "Spawn", "position": [20, 1, -7], "rotation": [0, 90, 0]},
      {"name": "Tp", "components": [{"class": "teleportPlayer", "player": "/Player", "pointTransform": "/Spawn"}]}]})"));
    runFrames(1);
    const Transform& t = obj("/Player")->transform();
    // Only x, z and the heading are compared; the height is left open.
    EXPECT_NEAR(t.position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(t.position().z, -7.0f, 1e-4f);
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-3f);
    // The CharacterController now gets 30 frames in which it could pull the player back to x = 1;
    // the wider tolerance allows for small movement.
    runFrames(30);
    EXPECT_NEAR(obj("/Player")->transform().position().x, 20.0f, 0.05f) << "the mover stays where it was put";
}

}  // namespace
}  // namespace hs::test
