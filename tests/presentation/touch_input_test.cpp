// SDL's touch, mouse and keyboard events through the window's translation into the engine's
// input and on to the pointer events UI controls receive: several fingers at once, small finger
// ids, y measured from the bottom, no touch seen as a mouse, keys by position.
#include <SDL2/SDL.h>

#include "display_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pointer_look.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace hs {

// Records the pointer events its element receives.
class PointerProbe : public Component {
    HS_COMPONENT(PointerProbe, Component)
  public:
    // Values are copied out of the PointerEvent, so a test can check them after the frame that
    // delivered them has ended.
    struct Event {
        char kind;  // d(own), m(ove), u(p), c(lick)
        // Fingers count from 0 and the mouse is -1, as the tests below expect.
        int id;
        Vec2 position;
        Vec2 delta;
    };
    std::vector<Event> events;
    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override { note('d', e); }
    void onDrag(const PointerEvent& e) override { note('m', e); }
    void onPointerUp(const PointerEvent& e) override { note('u', e); }
    void onPointerClick(const PointerEvent& e) override { note('c', e); }
    // Joins the kinds in order of arrival, so one comparison covers both the sequence and the
    // absence of extras: "duc" is a press, a release and the click that followed.
    std::string kinds() const {
        std::string s;
        for (const auto& e : events) s += e.kind;
        return s;
    }

  private:
    void note(char k, const PointerEvent& e) {
        events.push_back({k, e.pointerId, e.position, e.delta});
    }
};

namespace {

using testing::DisplayTest;

// x and y are fractions of the window from 0 to 1, with y measured from the top. SDL_PushEvent
// copies the event into SDL's queue, so nothing happens until the next step() or pollEvents()
// reads it. Every finger shares one touch device; fingerId alone tells them apart.
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
}

// The same event as pushButton with SDL_BUTTON_LEFT. Coordinates are window pixels, y counted
// downwards.
void pushMouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The button state follows from the event type, so a caller cannot queue a press that is marked as
// released.
void pushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// (x, y) is where the pointer ends up and (dx, dy) how far it moved. They are set independently
// because a captured mouse is read by its movement and a free one by its position.
void pushMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

// With the normal direction, a positive y is a turn away from the player.
void pushWheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

// Just the scancode is filled in, not the key symbol, so a translation that went by the layout's
// letters would find nothing here.
void pushKey(Uint32 type, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

class TouchInput : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A return or skip in the base SetUp does not leave this one, so a missing window has to
        // be checked again here.
        if (!front_) return;
        world_.createObject("Eye")->addComponent<Camera>();
        canvas_ = world_.createObject("Canvas");
        // With the reference resolution equal to the screen, one canvas unit is one pixel, and the
        // button corners below can be compared directly with pointer positions.
        canvas_->addComponent<Canvas>()->referenceResolution = Vec2(w(), h());
        canvas_->addComponent<UIRect>();
        left_ = button("Left", Vec2(100, 300));   // near the top-left corner
        right_ = button("Right", Vec2(580, 40));  // near the bottom-right corner
    }
    // GoogleTest runs TearDown even after a skipped SetUp, hence the null check. The pause setting
    // is put back because one test turns it on.
    void TearDown() override {
        if (front_) front_->setPauseInBackground(false);
    }
    float w() const { return static_cast<float>(world_.settings().screenWidth); }
    float h() const { return static_cast<float>(world_.settings().screenHeight); }
    // Anchors and pivot at zero make `corner` the bottom-left corner, measured from the canvas's
    // bottom-left. Each button is 150 by 100, so Left covers x 100..250 and y 300..400, and Right
    // covers x 580..730 and y 40..140.
    Object* button(const char* name, Vec2 corner) {
        Object* o = world_.createObject(name, canvas_);
        auto* r = o->addComponent<UIRect>();
        r->anchorMin = r->anchorMax = r->pivot = Vec2(0.0f);
        r->anchoredPosition = corner;
        r->sizeDelta = Vec2(150, 100);
        auto* b = o->addComponent<Button>();
        b->targetGraphic = o->addComponent<Image>();
        o->addComponent<PointerProbe>();
        return o;
    }
    // The object must carry a probe, as those from button() and the view of MouseCapture do.
    static PointerProbe& probe(Object* o) { return *o->getComponent<PointerProbe>(); }
    // Judged by the tint the button shows, so it covers what the player sees as well as the events
    // received.
    static bool pressed(Object* o) {
        const Button* b = o->getComponent<Button>();
        return b->currentTint() == b->pressedColor;
    }
    Object* canvas_ = nullptr;
    Object* left_ = nullptr;
    Object* right_ = nullptr;
};

