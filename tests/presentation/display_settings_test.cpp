// The window follows the engine's vertical sync from one frame to the next.
#include <SDL2/SDL.h>

#include "display_fixture.h"
#include "platform/render/display_settings.h"

namespace hs {
namespace {

using testing::DisplayTest;

class WindowPacing : public DisplayTest {
  protected:
    void TearDown() override {
        DisplaySettings::setVSyncCount(1);
        DisplaySettings::setTargetFrameRate(60);
        if (front_) {
            front_->setFollowDisplaySettings(false);
            front_->present();  // back to unpaced swaps for the other tests
        }
    }
};

TEST_F(WindowPacing, the_swap_interval_changes_when_the_vertical_sync_count_does) {
    front_->setFollowDisplaySettings(true);
    DisplaySettings::setTargetFrameRate(DisplaySettings::kUnlimited);
    DisplaySettings::setVSyncCount(0);
    step();
    front_->present();
    EXPECT_EQ(front_->window().swapInterval(), 0);
    DisplaySettings::setVSyncCount(1);
    step();
    front_->present();
    const int synced = front_->window().swapInterval();
    if (synced == 0) GTEST_SKIP() << "this driver gives no vertical sync";
    EXPECT_TRUE(synced == 1 || synced == -1) << synced;
    DisplaySettings::setVSyncCount(0);
    step();
    front_->present();
    EXPECT_EQ(front_->window().swapInterval(), 0);
}

TEST_F(WindowPacing, without_vertical_sync_frames_are_held_to_the_target) {
    front_->setFollowDisplaySettings(true);
    DisplaySettings::setVSyncCount(0);
    DisplaySettings::setTargetFrameRate(20);
    front_->present();
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < 4; ++i) front_->present();
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    // Four frames at 20 per second: at least 0.2 s (less a millisecond of rounding each).
    EXPECT_GE(seconds, 4 * (0.05 - 0.0015));
}

}  // namespace
}  // namespace hs
