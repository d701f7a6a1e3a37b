// The desktop's mouse look as a script drives it: the look movement of a captured mouse turns the
// story's player as a drag on the look panel does, and only while the cursor is taken for looking.
#include <gtest/gtest.h>

#include "platform/input/input_script.h"
#include "tests/player/player_world.h"

namespace hs::test {
namespace {

class MouseLook : public StoryPlayerWorld {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(loadStory());
        fpc().RotationSpeed = 0.5f;
    }
    /// Runs a script of look lines for `frames` frames from the script's own clock 0.
    void play(const std::string& lines, int frames) {
        InputScript script;
        const Status s = parseInputScript(lines, "look.jsonl", script);
        ASSERT_TRUE(s) << s.message();
        size_t next = 0;
        for (int f = 0; f < frames; ++f) {
            const Status a = applyDueEvents(world, script, next, f / 60.0);
            ASSERT_TRUE(a) << a.message();
            runFrames(1);
        }
    }
    float pitch() const { return fpc()._cameraTargetPitch; }
};

TEST_F(MouseLook, turns_the_view_by_its_movement_times_the_look_speed) {
    const float yaw0 = yawOf(body()), pitch0 = pitch();
    play(R"({"t": 0.0, "mouse": "look", "dx": 30, "dy": 0}
{"t": 0.0, "mouse": "look", "dx": 10, "dy": 0}
{"t": 0.05, "mouse": "look", "dx": 0, "dy": 12})",
         10);
    // Movements of one frame add up; moving the mouse away (y up) raises the view.
    EXPECT_NEAR(yawOf(body()) - yaw0, 40.0f * 0.5f, 0.01f);
    EXPECT_NEAR(pitch() - pitch0, -12.0f * 0.5f, 0.01f);
    EXPECT_FALSE(panel().pressed) << "the mouse look presses nothing";
}

TEST_F(MouseLook, keeps_turning_after_a_quest_stops_the_drag_but_not_without_the_cursor_for_look) {
    fpc().ControllerDontMove();
    float yaw0 = yawOf(body());
    play(R"({"t": 0.0, "mouse": "look", "dx": 20, "dy": 0})", 3);
    EXPECT_NEAR(yawOf(body()) - yaw0, 10.0f, 0.01f);

    input().cursorInputForLook = false;
    yaw0 = yawOf(body());
    play(R"({"t": 0.0, "mouse": "look", "dx": 20, "dy": 0})", 3);
    EXPECT_NEAR(yawOf(body()), yaw0, 0.01f);
}

}  // namespace
}  // namespace hs::test
