// The hand inventory through its scene: the bar's slots, the hand, the throw button and the throw.
#include <gtest/gtest.h>

#include <ostream>

#include "interaction/inventory_script.h"
#include "interaction/rock_drop.h"
#include "interaction/take_predmet.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/controls.h"
#include "platform/world3d/colliders.h"
#include "tests/interaction/interaction_scene.h"
#include "tests/support/case_name.h"
#include "tests/support/engine_fixture.h"

namespace hs::test {
namespace {

// Loads the interaction scene and reads back what the player would see for each kind. The helpers
// find their objects by path on each call and use the result unchecked, so a test must call build
// first.
class Inventory : public EngineTest {
  protected:
    // A failed load ends build early with `inv` still null. After a good load one frame runs, so
    // tests look at the bar after the scene's first update.
    void build(const std::string& counts = "", const std::string& objects = "") {
        const Status s = load(interactionScene(objects, 2.0f, counts));
        ASSERT_TRUE(s) << s.message();
        inv = world.findByPath("/Inventory")->getComponent<InventoryScript>();
        world.runFrames(1);
    }
    std::string slot(int kind, const char* part) {
        return "/Hud/Bar/Slot" + std::to_string(kind) + "/" + part;
    }
    Color frame(int kind) {
        return world.findByPath(slot(kind, "Frame"))->getComponent<Image>()->color;
    }
    // Reads the icon's own flag, whatever the state of its parents.
    bool icon(int kind) { return world.findByPath(slot(kind, "Icon"))->activeSelf(); }
    std::string count(int kind) {
        return world.findByPath(slot(kind, "Count"))->getComponent<Text>()->text;
    }
    bool hand(int kind) {
        return world.findByPath("/Eye/Hand" + std::to_string(kind))->activeSelf();
    }
    bool throwShown() { return world.findByPath("/Hud/Throw")->activeSelf(); }
    void pressSlot(int kind) {
        world.findByPath("/Hud/Bar/Slot" + std::to_string(kind))->getComponent<Button>()->click();
    }
    // Calls drop directly instead of clicking the button, so a throw can be tried whatever the
    // button shows.
    void pressThrow() { world.findByPath("/Eye")->getComponent<RockDrop>()->drop(); }
    // Counts only copies at the top level of the scene, recognised by the "(Clone)" in their
    // names; the templates lie below their parent and lack that mark.
    int thrown() {
        int n = 0;
        for (Object* r : world.roots())
            if (r->name().find("(Clone)") != std::string::npos) ++n;
        return n;
    }
    // Each comparison adds 0 or 1, so a result of 1 proves that no earlier frame stayed red.
    int redFrames() {
        int n = 0;
        for (int k = 0; k < kKinds; ++k) n += frame(k) == InventoryScript::kRed;
        return n;
    }
    int handsShown() {
        int n = 0;
        for (int k = 0; k < kKinds; ++k) n += hand(k);
        return n;
    }

