// The player of the story scene as the game loads it: the on-screen controls and their layout,
// walking with the stick, the desktop's keys and mouse, sprinting on the stamina bar, and the
// homestead's fence.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/scene/assets.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "player/ui_canvas_controller_input.h"
#include "player/ui_virtual_joystick_look.h"
#include "tests/player/player_world.h"

namespace hs::test {
namespace {

// Rectangles overlap when they do so on both axes. The comparisons are strict, so two that merely
// share an edge, such as 0 to 10 and 10 to 20, do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class StoryPlayer : public StoryPlayerWorld {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(loadStory()); }
};

TEST_F(StoryPlayer, the_player_carries_the_controller_and_the_hud_its_controls) {
    FirstPersonController& c = fpc();
    EXPECT_EQ(&c.object(), obj("/Player"));
    EXPECT_EQ(c.touch_panel.get(), at<TouchField>(control("LookPanel")));
    EXPECT_EQ(c.CameraTarget.get(), obj("/Player/CameraTarget"));
    EXPECT_TRUE(c._controller && c._input && c._playerInput && c.audioSource && c.anim_camera);
    ASSERT_EQ(c.stepsAudio.size(), 4u);
    for (const auto& clip : c.stepsAudio) EXPECT_TRUE(clip);
    EXPECT_EQ(UICanvasControllerInput::instance->controlInputs.get(), &input());
    EXPECT_EQ(stamina().timerImage->fillAmount(), 1.0f);
    ASSERT_TRUE(stamina().aud);
    EXPECT_TRUE(stamina().aud->clip);
    EXPECT_EQ(stamina().controller.get(), &c);

    // Two tagged colliders, on a layer the ground test does not take for ground.
    for (const char* path : {"/Player", "/Player/Body"}) {
        const int layer = obj(path)->layer();
        // GroundLayers holds one bit per layer; for layer 2 the shift brings down the bit worth 4.
        // Were it set, the player's own colliders could count as ground and it would seem grounded
        // in mid-air.
        EXPECT_EQ((static_cast<uint32_t>(c.GroundLayers) >> layer) & 1u, 0u) << path;
    }
    EXPECT_TRUE(obj("/Player")->compareTag("Player"));
    EXPECT_TRUE(obj("/Player/Body")->compareTag("Player1"));
    EXPECT_TRUE(c.Grounded);

    // The aiming look stick waits, hidden, for the shooting range.
    EXPECT_FALSE(obj(control("LookStick"))->activeSelf());
    EXPECT_EQ(at<UIVirtualJoystickLook>(control("LookStick"))->touch.get(), &panel());
}

TEST_F(StoryPlayer, the_controls_are_laid_out_for_two_thumbs_and_the_look_panel_takes_the_rest) {
    const Vec2 screen(static_cast<float>(world.settings().screenWidth),
                      static_cast<float>(world.settings().screenHeight));
    const Rect move = screenRectOf(control("MoveStick"));
    EXPECT_LT(move.max.x, screen.x / 2);
    EXPECT_LT(move.max.y, screen.y * 0.75f);
    for (const char* right : {"JumpButton", "SprintButton", "LookStick"}) {
        const Rect r = screenRectOf(control(right));
        EXPECT_GT(r.min.x, screen.x / 2) << right;
        EXPECT_GE(r.min.y, 0.0f) << right;
    }
    const Rect look = screenRectOf(control("LookPanel"));
    // The panel fills the whole screen and so lies under the controls too; which of them gets a
    // touch is checked with hit tests further down.
    EXPECT_EQ(look.min, Vec2(0.0f));
    EXPECT_EQ(look.max, screen);

    // No control covers another or the rest of the HUD's buttons and bars (the stamina ring
    // belongs to the sprint button it rings).
    const std::string controls[] = {control("MoveStick"), control("SprintButton"),
                                    control("JumpButton"), control("LookStick")};
    const std::string others[] = {"/Canvas/Hud/Interact",   "/Canvas/Hud/Throw",
                                  "/Canvas/Hud/Inventory",  "/Canvas/Hud/RewardButton",
                                  "/Canvas/Hud/Aggression", "/Canvas/Hud/Clock",
                                  "/Canvas/Hud/QuestTitle", "/Canvas/Hud/QuestScore",
                                  "/Canvas/Hud/MoneyTitle", "/Canvas/Hud/Money"};
    for (size_t i = 0; i < std::size(controls); ++i) {
        // Starting at i + 1 takes each pair once and leaves out a control against itself.
        for (size_t j = i + 1; j < std::size(controls); ++j)
            EXPECT_FALSE(overlap(screenRectOf(controls[i]), screenRectOf(controls[j])))
                << controls[i] << " and " << controls[j];
        for (const std::string& o : others) {
            // A path with no object behind it is passed over, so this list has to follow the HUD's
            // names for its pairs to be compared.
            if (!obj(o)) continue;
            EXPECT_FALSE(overlap(screenRectOf(controls[i]), screenRectOf(o)))
                << controls[i] << " and " << o;
        }
    }

    UiSystem& ui = *world.system<UiSystem>();
    // The middle of the screen belongs to the panel, while at a control's centre the control has
    // to win over the panel.
    EXPECT_EQ(UiSystem::handlerFor(ui.hitTest(world, screen / 2.0f)), obj(control("LookPanel")));
    for (const char* button : {"MoveStick", "SprintButton", "JumpButton"}) {
        const Vec2 centre = screenRectOf(control(button)).center();
        EXPECT_EQ(UiSystem::handlerFor(ui.hitTest(world, centre)), obj(control(button))) << button;
    }
}

TEST_F(StoryPlayer, holding_the_move_stick_forward_for_2_s_walks_twice_the_move_speed) {
    placeAt(Vec3(0.0f, 0.0f, -30.0f), 90.0f);  // facing +X, along open ground
    const Vec3 from = body().position();
    const Vec3 forward = body().forward();
    fingerDown(0, stick(Vec2(0.0f, 1.0f)));
    runFrames(120);
    const Vec3 d = body().position() - from;
    // The projection on the facing direction is the distance walked forward; what remains of d
    // after taking it away is sideways drift, checked to be near 0.
    const float along = glm::dot(d, forward);
    // The speed blends up from 0 over the first frames, which costs about a third of a unit.
    EXPECT_GT(along, 2.0f * fpc().MoveSpeed - 0.45f);
    EXPECT_LT(along, 2.0f * fpc().MoveSpeed);
    EXPECT_NEAR(glm::length(d - along * forward), 0.0f, 0.02f);
    // An exact comparison: the blend has to land on the move speed, not just come close to it.
    EXPECT_EQ(fpc()._speed, fpc().MoveSpeed);

    fingerUp(0, stick(Vec2(0.0f, 1.0f)));
    // Two frames let the release take effect; the position after them must then hold for another
    // half second.
    runFrames(2);
    const Vec3 stopped = body().position();
    runFrames(30);
    EXPECT_NEAR(glm::length(body().position() - stopped), 0.0f, 1e-3f);
    EXPECT_TRUE(at<CharacterController>("/Player")->isResting()) << "standing costs no sweeps";
}

TEST_F(StoryPlayer, on_a_desktop_the_keys_and_the_mouse_drive_the_same_input) {
    // Facing +Z, forward is a growing z and left is a falling x, which the key checks below read
    // directly.
    placeAt(Vec3(-20.0f, 0.0f, -32.0f), 0.0f);
    Vec3 p = body().position();
    holdKey(Key::W, 60);
    EXPECT_GT(body().position().z, p.z + 3.0f) << "W walks forward";
    p = body().position();
    holdKey(Key::Left, 60);
    EXPECT_LT(body().position().x, p.x - 3.0f) << "the left arrow walks left";
    EXPECT_EQ(input().move, Vec2(0.0f)) << "letting go stops";

    world.input().queueKey(Key::LeftShift, true);
    world.input().queueKey(Key::Up, true);
    runFrames(60);
    EXPECT_TRUE(fpc().isrun);
    EXPECT_EQ(fpc()._speed, fpc().SprintSpeed);
    world.input().queueKey(Key::LeftShift, false);
    world.input().queueKey(Key::Up, false);
    runFrames(10);
    EXPECT_FALSE(fpc().isrun);

    const float rest = body().position().y;
    world.input().queueKey(Key::Space, true);
    // Twelve frames are 0.2 s, while the player is still well above the ground. The 90 frames
    // after the key's release let it land before the mouse part.
    runFrames(12);
    world.input().queueKey(Key::Space, false);
    EXPECT_GT(body().position().y, rest + 0.5f) << "Space jumps";
    runFrames(90);

    // Dragging the mouse over the look panel turns the view by a degree a pixel.
    const float yaw = yawOf(body());
    const Vec2 m(640, 360);
    // The pointer has to be in place before the button goes down, or the press would land wherever
    // the cursor was.
    world.input().queueMouseMove(m);
    world.input().queueMouseButton(0, true);
    runFrames(1);
    EXPECT_TRUE(panel().pressed);
    // The left mouse button has the id -1, while fingers count from 0, so the two cannot be mixed
    // up.
    EXPECT_EQ(panel().pointerId, -1);
    world.input().queueMouseMove(m + Vec2(60.0f, 0.0f));
    runFrames(2);
    EXPECT_NEAR(yawOf(body()) - yaw, 60.0f, 1e-3f);
    world.input().queueMouseButton(0, false);
    runFrames(1);
    EXPECT_FALSE(panel().pressed);
}

TEST_F(StoryPlayer, the_sprint_button_sprints_while_the_bar_lasts_and_the_bar_refills_after) {
    placeAt(Vec3(-20.0f, 0.0f, -35.0f), 90.0f);
    Image& bar = *stamina().timerImage;
    const Vec2 sprint = screenRectOf(control("SprintButton")).center();
    fingerDown(0, stick(Vec2(0.0f, 1.0f)));
    runFrames(2);  // the press needs the player walking
    fingerDown(1, sprint);
    runFrames(60);
    EXPECT_TRUE(fpc().isrun);
    EXPECT_EQ(fpc()._speed, fpc().SprintSpeed);
    // Kept to compare with later: the test asks that the bar falls and then rises, not by how
    // much.
    const float drained = bar.fillAmount();
    EXPECT_LT(drained, 1.0f);
    // The stick finger stays down, so the speed falls back to walking and not to 0.
    fingerUp(1, sprint);
    runFrames(60);
    EXPECT_FALSE(stamina().isrunning);
    EXPECT_FALSE(fpc().isrun);
    EXPECT_EQ(fpc()._speed, fpc().MoveSpeed);
    EXPECT_GT(bar.fillAmount(), drained);
}

// A start point inside the fence and the heading that leads into it, in the degrees of yawOf():
// 180 is -Z and -90 is -X.
struct FenceCase {
    const char* side;
    Vec3 from;
    float yaw;
};

TEST_F(StoryPlayer, the_player_cannot_leave_the_homestead_through_its_fence) {
    // The starts lie about 4 units inside the limits x = -40 and 40, z = -40 and 86. The north
    // side is tried on both sides of x = 0, where the gate is, and the corners are walked into
    // diagonally so that both fences are pushed at once.
    const FenceCase cases[] = {
        {"south", Vec3(10, 0, -36), 180},
        {"west", Vec3(-36, 0, 0), -90},
        {"east", Vec3(36, 0, 10), 90},
        {"north left", Vec3(-20, 0, 82), 0},
        {"north right", Vec3(20, 0, 82), 0},
        {"south-west corner", Vec3(-36, 0, -36), -135},
        {"north-east corner", Vec3(36, 0, 82), 45},
    };
    for (const FenceCase& c : cases) {
        SCOPED_TRACE(c.side);
        placeAt(c.from, c.yaw);
        // Set on the input itself, with no finger down, and kept until it is put back to 0 below.
        input().move = Vec2(0.0f, 1.0f);
        // Jumping as often as the cool-down allows while pushing into the fence.
        for (int i = 0; i < 240; ++i) {
            input().JumpInput(true);
            runFrames(1);
        }
        input().move = Vec2(0.0f);
        input().JumpInput(false);
        // A last jump may still be in the air, so the player gets a second to come down before its
        // height is read.
        runFrames(60);
        const Vec3 p = body().position();
        EXPECT_GT(p.x, -40.0f);
        EXPECT_LT(p.x, 40.0f);
        EXPECT_GT(p.z, -40.0f);
        EXPECT_LT(p.z, 86.0f);
        EXPECT_LT(p.y, 0.5f) << "back on the ground, not on the fence";
        // The distance to the nearest of the four limits: at (39.6, 0, 10) it is 0.4. Without this
        // check, a player who got stuck on the way and did not reach the fence would pass too.
        const float gap = std::min({p.x + 40.0f, 40.0f - p.x, p.z + 40.0f, 86.0f - p.z});
        EXPECT_LT(gap, 0.6f) << "pressed against the fence";
    }
}

TEST_F(StoryPlayer, the_end_gate_is_the_way_through_the_fence) {
    placeAt(Vec3(0.0f, 0.0f, 80.0f), 0.0f);
    input().move = Vec2(0.0f, 1.0f);
    // 150 frames are 2.5 s, ample at walking speed for the 4.6 units from the start to the line
    // checked.
    runFrames(150);
    EXPECT_GT(body().position().z, 84.6f) << "into the gate, to the road's end";
}

// The same walk through the real executable, with the finger on the stick from a script.
TEST_F(StoryPlayer, a_scripted_finger_on_the_stick_walks_the_player_in_a_headless_run) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's files.
    const fs::path dir =
        fs::temp_directory_path() / ("homestead-player-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const Vec2 rim = stick(Vec2(0.0f, 1.0f));  // the same layout on the same headless screen
    {
        // The block ends the stream's life, so the script is flushed and closed before the program
        // opens it.
        std::ofstream script(dir / "walk.jsonl");
        // One JSON object a line: "began" is written with time 0 and "ended" with time 2, told
        // apart by the first letter, both at the same point.
        for (const char* phase : {"began", "ended"})
            script << R"({"t": )" << (phase[0] == 'b' ? 0 : 2) << R"(, "touch": 0, "phase": ")"
                   << phase << R"(", "x": )" << rim.x << R"(, "y": )" << rim.y << "}\n";
    }
    const std::string dump = (dir / "dump.json").string();
    // The finger lifts at 2 s and the run lasts 2.5 s, so the player has come to rest when it
    // ends. The single quotes keep paths with spaces in one piece.
    const std::string cmd = std::string("'") + HS_HOMESTEAD_EXE +
                            "' --headless --scene 1 --seconds 2.5 --input '" +
                            (dir / "walk.jsonl").string() + "' --dump '" + dump + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    // system() gives a wait status and not the exit code, so a program ended by a signal has to be
    // ruled out before its code is read.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dump);
    const nlohmann::json d = nlohmann::json::parse(in);
    // The dump is fully parsed by now, so the files can go before the checks, and a failed
    // expectation leaves none behind.
    fs::remove_all(dir);
    for (const auto& o : d["objects"]) {
        if (o["path"] != "/Player") continue;
        const float z = o["position"][2].get<float>();
        // No placeAt() here: the player starts at z = -30 facing +Z. Two seconds at 4 units a
        // second would give -22, and the blend up from 0 costs up to 0.45, so z lies between
        // -22.45 and -22.
        EXPECT_GT(z, -30.0f + 2.0f * 4.0f - 0.45f);
        EXPECT_LT(z, -30.0f + 2.0f * 4.0f);
        // Returning at the player keeps the failure below for a dump without one, which would
        // otherwise pass with nothing checked.
        return;
    }
    FAIL() << "no player in the dump";
}

}  // namespace
}  // namespace hs::test
