// The engine's frame-rate target and vertical sync, and the wait that holds frames apart.
#include <gtest/gtest.h>

#include "platform/render/display_settings.h"

namespace hs {
namespace {

struct PacingCase {
    int target;
    int vSync;
    double frame;
    double wait;
};

TEST(FramePacing, the_wait_fills_the_frame_up_to_the_target_only_without_vertical_sync) {
    const PacingCase cases[] = {
        {60, 0, 0.004, 1.0 / 60.0 - 0.004},  // a quick frame waits for the rest
        {120, 0, 0.0, 1.0 / 120.0},          // an instant frame waits the whole budget
        {60, 0, 0.02, 0.0},                  // a long frame does not wait
        {60, 0, 1.0 / 60.0, 0.0},            // exactly on time
        {60, 1, 0.004, 0.0},                 // the display paces
        {60, 2, 0.004, 0.0},
        {DisplaySettings::kUnlimited, 0, 0.004, 0.0},
        {0, 0, 0.004, 0.0},
    };
    for (const PacingCase& c : cases)
        EXPECT_NEAR(framePacingDelay(c.target, c.vSync, c.frame), c.wait, 1e-12)
            << "target " << c.target << ", vsync " << c.vSync << ", frame " << c.frame;
}

class DisplaySettingsValues : public ::testing::Test {
  protected:
    void TearDown() override {
        DisplaySettings::setTargetFrameRate(60);
        DisplaySettings::setVSyncCount(1);
    }
};

TEST_F(DisplaySettingsValues, default_to_sixty_frames_with_vertical_sync_and_keep_their_range) {
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 60);
    EXPECT_EQ(DisplaySettings::vSyncCount(), 1);
    DisplaySettings::setTargetFrameRate(120);
    DisplaySettings::setVSyncCount(0);
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 120);
    EXPECT_EQ(DisplaySettings::vSyncCount(), 0);
    DisplaySettings::setTargetFrameRate(0);
    EXPECT_EQ(DisplaySettings::targetFrameRate(), DisplaySettings::kUnlimited);
    DisplaySettings::setVSyncCount(9);
    EXPECT_EQ(DisplaySettings::vSyncCount(), DisplaySettings::kMaxVSyncCount);
    DisplaySettings::setVSyncCount(-3);
    EXPECT_EQ(DisplaySettings::vSyncCount(), 0);
}

}  // namespace
}  // namespace hs
