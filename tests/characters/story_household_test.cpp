// The household in the story scene, headless: who wanders, who hunts, who kills, and where they
// can walk.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <map>
#include <set>
#include <string>

#include "characters/ai.h"
#include "characters/random_voice_lizard.h"
#include "core/game_controller.h"
#include "core/saved_keys.h"
#include "interaction/inventory_script.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/world3d/navigation_system.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

constexpr const char* kBar = "/Canvas/Hud/Aggression/Bar";
// The order matters: the first test matches these names by index with the controller's aimobs and
// with its own list of flags.
const char* const kHousehold[] = {"Zhurik", "Gena", "Petrovich", "Tamara", "Ded"};

class StoryHousehold : public GameWorld {
  protected:
    // A test that needs another difficulty must save it before this call. gc stays null until the
    // scene has loaded.
    void start() {
        const Status s = loadScene("story");
        ASSERT_TRUE(s) << s.message();
        runFrames(2);  // the game starts as the player stands in the yard
        gc = GameController::instance.get();
        ASSERT_TRUE(gc);
    }
    AI* chaser(const std::string& name) const { return at<AI>("/Chasers/" + name); }
    // Sets the aggression level straight on the bar's image, whose fill is what the chasers'
    // behaviour is tested against here.
    void setBar(float v) { at<Image>(kBar)->setFillAmount(v); }
    // Only moves the player; the caller has to run frames before triggers and chasers can react.
    void placePlayer(Vec3 p) { obj("/Player")->transform().setPosition(p); }
    /// Indices of the death scenes shown.
    std::vector<int> deaths() const {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            if (obj("/Deaths/Death" + std::to_string(i))->activeSelf()) out.push_back(i);
        return out;
    }
    // A chaser counts as hunting as soon as its patrool flag is off, and one is enough.
    bool anyoneHunts() const {
        for (const char* n : kHousehold)
            if (!chaser(n)->patrool) return true;
        return false;
    }

    GameController* gc = nullptr;
};

TEST_F(StoryHousehold, five_chasers_with_their_waypoints_voices_and_own_death_scenes) {
    start();
    ASSERT_EQ(gc->aimobs.size(), 5u);
    // These are looked up as field names of AI, so the spelling must match the class as it stands.
    // Index i picks the chaser and its flag together.
    const char* flags[] = {"zhurik", "gena", "pertovich", "tamara", "ded"};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(kHousehold[i]);
        AI* ai = chaser(kHousehold[i]);
        ASSERT_TRUE(ai);
        EXPECT_EQ(gc->aimobs[i].get(), ai);
        EXPECT_GE(ai->waypoints.size(), 2u);
        ASSERT_TRUE(ai->voice && ai->anim && ai->nav);
        EXPECT_FALSE(ai->voice->voices.empty());
        EXPECT_FALSE(ai->voice->voices_kick.empty());
        const FieldInfo* f = ai->classInfo().field(flags[i]);
        EXPECT_TRUE(*static_cast<bool*>(f->ptr(ai))) << "plays its own death scene";
    }
}

TEST_F(StoryHousehold, below_the_aggressive_level_the_chasers_only_wander) {
    start();
    placePlayer(Vec3(8, 0, -6));  // in the open yard, where they pass
    std::map<std::string, std::set<int>> targets;
    for (int f = 0; f < 60 * 40; ++f) {
        runFrames(1);
        // Guards the condition of the test: wandering is only promised below 0.3, so a bar that
        // crept up by itself would make the next check meaningless.
        ASSERT_LT(at<Image>(kBar)->fillAmount(), 0.3f);
        ASSERT_FALSE(anyoneHunts()) << "frame " << f;
        for (const char* n : kHousehold) targets[n].insert(chaser(n)->waypoint_index);
    }
    // Two different targets show that a chaser reached one and went on, and did not stand still
    // for the forty seconds.
    for (const char* n : kHousehold) EXPECT_GE(targets[n].size(), 2u) << n << " walks its round";
    EXPECT_TRUE(deaths().empty());
}

