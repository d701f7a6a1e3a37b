// The shooting range: a held fire button fires physical bullets from the muzzle at the targets;
// eight bullets, seven hits win, an empty pistol kills. The stick swing and the rocket launcher.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "quests/kachok_shoot.h"
#include "quests/schet_kills.h"
#include "quests/shooting_script.h"
#include "tests/quests/quest_world.h"

namespace hs::test {
namespace {

// Seven targets one behind the other along the muzzle's line, so each bullet hits the nearest
// target that still reacts.
std::string rangeScene(bool pistol) {
    // The target objects are built first as one comma-separated run, to be dropped into the
    // children of /Range below.
    std::string targets;
    for (int i = 0; i < 7; ++i) {
        targets += i ? "," : "";
        // Depth is 6 + 2 * i, so T0 stands at z 6 and T6 at z 18, all at x 0 and height 1. The
        // boxes are 0.2 deep, which leaves clear space between neighbours. They begin disabled,
        // and the tests count on the start of the quest to switch them on.
        targets += R"({"name": "T)" + std::to_string(i) + R"(", "position": [0, 1, )" + std::to_string(6 + 2 * i) +
                   R"(], "components": [{"class": "Animator"}, {"class": "hitMobTrigger"},
            {"class": "BoxCollider", "isTrigger": true, "size": [1, 1, 0.2], "enabled": false}]})";
    }
    // The quest manager gets the same seven targets as a list of quoted paths, from "/Range/T0" to
    // "/Range/T6". Its length has to match the loop above, or a path would name no object.
    std::string misheny;
    for (int i = 0; i < 7; ++i) misheny += std::string(i ? ", " : "") + "\"/Range/T" + std::to_string(i) + "\"";
    // The quest's own object is an empty one, and the pistol stands outside it, so the pistol is
    // active from the load on. The muzzle is half a unit ahead of the pistol at the same height,
    // which puts it on the targets' line.
    return R"({"objects": [)" +
           programObjects(5, "/Quest", R"("misheny": [)" + misheny + "]") + R"(,
    {"name": "Range", "components": [{"class": "SchetKills", "txt_kill": "/Kills"}, {"class": "AudioSource"}],
     "children": [)" + targets + R"(]},
    {"name": "Kills", "components": [{"class": "Text"}]},
    {"name": "Ammo", "components": [{"class": "Text"}]},
    {"name": "Body", "components": [{"class": "Animator"}]},
    {"name": "Quest", "active": false},
    {"name": "Pistol", "position": [0, 1, 0], "components": [
        {"class": "ShootingScript", "bullet": "template:bullet", "point": "/Pistol/Muzzle",
         "ligh": "/Pistol/Flash", "pistol": )" + (pistol ? "true" : "false") + R"(,
         "SpeedAim": 1500, "scorostrlenost": 0.25, "aud": "/Pistol", "fire_sound": "click",
         "ammo_text": "/Ammo", "anim_player": "/Body"},
        {"class": "AudioSource"}],
     "children": [{"name": "Muzzle", "position": [0, 0, 0.5]}, {"name": "Flash", "active": false}]}
    ]})";
}

class ShootingRange : public QuestWorld {
  protected:
    // Opens the range with a full pistol. The order matters: the scene, then the pistol's wait,
    // then the quest, so that a test's first trigger pull can fire at once.
    void build(bool pistol = true) {
        const Status s = load(rangeScene(pistol));
        ASSERT_TRUE(s) << s.message();
        runFrames(61);  // the pistol's start wait is over long before the range opens
        // The quest is started by a direct call because this scene has no start trigger to walk
        // into.
        QuestManager::instance->startQuest(true);
        pistol_ = at<ShootingScript>("/Pistol");
        ASSERT_TRUE(pistol_);
    }
    // Counts the objects tagged "bullet" that are still in the world, so a bullet that has hit
    // must be gone before the count can fall to 0.
    int bulletsInFlight() const {
        std::vector<Object*> out;
        world.findAllWithTag("bullet", out);
        return static_cast<int>(out.size());
    }
    int deathsShown() const {
        int n = 0;
        for (int i = 0; i < 8; ++i) n += obj("/D" + std::to_string(i))->activeSelf() ? 1 : 0;
        return n;
    }
    // Null until build() has run; a test that loads its own scene has to look its pistol up
    // itself.
    ShootingScript* pistol_ = nullptr;
};

TEST_F(ShootingRange, holding_fire_shoots_every_interval_and_seven_hits_of_eight_bullets_win) {
    build();
    EXPECT_EQ(at<Text>("/Ammo")->text, "8");
    // The button stays down until the matching up call, so every frame run in between is a frame
    // of held fire.
    pistol_->onPointerDownRaceButton();
    runFrames(1);
    EXPECT_EQ(pistol_->ammo, 7) << "the first shot needs no wait";
    EXPECT_TRUE(obj("/Pistol/Flash")->activeSelf());
    EXPECT_EQ(at<Animator>("/Body")->currentState(), "shooting");
    EXPECT_EQ(at<AudioSource>("/Pistol")->playSerial(), 1u);
    // Eight frames after the pull, about 0.13 s have passed: longer than the flash, shorter than
    // the 0.25 s between shots.
    runFrames(7);
    EXPECT_FALSE(obj("/Pistol/Flash")->activeSelf()) << "the flash lasts 0.1 s";
    EXPECT_EQ(pistol_->ammo, 7) << "the next shot waits for the fire interval";

    // Seven shots a little over a quarter second apart, then the button is let go; the bullets fly 30 units a second.
    runFrames(100);
    // The button has been down for 108 frames. With 16 frames to a shot, the shots fall on frames
    // 1, 17, 33, 49, 65, 81 and 97, and the eighth would come on frame 113, so the release leaves
    // one bullet.
    pistol_->onPointerUpRaceButton();
    EXPECT_EQ(pistol_->ammo, 1);
    // The farthest target is 17.5 units from the muzzle, about 0.6 s of flight at 30 units a
    // second, so one second lets the last bullet land.
    runFrames(60);
    EXPECT_EQ(gc().score, 1);
    EXPECT_EQ(at<SchetKills>("/Range")->kills, 0) << "the hits start over after the win";
    EXPECT_EQ(at<Text>("/Kills")->text, "0");
    EXPECT_EQ(pistol_->ammo, 1) << "the eighth bullet is spare";
    for (int i = 0; i < 7; ++i) {
        const std::string t = "/Range/T" + std::to_string(i);
        EXPECT_EQ(at<Animator>(t)->currentState(), "hit") << t;
        EXPECT_FALSE(at<BoxCollider>(t)->enabled()) << t;
    }
    EXPECT_EQ(bulletsInFlight(), 0) << "every hit takes its bullet";
    EXPECT_EQ(deathsShown(), 0);
}