TEST_F(TouchInput, two_fingers_press_two_buttons_at_once_each_with_its_own_id) {
    // On a screen of 800 by 450, for example, this finger lands at (160, 360) from the
    // bottom-left, inside Left, and the next one at (640, 90), inside Right.
    pushFinger(SDL_FINGERDOWN, 1001, 0.2f, 0.2f);  // SDL measures from the top-left
    pushFinger(SDL_FINGERDOWN, 5000, 0.8f, 0.8f);
    step();
    EXPECT_TRUE(pressed(left_));
    EXPECT_TRUE(pressed(right_));
    ASSERT_EQ(probe(left_).kinds(), "d");
    ASSERT_EQ(probe(right_).kinds(), "d");
    // SDL's ids 1001 and 5000 become 0 and 1, in the order the fingers came down.
    EXPECT_EQ(probe(left_).events[0].id, 0);
    EXPECT_EQ(probe(right_).events[0].id, 1);
    EXPECT_NEAR(probe(left_).events[0].position.x, 0.2f * w(), 0.01f);
    EXPECT_NEAR(probe(left_).events[0].position.y, 0.8f * h(), 0.01f);
    EXPECT_NEAR(probe(right_).events[0].position.y, 0.2f * h(), 0.01f);
    EXPECT_EQ(world_.input().touchCount(), 2);
    EXPECT_FALSE(world_.input().mouseButton(0)) << "a touch is not also a mouse press";

    // The finger moves right and up. SDL's y falls by 0.02, so the delta's y must come out
    // positive: on a screen of 800 by 450 the delta is (16, 9).
    pushFinger(SDL_FINGERMOTION, 5000, 0.82f, 0.78f);
    step();
    EXPECT_EQ(probe(left_).kinds(), "d");
    ASSERT_EQ(probe(right_).kinds(), "dm");
    EXPECT_NEAR(probe(right_).events[1].delta.x, 0.02f * w(), 0.01f);
    EXPECT_NEAR(probe(right_).events[1].delta.y, 0.02f * h(), 0.01f);

    pushFinger(SDL_FINGERUP, 1001, 0.2f, 0.2f);
    step();
    EXPECT_EQ(probe(left_).kinds(), "duc");
    EXPECT_FALSE(pressed(left_));
    EXPECT_TRUE(pressed(right_)) << "the other finger still holds its button";

    pushFinger(SDL_FINGERUP, 5000, 0.82f, 0.78f);
    // The touch count is read after a second frame, which leaves room for a lifted finger still
    // being counted in the frame that reports its release.
    step(2);
    EXPECT_EQ(probe(right_).kinds(), "dmuc");
    EXPECT_EQ(probe(right_).events[2].id, 1);
    EXPECT_EQ(world_.input().touchCount(), 0);
}

TEST_F(TouchInput, a_lifted_finger_id_is_given_to_the_next_finger) {
    // Finger 42 takes id 0 at the middle of the screen, where no button stands, and 43 takes id 1.
    // Once 42 is lifted, finger 99 must get 0 again rather than 2.
    pushFinger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 43, 0.8f, 0.8f);
    step();
    pushFinger(SDL_FINGERUP, 42, 0.5f, 0.5f);
    step();
    pushFinger(SDL_FINGERDOWN, 99, 0.2f, 0.2f);
    step();
    ASSERT_EQ(probe(left_).events.size(), 1u);
    EXPECT_EQ(probe(left_).events[0].id, 0);
    EXPECT_EQ(probe(right_).events[0].id, 1);
}