struct Catch {
    const char* who;
    Vec3 playerAt;  // near the chaser's starting point, far from the others
    std::set<int> scenes;
    friend std::ostream& operator<<(std::ostream& o, const Catch& c) { return o << c.who; }
};

class StoryCatch : public StoryHousehold, public ::testing::WithParamInterface<Catch> {};

TEST_P(StoryCatch, an_angry_chaser_runs_the_player_down_and_starts_its_own_death_scene) {
    const Catch& c = GetParam();
    start();
    // Well above the 0.3 under which the chasers only wander.
    setBar(0.6f);
    placePlayer(c.playerAt);
    AI* ai = chaser(c.who);
    bool hunted = false;
    // Stops at the first death scene, or after 12 seconds without one. The hunt is gathered frame
    // by frame because the flag may have changed again by the time the loop ends.
    for (int f = 0; f < 60 * 12 && deaths().empty(); ++f) {
        runFrames(1);
        hunted |= !ai->patrool;
    }
    EXPECT_TRUE(hunted);
    ASSERT_EQ(deaths().size(), 1u);
    EXPECT_TRUE(c.scenes.count(deaths()[0])) << "scene " << deaths()[0];
}

// Zhurik draws one of three scenes, so any of 0, 1 and 2 is right for him. The others have one
// fixed scene each, from 4 to 7.
INSTANTIATE_TEST_SUITE_P(Household, StoryCatch,
                         ::testing::Values(Catch{"Zhurik", Vec3(8, 0, 22), {0, 1, 2}},
                                           Catch{"Gena", Vec3(-30, 0, 44), {4}},
                                           Catch{"Petrovich", Vec3(30, 0, 12), {5}},
                                           Catch{"Tamara", Vec3(8, 0, 62), {6}},
                                           Catch{"Ded", Vec3(-14, 0, -30), {7}}),
                         CaseName());

// Each case applies a single hold and leaves the others off, so that hold alone must keep the
// peace. The first two use difficulty 2, where the chasers would otherwise hunt.
struct Restraint {
    const char* name;
    int difficulty;
    bool quest, strong;
    friend std::ostream& operator<<(std::ostream& o, const Restraint& r) { return o << r.name; }
};

class StoryRestraint : public StoryHousehold, public ::testing::WithParamInterface<Restraint> {};

TEST_P(StoryRestraint, nobody_chases_or_kills) {
    const Restraint& r = GetParam();
    store->setInt(keys::kSl, r.difficulty);
    start();
    // High enough to set the household hunting if nothing held it back.
    setBar(0.9f);
    gc->questProcess = r.quest;
    gc->nakachan = r.strong;
    placePlayer(Vec3(20, 0, 14));
    for (int f = 0; f < 60 * 10; ++f) {
        runFrames(1);
        gc->questProcess = r.quest;  // a quest holds it for as long as it runs
        ASSERT_FALSE(anyoneHunts()) << "frame " << f;
        // Once a second, from the first frame on, the player is put right onto Zhurik, so the test
        // covers touching a chaser as well as being seen by one.
        if (f % 60 == 0) placePlayer(obj("/Chasers/Zhurik")->transform().position());
    }
    EXPECT_TRUE(deaths().empty());
}

INSTANTIATE_TEST_SUITE_P(Holds, StoryRestraint,
                         ::testing::Values(Restraint{"a quest in progress", 2, true, false},
                                           Restraint{"the player pumped up", 2, false, true},
                                           Restraint{"difficulty 0", 0, false, false}),
                         CaseName());