TEST_F(ShootingRange, a_trigger_pulled_on_an_empty_pistol_starts_death_scene_0_and_fires_nothing) {
    build();
    pistol_->ammo = 0;
    // The serial is read before the pull, so an equal value afterwards shows that no sound was
    // started.
    const uint32_t sounds = at<AudioSource>("/Pistol")->playSerial();
    pistol_->onPointerDownRaceButton();
    runFrames(3);
    EXPECT_TRUE(obj("/D0")->activeSelf());
    EXPECT_EQ(deathsShown(), 1);
    EXPECT_EQ(bulletsInFlight(), 0);
    EXPECT_EQ(at<AudioSource>("/Pistol")->playSerial(), sounds);
    EXPECT_FALSE(obj("/Pistol/Flash")->activeSelf());
    EXPECT_EQ(pistol_->ammo, 0);
}

TEST_F(ShootingRange, with_the_pistol_off_the_button_does_nothing_even_when_empty) {
    build(false);
    pistol_->ammo = 0;
    pistol_->onPointerDownRaceButton();
    runFrames(30);
    EXPECT_EQ(deathsShown(), 0);
    // The button has not been let go, so this half covers a loaded pistol under a held button.
    // Thirty frames are half a second, time for more than one shot if the pistol were on.
    pistol_->ammo = 8;
    runFrames(30);
    EXPECT_EQ(pistol_->ammo, 8);
    EXPECT_EQ(bulletsInFlight(), 0);
}

TEST_F(ShootingRange, a_bullet_at_a_target_that_no_longer_reacts_is_not_counted) {
    build();
    // This has to follow build(), because the start of the quest would switch the boxes back on.
    // Only T0 can still be hit.
    for (int i = 1; i < 7; ++i) at<BoxCollider>("/Range/T" + std::to_string(i))->setEnabled(false);
    pistol_->onPointerDownRaceButton();
    // Eight shots take about two seconds, so three empty the pistol. The first bullet counts on
    // T0, whose box goes off with the hit, and the other seven meet nothing.
    runFrames(60 * 3);
    EXPECT_EQ(at<SchetKills>("/Range")->kills, 1);
    EXPECT_EQ(pistol_->ammo, 0);
}

TEST_F(ShootingRange, outside_a_quest_the_pistol_waits_a_second_after_its_start) {
    // build() is left out on purpose here, since it would run through the very wait that is being
    // measured.
    ASSERT_TRUE(load(rangeScene(true)));
    obj("/Quest")->setActive(true);
    auto* p = at<ShootingScript>("/Pistol");
    p->ammo = 3;
    p->onPointerDownRaceButton();
    // 59 frames stop just short of a second and three more pass it. Those three are too few for a
    // second shot, so exactly one bullet goes.
    runFrames(59);
    EXPECT_EQ(p->ammo, 3);
    runFrames(3);
    EXPECT_EQ(p->ammo, 2);
}

TEST_F(ShootingRange, the_stick_swings_once_per_half_second_and_the_launcher_once_per_request) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Stick", "components": [{"class": "Animator"}, {"class": "KachokShoot", "animPalka": "/Stick"}]},
        {"name": "Launcher", "components": [{"class": "rocketPusk", "rocket": "template:bullet",
            "point": "/Launcher", "speed": 500}]}]})"));
    runFrames(1);
    auto* stick = at<KachokShoot>("/Stick");
    Animator* anim = at<Animator>("/Stick");
    stick->shoot();
    const uint32_t swings = anim->playSerial();
    // The swing is drawn at random, so the expected state follows the draw: "hit1" for rand 1,
    // "hit" for any other value.
    EXPECT_EQ(anim->currentState(), stick->rand == 1 ? "hit1" : "hit");
    EXPECT_FALSE(stick->can);
    runFrames(20);
    stick->shoot();
    EXPECT_EQ(anim->playSerial(), swings) << "within half a second: no swing";
    // 20 and 12 frames make about 0.53 s, just past the half second after which the stick may
    // swing again.
    runFrames(12);
    EXPECT_TRUE(stick->can);

    auto* launcher = at<rocketPusk>("/Launcher");
    // The flag is a request that the launcher clears itself. Running three frames shows that one
    // request does not launch again on the next frame.
    launcher->shoot = true;
    runFrames(3);
    EXPECT_FALSE(launcher->shoot);
    EXPECT_EQ(bulletsInFlight(), 1);
}

}  // namespace
}  // namespace hs::test
