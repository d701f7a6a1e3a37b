// The story's HUD as a phone and a desktop show it: the thumb controls on screen, apart and within
// reach of the thumbs, buttons of a finger's size, the inventory bar clear of them with every slot
// shown, a small crosshair at the view's centre; and the game held in landscape.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "interaction/inventory_script.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/ui_rect.h"

namespace hs {
namespace {

using testing::DisplayTest;

struct Screen {
    const char* name;
    int width, height;
    float dpi;
    bool phone;
};

bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

float millimetres(float pixels, float dpi) {
    return pixels / dpi * 25.4f;
}

// The story at a screen's size and density. The window's picture keeps the size it was opened
// with (800 x 450), so larger screens are checked by their layout, and pictures are read within it.
class StoryHudBase : public DisplayTest {
  protected:
    void open(const Screen& s) {
        ASSERT_NO_FATAL_FAILURE(openScene("story", s));
        if (!front_) return;
        // Everything at once: every kind held, the take and throw buttons up (the look ray hides
        // the take button again in the next frame: the layout is read before it).
        InventoryScript* inv = InventoryScript::instance.get();
        ASSERT_TRUE(inv);
        for (int32_t& c : inv->counts) c = 1;
        inv->connectInventory();
        step(1);
        world_.findByPath("/Canvas/Hud/Interact")->setActive(true);
        world_.findByPath("/Canvas/Hud/Throw")->setActive(true);
        // The shooting quest's pistol in hand, with its fire button.
        world_.findByPath("/Player/CameraTarget/Pistol/Held")->setActive(true);
    }
    void openScene(const char* scene, const Screen& s) {
        if (!front_) return;
        SDL_SetWindowSize(front_->window().sdl(), s.width, s.height);
        front_->setDpi(s.dpi);
        front_->syncScreenSize(world_);
        scenes_ = std::make_unique<ContentScenes>(assets::contentDir());
        world_.setSceneSource(scenes_.get());
        ASSERT_TRUE(world_.loadNow(scene)) << world_.lastLoadStatus().message();
        step(1);
    }
    /// No two of these overlap and none leaves the screen.
    void expectApartOnScreen(const std::vector<std::string>& all) const {
        for (size_t i = 0; i < all.size(); ++i) {
            const Rect r = rectOf(all[i]);
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= size().x && r.max.y <= size().y)
                << all[i] << " leaves the screen";
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(overlap(r, rectOf(all[j]))) << all[i] << " and " << all[j];
        }
    }
    void TearDown() override {
        if (!front_) return;
        SDL_SetWindowSize(front_->window().sdl(), 800, 450);
        front_->setDpi(0.0f);
    }
    Rect rectOf(const std::string& path) const {
        const Object* o = world_.findByPath(path);
        EXPECT_TRUE(o && o->activeInHierarchy()) << path;
        return o ? o->getComponent<UIRect>()->screenRect() : Rect{};
    }
    Vec2 size() const {
        return Vec2(static_cast<float>(world_.settings().screenWidth),
                    static_cast<float>(world_.settings().screenHeight));
    }
    std::unique_ptr<ContentScenes> scenes_;
};

class StoryHud : public StoryHudBase, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        StoryHudBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(open(GetParam()));
    }
};

class StoryCrosshair : public StoryHudBase {
  protected:
    void SetUp() override {
        StoryHudBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(open(Screen{"window", 800, 450, 160.0f, false}));
    }
};

const char* const kArc[] = {"/Canvas/Hud/Controls/SprintButton", "/Canvas/Hud/Controls/JumpButton",
                            "/Canvas/Hud/Interact", "/Canvas/Hud/Throw"};

TEST_P(StoryHud, thumb_controls_and_every_slot_are_on_screen_and_apart) {
    const Screen& s = GetParam();
    ASSERT_EQ(size(), Vec2(static_cast<float>(s.width), static_cast<float>(s.height)));
    std::vector<std::string> controls(std::begin(kArc), std::end(kArc));
    controls.push_back("/Canvas/Hud/Controls/MoveStick");
    controls.push_back("/Player/CameraTarget/Pistol/Held/Hud/Fire");
    controls.push_back("/Pause/Button");
    std::vector<std::string> all = controls;
    for (int k = 0; k < 14; ++k) all.push_back("/Canvas/Hud/Inventory/Slot" + std::to_string(k));
    expectApartOnScreen(all);
    const Rect stick = rectOf("/Canvas/Hud/Controls/MoveStick");
    EXPECT_LT(stick.max.x, size().x / 2);
    EXPECT_LT(stick.max.y, size().y / 2);
}

