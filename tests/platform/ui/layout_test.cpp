// Layout that follows the screen: a canvas sized in millimetres from the screen's density, and a
// row of cells that closes up over hidden children and wraps upwards.
#include <gtest/gtest.h>

#include "platform/ui/flow_layout.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/engine_fixture.h"

namespace hs::test {
namespace {

struct Density {
    const char* name;
    int width, height;
    float dpi;
    float millimetresPerUnit;
    float scale;  // screen pixels per canvas unit
};

class CanvasDensity : public ::testing::TestWithParam<Density> {};

TEST_P(CanvasDensity, scales_by_millimetres_within_its_share_of_the_size_scale) {
    const Density& d = GetParam();
    World w;
    w.settings().screenWidth = d.width;
    w.settings().screenHeight = d.height;
    w.settings().screenDpi = d.dpi;
    auto* c = w.createObject("Canvas")->addComponent<Canvas>();
    c->referenceResolution = Vec2(1920, 1080);
    c->millimetresPerUnit = d.millimetresPerUnit;
    c->screenShare = Vec2(0.65f, 1.25f);
    EXPECT_NEAR(c->scaleFactor(), d.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasDensity,
    ::testing::Values(
        // 0.055 mm a unit at 400 dpi; the size alone would give 1.104.
        Density{"phone_at_400_dpi_by_millimetres", 2340, 1080, 400.0f, 0.055f, 400.0f / 25.4f * 0.055f},
        // 0.21 by millimetres is below 0.65 of the size scale (2/3).
        Density{"desktop_at_96_dpi_at_its_least_share", 1280, 720, 96.0f, 0.055f, 0.65f * 2.0f / 3.0f},
        // 1.3 by millimetres is above 1.25 of the size scale (1/3).
        Density{"small_dense_window_at_its_greatest_share", 640, 360, 600.0f, 0.055f, 1.25f / 3.0f},
        Density{"without_millimetres_by_size_alone", 1280, 720, 400.0f, 0.0f, 2.0f / 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

class Flow : public EngineTest {
  protected:
    // A 400 x 100 row at the canvas's bottom-left corner (canvas units are pixels) with five
    // cells of 100, 10 apart: three fit a row.
    void SetUp() override {
        world.settings().screenWidth = 1920;
        world.settings().screenHeight = 1080;
        std::string cells;
        for (int i = 0; i < 5; ++i)
            cells += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
                     R"(", "components": [{"class": "UIRect", "anchoredPosition": [900, 900]}]})";
        const Status s = load(R"({"objects": [{"name": "Canvas", "components": [{"class": "Canvas"}, {"class": "UIRect"}],
          "children": [{"name": "Row", "components": [
            {"class": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [0, 20], "sizeDelta": [400, 100]},
            {"class": "FlowLayout", "cellSize": [100, 100], "spacing": 10}],
           "children": [)" + cells + "]}]}]}");
        ASSERT_TRUE(s) << s.message();
    }
    Vec2 corner(int i) const {
        return world.findByPath("/Canvas/Row/C" + std::to_string(i))->getComponent<UIRect>()->screenRect().min;
    }
    void hide(int i) { world.findByPath("/Canvas/Row/C" + std::to_string(i))->setActive(false); }
};

TEST_F(Flow, centres_full_rows_from_the_bottom_and_the_rest_in_a_row_above) {
    // Row width 3 x 100 + 2 x 10 = 320, so it starts 40 in; the two left over start 95 in.
    EXPECT_EQ(corner(0), Vec2(40, 20));
    EXPECT_EQ(corner(2), Vec2(260, 20));
    EXPECT_EQ(corner(3), Vec2(95, 130));
    EXPECT_EQ(corner(4), Vec2(205, 130));
}

TEST_F(Flow, from_the_top_the_first_row_sits_under_the_top_edge_and_the_rest_below) {
    world.findByPath("/Canvas/Row")->getComponent<FlowLayout>()->fromTop = true;
    // The element runs from 20 to 120: the first row fills it, the next hangs 10 below it.
    EXPECT_EQ(corner(0), Vec2(40, 20));
    EXPECT_EQ(corner(2), Vec2(260, 20));
    EXPECT_EQ(corner(3), Vec2(95, -90));
    EXPECT_EQ(corner(4), Vec2(205, -90));
}

TEST_F(Flow, hidden_children_take_no_place_and_get_theirs_back_in_order_when_shown) {
    hide(0);
    hide(2);
    // C1, C3, C4 make one full row.
    EXPECT_EQ(corner(1), Vec2(40, 20));
    EXPECT_EQ(corner(3), Vec2(150, 20));
    EXPECT_EQ(corner(4), Vec2(260, 20));
    hide(3);
    hide(4);
    EXPECT_EQ(corner(1), Vec2(150, 20)) << "a lone cell sits in the middle";
    world.findByPath("/Canvas/Row/C0")->setActive(true);
    EXPECT_EQ(corner(0), Vec2(95, 20));
    EXPECT_EQ(corner(1), Vec2(205, 20));
}

}  // namespace
}  // namespace hs::test
