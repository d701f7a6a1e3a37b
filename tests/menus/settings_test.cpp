// The options panel and the small display switches: quality levels and how far the cameras draw,
// the look sensitivity, the frame-rate cap, the flashlight and the on-screen buttons; each applied
// at once, saved, and back after the game starts again. Played through taps on the real scenes.
#include <gtest/gtest.h>

#include "core/saved_keys.h"
#include "menus/chek_far_cameras.h"
#include "menus/display_toggles.h"
#include "menus/quality_sett.h"
#include "menus/settings.h"
#include "platform/render/camera.h"
#include "platform/render/display_settings.h"
#include "platform/render/follow_camera.h"
#include "platform/render/quality_settings.h"
#include "platform/services/system_language.h"
#include "platform/store/saved_state.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui_rect.h"
#include "player/first_person_controller.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"
#include "tests/support/ui_taps.h"

namespace hs::test {
namespace {

// Process-wide display state goes back to the engine's defaults after every case.
class SettingsWorld : public GameWorld {
  protected:
    SettingsWorld() { setCurrentSystemLanguage(&language); }
    // The quality level, the frame-rate target and the vsync count outlive the world, so without
    // this a case would start with what the one before it chose.
    ~SettingsWorld() override {
        setCurrentSystemLanguage(nullptr);
        QualitySettings::setQualityLevel(3);
        DisplaySettings::setTargetFrameRate(60);
        DisplaySettings::setVSyncCount(1);
    }
    // Looks at the parents too, so a control inside a closed panel counts as hidden. The path has
    // to name an object of the loaded scene.
    bool shown(std::string_view path) { return obj(path)->activeInHierarchy(); }
    /// Which labels are red; every other one must be white.
    std::vector<int> redLabels(const std::vector<Handle<Text>>& labels) {
        std::vector<int> red;
        for (size_t i = 0; i < labels.size(); ++i) {
            const Color c = labels[i]->color;
            // The comparison is exact and on a scale of 255: a label coloured {1, 0, 0, 1} would
            // be neither red nor white and would fail. The check for white is not fatal, so the
            // remaining labels are still looked at.
            if (c == Color{255.0f, 0.0f, 0.0f, 1.0f}) red.push_back(static_cast<int>(i));
            else EXPECT_EQ(c, (Color{255.0f, 255.0f, 255.0f, 1.0f})) << "label " << i;
        }
        return red;
    }
    FixedLanguage language{"English"};
};

// Two cameras (one hidden) and a rig; the far check, and the bare quality list or the panel.
std::string camerasScene(const char* panel) {
    // The text stops inside the objects array, so the panel argument must be empty or start with a
    // comma before its own object; the closing brackets are added last. One camera is inactive on
    // purpose, to show that hidden cameras get the distance too.
    return std::string(R"({"name": "t", "objects": [
      {"name": "Cam", "components": [{"class": "Camera"}]},
      {"name": "Hidden", "active": false, "components": [{"class": "Camera"}]},
      {"name": "Rig", "components": [{"class": "FollowCamera", "camera": "/Cam"}]},
      {"name": "Far", "components": [{"class": "ChekFarCameras"}]},
      {"name": "L0", "components": [{"class": "Text"}]}, {"name": "L1", "components": [{"class": "Text"}]},
      {"name": "L2", "components": [{"class": "Text"}]}, {"name": "L3", "components": [{"class": "Text"}]})")
        .append(panel)
        .append("]}");
}

struct FarCase {
    int level;
    // Compared exactly, for both cameras and the rig.
    float far;  // of every camera and the rig; 1000 (the default) means untouched
    friend std::ostream& operator<<(std::ostream& o, const FarCase& c) { return o << "level " << c.level; }
};

class FarDistances : public SettingsWorld, public ::testing::WithParamInterface<FarCase> {};

TEST_P(FarDistances, EveryCameraAndRigDrawsAsFarAsTheLevelSays) {
    // Saved before the scene is loaded, as the far check takes its level from the store when it
    // starts.
    store->setInt(keys::kQuality, GetParam().level);
    ASSERT_TRUE(load(camerasScene("")));
    runFrames(1);
    for (const char* path : {"/Cam", "/Hidden"}) EXPECT_EQ(at<Camera>(path)->farClipPlane, GetParam().far) << path;
    EXPECT_EQ(at<FollowCamera>("/Rig")->farClipPlane, GetParam().far);
    // For -1 the min below would give -1, which is no level, so only the untouched distances are
    // checked. A stored 5 has to end at the last level there is, while the cameras get the same
    // 400 as for level 3.
    if (GetParam().level >= 0) {
        EXPECT_EQ(QualitySettings::qualityLevel(), std::min(GetParam().level, QualitySettings::levelCount() - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, FarDistances,
                         ::testing::Values(FarCase{0, 100}, FarCase{1, 150}, FarCase{2, 200}, FarCase{3, 400},
                                           FarCase{5, 400}, FarCase{-1, 1000}),
                         CaseName());

// Two components, two defaults: with nothing saved the bare list takes 2 and the panel takes 1.
// Only the panel moves the cameras.
TEST_F(SettingsWorld, TheBareListStartsAtTwoAndSavesItWhileThePanelStartsAtOne) {
    ASSERT_TRUE(load(camerasScene(R"(, {"name": "Q", "components": [{"class": "QualitySett", "textsQuality": ["/L0", "/L1", "/L2", "/L3"]}]})")));
    runFrames(1);
    EXPECT_EQ(store->getInt(keys::kQuality, -1), 2) << "saved although nothing was chosen";
    EXPECT_EQ(redLabels(at<QualitySett>("/Q")->textsQuality), std::vector<int>{2});
    // 150 is the distance for level 1. Had the far check seen the 2 that the list saved, the
    // camera would draw to 200.
    EXPECT_EQ(at<Camera>("/Cam")->farClipPlane, 150.0f) << "the far check read its own default first and the list leaves cameras alone";
    at<QualitySett>("/Q")->QualityChange(0);
    EXPECT_EQ(redLabels(at<QualitySett>("/Q")->textsQuality), std::vector<int>{0});
    // Level 0 would mean 100, so an unchanged 150 shows that picking from the bare list doesn't
    // reach the cameras.
    EXPECT_EQ(at<Camera>("/Cam")->farClipPlane, 150.0f);

    world.clearScene(true);
    // The first half left a quality level in the store. Without emptying it the panel would find
    // that number and its own default would never show.
    store->deleteAll();
    ASSERT_TRUE(load(camerasScene(R"(, {"name": "S", "components": [{"class": "Settings", "txtLights": ["/L0", "/L1", "/L2", "/L3"]}]})")));
    runFrames(1);
    EXPECT_EQ(store->getInt(keys::kQuality, -1), 1);
    EXPECT_EQ(redLabels(at<Settings>("/S")->txtLights), std::vector<int>{1});
    at<Settings>("/S")->QualitySet(3);
    EXPECT_EQ(redLabels(at<Settings>("/S")->txtLights), std::vector<int>{3});
    EXPECT_EQ(at<Camera>("/Cam")->farClipPlane, 400.0f) << "the panel applies the view distance at once";
}

TEST_F(SettingsWorld, TheCapOfTheOptionsWinsOverBothDefaults) {
    // The same cap with and without the options panel beside it, as the two have different
    // defaults: 120 for the cap alone, 60 once the panel has started.
    const char* scene = R"({"name": "t", "objects": [
      {"name": "Cap", "components": [{"class": "FPSCap"}]}, {"name": "S", "components": [{"class": "Settings"}]}]})";
    const char* capOnly = R"({"name": "t", "objects": [{"name": "Cap", "components": [{"class": "FPSCap"}]}]})";
    ASSERT_TRUE(load(capOnly));
    // Read before any frame has run, so the cap must take effect while the scene is being created.
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 120);
    EXPECT_EQ(DisplaySettings::vSyncCount(), 0);
    world.clearScene(true);
    ASSERT_TRUE(load(scene));
    runFrames(1);
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 60) << "the panel's start comes after every creation";

