// The story's on-screen controls under several fingers at once, and the sprint button's press
// rules, through touches on the story scene's HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/graphics.h"
#include "platform/ui/ui_system.h"
#include "tests/player/player_world.h"

namespace hs::test {
namespace {

// The values index the three-slot arrays of finger ids and points below, and their order is the
// sorted order the permutations start from. Another finger needs a slot in each of those arrays.
enum class Finger { Stick, Look, Button };

// The words become part of test names, so they hold letters only. The last return is for a value
// outside the enum.
const char* nameOf(Finger f) {
    switch (f) {
        case Finger::Stick: return "stick";
        case Finger::Look: return "look";
        case Finger::Button: return "button";
    }
    return "";
}

// One finger going down, or coming up when `down` is false.
struct Beat {
    Finger finger;
    bool down;
};

struct TouchCase {
    std::string name;
    std::vector<Beat> beats;
};

// gtest finds this overload by the argument's type and prints the name in place of the raw bytes.
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

// Every order in which the fingers of a set go down and come up; in between, the finger on the
// look panel lifts and touches it again while the others stay.
std::vector<TouchCase> touchCases() {
    using F = Finger;
    // Each set is in enum order, since next_permutation reaches all the orders only from the
    // sorted one. Each set also needs the look finger, which every case lifts and puts back. The
    // sets give 2! * 2! + 2! * 2! + 3! * 3! = 44 cases.
    const std::vector<std::vector<F>> sets = {
        {F::Stick, F::Look}, {F::Look, F::Button}, {F::Stick, F::Look, F::Button}};
    std::vector<TouchCase> cases;
    for (std::vector<F> downs : sets) {
        do {
            std::vector<F> ups = downs;
            // `downs` may be in a later order by now, and starting from it would leave out the
            // orders before it.
            std::sort(ups.begin(), ups.end());
            do {
                TouchCase c;
                // Stick then look going down, and coming up in the same order, is named
                // down_stick_look_up_stick_look.
                c.name = "down";
                for (F f : downs) {
                    c.beats.push_back({f, true});
                    c.name += std::string("_") + nameOf(f);
                }
                c.beats.push_back({F::Look, false});
                c.beats.push_back({F::Look, true});
                c.name += "_up";
                for (F f : ups) {
                    c.beats.push_back({f, false});
                    c.name += std::string("_") + nameOf(f);
                }
                cases.push_back(std::move(c));
            } while (std::next_permutation(ups.begin(), ups.end()));
        } while (std::next_permutation(downs.begin(), downs.end()));
    }
    return cases;
}

// Brings a difference of yaws to the nearest turn: 350 becomes -10, so crossing the jump at 180
// does not matter.
float wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}

class StoryTouches : public StoryPlayerWorld, public ::testing::WithParamInterface<TouchCase> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(loadStory());
        placeAt(Vec3(-20.0f, 0.0f, -30.0f), 90.0f);
    }

    /// Finger ids as a phone gives them: the lowest one free.
    int press(Vec2 at) {
        // Ids are reused: with 0 and 2 down the next press gets 1. The caller has to store the id
        // in held_, or the next press would be given the same one.
        int id = 0;
        while (std::find(held_.begin(), held_.end(), id) != held_.end()) ++id;
        fingerDown(id, at);
        return id;
    }

    // The touch id of each finger, indexed by Finger; -1 while it is up.
    std::array<int, 3> held_{-1, -1, -1};
};

