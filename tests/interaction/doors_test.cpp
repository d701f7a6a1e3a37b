// Doors, the key door, the big door and the keypad in a small scene with the hand inventory.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "interaction/door_manager.h"
#include "interaction/doors.h"
#include "interaction/inventory_script.h"
#include "interaction/keypad.h"
#include "platform/audio/audio_source.h"
#include "platform/world3d/colliders.h"
#include "quests/schetchi_key.h"
#include "tests/interaction/interaction_scene.h"
#include "tests/support/game_triggers.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

// Unlike a fixture with several scenes, all the tests here share one, which gtest builds anew for
// each test. Door states, tags and key counts therefore never carry over from one to the next.
class Doors : public GameWorld {
  protected:
    void SetUp() override {
        // The fragment leaves the components array open with no trailing comma, so each door adds
        // its script with a leading comma and closes the array itself.
        const std::string door = R"("tag": "Interactive", "components": [{"class": "Animator"}, {"class": "AudioSource"},
             {"class": "BoxCollider", "size": [1, 2, 0.1]}, {"class": "Outline"})";
        // Keypad and Pad refer to each other: one shows the panel, and the other reports the right
        // code back. Locked and Big share a single Hint, so a test should press only one of them
        // at a time. Body stands 20 units away from the triggers, so that it enters a trigger only
        // when a test says so.
        const Status s = load(interactionScene(
            R"({"name": "Game", "components": [{"class": "GameController", "enabled": false}]},
            {"name": "Hint", "active": false},
            {"name": "Door", )" + door + R"(, {"class": "doorScript", "openedStart": true}]},
            {"name": "Shut", )" + door + R"(, {"class": "doorScript"}]},
            {"name": "Mob", "components": [{"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                           {"class": "autoDoorScript", "doorscript": "/Shut"}]},
            {"name": "Locked", )" + door + R"(, {"class": "DoorKey", "podskazka": "/Hint", "animStuk": "/Locked/Stuk", "audKey": "/Locked/Stuk"}],
             "children": [{"name": "Stuk", "components": [{"class": "Animator"}, {"class": "AudioSource"}]}]},
            {"name": "Big", )" + door + R"(, {"class": "HitBigDoor", "podskazka1": "/Hint", "animDoor": "/Big"}]},
            {"name": "Note", "components": [{"class": "Text"}]},
            {"name": "Spot0", "position": [10, 0, 0]}, {"name": "Spot1", "position": [0, 0, 10]}, {"name": "Spot2", "position": [-10, 0, 0]},
            {"name": "Keypad", )" + door + R"(, {"class": "KeypadInteractive", "zapiska": "/Note", "text_zap": "/Note",
                "pos": ["/Spot0", "/Spot1", "/Spot2"], "padScript": "/Pad", "animDoor": "/Keypad", "uiPanel": "/Pad",
                "lightRed": "/Red", "lightGreen": "/Green"}]},
            {"name": "Red"}, {"name": "Green", "active": false},
            {"name": "Pad", "active": false, "components": [{"class": "KeypadEnter", "padScript": "/Keypad", "textPass": "/Pad/Entry",
                "errorSound": "/Error", "completeSound": "/Done", "pikSound": "/Pik", "uiPad": "/Pad"}],
             "children": [{"name": "Entry", "components": [{"class": "Text"}]}]},
            {"name": "Error", "components": [{"class": "AudioSource", "clip": "click"}]},
            {"name": "Done", "components": [{"class": "AudioSource", "clip": "click"}]},
            {"name": "Pik", "components": [{"class": "AudioSource", "clip": "click"}]},
            {"name": "Keys", "components": [{"class": "SchetchiKey", "target_count": 2}]},
            {"name": "Gate", "components": [{"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                {"class": "DoorManager", "door1": "/Gate/Shut", "doorOpen": "/Gate/Open", "HINTtrigger": "/Gate/HintZone", "HINT": "/Gate/Hint"}],
             "children": [{"name": "Shut"}, {"name": "Open", "active": false}, {"name": "HintZone"}, {"name": "Hint"}]},
            {"name": "Body", "tag": "Player1", "position": [0, 0, -20], "components": [{"class": "BoxCollider"}]})"));
        ASSERT_TRUE(s) << s.message();
        runFrames(1);
        // The instance is read after the first frame, once the scripts have started. The pointer
        // is borrowed from the scene.
        inv = InventoryScript::instance.get();
        ASSERT_NE(inv, nullptr);
    }
    bool shown(const char* p) const { return obj(p)->activeSelf(); }
    InventoryScript* inv = nullptr;
};