    // Saves the choice as well as applying it, which the loop below relies on.
    at<FPSCap>("/Cap")->capSet(30);
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 30);
    for (const char* text : {capOnly, scene}) {
        world.clearScene(true);
        // The target belongs to the process and would still be 30 from before. Setting it to 60
        // first means that a 30 after loading can only come from the store.
        DisplaySettings::setTargetFrameRate(60);
        ASSERT_TRUE(load(text));
        runFrames(1);
        EXPECT_EQ(DisplaySettings::targetFrameRate(), 30) << text;
    }
}

TEST_F(SettingsWorld, TabHidesThenShowsTheButtonsAndTheChoiceIsKept) {
    // The component takes one object in buttons and a list in moreButtons; one press has to switch
    // both.
    const char* scene = R"({"name": "t", "objects": [
      {"name": "Stick"}, {"name": "Run"},
      {"name": "H", "components": [{"class": "HideShowButtons", "buttons": "/Stick", "moreButtons": ["/Run"]}]}]})";
    ASSERT_TRUE(load(scene));
    runFrames(1);
    EXPECT_TRUE(shown("/Stick"));
    // One full press: down for a frame, then up for a frame. It must count as a single switch.
    auto press = [&] {
        world.input().queueKey(Key::Tab, true);
        runFrames(1);
        world.input().queueKey(Key::Tab, false);
        runFrames(1);
    };
    press();
    EXPECT_FALSE(shown("/Stick"));
    EXPECT_FALSE(shown("/Run"));
    // 0 is saved for hidden and 1 for shown; the fallback of -1 is neither.
    EXPECT_EQ(store->getInt(keys::kButtons, -1), 0);

    world.clearScene(true);
    ASSERT_TRUE(load(scene));
    runFrames(1);
    EXPECT_FALSE(shown("/Stick")) << "hidden again at the next start";
    // The component has to remember that it started hidden. If it only hid the objects and still
    // took them for shown, this press would hide them again and a second one would be needed.
    press();
    EXPECT_TRUE(shown("/Stick")) << "one press brings them back";
    EXPECT_TRUE(shown("/Run"));
    EXPECT_EQ(store->getInt(keys::kButtons, -1), 1);
}