    InventoryScript* inv = nullptr;
};

// An empty hand is index 99, well outside the kinds 0 to 13. Only kind 1 has a count, so its icon
// alone may show.
TEST_F(Inventory, starts_with_an_empty_hand_white_frames_and_zero_counts_without_icons) {
    build("0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
    EXPECT_EQ(InventoryScript::instance.get(), inv);
    EXPECT_EQ(inv->currentIndex, 99);
    for (int k = 0; k < kKinds; ++k) {
        EXPECT_EQ(frame(k), InventoryScript::kWhite) << k;
        EXPECT_FALSE(hand(k)) << k;
        EXPECT_EQ(count(k), k == 1 ? "2" : "0") << k;
        EXPECT_EQ(icon(k), k == 1) << k;
    }
}

TEST_F(Inventory, picking_up_raises_the_count_shows_the_icon_and_plays_the_pick_up_sound) {
    build("", pickUp("Sausage", Vec3(4, 0.25f, 4), 6, 3));
    auto* sound = world.findByPath("/Inventory")->getComponent<AudioSource>();
    // Comparing with an earlier serial keeps the check independent of sounds played before the
    // pick-up.
    const uint32_t before = sound->playSerial();
    world.findByPath("/Sausage")->getComponent<TakePredmet>()->Interact();
    EXPECT_EQ(inv->counts[6], 3);
    EXPECT_EQ(count(6), "3");
    EXPECT_TRUE(icon(6));
    EXPECT_EQ(sound->playSerial(), before + 1);
    // The taken object is looked for after a frame, which gives a queued destruction time to
    // happen.
    world.runFrames(1);
    EXPECT_EQ(world.findByPath("/Sausage"), nullptr);
    // A negative amount takes items away: 3 - 3 leaves 0, and the icon must go with the last one.
    inv->addInventory(6, -3);
    EXPECT_EQ(count(6), "0");
    EXPECT_FALSE(icon(6));
}

TEST_F(Inventory, a_kind_outside_the_counts_is_ignored) {
    build();
    // 14 is the first index past the end and -1 the last one before the start, so both edges of
    // the range are tried.
    inv->addInventory(14, 1);
    inv->addInventory(-1, 1);
    EXPECT_EQ(inv->counts.size(), 14u);
    for (int k = 0; k < kKinds; ++k) EXPECT_EQ(inv->counts[k], 0);
}

// One row: two kinds chosen in turn, and whether the throw button should show after each choice.
struct Selection {
    int first, second;
    bool throwAfterFirst, throwAfterSecond;
    friend std::ostream& operator<<(std::ostream& o, const Selection& s) {
        return o << "kind " << s.first << " then " << s.second;
    }
};

class InventorySelection : public Inventory, public ::testing::WithParamInterface<Selection> {};

// The second choice matters as much as the first, since it must undo the old frame and hand as
// well as set the new ones. The counts are all zero here, so a click on a slot selects its kind
// even when none is held.
TEST_P(InventorySelection, moves_the_red_frame_and_the_hand_and_shows_the_throw_button_for_pies) {
    const Selection& s = GetParam();
    build();
    auto* thrower = world.findByPath("/Eye")->getComponent<RockDrop>();
    const uint32_t sounds =
        world.findByPath("/Inventory/Select")->getComponent<AudioSource>()->playSerial();

    pressSlot(s.first);
    EXPECT_EQ(inv->currentIndex, s.first);
    EXPECT_EQ(frame(s.first), InventoryScript::kRed);
    EXPECT_TRUE(hand(s.first));
    EXPECT_EQ(throwShown(), s.throwAfterFirst);
    // The thrower must hold the template itself, not a copy; copies appear only when something is
    // thrown.
    EXPECT_EQ(thrower->bullet.get(), world.findByPath("/Templates/Shot" + std::to_string(s.first)));

    pressSlot(s.second);
    EXPECT_EQ(inv->currentIndex, s.second);
    EXPECT_EQ(frame(s.first), InventoryScript::kWhite);
    EXPECT_EQ(frame(s.second), InventoryScript::kRed);
    EXPECT_FALSE(hand(s.first));
    EXPECT_TRUE(hand(s.second));
    EXPECT_EQ(redFrames(), 1);
    EXPECT_EQ(handsShown(), 1);
    EXPECT_EQ(throwShown(), s.throwAfterSecond);
    EXPECT_EQ(thrower->bullet.get(),
              world.findByPath("/Templates/Shot" + std::to_string(s.second)));
    // One sound for each of the two presses.
    EXPECT_EQ(world.findByPath("/Inventory/Select")->getComponent<AudioSource>()->playSerial(),
              sounds + 2);
}

// Kinds 1, 2 and 3 show the throw button, while 0, 4, 5 and 13 hide it. The rows cover all four
// transitions: shown to hidden, hidden to shown, and staying shown or hidden.
INSTANTIATE_TEST_SUITE_P(Table, InventorySelection,
                         ::testing::Values(Selection{2, 5, true, false},
                                           Selection{5, 2, false, true},
                                           Selection{1, 3, true, true},
                                           Selection{0, 4, false, false},
                                           Selection{13, 1, false, true}),
                         CaseName());

TEST_F(Inventory, clearing_empties_the_hand_and_leaves_the_throw_button) {
    build();
    pressSlot(2);
    inv->clearInventory();
    EXPECT_EQ(inv->currentIndex, 99);
    EXPECT_EQ(redFrames(), 0);
    EXPECT_EQ(handsShown(), 0);
    EXPECT_TRUE(throwShown());
}

// Starting from three leaves two, so the kind stays selected and its hand model stays visible.
TEST_F(Inventory, a_throw_takes_one_pie_and_launches_its_projectile_along_the_throw_point) {
    build("0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
    pressSlot(2);
    pressThrow();
    EXPECT_EQ(inv->counts[2], 2);
    EXPECT_EQ(count(2), "2");
    EXPECT_EQ(inv->currentIndex, 2);
    EXPECT_TRUE(hand(2));
    ASSERT_EQ(thrown(), 1);
    Object* shot = world.findByPath("/Shot2(Clone)");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->activeInHierarchy());
    EXPECT_EQ(shot->tag(), "kamen");
    // Compared before any frame runs, because the projectile moves away from the point once
    // physics steps.
    EXPECT_EQ(shot->transform().position(), world.findByPath("/Eye/Point")->transform().position());
    world.runFrames(2);  // at least one physics step
    // Once, in the default mode: 100 × 0.02 s / 1 kg along the point's forward direction.
    EXPECT_NEAR(shot->getComponent<Rigidbody>()->velocity().z, 2.0f, 1e-4f);
    // A push repeated in each step would keep raising the speed, so an unchanged 2 after 30 more
    // frames shows that it was applied once. Gravity does not disturb the check, as it acts on y
    // and not z.
    world.runFrames(30);
    EXPECT_NEAR(shot->getComponent<Rigidbody>()->velocity().z, 2.0f, 1e-4f);
}

// The count falls from 1 to 0, which empties the hand during the throw itself. The copy must still
// come from kind 1's template, although nothing is selected afterwards.
TEST_F(Inventory, throwing_the_last_pie_of_a_kind_clears_the_hand_and_still_throws_it) {
    build("0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
    pressSlot(1);
    // Clicks the real button, so the onClick link from the HUD to RockDrop is covered too.
    world.findByPath("/Hud/Throw")->getComponent<Button>()->click();
    EXPECT_EQ(inv->counts[1], 0);
    EXPECT_EQ(inv->currentIndex, 99);
    EXPECT_EQ(redFrames(), 0);
    EXPECT_EQ(handsShown(), 0);
    EXPECT_EQ(count(1), "0");
    EXPECT_FALSE(icon(1));
    EXPECT_EQ(thrown(), 1);
    EXPECT_NE(world.findByPath("/Shot1(Clone)"), nullptr);
    EXPECT_TRUE(throwShown());  // left as it was

    pressThrow();  // the hand is empty now
    EXPECT_EQ(thrown(), 1);
}

// One refused throw: `what` labels the row in messages, and `counts` fills the inventory before
// the optional selection.
struct NoThrow {
    const char* what;
    const char* counts;
    int select;  // -1: nothing in the hand
    friend std::ostream& operator<<(std::ostream& o, const NoThrow& c) { return o << c.what; }
};

class InventoryNoThrow : public Inventory, public ::testing::WithParamInterface<NoThrow> {};

TEST_P(InventoryNoThrow, a_throw_without_an_item_in_the_hand_does_nothing) {
    const NoThrow& c = GetParam();
    build(c.counts);
    if (c.select >= 0) pressSlot(c.select);
    // Both values are copies, so the throw cannot change what it is compared with.
    const std::vector<int32_t> before = inv->counts;
    const int32_t hand = inv->currentIndex;
    pressThrow();
    EXPECT_EQ(inv->counts, before) << c.what;
    EXPECT_EQ(inv->currentIndex, hand) << c.what;
    EXPECT_EQ(thrown(), 0) << c.what;
}

// The first row has plenty of everything but no selection. The second holds three of kind 2 while
// the empty kind 1 is selected, so stock of another kind must not permit a throw.
INSTANTIATE_TEST_SUITE_P(Table, InventoryNoThrow,
                         ::testing::Values(NoThrow{"empty hand",
                                                   "3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3", -1},
                                           NoThrow{"none left of the kind",
                                                   "0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0", 1}),
                         CaseName());

// This source sits on the child named Use, apart from the pick-up and selection sources, so its
// serial counts only its own plays.
TEST_F(Inventory, use_sound_plays_the_use_sound_and_the_use_state) {
    build();
    auto* audio = world.findByPath("/Inventory/Use")->getComponent<AudioSource>();
    const uint32_t before = audio->playSerial();
    inv->useSound();
    EXPECT_EQ(audio->playSerial(), before + 1);
    EXPECT_EQ(world.findByPath("/Inventory/Use")->getComponent<Animator>()->currentState(), "use");
}

}  // namespace
}  // namespace hs::test
