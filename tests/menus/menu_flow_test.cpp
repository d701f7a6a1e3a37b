// The menus played through taps on the real scenes: the difficulty reaching the story, the pause
// screen freezing the game and every way out of it, wiping progress.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "characters/random_death.h"
#include "core/game_controller.h"
#include "core/story_end.h"
#include "core/saved_keys.h"
#include "menus/menu.h"
#include "menus/pause_menu.h"
#include "platform/audio/audio_source.h"
#include "platform/services/system_language.h"
#include "platform/store/saved_state.h"
#include "platform/ui/controls.h"
#include "quests/timer_miss.h"
#include "survival/hp_snowman.h"
#include "survival/swan_survival.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"
#include "tests/support/ui_taps.h"

namespace hs::test {
namespace {

// Pins the device language to English, so the labels in the scenes don't follow the machine the
// tests run on. The language pointer and the global volume belong to the whole process, so both
// are put back when a case ends; one that stopped half way through a pause would otherwise leave
// the next case muted.
class MenuFlow : public GameWorld {
  protected:
    MenuFlow() { setCurrentSystemLanguage(&language); }
    // Unregisters the language before the member is destroyed. The base class is torn down after
    // it, and must not be left with a pointer to an object that is gone.
    ~MenuFlow() override {
        setCurrentSystemLanguage(nullptr);
        audio::setGlobalVolume(1.0f);
    }
    // A failed ASSERT returns from this helper only, not from the case that called it, so the
    // caller goes on and fails at its own first check.
    void openMenu() {
        ASSERT_TRUE(loadScene("0"));
        runFrames(2);
    }
    bool tapOn(std::string_view path) { return tap(world, path); }

    // Registered by address, so assigning a new FixedLanguage to this member changes the device
    // language in place, without registering again. The wiping test uses this.
    FixedLanguage language{"English"};
};

// Follows one value all the way: 4 is picked in the list, saved under kSl, read by the story's
// GameController, and read from the store again when the menu comes back.
TEST_F(MenuFlow, DifficultyFromTheListReachesTheStoryThenPauseAndBackToTheMenu) {
    openMenu();
    Dropdown* list = at<Dropdown>("/Canvas/Difficulty");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->value(), 2) << "nothing saved: the list shows the default";
    ASSERT_TRUE(tapOn("/Canvas/Difficulty"));
    EXPECT_TRUE(list->expanded());
    list->setValue(4);  // the open list's entry is picked
    // The fallback of -1 is no entry of the list, so a key that was never written cannot pass for
    // a saved value.
    EXPECT_EQ(store->getInt(keys::kSl, -1), 4);

    ASSERT_TRUE(tapOn("/Canvas/Start"));
    ASSERT_EQ(world.sceneName(), "story");
    runFrames(2);
    // Fatal, because the lines after it go through the pointer.
    ASSERT_NE(GameController::instance.get(), nullptr);
    EXPECT_EQ(GameController::instance->slozhnost, 4);

    runFrames(60);
    ASSERT_TRUE(tapOn("/Pause/Button"));
    EXPECT_TRUE(obj("/Pause/Screen")->activeSelf());
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_EQ(audio::globalVolume(), 0.0f);
    // The clock, the bar and the player's place are read once the pause is on, so the checks below
    // can ask for exact equality and need no tolerance.
    const double clock = world.time();
    // -1 stands in for a story without this bar; the same condition below then skips the
    // comparison.
    const float bar = GameController::instance->barAgressive ? GameController::instance->barAgressive->fillAmount() : -1.0f;
    Object* player = world.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Vec3 where = player->transform().position();
    // Frames go on running while paused and only game time stands, so any movement that ignored
    // the time scale would show in x or z here.
    holdKey(Key::W, 120);
    EXPECT_EQ(world.time(), clock) << "game time stands while paused";
    const Vec3 after = player->transform().position();
    EXPECT_EQ(after.x, where.x) << "the player stands while paused";
    EXPECT_EQ(after.z, where.z);
    if (GameController::instance->barAgressive) {
        EXPECT_EQ(GameController::instance->barAgressive->fillAmount(), bar);
    }

