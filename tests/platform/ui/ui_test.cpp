/*
 * Drives UI controls, an animator and an audio source in a small world and checks what they store
 * or report. The Pointer tests load one canvas whose button and slider events call a Probe, and
 * the Probe's lines in journal() show which events fired and in what order. Touches and keys are
 * queued first and take effect when a frame runs, whereas setValue reports at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe.h"

namespace hs::test {
namespace {

TEST(FillAmount, is_kept_within_0_and_1_when_written) {
    World w;
    Image* img = w.createObject("i")->addComponent<Image>();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN needs a case of its own, since it fails every ordered comparison and would slip through
    // a plain clamp.
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
                                             {1.5f, 1.0f}, {std::nanf(""), 0.0f}, {inf, 1.0f}, {-inf, 0.0f}};
    for (auto [in, out] : cases) {
        img->setFillAmount(in);
        EXPECT_EQ(img->fillAmount(), out) << in;
    }
}

TEST(FillAmount, ten_steps_of_a_tenth_fill_the_bar_exactly) {
    World w;
    Image* img = w.createObject("i")->addComponent<Image>();
    img->setFillAmount(0.0f);
    // Each step adds to the stored amount, so the rounding errors of 0.1f build up, and only the
    // tenth step passes 1.
    for (int i = 0; i < 10; ++i) img->setFillAmount(img->fillAmount() + 0.1f);
    EXPECT_EQ(img->fillAmount(), 1.0f);  // 1.0000001f in float arithmetic, stored as 1
}

// A canvas of 1920 x 1080 on a 1280 x 720 screen with two buttons side by side.
class Pointer : public EngineTest {
protected:
    void SetUp() override {
        // Must come before load, because the scene names the class "Probe".
        registerClass<Probe>();
        // The journal outlives a single test, and some tests compare it as a whole, so lines left
        // from an earlier one would break them.
        journal().clear();
        // The buttons pass a fixed arg of 1 or 2. The slider's entry has no arg, and its new value
        // is passed instead.
        const Status s = load(R"({"objects": [
          {"name": "P", "components": [{"class": "Probe", "label": "p"}]},
          {"name": "Canvas", "components": [{"class": "Canvas"}, {"class": "UIRect"}], "children": [
            {"name": "Left", "components": [
              {"class": "UIRect", "anchoredPosition": [-300, 0], "sizeDelta": [200, 200]},
              {"class": "Image"},
              {"class": "Button", "onClick": [{"target": "/P", "class": "Probe", "op": "markWith", "arg": 1}]}]},
            {"name": "Right", "components": [
              {"class": "UIRect", "anchoredPosition": [300, 0], "sizeDelta": [200, 200]},
              {"class": "Image"},
              {"class": "Button", "onClick": [{"target": "/P", "class": "Probe", "op": "markWith", "arg": 2}]}]},
            {"name": "Volume", "components": [
              {"class": "UIRect", "anchoredPosition": [0, -300], "sizeDelta": [400, 40]},
              {"class": "Image"},
              {"class": "Slider", "onValueChanged": [{"target": "/P", "class": "Probe", "op": "markWith"}]}]}
          ]}]})");
        ASSERT_TRUE(s) << s.message();
        // Lets the Probe start, so "p:start" is the last journal line when a test body begins.
        world.frame(1.0f / 60);
    }
    // Screen point of a canvas point (canvas centre is the screen centre; 1920 -> 1280 is 2/3).
    static Vec2 screen(float cx, float cy) { return Vec2(640.0f + cx * 2.0f / 3.0f, 360.0f + cy * 2.0f / 3.0f); }
};

TEST_F(Pointer, elements_are_laid_out_by_anchors_and_scaled_to_the_screen) {
    const UIRect* left = world.findByPath("/Canvas/Left")->getComponent<UIRect>();
    const Rect r = left->screenRect();
    EXPECT_FLOAT_EQ(r.center().x, screen(-300, 0).x);
    EXPECT_FLOAT_EQ(r.size().x, 200.0f * 2.0f / 3.0f);
    Vec2 local;
    // The point is 50 right and 20 up from the button's centre at (-300, 0). The result is in
    // canvas units: on the screen the same offset is only about 33 by 13 pixels.
    ASSERT_TRUE(left->screenPointToLocal(screen(-250, 20), local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 20.0f, 1e-3f);
}

TEST_F(Pointer, two_fingers_press_two_buttons_at_once_and_each_release_clicks_its_own) {
    Input& in = world.input();
    // Presses are kept per finger id, so 3 and 7 can each hold a button in the same frame.
    in.queueTouch(3, TouchPhase::Began, screen(-300, 0));
    in.queueTouch(7, TouchPhase::Began, screen(300, 10));
    world.frame(1.0f / 60);
    auto* ui = world.system<UiSystem>();
    EXPECT_EQ(ui->pressed(3), world.findByPath("/Canvas/Left"));
    EXPECT_EQ(ui->pressed(7), world.findByPath("/Canvas/Right"));
    in.queueTouch(7, TouchPhase::Ended, screen(300, 10));
    world.frame(1.0f / 60);
    // Finger 3 is still down here, so a click fired on press rather than on release would show as
    // an extra "p:mark 1".
    EXPECT_EQ(journal(), (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:mark 2"}));
    // Finger 3 slides off its button before lifting: no click.
    in.queueTouch(3, TouchPhase::Moved, screen(0, 200));
    // Left covers -400 to -200 across and -100 to 100 up in canvas units, so (0, 200) lies outside
    // it.
    in.queueTouch(3, TouchPhase::Ended, screen(0, 200));
    world.runFrames(2);
    EXPECT_EQ(journal().back(), "p:mark 2");
}

TEST_F(Pointer, a_disabled_button_or_a_non_interactable_group_does_not_click) {
    Button* left = world.findByPath("/Canvas/Left")->getComponent<Button>();
    left->interactable = false;
    world.system<UiSystem>()->clickOn(&left->object());
    // Still the line from SetUp, so the click added nothing.
    EXPECT_EQ(journal().back(), "p:start");
    EXPECT_EQ(left->currentTint(), left->disabledColor);
    left->interactable = true;
    // The group sits on the canvas, above the button, so it blocks the click although the button's
    // own flag is true again.
    world.findByPath("/Canvas")->addComponent<CanvasGroup>()->interactable = false;
    world.system<UiSystem>()->clickOn(&left->object());
    EXPECT_EQ(journal().back(), "p:start");
}

TEST_F(Pointer, a_slider_reports_changes_also_when_set_by_code_but_not_repeats) {
    Slider* s = world.findByPath("/Canvas/Volume")->getComponent<Slider>();
    // The rounding and the range are set before any value, since setValue applies both: 3.4 is
    // reported as 3 and 42 as 10.
    s->wholeNumbers = true;
    s->maxValue = 10.0f;
    s->setValue(3.4f);
    s->setValue(3.0f);  // the same after rounding: no event
    s->setValue(42.0f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:mark 3", "p:mark 10"}));
}

TEST_F(Pointer, a_key_shortcut_clicks_its_button_once_per_press_and_only_while_it_is_shown) {
    Object* left = world.findByPath("/Canvas/Left");
    left->addComponent<KeyShortcut>()->key = "E";
    // The key was written from code after the component was added, so the test calls onValidate
    // itself before the first frame.
    left->getComponent<KeyShortcut>()->onValidate();
    world.frame(1.0f / 60);  // the shortcut starts
    Input& in = world.input();
    in.queueKey(Key::E, true);
    world.runFrames(3);  // held: one click
    in.queueKey(Key::E, false);
    world.frame(1.0f / 60);
    // Counts over the whole journal, so a repeat in any of the three held frames would be seen.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:mark 1"), 1);
    left->setActive(false);
    // The key was released before, so this is a fresh press, and only the hidden button can
    // explain the missing click.
    in.queueKey(Key::E, true);
    world.frame(1.0f / 60);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p:mark 1"), 1);
}

TEST(Animator, playing_the_state_already_playing_leaves_it_running) {
    World w;
    auto ctl = std::make_unique<AnimController>();
    ctl->name = "test-door";
    ctl->states = {{"closed", 1.0f, true, "", {}}, {"open", 0.5f, false, "", {}}};
    ctl->defaultState = "closed";
    // Taken before the move, which leaves ctl empty; the asset store then owns the controller.
    const AnimController* c = ctl.get();
    assets::add(AnimController::kAssetType, std::move(ctl));
    Animator* a = w.createObject("door")->addComponent<Animator>();
    a->controller.ptr = c;
    // Called by hand because the controller was assigned only after the component had been added.
    a->onEnable();
    a->play("open");
    w.runFrames(15);
    const float t = a->stateTime();
    a->play("open");
    // A restart would have set the time back to the beginning of the state.
    EXPECT_EQ(a->stateTime(), t);
    EXPECT_EQ(a->playSerial(), 2u);
    a->play("no such state");
    EXPECT_EQ(a->currentState(), "open");
    // The controller above declares neither "kick" nor "mode", yet both are stored and read back.
    a->setTrigger("kick");
    EXPECT_TRUE(a->isTriggerSet("kick"));
    a->setInteger("mode", 3);
    EXPECT_EQ(a->getInteger("mode"), 3);
}

TEST(AudioSource, plays_for_the_clip_length_at_its_pitch_on_unscaled_time) {
    World w;
    auto clip = std::make_unique<AudioClip>();
    clip->name = "test-beep";
    clip->length = 0.5f;
    const AudioClip* c = clip.get();
    assets::add(AudioClip::kAssetType, std::move(clip));
    AudioSource* src = w.createObject("s")->addComponent<AudioSource>();
    src->clip.ptr = c;
    src->pitch = 2.0f;
    src->play();
    w.setTimeScale(0.0f);  // a paused game still finishes its sounds
    // Half a second at pitch 2 lasts 0.25 s, or 15 frames at 60 a second. Checking after 14 and 16
    // leaves a frame on either side for rounding in the summed time.
    w.runFrames(14);
    EXPECT_TRUE(src->isPlaying());
    w.runFrames(2);
    EXPECT_FALSE(src->isPlaying());
    src->play();
    // Takes effect at once, with no frame in between.
    src->stop();
    EXPECT_FALSE(src->isPlaying());
}

}  // namespace
}  // namespace hs::test
