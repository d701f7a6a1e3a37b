// The story scene's look ray, pick-ups, inventory bar and throw, played headless from the scene
// as the game loads it.
#include <gtest/gtest.h>

#include "interaction/interaction_ray.h"
#include "interaction/inventory_script.h"
#include "interaction/outline.h"
#include "interaction/rock_drop.h"
#include "interaction/take_predmet.h"
#include "platform/ui/controls.h"
#include "platform/world3d/colliders.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

// Loads the story scene afresh for each test, checks the state it starts in, then follows one
// basket of pies from the ground to a pie in flight. The fixture takes the bag from its singleton
// and moves objects into the player's view, so no test has to walk. The second test's steps build
// on each other: the look ray selects the basket, the interact button fills the bag, the slot puts
// the pies in the hand, and only then is the throw button shown.
class StoryInteraction : public GameWorld {
  protected:
    void SetUp() override {
        const Status s = loadScene("story");
        ASSERT_TRUE(s) << s.message();
        inv = InventoryScript::instance.get();
        ASSERT_NE(inv, nullptr);
        runFrames(1);
    }
    /// Brings a pick-up (whose box stands on its origin) into the player's line of sight, a
    /// little over a metre ahead, wherever the player happens to look.
    void bringIntoView(Object* o, float height) {
        const Transform& eye = obj("/Player/CameraTarget")->transform();
        // The origin is at the bottom of the box, so dropping it by half the height puts the box's
        // centre on the line of sight: a box 0.4 high has its origin 0.2 below the aimed point.
        o->transform().setPosition(eye.position() + eye.forward() * 1.2f - Vec3(0, height / 2, 0));
        runFrames(3);  // a physics step moves its collider, then the ray sees it
    }
    bool shown(const char* path) const { return obj(path)->activeInHierarchy(); }

    InventoryScript* inv = nullptr;
};

TEST_F(StoryInteraction,
       the_scene_holds_a_bar_of_14_slots_hands_pie_templates_and_outlined_pick_ups) {
    ASSERT_EQ(inv->counts.size(), 14u);
    for (auto* list : {&inv->imgs, &inv->imgsColors})
        for (const auto& h : *list) EXPECT_TRUE(h);
    ASSERT_EQ(inv->txts.size(), 14u);
    ASSERT_EQ(inv->handObj.size(), 14u);
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(inv->txts[k]->text, "0") << k;
        EXPECT_FALSE(inv->handObj[k]->activeSelf()) << k;
    }
    // Slots run from 0 to 13, so 99 cannot be mistaken for one.
    EXPECT_EQ(inv->currentIndex, 99);
    for (int k : {1, 2, 3}) {
        Object* t = inv->hitTemplates[k].get();
        ASSERT_NE(t, nullptr) << k;
        EXPECT_TRUE(t->isPrototype());
        EXPECT_TRUE(t->compareTag("kamen") || t->compareTag("kamen2")) << k;
        EXPECT_NE(t->getComponent<Rigidbody>(), nullptr) << k;
    }
    EXPECT_FALSE(world.findObjectOfType<PhysicsSettings>()->queriesHitTriggers);

    std::vector<TakePredmet*> pickUps;
    world.findObjectsOfType(pickUps);
    std::vector<int> kinds;
    for (TakePredmet* p : pickUps) {
        EXPECT_TRUE(p->object().compareTag("Interactive")) << p->object().path();
        auto* outline = p->object().getComponent<Outline>();
        ASSERT_NE(outline, nullptr) << p->object().path();
        EXPECT_TRUE(outline->Created());
        EXPECT_FALSE(outline->Visible());
        EXPECT_NE(p->object().getComponent<BoxCollider>(), nullptr);
        // Several pick-ups may share an index, so each kind is kept once: indices 4, 4 and 6 count
        // as two kinds.
        if (std::find(kinds.begin(), kinds.end(), p->invIndex) == kinds.end())
            kinds.push_back(p->invIndex);
    }
    EXPECT_GE(kinds.size(), 5u);
    EXPECT_FALSE(shown("/Canvas/Hud/Interact"));
    EXPECT_FALSE(shown("/Canvas/Hud/Throw"));
}

TEST_F(StoryInteraction, pick_up_the_pies_put_them_in_the_hand_and_throw_one) {
    Object* basket = obj("/Pickups/PieBasket");
    ASSERT_NE(basket, nullptr);
    // Read before the click, since taking the basket removes it from the scene and leaves this
    // pointer unusable.
    const int pies = basket->getComponent<TakePredmet>()->value;
    bringIntoView(basket, basket->getComponent<BoxCollider>()->size.y);
    EXPECT_TRUE(shown("/Canvas/Hud/Interact"));
    EXPECT_TRUE(shown("/Pickups/PieBasket/Outline"));

    at<Button>("/Canvas/Hud/Interact")->click();
    runFrames(2);
    EXPECT_EQ(obj("/Pickups/PieBasket"), nullptr);
    EXPECT_FALSE(shown("/Canvas/Hud/Interact"));
    EXPECT_EQ(inv->counts[1], pies);
    EXPECT_TRUE(shown("/Canvas/Hud/Inventory/Slot1/Icon"));

    at<Button>("/Canvas/Hud/Inventory/Slot1")->click();
    EXPECT_EQ(inv->currentIndex, 1);
    EXPECT_TRUE(shown("/Canvas/Hud/Throw"));
    EXPECT_TRUE(shown("/Player/CameraTarget/Hands/Hand1"));

    at<Button>("/Canvas/Hud/Throw")->click();
    // No frame runs after the click, so the count must drop and the clone must exist as soon as it
    // returns.
    EXPECT_EQ(inv->counts[1], pies - 1);
    Object* pie = obj("/pie(Clone)");
    ASSERT_NE(pie, nullptr);
    EXPECT_TRUE(pie->compareTag("kamen"));
    runFrames(3);
    const Vec3 forward = obj("/Player/CameraTarget/ThrowPoint")->transform().forward();
    // The dot product keeps only the speed along the throw direction, so sideways drift does not
    // count towards the 5.
    EXPECT_GT(glm::dot(pie->getComponent<Rigidbody>()->velocity(), forward), 5.0f);
}

}  // namespace
}  // namespace hs::test
