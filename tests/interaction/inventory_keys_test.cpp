// The story's inventory bar on a desktop: digit keys choose the n-th slot shown, the wheel steps
// through the shown slots from the kind in the hand, and an empty slot is neither shown nor chosen.
#include <gtest/gtest.h>

#include "interaction/inventory_script.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

class InventoryKeysInStory : public GameWorld {
  protected:
    void SetUp() override {
        const Status s = loadScene("story");
        ASSERT_TRUE(s) << s.message();
        runFrames(2);
        inv = InventoryScript::instance.get();
        ASSERT_TRUE(inv);
        // Wood, potatoes, sausage and roses: the bar shows these four, in kind order.
        for (int kind : {0, 4, 6, 13}) inv->counts[static_cast<size_t>(kind)] = 2;
        inv->connectInventory();
        runFrames(1);
    }
    void press(Key k) {
        world.input().queueKey(k, true);
        runFrames(1);
        world.input().queueKey(k, false);
        runFrames(1);
    }
    void roll(float steps) {
        world.input().queueWheel(steps);
        runFrames(1);
    }
    InventoryScript* inv = nullptr;
};

TEST_F(InventoryKeysInStory, only_slots_that_hold_something_are_shown_and_without_a_zero) {
    for (int kind = 0; kind < 14; ++kind) {
        const bool holds = kind == 0 || kind == 4 || kind == 6 || kind == 13;
        EXPECT_EQ(obj("/Canvas/Hud/Inventory/Slot" + std::to_string(kind))->activeInHierarchy(), holds)
            << "kind " << kind;
    }
}

TEST_F(InventoryKeysInStory, a_digit_chooses_the_slot_at_that_place_among_those_shown) {
    press(Key::Num2);
    EXPECT_EQ(inv->currentIndex, 4);
    press(Key::Num4);
    EXPECT_EQ(inv->currentIndex, 13);
    press(Key::Num5);
    EXPECT_EQ(inv->currentIndex, 13) << "no fifth slot is shown";
}

TEST_F(InventoryKeysInStory, the_wheel_steps_through_the_shown_slots_and_wraps_round) {
    roll(-1.0f);
    EXPECT_EQ(inv->currentIndex, 0) << "from an empty hand, towards the player takes the first";
    roll(-1.0f);
    EXPECT_EQ(inv->currentIndex, 4);
    roll(1.0f);
    EXPECT_EQ(inv->currentIndex, 0);
    roll(1.0f);
    EXPECT_EQ(inv->currentIndex, 13) << "wraps to the last";
    roll(-1.0f);
    EXPECT_EQ(inv->currentIndex, 0) << "and from the last to the first";
}

}  // namespace
}  // namespace hs::test
