// A phone app's lifecycle through the events SDL sends it, in the story scene: the background
// stops the game clock and flushes the saved state, coming back runs it again, being ended
// flushes it, low memory and a lost graphics context leave the picture as it was, and the back
// button opens the pause screen.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display_fixture.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "platform/store/saved_state.h"
#include "presentation/window_loop.h"
#include "tests/support/scratch_dir.h"

namespace hs {
namespace {

using testing::DisplayTest;

void pushApp(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// Bytes in the store's write-ahead log: committed writes not yet in the file itself.
uintmax_t pendingLog(const std::string& store) {
    std::error_code ec;
    const uintmax_t n = std::filesystem::file_size(store + "-wal", ec);
    return ec ? 0 : n;
}

// The share of pixels that differ by more than a rounding.
double differing(const Picture& a, const Picture& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1.0;
    size_t far = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 4) {
                ++far;
                break;
            }
    return static_cast<double>(far) / static_cast<double>(a.rgba.size() / 4);
}

class AppLifecycle : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (!front_) return;
        store_ = SavedState::open(testing::scratchDir() + "/lifecycle.sqlite");
        setCurrentPrefs(store_.get());
        scenes_ = std::make_unique<ContentScenes>(assets::contentDir());
        world_.setSceneSource(scenes_.get());
        ASSERT_TRUE(world_.loadNow("story")) << world_.lastLoadStatus().message();
        front_->setPauseInBackground(true);
    }
    void TearDown() override {
        if (!front_) return;
        pushApp(SDL_APP_DIDENTERFOREGROUND);
        front_->pollEvents(world_);
        front_->setPauseInBackground(false);
        setCurrentPrefs(nullptr);
    }
    Picture draw() {
        front_->render(world_, 0.0f);
        return front_->capture();
    }
    std::unique_ptr<SavedState> store_;
    std::unique_ptr<ContentScenes> scenes_;
};

TEST_F(AppLifecycle, the_background_flushes_the_store_and_stops_the_clock_until_the_app_is_back) {
    WindowLoop loop(*front_, world_, {});  // on the wall clock, as a phone runs
    for (int i = 0; i < 3; ++i) ASSERT_EQ(loop.turn(), WindowLoop::Turn::Drew);
    store_->setInt("lifecycle.coins", 7);
    ASSERT_GT(pendingLog(store_->path()), 0u);

    pushApp(SDL_APP_WILLENTERBACKGROUND);
    pushApp(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_EQ(loop.turn(1), WindowLoop::Turn::Waited);
    EXPECT_TRUE(front_->paused());
    EXPECT_EQ(pendingLog(store_->path()), 0u) << "the store is in its file before the app sleeps";
    const double time = world_.time();
    const uint64_t frames = world_.frameCount();
    SDL_Delay(250);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loop.turn(1), WindowLoop::Turn::Waited);
    EXPECT_EQ(world_.time(), time);
    EXPECT_EQ(world_.frameCount(), frames);

    pushApp(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(loop.turn(1), WindowLoop::Turn::Drew);
    EXPECT_FALSE(front_->paused());
    EXPECT_GT(world_.time(), time);
    EXPECT_LT(world_.time() - time, 0.1) << "the time away is not counted as one long frame";
    EXPECT_EQ(loop.turn(1), WindowLoop::Turn::Drew);
}

TEST_F(AppLifecycle, being_ended_by_the_system_flushes_the_store_at_once) {
    store_->setString("lifecycle.name", "Gena");
    ASSERT_GT(pendingLog(store_->path()), 0u);
    pushApp(SDL_APP_TERMINATING);
    front_->pollEvents(world_);
    EXPECT_EQ(pendingLog(store_->path()), 0u);
    EXPECT_TRUE(front_->closeRequested());
}

// What is on the graphics card goes (low memory) or is lost with the context; the game keeps its
// state, and the next frame draws what the last one did.
TEST_F(AppLifecycle, low_memory_and_a_lost_context_leave_the_next_frame_as_it_was) {
    struct Case {
        const char* name;
        void (*lose)(Frontend&);
    };
    const Case cases[] = {
        {"low memory", [](Frontend&) { pushApp(SDL_APP_LOWMEMORY); }},
        {"the context reset event", [](Frontend&) { pushApp(SDL_RENDER_DEVICE_RESET); }},
        {"a new context", [](Frontend& f) { ASSERT_TRUE(f.rebuildRenderers(true)); }},
    };
    step(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture before = draw();
        const double time = world_.time();
        c.lose(*front_);
        front_->pollEvents(world_);
        EXPECT_LT(differing(before, draw()), 0.001);
        EXPECT_EQ(world_.time(), time);
        step(1);  // and the world goes on from there
    }
}

TEST_F(AppLifecycle, the_back_button_opens_the_pause_screen) {
    step(2);
    const Object* screen = world_.findByPath("/Pause/Screen");
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->activeSelf());
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    step(1);
    pushKey(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
    step(1);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(world_.timeScale(), 0.0f);
}

}  // namespace
}  // namespace hs