TEST_F(TouchInput, sdl_turns_neither_touches_into_mouse_events_nor_the_reverse) {
    // With SDL's conversions on, one touch would arrive twice, as a finger and as the mouse, and
    // press a button with two pointers.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST_F(TouchInput, the_mouse_is_pointer_minus_one_with_y_from_the_bottom) {
    // For a height of 450 this is row 99. Its centre lies 99.5 below the top, which is 350.5 from
    // the bottom; hence the half pixels expected below.
    const int x = 150, y = static_cast<int>(h()) - 1 - 350;  // window rows count from the top
    pushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    step();
    ASSERT_EQ(probe(left_).kinds(), "d");
    EXPECT_EQ(probe(left_).events[0].id, -1);
    EXPECT_NEAR(probe(left_).events[0].position.x, 150.5f, 0.01f);
    EXPECT_NEAR(probe(left_).events[0].position.y, 350.5f, 0.01f);
    EXPECT_TRUE(world_.input().mouseButton(0));
    EXPECT_EQ(world_.input().touchCount(), 0);
    pushMouseButton(SDL_MOUSEBUTTONUP, x, y);
    step();
    EXPECT_EQ(probe(left_).kinds(), "duc");
}

TEST_F(TouchInput, keys_are_read_by_their_place_on_the_keyboard) {
    struct Case {
        SDL_Scancode sc;
        Key key;
    };
    // Escape and AC_BACK share one engine key. Each case releases its key before the next begins,
    // otherwise the second of the two would not count as a new press.
    const Case cases[] = {{SDL_SCANCODE_W, Key::W},         {SDL_SCANCODE_A, Key::A},
                          {SDL_SCANCODE_S, Key::S},         {SDL_SCANCODE_D, Key::D},
                          {SDL_SCANCODE_UP, Key::Up},       {SDL_SCANCODE_LEFT, Key::Left},
                          {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_LSHIFT, Key::LeftShift},
                          {SDL_SCANCODE_E, Key::E},         {SDL_SCANCODE_ESCAPE, Key::Escape},
                          {SDL_SCANCODE_AC_BACK, Key::Escape},
                          {SDL_SCANCODE_TAB, Key::Tab},     {SDL_SCANCODE_RETURN, Key::Return},
                          {SDL_SCANCODE_1, Key::Num1},      {SDL_SCANCODE_9, Key::Num9}};
    for (const Case& c : cases) {
        pushKey(SDL_KEYDOWN, c.sc);
        step();
        EXPECT_TRUE(world_.input().keyDown(c.key)) << keyName(c.key);
        pushKey(SDL_KEYDOWN, c.sc, true);  // auto-repeat is not a new press
        step();
        EXPECT_FALSE(world_.input().keyDown(c.key)) << keyName(c.key);
        EXPECT_TRUE(world_.input().key(c.key)) << keyName(c.key);
        pushKey(SDL_KEYUP, c.sc);
        step();
        EXPECT_TRUE(world_.input().keyUp(c.key)) << keyName(c.key);
    }
    // A key the engine has no use for maps to None.
    EXPECT_EQ(InputTranslator::keyOf(SDL_SCANCODE_Z), Key::None);
}