TEST_P(StoryHud, the_arc_is_of_finger_sized_buttons_within_the_right_thumbs_reach) {
    const Screen& s = GetParam();
    float last = 3.1416f;
    for (const char* path : kArc) {
        const Rect r = rectOf(path);
        const Vec2 fromCorner = Vec2(size().x, 0.0f) - r.center();
        if (s.phone) {
            EXPECT_GE(millimetres(r.size().x, s.dpi), 9.0f) << path;
            EXPECT_LE(millimetres(r.size().x, s.dpi), 12.0f) << path;
            const float reach = millimetres(std::hypot(fromCorner.x, fromCorner.y), s.dpi);
            EXPECT_GE(reach, 10.0f) << path << " sits under the palm";
            EXPECT_LE(reach, 45.0f) << path << " is beyond the thumb";
        } else {
            EXPECT_GE(r.size().x, 48.0f) << path;
            EXPECT_LE(r.size().x, 140.0f) << path;
            EXPECT_GT(r.min.x, size().x / 2) << path;
            EXPECT_LT(r.max.y, size().y / 2) << path;
        }
        // Round the corner from along the bottom edge up to along the right edge.
        const float angle = std::atan2(-fromCorner.y, -fromCorner.x);
        EXPECT_LT(angle, last) << path;
        last = angle;
    }
}

TEST_F(StoryCrosshair, a_small_crosshair_marks_the_centre_of_the_view) {
    const Rect r = rectOf("/Canvas/Hud/Crosshair");
    EXPECT_NEAR(r.center().x, size().x / 2, 0.5f);
    EXPECT_NEAR(r.center().y, size().y / 2, 0.5f);
    EXPECT_LT(r.size().y, size().y * 0.05f);

    step(1);
    const Picture shown = front_->capture();
    world_.findByPath("/Canvas/Hud/Crosshair")->setActive(false);
    step(1);
    const Picture hidden = front_->capture();
    int changed = 0, area = 0, outside = 0;
    const int pad = 4;
    for (int y = static_cast<int>(r.min.y) - pad; y < static_cast<int>(r.max.y) + pad; ++y)
        for (int x = static_cast<int>(r.min.x) - pad; x < static_cast<int>(r.max.x) + pad; ++x) {
            const uint8_t* a = shown.at(x, y);
            const uint8_t* b = hidden.at(x, y);
            const bool differs = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
            if (r.contains(Vec2(x + 0.5f, y + 0.5f))) {
                ++area;
                changed += differs ? 1 : 0;
            } else {
                outside += differs ? 1 : 0;
            }
        }
    EXPECT_GT(changed, area / 10) << "the mark shows over the view";
    EXPECT_EQ(outside, 0) << "and nothing around it";
    int brightest = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const uint8_t* c = shown.at(static_cast<int>(size().x / 2) + dx, static_cast<int>(size().y / 2) + dy);
            brightest = std::max(brightest, c[0] + c[1] + c[2]);
        }
    EXPECT_GT(brightest, 3 * 200) << "its middle is a light dot";
}

INSTANTIATE_TEST_SUITE_P(Screens, StoryHud,
                         ::testing::Values(Screen{"phone_16_9", 1920, 1080, 440.0f, true},
                                           Screen{"phone_19_5_9", 2340, 1080, 400.0f, true},
                                           Screen{"desktop_4_3", 1024, 768, 96.0f, false},
                                           Screen{"desktop_16_9", 1280, 720, 96.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The survival arenas at a phone's size: the story's thumb controls, in the same places, with the
// throw button in the arc's throwing place and the pause button apart from them.
class SurvivalHud : public StoryHudBase, public ::testing::WithParamInterface<Screen> {};

TEST_P(SurvivalHud, matches_the_storys_controls_on_screen_and_apart) {
    const Screen& s = GetParam();
    std::vector<std::pair<std::string, Rect>> story;
    ASSERT_NO_FATAL_FAILURE(openScene("story", s));
    if (!front_) return;
    const std::vector<std::string> common = {"/Canvas/Hud/Controls/MoveStick", "/Canvas/Hud/Controls/SprintButton",
                                             "/Canvas/Hud/Controls/JumpButton", "/Canvas/Hud/Throw", "/Pause/Button"};
    world_.findByPath("/Canvas/Hud/Throw")->setActive(true);
    for (const std::string& path : common) story.emplace_back(path, rectOf(path));
    for (const char* scene : {"survival_pie", "survival_buddy"}) {
        SCOPED_TRACE(scene);
        ASSERT_NO_FATAL_FAILURE(openScene(scene, s));
        std::vector<std::string> controls;
        for (const auto& [path, rect] : story) {
            Object* o = world_.findByPath(path);
            if (!o) continue;  // buddies are caught by touch: no throw button
            o->setActive(true);
            const Rect r = rectOf(path);
            EXPECT_NEAR(r.center().x, rect.center().x, 1.0f) << path;
            EXPECT_NEAR(r.center().y, rect.center().y, 1.0f) << path;
            EXPECT_NEAR(r.size().x, rect.size().x, 1.0f) << path;
            controls.push_back(path);
        }
        EXPECT_GE(controls.size(), 4u);
        expectApartOnScreen(controls);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SurvivalHud,
                         ::testing::Values(Screen{"phone_16_9", 1920, 1080, 440.0f, true},
                                           Screen{"phone_19_5_9", 2340, 1080, 400.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, a_phone_keeps_the_game_in_landscape_either_way_round) {
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "LandscapeLeft LandscapeRight");
}

}  // namespace
}  // namespace hs