TEST_F(Doors, a_door_toggles_and_an_enemy_opens_a_shut_one_but_never_shuts_it) {
    auto* door = at<doorScript>("/Door");
    EXPECT_TRUE(door->openBool) << "starts open";
    // The switch and the animator's parameter have to change together, so both are checked after
    // the toggle.
    door->Interact();
    EXPECT_FALSE(door->openBool);
    EXPECT_FALSE(door->Animator()->getBool("opened"));

    auto* shut = at<doorScript>("/Shut");
    auto* trigger = at<autoDoorScript>("/Mob");
    // The first door's object plays the visitor, despite the variable's name: the trigger needs a
    // collider to be handed, and the tag on its object decides what happens. Calling
    // onTriggerEnter() directly makes positions irrelevant.
    Object* player = obj("/Door");
    player->setTag("Player");
    trigger->onTriggerEnter(*obj("/Door")->getComponent<BoxCollider>());
    EXPECT_FALSE(shut->openBool) << "only enemies";
    player->setTag("mob");
    trigger->onTriggerEnter(*obj("/Door")->getComponent<BoxCollider>());
    EXPECT_TRUE(shut->openBool);
    // The same enemy enters twice. If the trigger simply toggled the door, as Interact() does,
    // this second entry would shut it again.
    trigger->onTriggerEnter(*obj("/Door")->getComponent<BoxCollider>());
    EXPECT_TRUE(shut->openBool) << "an open door stays open";
}

TEST_F(Doors, the_key_door_refuses_without_a_key_then_takes_every_key_and_opens_on_the_next_press) {
    auto* d = at<DoorKey>("/Locked");
    d->Interact();
    EXPECT_TRUE(shown("/Hint"));
    EXPECT_FALSE(d->key);
    // Two seconds are 120 frames; the 5 extra make sure the hint's time has run out.
    runFrames(60 * 2 + 5);
    EXPECT_FALSE(shown("/Hint"));

    // Two keys are given so that the count going from 2 to 0 in one press shows that all of them
    // are taken, not just one.
    inv->addInventory(DoorKey::kKey, 2);
    d->Interact();
    EXPECT_TRUE(d->key);
    // Unlocking uses up a whole press. The door opens only on the press after it, when key is
    // already true and no key is needed in the bag any more.
    EXPECT_FALSE(d->openBool) << "unlocked, still shut";
    EXPECT_EQ(inv->counts[DoorKey::kKey], 0);
    EXPECT_FALSE(at<Animator>("/Locked/Stuk")->enabled());
    d->Interact();
    EXPECT_TRUE(d->openBool);
}

TEST_F(Doors, the_big_door_breaks_only_for_the_strong_player) {
    auto* d = at<HitBigDoor>("/Big");
    d->Interact();
    EXPECT_TRUE(shown("/Hint"));
    EXPECT_NE(at<Animator>("/Big")->currentState(), "open");
    // The hint has to be gone before the second press; otherwise the last check could not tell an
    // old hint from a new one.
    runFrames(60 * 2 + 5);
    EXPECT_FALSE(shown("/Hint"));
    // Only this flag changes between the two presses, so it alone decides between the hint and the
    // open door.
    GameController::instance->nakachan = true;
    d->Interact();
    EXPECT_EQ(at<Animator>("/Big")->currentState(), "open");
    EXPECT_FALSE(shown("/Hint"));
}