TEST_F(TouchInput, an_open_list_takes_the_press_that_picks_an_option) {
    Object* o = world_.createObject("List", canvas_);
    auto* r = o->addComponent<UIRect>();
    r->anchorMin = r->anchorMax = r->pivot = Vec2(0.0f);
    r->anchoredPosition = Vec2(100, 400);  // the options open below, over the left button
    r->sizeDelta = Vec2(200, 40);
    o->addComponent<Image>();
    auto* list = o->addComponent<Dropdown>();
    list->options = {"Легко", "Нормально", "Сложно"};
    // Turns a height from the bottom into a window row: with a height of 450, 420 becomes row 30.
    const auto toWindowY = [&](float screenY) { return static_cast<int>(h() - screenY); };
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 150, toWindowY(420));
    pushMouseButton(SDL_MOUSEBUTTONUP, 150, toWindowY(420));
    step();
    ASSERT_TRUE(list->expanded());
    // Option 2 spans 300..340 from the bottom, over the left button (300..400).
    const Rect opt = HudRenderer::optionRect(r->screenRect(), 2, 3, h());
    // The same point also lies inside Left, so the last check really shows that the list kept the
    // press from what is under it.
    ASSERT_TRUE(opt.contains(Vec2(150, 320)));
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 150, toWindowY(320));
    pushMouseButton(SDL_MOUSEBUTTONUP, 150, toWindowY(320));
    step();
    EXPECT_EQ(list->value(), 2);
    EXPECT_FALSE(list->expanded());
    EXPECT_TRUE(probe(left_).events.empty()) << "the press went to the list, not under it";
}

TEST_F(TouchInput, losing_the_focus_pauses_and_lets_go_of_every_finger) {
    front_->setPauseInBackground(true);
    pushFinger(SDL_FINGERDOWN, 1, 0.8f, 0.8f);
    step();
    ASSERT_TRUE(pressed(right_));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The event names the front end's own window, as a real focus change would.
    e.window.windowID = SDL_GetWindowID(front_->window().sdl());
    SDL_PushEvent(&e);
    // Events are polled without running a frame, so the pause is seen before the world moves on.
    front_->pollEvents(world_);
    EXPECT_TRUE(front_->paused());
    pushFinger(SDL_FINGERUP, 1, 0.8f, 0.8f);  // lifted while away: nothing more arrives
    front_->pollEvents(world_);
    // The frame is run directly on the world, so the release reaches the probe although the window
    // is paused.
    world_.frame(1.0f / 60.0f);
    EXPECT_EQ(probe(right_).kinds(), "du") << "released without a click";
    EXPECT_FALSE(pressed(right_));
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    front_->pollEvents(world_);
    EXPECT_FALSE(front_->paused());
}

// The mouse captured for looking, over a view surface behind the two buttons (on a canvas below
// theirs), as the story's look panel is.
class MouseCapture : public TouchInput {
  protected:
    void SetUp() override {
        TouchInput::SetUp();
        if (!front_) return;
        Object* under = world_.createObject("Under");
        under->addComponent<Canvas>()->sortingOrder = -1;
        under->addComponent<UIRect>();
        view_ = world_.createObject("View", under);
        auto* r = view_->addComponent<UIRect>();
        // Anchors at opposite corners with no extra size stretch the view over its whole canvas;
        // the lower sorting order leaves the buttons in front of it.
        r->anchorMin = Vec2(0.0f);
        r->anchorMax = Vec2(1.0f);
        r->sizeDelta = Vec2(0.0f);
        view_->addComponent<Image>();
        view_->addComponent<PointerLook>();
        view_->addComponent<PointerProbe>();
    }
    void TearDown() override {
        if (!front_) return;
        // Escape ends a capture begun by a click, and the button release one begun by holding the
        // right button. The step has to follow so that both are handled before the test ends.
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);  // leave no capture to the next test
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1);
        step();
        TouchInput::TearDown();
    }
    // Press and release are queued together, so the next step() handles both in one frame.
    void click(Uint8 button, int x, int y) {
        pushButton(SDL_MOUSEBUTTONDOWN, button, x, y);
        pushButton(SDL_MOUSEBUTTONUP, button, x, y);
    }
    // Look movement of a drag of (dx, dy) in window coordinates (down is +y there).
    Vec2 lookOf(int dx, int dy) const {
        // Window rows grow downwards while looking up is positive, so y changes sign: (10, -5)
        // gives (10, 5) times the scale.
        return Vec2(static_cast<float>(dx), static_cast<float>(-dy)) * InputTranslator::kMouseLookScale;
    }
    Object* view_ = nullptr;
};

