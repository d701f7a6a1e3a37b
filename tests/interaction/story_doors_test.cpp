// The story's way out, played as a person plays it: the bathhouse stays shut behind its code lock
// until the day's quests are done, the note with the code turns up at one of its places, the
// player reads it, types it on the keypad's panel and walks in, and the run ends.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/ai.h"
#include "core/story_end.h"
#include "core/timer_game.h"
#include "interaction/doors.h"
#include "interaction/inventory_script.h"
#include "interaction/keypad.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_rect.h"
#include "platform/world3d/colliders.h"
#include "platform/world3d/nav_agent.h"
#include "quests/day_done.h"
#include "tests/quests/story_quests.h"

namespace hs::test {
namespace {

class StoryDoors : public StoryQuests {
  protected:
    void SetUp() override {
        startWith(0);
        obj("/Chasers")->setActive(false);
    }
    /// A point in the bathhouse's own frame (its door in the -Z wall), in the world.
    Vec3 bath(float x, float z) const { return obj("/Doors/Bathhouse")->transform().transformPoint(Vec3(x, 0, z)); }
    void tap(const std::string& path) {
        ASSERT_TRUE(shown(path)) << path;
        const Vec2 p = at<UIRect>(path)->screenRect().center();
        world.input().queueTouch(3, TouchPhase::Began, p);
        runFrames(1);
        world.input().queueTouch(3, TouchPhase::Ended, p);
        runFrames(1);
    }
    void type(const std::string& digits) {
        for (char c : digits) tap(std::string("/Doors/Ui/Pad/K") + c);
    }
    bool ended() const { return at<StoryEnd>("/EndTrigger")->ended; }
    /// Walks up to the keypad beside the bathhouse door and looks at it.
    void goToKeypad() {
        ASSERT_TRUE(walkTo(bath(-0.3f, -4.0f), 0.2f, 40.0f));
        face(bath(-0.3f, 0.0f));
        runFrames(3);
    }
    /// The player stands in the doorway's way and walks straight in.
    void walkIn(int frames) {
        ASSERT_TRUE(walkTo(bath(-1.2f, -4.2f), 0.2f, 40.0f));
        face(bath(-1.2f, 0.0f));
        press(Key::W, frames);
    }
    /// How far a door's leaf has turned from its wall, in degrees.
    float leafTurn(const std::string& door = "/Doors/Bathhouse") const {
        const Vec3 f = obj(door + "/Door")->transform().right();
        const Vec3 wall = obj(door)->transform().right();
        return std::acos(std::clamp(glm::dot(f, wall), -1.0f, 1.0f)) * 57.29578f;
    }
};

TEST_F(StoryDoors, the_bathhouse_opens_with_the_code_from_the_days_note_and_walking_in_ends_the_run) {
    auto* pad = at<KeypadEnter>("/Doors/Ui/Pad");
    const std::string code = pad->targetPass;
    ASSERT_EQ(code.size(), 4u);
    for (char c : code) EXPECT_TRUE(c >= '0' && c <= '8') << code;
    EXPECT_EQ(at<Text>("/Doors/Ui/Note/Code")->text, code);
    EXPECT_FALSE(shown("/Doors/Note")) << "no note before the day's work";

    // Shut: the hint at the door says why, and pushing against the door gets nobody in.
    walkIn(90);
    EXPECT_TRUE(shown("/Doors/Ui/Locked"));
    EXPECT_FALSE(ended());
    EXPECT_LT(obj("/Doors/Bathhouse")->transform().inverseTransformPoint(player()).z, -3.0f);

    // The seventh finished quest brings the note out, with a hint saying where to look.
    for (int q = 0; q < 7; ++q) {
        EXPECT_FALSE(shown("/Doors/Note")) << q;
        qm().finishQuest();
        runFrames(1);
    }
    ASSERT_TRUE(shown("/Doors/Note"));
    EXPECT_TRUE(shown("/Doors/Ui/DayDone"));
    runFrames(60 * 6 + 5);
    EXPECT_FALSE(shown("/Doors/Ui/DayDone"));

    // Reading it: standing by the note shows the code, walking off hides it.
    const Vec3 note = obj("/Doors/Note")->transform().position();
    ASSERT_TRUE(walkTo(note + Vec3(0.8f, 0, 0), 0.3f, 40.0f));
    EXPECT_TRUE(shown("/Doors/Ui/Note"));
    ASSERT_TRUE(walkTo(note + Vec3(6.0f, 0, 0), 0.5f, 40.0f));
    EXPECT_FALSE(shown("/Doors/Ui/Note"));

    goToKeypad();
    press(Key::E);
    runFrames(2);
    ASSERT_TRUE(shown("/Doors/Ui/Pad")) << "the keypad is in reach and selected";
    // 9 is never part of a code.
    type("999");
    EXPECT_EQ(at<Text>("/Doors/Ui/Pad/Display/Entry")->text, "999");
    type("9");
    EXPECT_EQ(at<Text>("/Doors/Ui/Pad/Display/Entry")->text, "");
    EXPECT_TRUE(at<AudioSource>("/Doors/Sounds/Error")->isPlaying());
    EXPECT_TRUE(shown("/Doors/Ui/Pad"));
    EXPECT_TRUE(shown("/Doors/Bathhouse/LampRed"));

    type(code);
    EXPECT_FALSE(shown("/Doors/Ui/Pad"));
    EXPECT_TRUE(shown("/Doors/Bathhouse/LampGreen"));
    EXPECT_FALSE(shown("/Doors/Bathhouse/LampRed"));
    runFrames(60);
    EXPECT_GT(leafTurn(), 90.0f) << "the door has swung open";

    walkIn(60);
    EXPECT_TRUE(ended());
    EXPECT_TRUE(shown("/Canvas/Result/Menu"));
    EXPECT_FALSE(shown("/Canvas/Hud"));
    EXPECT_TRUE(at<timerGame>("/Game")->stop);
}

TEST_F(StoryDoors, the_sheds_heavy_door_gives_way_only_to_the_strong_player) {
    const Transform& shed = obj("/Doors/Shed")->transform();
    ASSERT_TRUE(walkTo(shed.transformPoint(Vec3(-0.8f, 0, -3.0f)), 0.2f, 40.0f));
    face(shed.transformPoint(Vec3(-0.8f, 0, 0)));
    runFrames(3);
    press(Key::E);
    runFrames(2);
    EXPECT_TRUE(shown("/Doors/Ui/Weak"));
    runFrames(60);
    press(Key::W, 60);
    EXPECT_LT(shed.inverseTransformPoint(player()).z, -2.0f) << "still outside";
    runFrames(60 * 2);
    EXPECT_FALSE(shown("/Doors/Ui/Weak"));

    gc().nakachan = true;  // as the dumbbell leaves the player
    ASSERT_TRUE(walkTo(shed.transformPoint(Vec3(-0.8f, 0, -3.0f)), 0.2f));
    face(shed.transformPoint(Vec3(-0.8f, 0, 0)));
    runFrames(3);
    press(Key::E);
    runFrames(60);
    EXPECT_FALSE(shown("/Doors/Ui/Weak"));
    EXPECT_GT(leafTurn("/Doors/Shed"), 90.0f);
    press(Key::W, 60);
    EXPECT_GT(shed.inverseTransformPoint(player()).z, -1.0f) << "inside";
}

TEST_F(StoryDoors, the_house_door_shut_by_the_player_keeps_them_out_and_opens_for_the_household) {
    auto* left = at<doorScript>("/Doors/House/LeafLeft");
    auto* right = at<doorScript>("/Doors/House/LeafRight");
    EXPECT_TRUE(left->openBool && right->openBool) << "the house stands open";

    // The player, inside, shuts both leaves with the interaction key; then they keep them in.
    ASSERT_TRUE(walkTo(Vec3(0, 0, 6.5f), 0.3f));
    for (float x : {-1.0f, 1.0f}) {
        face(Vec3(x, 0, 5.5f));  // the leaf, turned into the room against its side of the doorway
        runFrames(3);
        press(Key::E);
        runFrames(2);
    }
    EXPECT_FALSE(left->openBool);
    EXPECT_FALSE(right->openBool);
    runFrames(60);
    face(Vec3(0, 0, 0));
    press(Key::W, 90);
    EXPECT_GT(player().z, 5.0f) << "the shut door held";

    // Zhurik, sent into the house, finds a way through the shut doorway and opens it as he comes.
    obj("/Chasers")->setActive(true);
    Object* zhurik = obj("/Chasers/Zhurik");
    zhurik->getComponent<AI>()->setEnabled(false);
    auto* agent = zhurik->getComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->warp(Vec3(0, 0, -2.0f)));
    ASSERT_TRUE(agent->setDestination(Vec3(-3.0f, 0, 9.0f)));
    for (int f = 0; f < 60 * 8 && zhurik->transform().position().z < 8.5f; ++f) runFrames(1);
    EXPECT_TRUE(left->openBool && right->openBool);
    EXPECT_GT(zhurik->transform().position().z, 8.5f) << "in the room";
    // Walking back out through the open door shuts nothing.
    agent->setDestination(Vec3(0, 0, -2.0f));
    runFrames(60 * 4);
    EXPECT_TRUE(left->openBool && right->openBool);
}

TEST_F(StoryDoors, the_back_door_wants_its_key_uses_every_key_carried_and_opens_on_the_next_press) {
    auto* door = at<DoorKey>("/Doors/House/BackDoor");
    InventoryScript* inv = InventoryScript::instance.get();
    ASSERT_TRUE(inv);
    const Vec3 before(-1.8f, 0, 13.9f);  // inside, facing the back door
    ASSERT_TRUE(walkTo(Vec3(0, 0, 6.5f), 0.3f));
    ASSERT_TRUE(walkTo(Vec3(0.3f, 0, 13.2f), 0.3f));  // round the table
    ASSERT_TRUE(walkTo(before, 0.2f));
    face(Vec3(-1.8f, 0, 20.0f));
    runFrames(3);
    press(Key::E);
    runFrames(2);
    EXPECT_TRUE(shown("/Doors/Ui/NoKey"));
    EXPECT_FALSE(door->key);
    press(Key::W, 60);
    EXPECT_LT(player().z, 15.0f) << "locked";
    runFrames(60 * 2);
    EXPECT_FALSE(shown("/Doors/Ui/NoKey"));

    // The key from behind the haystacks, two of them in the bag.
    EXPECT_LT(obj("/Pickups/Key")->transform().position().x, -25.0f);
    inv->addInventory(DoorKey::kKey, 2);
    ASSERT_TRUE(walkTo(before, 0.2f));
    face(Vec3(-1.8f, 0, 20.0f));
    runFrames(3);
    press(Key::E);
    runFrames(2);
    EXPECT_TRUE(door->key);
    EXPECT_EQ(inv->counts[DoorKey::kKey], 0);
    EXPECT_FALSE(door->openBool) << "unlocked, still shut";
    press(Key::E);
    runFrames(60);
    EXPECT_TRUE(door->openBool);
    press(Key::W, 90);
    EXPECT_GT(player().z, 15.5f) << "out at the back";
}

}  // namespace
}  // namespace hs::test