TEST_F(SettingsWorld, TheFlashlightSwitchedTwiceIsAsItWas) {
    const char* scene = R"({"name": "t", "objects": [
      {"name": "Lamp", "active": false, "components": [{"class": "Light", "type": 2}]},
      {"name": "F", "components": [{"class": "FlashLight", "sLight": "/Lamp"}]}]})";
    ASSERT_TRUE(load(scene));
    runFrames(1);
    FlashLight* f = at<FlashLight>("/F");
    f->flashLight();
    EXPECT_TRUE(obj("/Lamp")->activeSelf());
    f->flashLight();
    EXPECT_FALSE(obj("/Lamp")->activeSelf());
    // The lamp starts off, so three switches leave it on: off, on, off, on. The scene text still
    // says inactive, so being lit after the restart can only come from the saved choice.
    f->flashLight();
    world.clearScene(true);
    ASSERT_TRUE(load(scene));
    runFrames(1);
    EXPECT_TRUE(obj("/Lamp")->activeSelf()) << "left on, it is on at the next start";
}

/// Touches a slider at a share of its width from the left edge.
void touchSlider(World& w, std::string_view path, float share) {
    const Rect r = w.findByPath(path)->getComponent<UIRect>()->screenRect();
    // The share is measured from the left edge at half the height: for a slider from x 100 to x
    // 300, a share of 0.99 touches x 298.
    const Vec2 at{r.min.x + (r.max.x - r.min.x) * share, (r.min.y + r.max.y) * 0.5f};
    // Began and Ended arrive at the same point a frame apart, a touch without a drag, so the
    // slider has to react to the touch itself.
    w.input().queueTouch(0, TouchPhase::Began, at);
    w.runFrames(1);
    w.input().queueTouch(0, TouchPhase::Ended, at);
    w.runFrames(1);
}