TEST_F(MouseCapture, the_right_button_held_looks_with_the_mouse_and_lets_go_on_release) {
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 400, 200);
    // Queued behind the press in the same frame: movement counts as looking from the moment of
    // capture.
    pushMotion(410, 195, 10, -5);
    step();
    EXPECT_TRUE(front_->mouseCaptured());
    EXPECT_EQ(world_.input().lookDelta(), lookOf(10, -5));
    const Vec2 still = world_.input().mousePosition();
    pushMotion(420, 190, 10, -5);
    pushMotion(430, 185, 10, -5);
    step();
    EXPECT_EQ(world_.input().lookDelta(), lookOf(20, -10)) << "a frame's movements add up";
    EXPECT_EQ(world_.input().mousePosition(), still) << "the pointer itself stays";
    EXPECT_TRUE(probe(view_).events.empty()) << "looking presses nothing";

    // The order matters: the release comes first, so the movement after it shifts the pointer and
    // adds nothing to the look.
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 430, 185);
    pushMotion(440, 185, 10, 0);
    step();
    EXPECT_FALSE(front_->mouseCaptured());
    EXPECT_EQ(world_.input().lookDelta(), Vec2(0.0f));
    EXPECT_NE(world_.input().mousePosition(), still);
}

TEST_F(MouseCapture, a_click_into_the_view_captures_until_escape_and_neither_reaches_the_game) {
    click(SDL_BUTTON_LEFT, 400, 200);  // on the view, beside both buttons
    step();
    ASSERT_TRUE(front_->mouseCaptured());
    EXPECT_TRUE(probe(view_).events.empty()) << "the capturing click is no click";
    // The position (0, 0) plays no part here; the look comes from the relative movement alone.
    pushMotion(0, 0, -8, 3);
    click(SDL_BUTTON_LEFT, 150, static_cast<int>(h() - 350));  // where the left button is: captured, no press
    step();
    EXPECT_EQ(world_.input().lookDelta(), lookOf(-8, 3));
    EXPECT_TRUE(probe(left_).events.empty());
    EXPECT_FALSE(world_.input().mouseButton(0));

    pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    step();
    EXPECT_FALSE(front_->mouseCaptured());
    EXPECT_FALSE(world_.input().keyDown(Key::Escape)) << "the Escape that frees the mouse is its own";
    // The key has to go up first, or the next press would not be a new one.
    pushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    step();
    EXPECT_TRUE(world_.input().keyDown(Key::Escape)) << "the next one reaches the game";
    pushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
}

TEST_F(MouseCapture, a_click_on_a_button_presses_it_and_captures_nothing) {
    // The view lies under this button too, but the button is in front and takes the click.
    click(SDL_BUTTON_LEFT, 150, static_cast<int>(h() - 350));
    step();
    EXPECT_FALSE(front_->mouseCaptured());
    EXPECT_EQ(probe(left_).kinds(), "duc");
}

TEST_F(MouseCapture, a_panel_over_the_views_centre_ends_the_capture) {
    click(SDL_BUTTON_LEFT, 400, 200);
    step();
    ASSERT_TRUE(front_->mouseCaptured());
    // The panel is 150 by 100, so starting 50 left of and below the centre it covers it: on a
    // screen of 800 by 450 it spans x 350..500 and y 175..275 around (400, 225).
    Object* panel = button("Panel", Vec2(w() / 2 - 50, h() / 2 - 50));
    (void)panel;
    // No mouse event is queued: the panel's presence alone must end the capture.
    step();
    EXPECT_FALSE(front_->mouseCaptured());
    pushMotion(300, 300, 5, 5);
    step();
    EXPECT_EQ(world_.input().lookDelta(), Vec2(0.0f));
}

TEST_F(MouseCapture, the_wheel_gives_steps_away_from_the_player_as_positive) {
    // Two notches within one frame add up to 2. The later turn reads -1 and not 1, so the value
    // starts afresh each frame.
    pushWheel(1);
    pushWheel(1);
    step();
    EXPECT_EQ(world_.input().wheel(), 2.0f);
    pushWheel(-1);
    step();
    EXPECT_EQ(world_.input().wheel(), -1.0f);
}

}  // namespace
}  // namespace hs