TEST_F(StoryHousehold, a_pie_thrown_with_the_throw_button_knocks_a_chaser_down_for_four_seconds) {
    start();
    // Low enough that Zhurik does not hunt, and known, so the rise of 0.2 for the hit can be
    // measured from it.
    setBar(0.1f);
    AI* ai = chaser("Zhurik");
    ai->idle = true;  // he stands, so the throw can be aimed
    runFrames(30);
    const Vec3 him = obj("/Chasers/Zhurik")->transform().position();
    placePlayer(him + Vec3(0, 0, -3.5f));  // facing +Z, towards him
    // This is the identity rotation, written with w first. The player stands 3.5 units before
    // Zhurik along z, so he is straight ahead.
    obj("/Player")->transform().setRotation(Quat(1, 0, 0, 0));
    runFrames(2);
    InventoryScript::instance->counts[1] = 2;
    // The count was written directly, so the inventory has to be connected again before its slot
    // can offer the pie. Clicking the slot is what brings up the throw button.
    InventoryScript::instance->connectInventory();
    at<Button>("/Canvas/Hud/Inventory/Slot1")->click();
    ASSERT_TRUE(obj("/Canvas/Hud/Throw")->activeInHierarchy());
    const float before = at<Image>(kBar)->fillAmount();
    at<Button>("/Canvas/Hud/Throw")->click();
    int frames = 0;
    // The pie needs some frames to fly. The limit of 60 ends the loop if it misses, and the check
    // below then fails.
    while (!ai->isLay && frames < 60) {
        runFrames(1);
        ++frames;
    }
    ASSERT_TRUE(ai->isLay) << "the pie hit him";
    EXPECT_NEAR(at<Image>(kBar)->fillAmount(), before + 0.2f, 0.01f) << "the household is angered at once";
    EXPECT_EQ(ai->x, 1);
    EXPECT_TRUE(ai->nav->isStopped());
    runFrames(60);
    // Turns the up direction with the body. Its y would be about 1 for someone upright and is near
    // 0 for someone lying flat, whichever way he fell.
    const Vec3 up = obj("/Chasers/Zhurik/Look/Body")->transform().rotation() * kUp;
    EXPECT_LT(std::fabs(up.y), 0.2f) << "he lies on the ground";
    // With the 60 frames above this makes 250 since the hit, just past the 240 of four seconds.
    runFrames(60 * 3 + 10);
    EXPECT_FALSE(ai->isLay) << "up again after four seconds";
}

TEST_F(StoryHousehold, ten_stones_make_a_chaser_three_times_bigger_with_a_deeper_voice) {
    start();
    AI* ai = chaser("Gena");
    Object* stone = world.createObject("Stone");
    stone->setTag("kamen");
    // Far below the ground, so the stone does not meet a chaser by itself and only the ten calls
    // below count.
    stone->transform().setPosition(Vec3(0, -30, 0));
    auto* c = stone->addComponent<SphereCollider>();
    for (int i = 0; i < 10; ++i) {
        // Switched on before every hit, so each call arrives with an enabled collider even if the
        // one before turned it off.
        c->setEnabled(true);
        ai->onTriggerEnter(*c);
    }
    Transform& t = obj("/Chasers/Gena")->transform();
    // The figure stands in a chaser scaled by a hundred, so 300 is three times its size.
    EXPECT_EQ(t.localScale(), Vec3(300.0f));
    // The scale after all parents, which is the size the player sees. It must be 3 although the
    // chaser's own scale reads 300.
    EXPECT_EQ(obj("/Chasers/Gena/Look/Body/Torso/Head")->transform().lossyScale().x, 3.0f);
    EXPECT_EQ(ai->voice->aud->pitch, 0.8f);
}

