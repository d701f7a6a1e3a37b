// The look ray through real scenes and the frame loop: what is selected, outlined and shown.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "interaction/interaction_ray.h"
#include "interaction/inventory_script.h"
#include "interaction/outline.h"
#include "interaction/take_predmet.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/controls.h"
#include "tests/interaction/interaction_scene.h"
#include "tests/support/case_name.h"
#include "tests/support/engine_fixture.h"

namespace hs::test {
namespace {

// Tests reach the selection through whole frames: the scene is built, the eye is turned, and the
// ray's fields are read after the frame has run. Setting a direction without running a frame would
// leave the old result in place.
class LookRay : public EngineTest {
  protected:
    // The frame at the end lets the ray look once, straight ahead, so a test may check the
    // selection right after build().
    void build(const std::string& objects, float maxDistance = 2.0f) {
        const Status s = load(interactionScene(objects, maxDistance));
        ASSERT_TRUE(s) << s.message();
        ray = world.findByPath("/Eye")->getComponent<InteractionRay>();
        world.runFrames(1);
    }
    /// Turns the eye (yaw to the right, pitch downwards, in degrees) and lets a frame pass.
    void look(float yaw, float pitch = 0.0f) {
        // Pitch is the turn about x and yaw the turn about y, hence their swapped order in the
        // vector. The frame that follows makes the ray look in the new direction.
        world.findByPath("/Eye")->transform().setEulerAngles(Vec3(pitch, yaw, 0.0f));
        world.runFrames(1);
    }
    // The object must still exist, as the lookup result is used without a check. Do not ask about
    // something that was picked up or destroyed.
    bool outlined(const char* path) {
        return world.findByPath(path)->getComponent<Interactive>()->Outlined();
    }
    bool buttonShown() { return world.findByPath("/Hud/Use")->activeSelf(); }
    // The click goes straight to the button's component, so it can also be sent while the button
    // is hidden.
    void press() { world.findByPath("/Hud/Use")->getComponent<Button>()->click(); }