TEST_P(StoryTouches, only_the_look_finger_turns_the_view_and_by_its_own_movement) {
    const Vec2 screen(float(world.settings().screenWidth), float(world.settings().screenHeight));
    const std::array<Vec2, 3> home = {stick(Vec2(0.0f, 0.5f)), screen * Vec2(0.6f, 0.5f),
                                      screenRectOf(control("JumpButton")).center()};
    // The look finger comes back somewhere else on the panel.
    const Vec2 lookAgain = screen * Vec2(0.45f, 0.6f);
    UiSystem& ui = *world.system<UiSystem>();
    // Both points must reach the look panel and not a control above it, or the case would test no
    // looking at all.
    for (Vec2 p : {home[1], lookAgain})
        ASSERT_EQ(UiSystem::handlerFor(ui.hitTest(world, p)), obj(control("LookPanel")));

    std::array<Vec2, 3> at = home;
    const float startYaw = yawOf(body());
    // The turn expected since the start of the case. As it is not reset between beats, a leap of
    // the view on any touch down or up shows in the next comparison.
    float turned = 0.0f;
    int looks = 0;
    for (size_t b = 0; b < GetParam().beats.size(); ++b) {
        const Beat beat = GetParam().beats[b];
        const size_t f = static_cast<size_t>(beat.finger);
        if (beat.down) {
            // The second look press lands away from where the first one lifted; the gap between
            // them must not turn the view.
            if (beat.finger == Finger::Look && looks++ > 0) at[f] = lookAgain;
            held_[f] = press(at[f]);
        } else {
            fingerUp(held_[f], at[f]);
            held_[f] = -1;
        }
        runFrames(2);
        // Every finger down moves a little; only the look finger's movement turns the view.
        for (size_t k = 0; k < held_.size(); ++k) {
            if (held_[k] < 0) continue;
            // The other fingers move 4 pixels sideways, changing direction with the beat, and 3
            // along y. Taken for looking, they would change the yaw or the pitch.
            at[k] += k == static_cast<size_t>(Finger::Look) ? Vec2(6.0f, 0.0f)
                                                            : Vec2(b % 2 ? 4.0f : -4.0f, 3.0f);
            fingerMove(held_[k], at[k]);
            if (k == static_cast<size_t>(Finger::Look)) turned += 6.0f * fpc().RotationSpeed;
        }
        runFrames(2);
        SCOPED_TRACE(::testing::Message() << "after beat " << b);
        EXPECT_NEAR(wrapped(yawOf(body()) - startYaw), turned, 1e-3f);
        // The look finger moves along x alone, so the pitch stays exactly 0 unless another
        // finger's movement leaks in.
        EXPECT_EQ(fpc()._cameraTargetPitch, 0.0f);
    }
    EXPECT_FALSE(panel().pressed);
    EXPECT_EQ(input().move, Vec2(0.0f));
}

INSTANTIATE_TEST_SUITE_P(TwoAndThreeFingers, StoryTouches, ::testing::ValuesIn(touchCases()),
                         [](const ::testing::TestParamInfo<TouchCase>& info) {
                             // gtest wants unique names of letters, digits and underscores; the
                             // two orders in the name make it unique.
                             return info.param.name;
                         });

struct PressCase {
    const char* name;
    bool walking, inTheAir;
    float fill;
    bool sprints;
};

class StorySprint : public StoryPlayerWorld {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(loadStory());
        placeAt(Vec3(-20.0f, 0.0f, -35.0f), 90.0f);
    }
};

TEST_F(StorySprint, the_sprint_button_starts_a_sprint_only_walking_on_the_ground_above_0_05) {
    const PressCase cases[] = {
        {"walking with a full bar", true, false, 1.0f, true},
        {"walking just above a twentieth", true, false, 0.06f, true},
        {"walking at exactly a twentieth", true, false, 0.05f, false},
        {"standing", false, false, 1.0f, false},
        {"in the air", true, true, 1.0f, false},
    };
    const Vec2 sprint = screenRectOf(control("SprintButton")).center();
    const Vec2 jump = screenRectOf(control("JumpButton")).center();
    Image& bar = *stamina().timerImage;
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same place, so the walks do not add up across the field.
        placeAt(Vec3(-20.0f, 0.0f, -35.0f), 90.0f);
        if (c.walking) fingerDown(0, stick(Vec2(0.0f, 1.0f)));
        if (c.inTheAir) fingerDown(2, jump);
        // Twelve frames after the jump the player is still in the air, as the next line checks;
        // thirty let the walk reach its speed.
        runFrames(c.inTheAir ? 12 : 30);
        ASSERT_EQ(fpc().Grounded, !c.inTheAir);
        // Set just before the press, because frames in between would let the bar refill past the
        // fill under test.
        bar.setFillAmount(c.fill);
        fingerDown(1, sprint);
        runFrames(1);
        EXPECT_EQ(stamina().isrunning, c.sprints);
        EXPECT_TRUE(input().sprint) << "the button is held all the same";
        runFrames(3);
        EXPECT_EQ(fpc().isrun, c.sprints);
        // Held on until well after the jump has landed: a refused press stays refused.
        runFrames(60);
        // Only the full bar is sure to last the 64 frames since the press; a single drain of 0.1
        // would empty 0.06.
        if (c.sprints && c.fill == 1.0f) {
            EXPECT_EQ(fpc()._speed, fpc().SprintSpeed);
        }
        if (!c.sprints) {
            EXPECT_FALSE(fpc().isrun);
            EXPECT_EQ(fpc()._speed, c.walking ? fpc().MoveSpeed : 0.0f);
            EXPECT_GE(bar.fillAmount(), c.fill) << "a refused press does not drain the bar";
        }

        // All fingers lift, so the next case begins with nothing held.
        fingerUp(1, sprint);
        if (c.walking) fingerUp(0, stick(Vec2(0.0f, 1.0f)));
        if (c.inTheAir) fingerUp(2, jump);
        runFrames(2);
        EXPECT_FALSE(stamina().isrunning);
        EXPECT_FALSE(input().sprint);
    }
}

}  // namespace
}  // namespace hs::test
