// The HUD drawn from the user-interface model: fills, canvas-group alpha, button tints, glyphs
// of Russian text and punctuation.
#include <algorithm>

#include "display_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_rect.h"

namespace hs {
namespace {

using testing::DisplayTest;

class Hud : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (!front_) return;
        // A black world behind the HUD: a camera looking at nothing, with a black sky down to
        // a black horizon.
        Object* eye = world_.createObject("Eye");
        eye->addComponent<Camera>()->backgroundColor = Color{0, 0, 0, 1};
        auto* air = eye->addComponent<RenderSettings>();
        air->fog = true;
        air->fogColor = Color{0, 0, 0, 1};
        canvas_ = world_.createObject("Canvas");
        auto* c = canvas_->addComponent<Canvas>();
        // Canvas units are screen pixels here: the reference is the window's size.
        c->referenceResolution = Vec2(static_cast<float>(world_.settings().screenWidth),
                                      static_cast<float>(world_.settings().screenHeight));
        canvas_->addComponent<UIRect>();
    }
    // An element of `size` pixels whose bottom-left corner is at `corner`.
    Object* element(const char* name, Vec2 corner, Vec2 size, Object* parent = nullptr) {
        Object* o = world_.createObject(name, parent ? parent : canvas_);
        auto* r = o->addComponent<UIRect>();
        r->anchorMin = r->anchorMax = r->pivot = Vec2(0.0f);
        r->anchoredPosition = corner;
        r->sizeDelta = size;
        return o;
    }
    Image* image(Object* o, Color c) {
        auto* img = o->addComponent<Image>();
        img->color = c;
        return img;
    }
    const uint8_t* px(const Picture& p, float x, float y) {
        return p.at(static_cast<int>(x), static_cast<int>(y));
    }
    Object* canvas_ = nullptr;
};

TEST_F(Hud, horizontal_vertical_and_radial_fills_cover_their_share) {
    auto* h = image(element("H", Vec2(20, 20), Vec2(200, 40)), Color{1, 0, 0, 1});
    h->fillMethod = Image::Horizontal;
    h->setFillAmount(0.5f);
    auto* v = image(element("V", Vec2(300, 20), Vec2(40, 200)), Color{0, 1, 0, 1});
    v->fillMethod = Image::Vertical;
    v->fillOrigin = 1;  // from the top
    v->setFillAmount(0.25f);
    auto* r = image(element("R", Vec2(400, 100), Vec2(200, 200)), Color{0, 0, 1, 1});
    r->fillMethod = Image::Radial360;
    r->fillOrigin = 2;  // from the top, clockwise
    r->setFillAmount(0.25f);
    step();
    const Picture p = front_->capture();
    EXPECT_GT(px(p, 60, 40)[0], 200);    // left half of the bar
    EXPECT_LT(px(p, 180, 40)[0], 30);    // right half stays empty
    EXPECT_GT(px(p, 320, 200)[1], 200);  // top quarter of the column
    EXPECT_LT(px(p, 320, 120)[1], 30);
    EXPECT_GT(px(p, 550, 250)[2], 200);  // a quarter turn from the top: the top-right quadrant
    EXPECT_LT(px(p, 450, 250)[2], 30);   // top-left
    EXPECT_LT(px(p, 550, 150)[2], 30);   // bottom-right
}

TEST_F(Hud, canvas_group_alpha_fades_everything_inside_it) {
    Object* group = element("Group", Vec2(0), Vec2(400, 400));
    auto* g = group->addComponent<CanvasGroup>();
    image(element("Square", Vec2(100, 100), Vec2(100, 100), group), Color{1, 1, 1, 1});
    g->alpha = 0.5f;
    step();
    const int half = px(front_->capture(), 150, 150)[0];
    EXPECT_NEAR(half, 128, 6);
    g->alpha = 0.0f;
    step();
    EXPECT_LT(px(front_->capture(), 150, 150)[0], 5);
}

TEST_F(Hud, a_button_tints_its_graphic_and_shows_when_it_is_disabled) {
    Object* o = element("Button", Vec2(100, 100), Vec2(200, 100));
    auto* img = image(o, Color{1, 1, 1, 1});
    auto* b = o->addComponent<Button>();
    b->targetGraphic = img;
    b->normalColor = Color{1, 1, 0, 1};
    b->disabledColor = Color{0.5f, 0.5f, 0.5f, 1};
    step();
    const Picture normal = front_->capture();
    const uint8_t* on = px(normal, 200, 150);
    EXPECT_GT(on[0], 240);
    EXPECT_LT(on[2], 15);
    b->interactable = false;
    step();
    const Picture disabled = front_->capture();
    const uint8_t* off = px(disabled, 200, 150);
    EXPECT_NEAR(off[0], 128, 4);
    EXPECT_NEAR(off[2], 128, 4);
}

TEST_F(Hud, cyrillic_letters_and_punctuation_have_glyphs_of_their_own) {
    auto* label = element("Label", Vec2(100, 100), Vec2(120, 120))->addComponent<Text>();
    label->color = Color{1, 1, 1, 1};
    label->fontSize = 90;
    auto mask = [&](std::string s) {
        label->text = std::move(s);
        step();
        const Picture p = front_->capture();
        std::vector<uint8_t> m;
        for (int y = 100; y < 220; ++y)
            for (int x = 100; x < 220; ++x) m.push_back(p.at(x, y)[0] > 128 ? 1 : 0);
        return m;
    };
    // A character missing from the font would be drawn as the fallback mark '?'.
    const auto fallback = mask("?");
    for (const char* s : {"Ж", "я", "—", "«", "…", "№"}) {
        const auto m = mask(s);
        EXPECT_NE(m, fallback) << s;
        EXPECT_GT(std::count(m.begin(), m.end(), 1), 20) << s << " drew nothing";
    }
}

TEST_F(Hud, rich_text_tags_are_not_drawn) {
    auto* label = element("Label", Vec2(50, 100), Vec2(600, 100))->addComponent<Text>();
    label->color = Color{1, 1, 1, 1};
    label->fontSize = 40;
    label->alignment = Text::Left;
    auto lit = [&] {
        step();
        const Picture p = front_->capture();
        int n = 0;
        for (int y = 100; y < 200; ++y)
            for (int x = 50; x < 650; ++x) n += p.at(x, y)[0] > 128 ? 1 : 0;
        return n;
    };
    label->text = "plain words";
    const int plain = lit();
    label->text = "<color=#ffffff>plain</color> <size=40>words</size>";
    EXPECT_EQ(lit(), plain);
    label->richText = false;
    EXPECT_GT(lit(), plain + 200) << "without rich text the tags are ordinary characters";
}

}  // namespace
}  // namespace hs