    // Borrowed from the Eye object in the scene and set by build().
    InteractionRay* ray = nullptr;
};

TEST_F(LookRay, looking_at_a_pick_up_within_reach_shows_the_button_and_its_outline) {
    build(pickUp("Pie", Vec3(0, 1.5f, 1.5f), 6, 3));
    EXPECT_TRUE(ray->hasHit);
    EXPECT_EQ(ray->lastInteractive.get(), world.findByPath("/Pie")->getComponent<Interactive>());
    EXPECT_TRUE(outlined("/Pie"));
    // The outline has its own child object, so besides the flag the test checks that this child is
    // really visible, its parents included.
    EXPECT_TRUE(world.findByPath("/Pie/Outline")->activeInHierarchy());
    EXPECT_TRUE(buttonShown());
    EXPECT_EQ(InteractionRay::instance.get(), ray);
}

TEST_F(LookRay, pressing_the_button_on_a_pick_up_adds_its_items_removes_it_and_hides_the_button) {
    build(pickUp("Pie", Vec3(0, 1.5f, 1.5f), 6, 3));
    auto* inv = world.findByPath("/Inventory")->getComponent<InventoryScript>();
    // The serial goes up by one with each play. Noting it beforehand lets the test demand exactly
    // one sound, which isPlaying() could not tell.
    const uint32_t sounds =
        world.findByPath("/Inventory")->getComponent<AudioSource>()->playSerial();
    ASSERT_TRUE(buttonShown());

    press();
    EXPECT_EQ(inv->counts[6], 3);
    EXPECT_EQ(world.findByPath("/Hud/Bar/Slot6/Count")->getComponent<Text>()->text, "3");
    EXPECT_TRUE(world.findByPath("/Hud/Bar/Slot6/Icon")->activeSelf());
    EXPECT_EQ(world.findByPath("/Inventory")->getComponent<AudioSource>()->playSerial(),
              sounds + 1);
    // The button and the selection are cleared by the press itself, before another frame has run.
    // Until the frame ends the pick-up still exists, so a second press would otherwise find it.
    EXPECT_FALSE(buttonShown());
    EXPECT_FALSE(ray->lastInteractive);

    world.runFrames(1);  // the pick-up goes at the end of the frame; the ray then sees the floor
    EXPECT_EQ(world.findByPath("/Pie"), nullptr);
    EXPECT_FALSE(buttonShown());
    // Two further frames make sure that the items are added once and not again while the object
    // goes away.
    world.runFrames(2);
    EXPECT_EQ(inv->counts[6], 3);
}

TEST_F(LookRay, pressing_on_what_is_still_in_view_selects_it_again_the_next_frame) {
    // A plain Interactive does nothing when acted on, so it stays where it is.
    build(box("Plate", Vec3(0, 1.5f, 1.5f), Vec3(0.5f), "Interactive",
              R"({"class": "Interactive"}, {"class": "Outline"})"));
    press();
    // The press clears the selection first, and only the next frame's look sets it again because
    // the plate is still ahead. Without a frame between the two groups of checks this step would
    // go unseen.
    EXPECT_FALSE(buttonShown());
    EXPECT_FALSE(outlined("/Plate"));
    world.runFrames(1);
    EXPECT_TRUE(buttonShown());
    EXPECT_TRUE(outlined("/Plate"));
}

TEST_F(LookRay, moving_from_one_pick_up_to_its_neighbour_leaves_both_outlined_until_a_wall) {
    // Two pick-ups side by side ahead, a wall behind them.
    build(pickUp("Left", Vec3(-0.4f, 1.5f, 1.2f), 4, 1) + ",\n" +
          pickUp("Right", Vec3(0.4f, 1.5f, 1.2f), 4, 1) + ",\n" +
          box("Wall", Vec3(0, 1.5f, 3.0f), Vec3(6, 3, 0.2f)));
    // The pick-ups stand 0.4 to the side and 1.2 ahead, an angle of about 18.4 degrees, so a yaw
    // of 18 either way looks almost at their centres.
    look(-18.0f);
    ASSERT_EQ(ray->lastInteractive.get(), world.findByPath("/Left")->getComponent<Interactive>());
    look(18.0f);
    EXPECT_EQ(ray->lastInteractive.get(), world.findByPath("/Right")->getComponent<Interactive>());
    // Going straight from one interactive object to another only adds an outline. Outlines are
    // cleared when the ray hits something that cannot be selected, so Left stays lit until the
    // wall is seen.
    EXPECT_TRUE(outlined("/Left"));
    EXPECT_TRUE(outlined("/Right"));
    EXPECT_TRUE(buttonShown());

    look(0.0f);  // between them, at the wall
    // The wall's face is 2.9 away, beyond the reach of 2, and it still clears the outlines: reach
    // limits what can be selected, not what can be hit.
    EXPECT_EQ(ray->hit.object(), world.findByPath("/Wall"));
    EXPECT_FALSE(outlined("/Left"));
    EXPECT_FALSE(outlined("/Right"));
    EXPECT_FALSE(buttonShown());
    EXPECT_FALSE(ray->lastInteractive);
    // This hit also filled the list of interactive objects that the clearing goes through, so both
    // are in it although nothing is selected.
    EXPECT_EQ(ray->interactiveObj.size(), 2u);
}

TEST_F(LookRay, looking_into_open_sky_keeps_the_selection_and_the_button) {
    build(pickUp("Pie", Vec3(0, 1.5f, 1.5f), 6, 3));
    look(0.0f, -80.0f);  // up, over everything
    // Hitting nothing is not the same as hitting something plain. Without a hit the ray leaves
    // everything as it was; the look down at the floor below is a hit and does clear it.
    EXPECT_FALSE(ray->hasHit);
    EXPECT_EQ(ray->lastInteractive.get(), world.findByPath("/Pie")->getComponent<Interactive>());
    EXPECT_TRUE(outlined("/Pie"));
    EXPECT_TRUE(buttonShown());
    look(0.0f, 80.0f);  // down at the floor
    EXPECT_FALSE(outlined("/Pie"));
    EXPECT_FALSE(buttonShown());
}

struct Reach {
    const char* what;
    // The test places the centre half a box further on: for 1.9 it is at 1.9 + 0.25 = 2.15.
    float nearFace;  // distance from the eye to the pick-up's near face
    bool wallInFront;
    bool selected;
    friend std::ostream& operator<<(std::ostream& o, const Reach& r) { return o << r.what; }
};

class LookRayReach : public LookRay, public ::testing::WithParamInterface<Reach> {};

TEST_P(LookRayReach, selects_only_the_nearest_hit_strictly_within_reach) {
    const Reach& r = GetParam();
    const float half = 0.25f;
    std::string objects = pickUp("Pie", Vec3(0, 1.5f, r.nearFace + half), 6, 1, half);
    // The wall's face is at 1.0 - 0.05 = 0.95, nearer than the pick-up at 1.5. The pick-up is
    // within reach, so it can only be left out because the wall is hit first.
    if (r.wallInFront) objects += ",\n" + box("Wall", Vec3(0, 1.5f, 1.0f), Vec3(2, 2, 0.1f));
    build(objects);
    EXPECT_TRUE(ray->hasHit) << r.what;
    EXPECT_EQ(static_cast<bool>(ray->lastInteractive), r.selected)
        << r.what << " at " << ray->hit.distance;
    EXPECT_EQ(outlined("/Pie"), r.selected) << r.what;
    EXPECT_EQ(buttonShown(), r.selected) << r.what;
}

// The row at exactly 2 pins the strict comparison, since 2 < 2 is false. Its numbers 2, 0.25 and
// 2.25 are exact as floats, so no rounding decides the result.
INSTANTIATE_TEST_SUITE_P(Table, LookRayReach,
                         ::testing::Values(Reach{"at 1.9", 1.9f, false, true},
                                           Reach{"at exactly 2", 2.0f, false, false},
                                           Reach{"beyond reach", 2.6f, false, false},
                                           Reach{"close by", 0.4f, false, true},
                                           Reach{"behind a wall", 1.5f, true, false}),
                         CaseName());

TEST_F(LookRay, a_pick_up_on_the_floor_is_in_reach_by_its_nearest_point_not_where_the_ray_meets_it) {
    // A box on the floor, its top 1 below the eye and its near edge 1.35 ahead: the ray meets
    // the top 1.8 ahead, 2.06 away, but the nearest edge is 1.68 from the eye.
    build(pickUp("Potato", Vec3(0, 0.25f, 1.6f), 4, 1));
    // The slope of 1 down over 1.8 ahead gives a pitch of about 29 degrees, converted from
    // radians. The ray then meets the top at sqrt(1 + 1.8 * 1.8), about 2.06.
    look(0.0f, std::atan2(1.0f, 1.8f) * 180.0f / 3.14159265f);
    ASSERT_TRUE(ray->hasHit);
    ASSERT_EQ(ray->hit.object(), world.findByPath("/Potato"));
    EXPECT_GT(ray->hit.distance, 2.0f);
    // The vertical drop is 1.5 - 0.5 = 1 and the near edge is at 1.6 - 0.25 = 1.35, so the nearest
    // point is sqrt(1 + 1.8225), about 1.68, away. That is under 2 although the hit itself is not.
    EXPECT_NEAR(ray->reach(Vec3(0, 1.5f, 0)), std::sqrt(1.0f + 1.35f * 1.35f), 1e-3f);
    EXPECT_TRUE(ray->lastInteractive);
    EXPECT_TRUE(buttonShown());
    // Out of reach by the nearest point too, it is not selected.
    ray->maxDistance = 1.6f;
    // 1.6 is less than 1.68, so the same look now selects nothing.
    world.runFrames(1);
    EXPECT_FALSE(ray->lastInteractive);
}

TEST_F(LookRay, a_hit_at_exactly_max_distance_is_not_selected_and_one_step_nearer_it_is) {
    build(pickUp("Pie", Vec3(0, 1.5f, 1.63f), 6, 1));
    // The distance is taken from the ray's own hit, so the limit below equals it to the last bit
    // whatever rounding went into it. The box spans the eye's height, so its nearest point is also
    // straight ahead.
    const float d = ray->hit.distance;
    ray->maxDistance = d;
    world.runFrames(1);
    EXPECT_FALSE(ray->lastInteractive);
    EXPECT_FALSE(buttonShown());
    // nextafter gives the next float above d, the smallest limit that still lets d pass a strict
    // comparison.
    ray->maxDistance = std::nextafter(d, 10.0f);
    world.runFrames(1);
    EXPECT_TRUE(ray->lastInteractive);
    EXPECT_TRUE(buttonShown());
}

TEST_F(LookRay, an_interactive_tag_without_an_interactive_component_is_never_selected) {
    // The tag alone is not enough. The next test has the component without the tag, and the two
    // together show that both are needed.
    build(box("Sign", Vec3(0, 1.5f, 1.5f), Vec3(0.5f), "Interactive"));
    EXPECT_TRUE(ray->hasHit);
    EXPECT_FALSE(ray->lastInteractive);
    EXPECT_FALSE(buttonShown());
}

TEST_F(LookRay, an_untagged_interactive_object_is_not_selected) {
    build(box("Crate", Vec3(0, 1.5f, 1.5f), Vec3(0.5f), "",
              R"({"class": "TakePredmet", "invIndex": 0, "value": 1}, {"class": "Outline"})"));
    EXPECT_FALSE(ray->lastInteractive);
    EXPECT_FALSE(world.findByPath("/Crate")->getComponent<Interactive>()->Outlined());
}

TEST_F(LookRay, pressing_the_button_before_any_search_clears_the_selection_without_error) {
    build(pickUp("Pie", Vec3(0, 1.5f, 1.5f), 6, 3));
    // The list is still empty because the ray has so far seen only the pick-up, and the search is
    // made when it hits something that cannot be selected. The press has to cope with an empty
    // list.
    ASSERT_TRUE(ray->interactiveObj.empty());
    press();
    EXPECT_FALSE(ray->lastInteractive);
    EXPECT_FALSE(buttonShown());
    EXPECT_TRUE(ray->interactiveObj.empty());
    // With nothing selected a press only hides the button.
    world.runFrames(2);
    press();
    EXPECT_FALSE(buttonShown());
}

TEST_F(LookRay, the_search_finds_active_interactive_objects_only_in_scene_order) {
    build(pickUp("A", Vec3(-3, 0.25f, 5), 0, 1) + ",\n" + pickUp("B", Vec3(3, 0.25f, 5), 0, 1) +
          ",\n" + pickUp("C", Vec3(5, 0.25f, 5), 0, 1) + ",\n" +
          box("Wall", Vec3(0, 1.5f, 1.0f), Vec3(2, 2, 0.1f)));
    // All three were active when the scene was built, so B has to drop out of a list that was
    // already made. The wall close in front keeps the ray on a hit that cannot be selected.
    world.findByPath("/B")->setActive(false);
    world.runFrames(1);
    ASSERT_EQ(ray->interactiveObj.size(), 2u);
    EXPECT_EQ(ray->interactiveObj[0]->object().name(), "A");
    EXPECT_EQ(ray->interactiveObj[1]->object().name(), "C");
}

// The search is kept while nothing came, went or was switched on or off: each such change made
// while the ray rests on the wall shows in the list at once, as a search made anew would find it.
TEST_F(LookRay, the_kept_search_follows_objects_shown_hidden_added_and_destroyed) {
    build(pickUp("A", Vec3(-3, 0.25f, 5), 0, 1) + ",\n" + pickUp("B", Vec3(3, 0.25f, 5), 0, 1) +
          ",\n" + box("Wall", Vec3(0, 1.5f, 1.0f), Vec3(2, 2, 0.1f)));
    // The names are joined into one string, so one comparison checks both content and order. A
    // handle whose object is gone prints as "?" and would fail the check.
    auto names = [&] {
        std::string out;
        for (const auto& h : ray->interactiveObj) out += h ? h->object().name() : std::string("?");
        return out;
    };
    world.runFrames(1);
    EXPECT_EQ(names(), "AB");
    world.findByPath("/B")->setActive(false);
    world.runFrames(1);
    EXPECT_EQ(names(), "A");
    // The copy is made from A, which is active, so it enters the list without being switched on.
    // It comes last in scene order, which gives "AC".
    Object* c = world.instantiate(*world.findByPath("/A"));
    c->setName("C");
    world.runFrames(1);
    EXPECT_EQ(names(), "AC");
    world.findByPath("/B")->setActive(true);
    world.destroy(world.findByPath("/A"));
    // Two frames are needed because a destroyed object goes at the end of a frame, so only the
    // second look is sure to be without A. B returns to its old place ahead of C and not to the
    // end of the list.
    world.runFrames(2);
    EXPECT_EQ(names(), "BC");
    world.findByPath("/C")->setParent(world.findByPath("/B"));
    // C stays switched on itself and disappears only through its new parent. The list must follow
    // the state of the parents too, or it would still show "C".
    world.findByPath("/B")->setActive(false);
    world.runFrames(1);
    EXPECT_EQ(names(), "");
}

TEST_F(LookRay, an_object_outlined_and_then_destroyed_is_skipped_when_clearing) {
    build(pickUp("Left", Vec3(-0.4f, 1.5f, 1.2f), 4, 1) + ",\n" +
          pickUp("Right", Vec3(0.4f, 1.5f, 1.2f), 4, 1) + ",\n" +
          box("Wall", Vec3(0, 1.5f, 3.0f), Vec3(6, 3, 0.2f)));
    // The order of the looks matters: the list has to hold both pick-ups, and both have to be
    // outlined, before Left is destroyed.
    look(0.0f);  // the wall: a search fills the list with both
    look(-18.0f);
    look(18.0f);
    world.destroy(world.findByPath("/Left"));
    // This removes Left at once instead of at the end of a frame, so the next look has to clear
    // the outlines with one object already gone.
    world.clearPendingDestroys();
    look(0.0f);
    EXPECT_FALSE(outlined("/Right"));
    EXPECT_FALSE(buttonShown());
}

}  // namespace
}  // namespace hs::test