// Hunting a player who keeps moving from the yard into the house and out: every chaser stays on
// the navigation mesh, inside the fence, and goes into the house only through its door.
TEST_F(StoryHousehold, chasers_keep_to_the_navigation_mesh_inside_the_fence_and_use_the_door) {
    start();
    setBar(0.95f);
    const NavMesh* mesh = world.system<NavigationSystem>()->mesh();
    ASSERT_TRUE(mesh);
    // Three spots lie inside the house and two outside, in turn, so chasers must go in and come
    // out to follow.
    const Vec3 spots[] = {Vec3(0, 0, 10), Vec3(-20, 0, 5), Vec3(3, 0, 12), Vec3(15, 0, 30), Vec3(-2, 0, 8)};
    // The outline of the house on the ground: 12 wide along x and 10 deep along z, with the south
    // wall at z 5.
    auto inHouse = [](Vec3 p) { return p.x > -6 && p.x < 6 && p.z > 5 && p.z < 15; };
    std::map<std::string, Vec3> last;
    // Filled before the loop so that the first frame already has an earlier place to compare with.
    for (const char* n : kHousehold) last[n] = obj(std::string("/Chasers/") + n)->transform().position();
    int entered = 0;
    for (int f = 0; f < 60 * 60; ++f) {
        // The player jumps every ten seconds. The minute holds six jumps, the last one back to the
        // first spot.
        if (f % 600 == 0) placePlayer(spots[(f / 600) % 5]);
        runFrames(1);
        for (const char* n : kHousehold) {
            const Vec3 p = obj(std::string("/Chasers/") + n)->transform().position();
            Vec3 onMesh;
            ASSERT_TRUE(mesh->nearestPoint(p, onMesh));
            ASSERT_LT(glm::distance(Vec3(p.x, 0, p.z), Vec3(onMesh.x, 0, onMesh.z)), 0.05f) << n;
            ASSERT_TRUE(p.x > -39.8f && p.x < 39.8f && p.z > -39.8f) << n << " inside the fence";
            // True on the frame a chaser goes in and on the frame it comes out, so both directions
            // must use the door and both are counted.
            if (inHouse(p) != inHouse(last[n])) {
                // Crossed the house's outline: through the doorway in the south wall.
                ASSERT_LT(std::fabs(p.x), 1.0f) << n << " at " << p.x << ", " << p.z;
                ASSERT_LT(std::fabs(p.z - 5.0f), 0.5f) << n;
                ++entered;
            }
            last[n] = p;
        }
    }
    EXPECT_GT(entered, 0) << "someone followed the player indoors";
}

TEST_F(StoryHousehold, a_player_beyond_the_fence_is_not_chased) {
    start();
    setBar(0.95f);
    AI* ai = chaser("Ded");
    // Keeps Ded where he is warped, so the distance to the player stays short for the whole test.
    ai->idle = true;
    ai->nav->warp(Vec3(0, 0, -36));
    placePlayer(Vec3(0, 0, -46));
    runFrames(2);
    // The path is asked for from Ded's side to the player's body. Anything short of a complete
    // path means that the fence really separates them, which the rest of the test relies on.
    ASSERT_NE(ai->nav->calculatePath(obj("/Player/Body")->transform().position()), PathStatus::Complete)
        << "the fence closes the yard";
    for (int f = 0; f < 60 * 5; ++f) {
        runFrames(1);
        ASSERT_TRUE(ai->patrool) << "frame " << f;
    }
    // Shows that the player was within Ded's patrol distance all the same, so it was the missing
    // path and not the distance that held him back.
    EXPECT_LT(ai->dist, ai->distance_patrol);
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

TEST_F(StoryHousehold, the_opening_hint_goes_after_six_seconds_and_the_dumbbell_pumps_the_player_up) {
    start();
    EXPECT_TRUE(obj("/Subtitles/Intro")->activeSelf());
    // 365 frames, a little over the six seconds after which the hint must be gone.
    runFrames(60 * 6 + 5);
    EXPECT_FALSE(obj("/Subtitles/Intro")->activeSelf());
    const float eye = obj("/Player/CameraTarget")->transform().position().y;
    placePlayer(obj("/Dumbbell")->transform().position());
    runFrames(3);
    EXPECT_TRUE(gc->nakachan);
    // A single entry lifts the camera by 0.7. The tolerance is wider than for an exact sum because
    // the player has been moved and the scene has run since the first reading.
    EXPECT_NEAR(obj("/Player/CameraTarget")->transform().position().y, eye + 0.7f, 0.05f);
}

}  // namespace
}  // namespace hs::test