    // Counted as a difference, so interstitials from earlier in the case don't matter. The local
    // hides the fixture's ads, hence this->ads.
    const int ads = interstitialsShown(this->ads);
    ASSERT_TRUE(tapOn("/Pause/Screen/Menu"));
    EXPECT_EQ(interstitialsShown(this->ads), ads + 1);
    // Checked straight after the tap: leaving through the Menu button has to restore the time
    // scale and the volume itself, or the menu would open frozen and silent.
    EXPECT_EQ(world.sceneName(), "menu");
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(audio::globalVolume(), 1.0f);
    runFrames(2);
    EXPECT_EQ(at<Dropdown>("/Canvas/Difficulty")->value(), 4) << "the stored difficulty is shown again";
    // Checked before the tap, so the request seen afterwards can only come from the Quit button.
    EXPECT_FALSE(world.quitRequested());
    ASSERT_TRUE(tapOn("/Canvas/Quit"));
    EXPECT_TRUE(world.quitRequested()) << "the menu's quit button ends the game";
}

// Opens the story directly, so the interstitial count starts at zero and can be checked as a plain
// number: 1 after the bare pauseOff, 2 after Resume, 3 after Restart.
TEST_F(MenuFlow, ResumeAndRestartLeaveThePauseRunningWithAnInterstitialEach) {
    ASSERT_TRUE(loadScene("story"));
    runFrames(2);
    // This pointer belongs to the scene loaded above. Restart loads the scene anew, so the checks
    // after it look objects up by path instead.
    PauseMenu* pause = at<PauseMenu>("/Pause");
    ASSERT_NE(pause, nullptr);

    pause->pauseOff();  // never paused: still asks for an interstitial
    EXPECT_EQ(interstitialsShown(ads), 1);

    // Press and release are queued with a frame between them, so the game sees the key down in one
    // frame and up in the next.
    world.input().queueKey(Key::Escape, true);
    runFrames(1);
    world.input().queueKey(Key::Escape, false);
    runFrames(1);
    EXPECT_TRUE(pause->paused()) << "Escape pauses on a desktop";
    ASSERT_TRUE(tapOn("/Pause/Screen/Resume"));
    EXPECT_FALSE(obj("/Pause/Screen")->activeSelf());
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(audio::globalVolume(), 1.0f);
    EXPECT_EQ(interstitialsShown(ads), 2);
    // Taken after Resume; the clock has to move again, which the time scale alone would not prove.
    const double before = world.time();
    runFrames(30);
    EXPECT_GT(world.time(), before);

    // This pause comes from the on-screen button, so both ways in, Escape and the button, are
    // followed by a way out.
    ASSERT_TRUE(tapOn("/Pause/Button"));
    ASSERT_TRUE(tapOn("/Pause/Screen/Restart"));
    EXPECT_EQ(interstitialsShown(ads), 3);
    EXPECT_EQ(world.sceneName(), "story");
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(obj("/Pause/Screen")->activeSelf()) << "the reloaded scene starts unpaused";
}

TEST_F(MenuFlow, SurvivalThenPieSurvivalThenPauseAndRestart) {
    openMenu();
    ASSERT_TRUE(tapOn("/Canvas/Survival"));
    // The same button as in the choice test below, which checks the scene by its name,
    // survival_choice.
    ASSERT_EQ(world.sceneIndex(), 2);
    runFrames(2);
    ASSERT_TRUE(tapOn("/Canvas/Pies"));
    ASSERT_EQ(world.sceneName(), "survival_pie");
    // 180 frames are three seconds of play at 60 frames a second.
    runFrames(60 * 3);  // the first snowman is out, and hunting

    std::vector<HP_SNOWMAN*> snowmen;
    world.findObjectsOfType(snowmen);
    ASSERT_FALSE(snowmen.empty());
    Object* snowman = &snowmen.front()->object();
    // The raw pointer is good only while this arena lives. The handle turns false once its object
    // is destroyed, so it can still be asked after the restart, when the pointer would dangle.
    const Handle<Object> before = snowman;
    ASSERT_TRUE(tapOn("/Pause/Button"));
    EXPECT_TRUE(obj("/Pause/Screen")->activeSelf());
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_EQ(audio::globalVolume(), 0.0f);
    // The place and the limit are both read after the pause began, so any change over the next
    // twelve seconds' worth of frames would be game logic running through the pause.
    const Vec3 standing = snowman->transform().position();
    const int limit = swanSurvival::instance->maxCount;
    runFrames(60 * 12);
    EXPECT_EQ(snowman->transform().position(), standing) << "the snowmen stand while paused";
    EXPECT_EQ(swanSurvival::instance->maxCount, limit) << "and the limit does not grow";

    const int ads = interstitialsShown(this->ads);
    ASSERT_TRUE(tapOn("/Pause/Screen/Restart"));
    EXPECT_EQ(interstitialsShown(this->ads), ads + 1);
    EXPECT_EQ(world.sceneName(), "survival_pie");
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(audio::globalVolume(), 1.0f);
    runFrames(2);
    EXPECT_FALSE(obj("/Pause/Screen")->activeSelf()) << "a fresh, running arena";
    EXPECT_FALSE(before) << "the old snowmen went with the old arena";
    const double t = world.time();
    runFrames(30);
    EXPECT_GT(world.time(), t);
}

// The survival screen, reached from the menu's button: each of its buttons leads where it says.
struct Choice {
    // Last part of the button's path, put after "/Canvas/"; it is also what a failing case prints.
    const char* button;
    const char* scene;
    friend std::ostream& operator<<(std::ostream& o, const Choice& c) { return o << c.button; }
};

class SurvivalChoice : public MenuFlow, public ::testing::WithParamInterface<Choice> {};

// Every case walks in from the menu again, so the three buttons are tried independently of each
// other.
TEST_P(SurvivalChoice, each_button_loads_its_scene) {
    openMenu();
    ASSERT_TRUE(tapOn("/Canvas/Survival"));
    ASSERT_EQ(world.sceneName(), "survival_choice");
    runFrames(2);
    ASSERT_TRUE(tapOn(std::string("/Canvas/") + GetParam().button));
    EXPECT_EQ(world.sceneName(), GetParam().scene);
    runFrames(2);
    // Only the Back case gets here. The string_view makes this a comparison of text; two const
    // char pointers would be compared by address.
    if (std::string_view(GetParam().scene) == "menu") {
        EXPECT_TRUE(tapOn("/Canvas/Survival")) << "the menu works again";
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, SurvivalChoice,
                         ::testing::Values(Choice{"Pies", "survival_pie"}, Choice{"Buddies", "survival_buddy"},
                                           Choice{"Back", "menu"}),
                         CaseName());

// Every game scene pauses when the window loses the focus, and once its run is over (the HUD has
// given way to a panel with buttons of its own) the pause button goes and nothing pauses it.
struct RunOver {
    const char* scene;
    // Ends the run in the way that suits the scene. It is a plain function pointer, so the lambdas
    // below capture nothing and receive the world as an argument.
    void (*end)(World&);
    friend std::ostream& operator<<(std::ostream& o, const RunOver& c) { return o << c.scene; }
};

class PauseInEveryScene : public MenuFlow, public ::testing::WithParamInterface<RunOver> {};

TEST_P(PauseInEveryScene, focus_loss_pauses_until_the_run_is_over) {
    ASSERT_TRUE(loadScene(GetParam().scene));
    runFrames(60);
    PauseMenu* pause = at<PauseMenu>("/Pause");
    ASSERT_NE(pause, nullptr);
    // activeInHierarchy takes the parents into account, so a button hidden along with its parent
    // counts as gone as well.
    EXPECT_TRUE(obj("/Pause/Button")->activeInHierarchy());

    // Releasing all input is how a lost focus reaches the game here; the pause is there one frame
    // later.
    world.input().releaseAll();
    runFrames(1);
    EXPECT_TRUE(pause->paused()) << "the window lost the focus";
    EXPECT_EQ(world.timeScale(), 0.0f);
    const double clock = world.time();
    runFrames(30);
    EXPECT_EQ(world.time(), clock);
    ASSERT_TRUE(tapOn("/Pause/Screen/Resume"));
    EXPECT_FALSE(pause->paused());
    // One lost focus must pause once. If the signal stayed set after Resume, the screen would come
    // back during these 30 frames.
    runFrames(30);
    EXPECT_FALSE(pause->paused()) << "regaining the focus is left to the player";
    EXPECT_GT(world.time(), clock);

    GetParam().end(world);
    runFrames(1);
    EXPECT_FALSE(obj("/Pause/Button")->activeInHierarchy()) << "the run is over";
    // Both triggers are tried once more after the end, Escape and a lost focus. Each of them
    // pauses a running game, so a pause here would mean that the end of the run isn't looked at.
    world.input().queueKey(Key::Escape, true);
    runFrames(1);
    world.input().queueKey(Key::Escape, false);
    world.input().releaseAll();
    runFrames(2);
    EXPECT_FALSE(pause->paused());
    EXPECT_EQ(world.timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PauseInEveryScene,
    ::testing::Values(RunOver{"story", [](World& w) { w.findByPath("/EndTrigger")->getComponent<StoryEnd>()->endPlay(); }},
                      RunOver{"survival_pie", [](World&) { randomDeath::instance->deathStart(Vec2(0, 3)); }},
                      RunOver{"survival_buddy", [](World& w) {
                          // The countdown runs out.
                          TimerMiss* t = w.findByPath("/Canvas/Hud/Clock")->getComponent<TimerMiss>();
                          // Leaves one second on the clock; the 180 frames run below are three
                          // seconds, enough for the countdown to pass zero and its outcome to
                          // follow.
                          t->minutes = 0.0f;
                          t->second = 1.0f;
                          w.runFrames(60 * 3);
                      }}),
    CaseName());

TEST_F(MenuFlow, WipingAfterConfirmationForgetsEverythingAndTheNextStartFollowsTheDevice) {
    // 0 is chosen because it differs from the list's default of 2: when the list shows 2 after the
    // wipe, the saved value is really gone.
    store->setInt(keys::kSl, 0);
    store->setInt(keys::kMoney, 500);
    openMenu();
    // Choosing a language by hand saves it, which gives the wipe a language key to remove.
    ASSERT_TRUE(tapOn("/Canvas/English"));
    EXPECT_EQ(store->getString(keys::kLanguage), "English");

    ASSERT_TRUE(tapOn("/Canvas/Wipe"));
    ASSERT_TRUE(obj("/Canvas/WipeConfirm")->activeInHierarchy());
    // The refusal comes first, while there is still something to lose; the dialog then has to open
    // a second time for the real wipe.
    ASSERT_TRUE(tapOn("/Canvas/WipeConfirm/No"));
    EXPECT_FALSE(obj("/Canvas/WipeConfirm")->activeInHierarchy());
    EXPECT_EQ(store->getInt(keys::kMoney), 500) << "cancelled: nothing is lost";

    ASSERT_TRUE(tapOn("/Canvas/Wipe"));
    ASSERT_TRUE(tapOn("/Canvas/WipeConfirm/Yes"));
    // hasKey rather than a value, because the keys must be removed and not merely set to zero.
    for (auto key : {keys::kSl, keys::kMoney, keys::kLanguage, keys::kLng})
        EXPECT_FALSE(store->hasKey(key)) << key;
    runFrames(2);
    EXPECT_EQ(world.sceneName(), "menu");
    EXPECT_EQ(at<Dropdown>("/Canvas/Difficulty")->value(), 2);

    // The game started again on a Russian device.
    language = FixedLanguage("Russian");
    // Stands for the end of the process. The store is kept, and as it no longer holds a language,
    // the device's own decides the label.
    world.clearScene(true);
    openMenu();
    EXPECT_EQ(at<Text>("/Canvas/Start/Label")->text, "Играть");
    EXPECT_FALSE(store->hasKey(keys::kLanguage)) << "the device's language is never saved";
}

struct DifficultyCase {
    int value;
    // False means that InputMenu has to leave the number already in the store as it was.
    bool stored;
    friend std::ostream& operator<<(std::ostream& o, const DifficultyCase& c) {
        return o << "value " << c.value;
    }
};

class DifficultyValues : public GameWorld, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyValues, OnlyZeroToFourAreStored) {
    ASSERT_TRUE(load(R"({"name": "t", "objects": [{"name": "M", "components": [{"class": "Slozhnost"}]}]})"));
    runFrames(1);
    // Written after the scene has started, so nothing done at start-up can replace it. No case
    // uses 1, so the outcomes can't be confused: 4 ends as 4, while 5 leaves the 1 in place.
    store->setInt(keys::kSl, 1);
    at<Slozhnost>("/M")->InputMenu(GetParam().value);
    EXPECT_EQ(store->getInt(keys::kSl), GetParam().stored ? GetParam().value : 1);
}

// The values sit on both sides of each limit, -1 and 0 below, 4 and 5 above, with 99 as one far
// outside.
INSTANTIATE_TEST_SUITE_P(Menu, DifficultyValues,
                         ::testing::Values(DifficultyCase{-1, false}, DifficultyCase{0, true},
                                           DifficultyCase{4, true}, DifficultyCase{5, false},
                                           DifficultyCase{99, false}),
                         CaseName());

}  // namespace
}  // namespace hs::test