// Everything chosen in the menu's panel is in force in the story, and again after a restart.
TEST_F(SettingsWorld, ChosenInTheMenuEverySettingHoldsInTheStoryAndAfterARestart) {
    ASSERT_TRUE(loadScene("0"));
    runFrames(2);
    ASSERT_TRUE(tap(world, "/ShopSettings/Buttons/Settings"));
    const std::string panel = "/ShopSettings/Options/Panel";
    ASSERT_TRUE(shown(panel));
    // Nothing was moved yet: starting the panel is enough to save the 0.4.
    EXPECT_EQ(store->getFloat(keys::kSens0, -1.0f), 0.4f) << "the slider's default is stored through its listener";
    ASSERT_TRUE(tap(world, panel + "/Quality/Q0"));
    EXPECT_EQ(QualitySettings::qualityLevel(), 0) << "applied at once";
    touchSlider(world, panel + "/Sens", 0.99f);
    // The exact value depends on the layout, so the stored number is read back and becomes the
    // reference for the player's RotationSpeed later on.
    const float sens = store->getFloat(keys::kSens0, -1.0f);
    EXPECT_GT(sens, 1.9f) << "near the slider's right end";
    ASSERT_TRUE(tap(world, panel + "/Fps/F0"));
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 30);
    // This switches the flashlight on and the next one hides the buttons, both away from the
    // defaults, so the checks in the story can't pass by chance.
    ASSERT_TRUE(tap(world, panel + "/Flash"));
    EXPECT_EQ(at<Text>(panel + "/Flash/Label")->text, "On");
    ASSERT_TRUE(tap(world, panel + "/Buttons"));
    EXPECT_EQ(at<Text>(panel + "/Buttons/Label")->text, "Off");
    ASSERT_TRUE(tap(world, panel + "/Back"));
    EXPECT_FALSE(shown(panel));

    // The same checks for both arrivals in the story; the trace names the one that failed. The
    // distance of 100 belongs to quality level 0.
    auto inForce = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(QualitySettings::qualityLevel(), 0);
        EXPECT_EQ(at<Camera>("/Player/CameraTarget")->farClipPlane, 100.0f);
        EXPECT_EQ(at<FirstPersonController>("/Player")->RotationSpeed, sens);
        EXPECT_EQ(DisplaySettings::targetFrameRate(), 30);
        EXPECT_TRUE(shown("/Player/CameraTarget/Flashlight"));
        EXPECT_FALSE(shown("/Canvas/Hud/Controls/MoveStick"));
        EXPECT_FALSE(shown("/Canvas/Hud/Controls/JumpButton"));
        EXPECT_TRUE(shown("/Canvas/Hud/Controls/LookPanel")) << "looking round never goes with the buttons";
    };
    ASSERT_TRUE(tap(world, "/Canvas/Start"));
    ASSERT_EQ(world.sceneName(), "story");
    runFrames(2);
    inForce("the story opened from the menu");

    world.clearScene(true);
    // Clearing the world doesn't touch the quality level or the frame rate. They are put back to 3
    // and 60 by hand, as in a new process, so the chosen values have to come from the store.
    QualitySettings::setQualityLevel(3);
    DisplaySettings::setTargetFrameRate(60);
    ASSERT_TRUE(loadScene("story"));
    runFrames(2);
    inForce("the game started again");

    // The pause screen opens the same panel; a change there applies at once in the running scene.
    ASSERT_TRUE(tap(world, "/Pause/Button"));
    ASSERT_TRUE(tap(world, "/Pause/Screen/Options"));
    // In the story the panel sits at the root under /Options, while in the menu it is inside
    // /ShopSettings.
    ASSERT_TRUE(shown("/Options/Panel"));
    ASSERT_TRUE(tap(world, "/Options/Panel/Quality/Q2"));
    EXPECT_EQ(at<Camera>("/Player/CameraTarget")->farClipPlane, 200.0f);
    // The second tap on each of these two switches since the start of the test: the buttons were
    // hidden and return, the flashlight was lit and goes out.
    ASSERT_TRUE(tap(world, "/Options/Panel/Buttons"));
    EXPECT_TRUE(shown("/Canvas/Hud/Controls/MoveStick"));
    ASSERT_TRUE(tap(world, "/Options/Panel/Flash"));
    EXPECT_FALSE(shown("/Player/CameraTarget/Flashlight"));
}

// Every game scene's pause screen leads to the same panel, and the panel reaches that scene's
// own flashlight and buttons; the worn skin is on the hands there too.
class PauseOptions : public SettingsWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(PauseOptions, ThePauseScreenOpensThePanelThatWorksOnTheScene) {
    // Saved before loading, because the hands pick their skin when the scene starts. 3 is not the
    // default, so Skin0 must also be gone.
    store->setInt(keys::kSkin, 3);
    ASSERT_TRUE(loadScene(GetParam()));
    runFrames(2);
    EXPECT_TRUE(shown("/Player/CameraTarget/Skins/Skin3"));
    EXPECT_FALSE(shown("/Player/CameraTarget/Skins/Skin0"));
    ASSERT_TRUE(tap(world, "/Pause/Button"));
    ASSERT_TRUE(tap(world, "/Pause/Screen/Options"));
    ASSERT_TRUE(shown("/Options/Panel"));
    // Nothing about the light or the buttons is saved yet, so one tap lights the lamp and one tap
    // hides the stick. Both changes have to show while the game is still paused.
    ASSERT_TRUE(tap(world, "/Options/Panel/Flash"));
    EXPECT_TRUE(shown("/Player/CameraTarget/Flashlight"));
    ASSERT_TRUE(tap(world, "/Options/Panel/Buttons"));
    EXPECT_FALSE(shown("/Canvas/Hud/Controls/MoveStick"));
    ASSERT_TRUE(tap(world, "/Options/Panel/Back"));
    EXPECT_FALSE(shown("/Options/Panel"));
    EXPECT_TRUE(shown("/Pause/Screen")) << "back on the pause screen";
}

// The scene names serve as case names. They may hold only letters, digits and underscores and must
// differ from each other, which new entries have to keep to.
INSTANTIATE_TEST_SUITE_P(Settings, PauseOptions, ::testing::Values("story", "survival_pie", "survival_buddy"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace hs::test