TEST_F(Doors, the_keypad_code_is_on_the_note_a_wrong_entry_clears_and_the_right_one_opens) {
    auto* pad = at<KeypadEnter>("/Pad");
    // The code is made when the scene starts and exists while the pad is still hidden. It can
    // differ between runs, so the test reads it and checks its form: four characters, each from 0
    // to 8.
    const std::string code = pad->targetPass;
    ASSERT_EQ(code.size(), 4u);
    for (char c : code) EXPECT_TRUE(c >= '0' && c <= '8') << code;
    EXPECT_EQ(at<Text>("/Note")->text, code);
    const Vec3 note = obj("/Note")->transform().position();
    // The note is moved to one of the three spots and which one is not fixed, so any of them is
    // accepted.
    EXPECT_TRUE(note == Vec3(10, 0, 0) || note == Vec3(0, 0, 10) || note == Vec3(-10, 0, 0));

    // The pad starts inactive, and pressing the keypad is what shows it, so this comes before any
    // number is entered.
    at<KeypadInteractive>("/Keypad")->Interact();
    ASSERT_TRUE(shown("/Pad"));
    // 9 is never in a code, so 9999 is always wrong.
    for (int i = 0; i < 3; ++i) pad->enterNumber(9);
    // Three digits only build up the entry. It is judged when the fourth arrives, without a
    // separate confirm step, so there is no error sound yet.
    EXPECT_EQ(at<Text>("/Pad/Entry")->text, "999");
    EXPECT_FALSE(at<AudioSource>("/Error")->isPlaying());
    pad->enterNumber(9);
    EXPECT_EQ(at<Text>("/Pad/Entry")->text, "");
    // The position has to go back to 0 along with the text. The right code is entered next without
    // any reset in between, and a leftover position would spoil it.
    EXPECT_EQ(pad->x, 0);
    EXPECT_TRUE(at<AudioSource>("/Error")->isPlaying());
    EXPECT_TRUE(shown("/Pad"));
    EXPECT_TRUE(shown("/Red"));

    // Subtracting '0' turns a character into its digit, so '7' becomes 7. The last digit completes
    // the code and does everything below at once: the panel closes, the lamps swap and the door
    // opens.
    for (char c : code) pad->enterNumber(c - '0');
    EXPECT_FALSE(shown("/Pad"));
    EXPECT_TRUE(shown("/Green"));
    EXPECT_FALSE(shown("/Red"));
    EXPECT_EQ(at<Animator>("/Keypad")->currentState(), "open");
    // With the collider off the look ray can no longer pick out the keypad, so an opened one
    // cannot be used again.
    EXPECT_FALSE(obj("/Keypad")->getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(at<AudioSource>("/Done")->isPlaying());
}

TEST_F(Doors, the_key_door_manager_opens_only_for_the_players_body_once_every_key_is_found) {
    auto* gate = at<DoorManager>("/Gate");
    auto* keys = at<SchetchiKey>("/Keys");
    auto* body = obj("/Body")->getComponent<BoxCollider>();
    // All four objects are looked at afresh on each call, so a refusal that changed just one of
    // them would be noticed.
    auto closedAsAtStart = [&] {
        return shown("/Gate/Shut") && !shown("/Gate/Open") && shown("/Gate/HintZone") && shown("/Gate/Hint");
    };
    keys->addGrib();
    enterTrigger(*gate, *body);
    EXPECT_TRUE(closedAsAtStart()) << "one key of two";
    keys->addGrib();
    ASSERT_TRUE(keys->complete);
    // All keys are found by now, so the tag is the only thing left that can keep the gate shut.
    // Setting it back to Player1 below opens the gate with nothing else changed.
    obj("/Body")->setTag("Player");
    enterTrigger(*gate, *body);
    EXPECT_TRUE(closedAsAtStart()) << "only the body's collider";
    obj("/Body")->setTag("Player1");
    enterTrigger(*gate, *body);
    // The gate does not move: the shut object is swapped for the open one, and the hint goes
    // together with its zone.
    EXPECT_FALSE(shown("/Gate/Shut"));
    EXPECT_TRUE(shown("/Gate/Open"));
    EXPECT_FALSE(shown("/Gate/HintZone"));
    EXPECT_FALSE(shown("/Gate/Hint"));
}

}  // namespace
}  // namespace hs::test
