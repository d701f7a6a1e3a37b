// The lighter characters of the homestead, the ghost and the talkers, in a small yard of their
// own: a patrol walker on a chain of three waypoints, a creature that dies from bullets, a watcher
// that hides its monster, a random walker, the ghost with its home, and a speaker with subtitles.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <vector>

#include "characters/ai_idle.h"
#include "characters/ai_patrool.h"
#include "characters/ai_pechka.h"
#include "characters/ai_simple.h"
#include "characters/ghost.h"
#include "characters/ghost_trig.h"
#include "characters/nikita_voice.h"
#include "characters/random_death.h"
#include "characters/random_voice_lizard.h"
#include "characters/talk_controller.h"
#include "core/game_controller.h"
#include "tests/support/case_name.h"
#include "tests/support/game_triggers.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

// Several tests depend on the starting distances. The player at (0, 0, -30) is 25 units from
// Walker, about 22.4 from Creature and about 60 from GhostHome, so the ghost starts with nobody
// near. The bullet, the cucumber and the stone are parked below the ground and reach a character
// only through enterTrigger().
const char* kYard = R"({"objects": [
    {"name": "Ground", "components": [{"class": "BoxCollider", "size": [80, 1, 80], "center": [0, -0.5, 0]},
        {"class": "NavMeshSurface"}]},
    {"name": "P0", "tag": "patrolwayp", "position": [-10, 0, 0]},
    {"name": "P1", "tag": "patrolwayp", "position": [0, 0, 10]},
    {"name": "P2", "tag": "patrolwayp", "position": [10, 0, 0]},
    {"name": "Player", "tag": "Player", "position": [0, 0, -30],
     "components": [{"class": "CharacterController", "center": [0, 1, 0]}],
     "children": [{"name": "Body", "tag": "Player1", "components": [
        {"class": "CapsuleCollider", "isTrigger": true, "radius": 0.5, "height": 1.8, "center": [0, 0.9, 0]}]}]},
    {"name": "Game", "components": [{"class": "GameController", "enabled": false, "slozhnost": 2},
        {"class": "randomDeath", "death": ["/D0", "/D1", "/D2", "/D3", "/D4", "/D5", "/D6", "/D7"]}]},
    {"name": "D0", "active": false}, {"name": "D1", "active": false},
    {"name": "D2", "active": false}, {"name": "D3", "active": false},
    {"name": "D4", "active": false}, {"name": "D5", "active": false},
    {"name": "D6", "active": false}, {"name": "D7", "active": false},
    {"name": "Walker", "position": [0, 0, -5], "components": [
        {"class": "NavMeshAgent", "speed": 3, "angularSpeed": 360},
        {"class": "AI_Patrool", "nav": "/Walker", "anim": "/Walker"},
        {"class": "Animator"}]},
    {"name": "Creature", "position": [20, 0, -20], "components": [
        {"class": "NavMeshAgent", "speed": 2},
        {"class": "CapsuleCollider", "isTrigger": true},
        {"class": "Animator"},
        {"class": "AI_Simple", "anim": "/Creature"}]},
    {"name": "Watcher", "components": [{"class": "ai_idle", "monster": "/Monster"}]},
    {"name": "Monster", "position": [-30, 0, -30]},
    {"name": "Stove", "position": [-20, 0, 20], "components": [
        {"class": "NavMeshAgent", "speed": 3},
        {"class": "AI_Pechka", "nav": "/Stove", "waypoints": ["/P0", "/P1", "/P2"], "waypoint_index": 1}]},
    {"name": "GhostHome", "position": [0, 6, 30], "components": [
        {"class": "Ghost", "ghost": "/GhostBody", "nextPointTime": [1, 3], "ghostSpeed": 3,
         "rotationSpeed": 2}]},
    {"name": "GhostBody", "position": [0, 6, 30], "components": [
        {"class": "SphereCollider", "isTrigger": true, "radius": 0.6},
        {"class": "Animator"},
        {"class": "GhostTrig", "kakaPoint": "/GhostBody", "kakaxa": "template:pie", "anim": "/GhostBody",
         "player": "/Player", "screamer": "/Scream", "deathUI": "/DeathPanel"}]},
    {"name": "Scream", "active": false},
    {"name": "DeathPanel", "active": false},
    {"name": "Thing", "tag": "kamen", "position": [0, -20, 0], "components": [{"class": "BoxCollider"}]},
    {"name": "Cucumber", "tag": "ogurez", "position": [3, -20, 0], "components": [{"class": "BoxCollider"}]},
    {"name": "Bullet", "tag": "bullet", "position": [6, -20, 0], "components": [{"class": "BoxCollider"}]},
    {"name": "Speaker", "components": [{"class": "AudioSource"}, {"class": "Animator"},
        {"class": "talkController", "aud": "/Speaker", "talkAnimator": "/Speaker",
         "talk_clips": ["talk_line1", "talk_line2"], "texts": ["/Sub0", "/Sub1"]}]},
    {"name": "Sub0", "active": false}, {"name": "Sub1", "active": false},
    {"name": "TalkZone", "position": [40, 0, 40], "components": [{"class": "BoxCollider", "isTrigger": true},
        {"class": "talkTrigger", "talkScript": "/Speaker", "index": 1}]},
    {"name": "Enemy", "components": [{"class": "AudioSource"},
        {"class": "randomVoiceLizard", "aud": "/Enemy", "timer": 3, "voices": ["chaser_mutter"],
         "voices_kick": ["chaser_cry1"]}]},
    {"name": "Remarks", "components": [{"class": "AudioSource"},
        {"class": "NikitaVoice", "aud": "/Remarks", "clips": ["player_remark1"]}]}
]})";

class LighterCharacters : public GameWorld {
  protected:
    // The scene is loaded afresh for each test, so moved objects and changed flags do not carry
    // over.
    void SetUp() override {
        const Status s = load(kYard);
        ASSERT_TRUE(s) << s.message();
        runFrames(1);
    }
    void placePlayer(Vec3 p) { obj("/Player")->transform().setPosition(p); }
    Vec3 pos(const char* path) const { return obj(path)->transform().position(); }
    bool shown(const char* path) const { return obj(path)->activeSelf(); }
};

TEST_F(LighterCharacters, the_patrol_walks_its_chain_in_order_and_wraps_to_the_first) {
    auto* walker = at<AI_Patrool>("/Walker");
    ASSERT_EQ(walker->waypoints.size(), 3u) << "the tagged chain";
    std::vector<int> order{walker->waypoint_index};
    // Sixty frames make a second, so this is half a minute. A lap of the three waypoints is about
    // 48 units, or 16 seconds at speed 3, which leaves ample time for three changes of target.
    for (int f = 0; f < 60 * 30; ++f) {
        runFrames(1);
        // The index is sampled after each frame and stored only when it changes, so the list holds
        // the sequence of targets rather than one entry per frame.
        if (walker->waypoint_index != order.back()) order.push_back(walker->waypoint_index);
    }
    // Four entries mean three steps, and three steps round a ring of three must include the wrap
    // from 2 to 0.
    ASSERT_GE(order.size(), 4u);
    for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], (order[i - 1] + 1) % 3);
}

TEST_F(LighterCharacters, a_patrol_bound_to_the_player_walks_only_while_they_are_near) {
    auto* walker = at<AI_Patrool>("/Walker");
    walker->isPlayertarget = true;
    // The player stands 25 units away, beyond this limit of 10, so the walker must stay idle until
    // the player is moved to 4 units from it.
    walker->distance_player = 10;
    const Vec3 from = pos("/Walker");
    runFrames(60);
    EXPECT_TRUE(walker->idle);
    EXPECT_FALSE(walker->nav->enabled()) << "standing, its agent is off";
    EXPECT_LT(glm::distance(from, pos("/Walker")), 0.01f);
    placePlayer(from + Vec3(0, 0, -4));
    runFrames(60);
    EXPECT_FALSE(walker->idle);
    // One second at speed 3 allows at most about 3 units; asking for 1 leaves room for the agent
    // to start up and turn.
    EXPECT_GT(glm::distance(from, pos("/Walker")), 1.0f);
}

TEST_F(LighterCharacters, the_creature_comes_for_the_player_attacks_on_touch_and_dies_from_a_bullet) {
    auto* creature = at<AI_Simple>("/Creature");
    const float before = glm::distance(pos("/Creature"), pos("/Player"));
    runFrames(120);
    // Two seconds at speed 2 cover at most about 4 units, so a gain of 3 shows a nearly straight
    // approach.
    EXPECT_LT(glm::distance(pos("/Creature"), pos("/Player")), before - 3.0f);
    enterTrigger(*creature, *at<Collider>("/Player/Body"));
    EXPECT_EQ(at<Animator>("/Creature")->currentState(), "attack");
    enterTrigger(*creature, *at<Collider>("/Bullet"));
    EXPECT_TRUE(creature->death);
    EXPECT_TRUE(creature->nav->isStopped());
    // The fall is one of two variants, so the drawn value is kept to prove that the second bullet
    // does not draw again.
    const int fall = at<Animator>("/Creature")->getInteger("death");
    EXPECT_TRUE(fall == 1 || fall == 2);
    EXPECT_TRUE(at<Collider>("/Bullet")->enabled()) << "the bullet is left alone";
    runFrames(60 * 4);
    enterTrigger(*creature, *at<Collider>("/Bullet"));
    EXPECT_EQ(at<Animator>("/Creature")->getInteger("death"), fall) << "a second bullet changes nothing";
    // In all 240 + 62 = 302 frames have passed since the first bullet, just over five seconds, but
    // only about one since the second. The removal therefore counts from the first hit. The
    // creature pointer must not be used after this.
    runFrames(60 + 2);
    EXPECT_EQ(obj("/Creature"), nullptr) << "gone five seconds after the first";
}

struct Watch {
    float distance;
    bool shownBefore;
    bool shownAfter;
    // The test framework prints the parameter with this operator when a case fails.
    friend std::ostream& operator<<(std::ostream& o, const Watch& w) {
        return o << w.distance << " units, monster " << (w.shownBefore ? "shown" : "hidden");
    }
};

class Watcher : public LighterCharacters, public ::testing::WithParamInterface<Watch> {};

TEST_P(Watcher, hides_the_monster_within_30_units_and_shows_it_beyond) {
    const Watch& w = GetParam();
    obj("/Monster")->setActive(w.shownBefore);
    // With the monster at the origin, the player's x is exactly the distance between the two.
    obj("/Monster")->transform().setPosition(Vec3(0, 0, 0));
    // The watcher measures from the "Player" object (the mover), not its body.
    placePlayer(Vec3(w.distance, 0, 0));
    runFrames(1);
    EXPECT_EQ(shown("/Monster"), w.shownAfter);
}

// The first two cases start in the opposite state, so the watcher has to act. At exactly 30 the
// monster keeps whichever state it had, shown or hidden, so both comparisons are strict.
INSTANTIATE_TEST_SUITE_P(Distances, Watcher,
                         ::testing::Values(Watch{29, true, false}, Watch{31, false, true},
                                           Watch{30, true, true}, Watch{30, false, false}),
                         CaseName());

TEST_F(LighterCharacters, the_random_walker_goes_from_waypoint_to_waypoint) {
    auto* stove = at<AI_Pechka>("/Stove");
    // The starting index 1 is counted as visited, so the final check needs at least one move to
    // waypoint 2.
    std::set<int> visited{stove->waypoint_index};
    for (int f = 0; f < 60 * 30; ++f) {
        runFrames(1);
        visited.insert(stove->waypoint_index);
        ASSERT_NE(stove->waypoint_index, 0) << "the excluded waypoint is never drawn";
    }
    EXPECT_EQ(visited, (std::set<int>{1, 2}));
}

struct Draw {
    int count, excluded;
    std::set<int> possible;
    friend std::ostream& operator<<(std::ostream& o, const Draw& d) {
        return o << d.count << " waypoints, " << d.excluded << " excluded";
    }
};

// No scene is loaded here, because drawOtherWaypoint() works from the count and the excluded index
// alone.
class WaypointDraws : public GameWorld, public ::testing::WithParamInterface<Draw> {};

// A draw that can only land on the excluded waypoint would never end.
TEST_P(WaypointDraws, end_even_without_a_second_usable_waypoint) {
    const Draw& d = GetParam();
    std::set<int> seen;
    // With two equally likely results, 200 draws miss one of them with a negligible chance, so the
    // set can be compared for equality instead of inclusion.
    for (int i = 0; i < 200; ++i) seen.insert(drawOtherWaypoint(d.count, d.excluded));
    EXPECT_EQ(seen, d.possible);
}

// With a single waypoint the exclusion gives way and 0 is returned. An excluded index outside the
// group, such as 4 of 1, changes nothing. An empty group yields -1, which callers must not use as
// an index.
INSTANTIATE_TEST_SUITE_P(Groups, WaypointDraws,
                         ::testing::Values(Draw{3, 0, {1, 2}}, Draw{2, 1, {0}}, Draw{1, 0, {0}},
                                           Draw{1, 4, {0}}, Draw{0, 0, {-1}}),
                         CaseName());

TEST_F(LighterCharacters, the_ghost_circles_its_home_while_the_player_is_away) {
    auto* ghost = at<Ghost>("/GhostHome");
    float farthest = 0.0f;
    for (int f = 0; f < 60 * 30; ++f) {
        runFrames(1);
        farthest = std::max(farthest, glm::distance(pos("/GhostBody"), pos("/GhostHome")));
        // The length is taken without subtracting the home position, so the point is treated as an
        // offset from home. The small margin absorbs float rounding.
        ASSERT_LE(glm::length(ghost->randomPoint), ghost->flyingRadius + 1e-4f);
    }
    // It loops round its points at speed 3 turning at 2 a second: never far outside the sphere.
    EXPECT_LT(farthest, ghost->flyingRadius + 4.0f);
    EXPECT_GT(farthest, 1.0f) << "it flies";
    EXPECT_TRUE(shown("/Player"));
}

TEST_F(LighterCharacters, near_its_home_the_ghost_hunts_the_player_and_kills_with_genas_scene) {
    placePlayer(pos("/GhostHome") + Vec3(10, -6, 0));  // exactly at the attack radius, on the ground
    const float d = glm::distance(pos("/GhostHome"), pos("/Player/Body"));
    // The distance is measured in space, height included: 10 across and 6 down give 100 + 36 = 136
    // under the root. It also proves that the body follows the player. No frame runs before the
    // next move, so the ghost never sees this position.
    ASSERT_FLOAT_EQ(d, std::sqrt(136.0f));
    placePlayer(pos("/GhostHome") + Vec3(6, -6, 0));  // 8.49 from home: in range
    bool touched = false;
    // The loop stops on the very frame that hides the player, so the frame counts below start at
    // the touch.
    for (int f = 0; f < 60 * 20 && !touched; ++f) {
        runFrames(1);
        touched = !shown("/Player");
    }
    ASSERT_TRUE(touched) << "it flew into the player";
    EXPECT_TRUE(shown("/Scream"));
    // The 61 frames go just past one second, when the scream gives way to the death scene. The
    // panel is still hidden then and must be up 120 frames later, about three seconds after the
    // touch.
    runFrames(61);
    EXPECT_FALSE(shown("/Scream"));
    EXPECT_TRUE(shown("/D4"));
    EXPECT_FALSE(shown("/DeathPanel"));
    runFrames(120);
    EXPECT_TRUE(shown("/DeathPanel"));
}

TEST_F(LighterCharacters, the_ghost_cannot_kill_on_difficulty_0_and_only_spins_when_hit) {
    // The scene starts on difficulty 2, so this must be lowered before the player's body enters
    // the trigger.
    GameController::instance->slozhnost = 0;
    auto* trig = at<GhostTrig>("/GhostBody");
    enterTrigger(*trig, *at<Collider>("/Player/Body"));
    EXPECT_TRUE(shown("/Player"));
    enterTrigger(*trig, *at<Collider>("/Thing"));
    EXPECT_EQ(at<Animator>("/GhostBody")->currentState(), "rotate");
    // Two seconds pass before the check, so that a delayed removal would show as well.
    runFrames(120);
    EXPECT_NE(obj("/GhostBody"), nullptr) << "the story's ghost cannot be destroyed";
    enterTrigger(*trig, *at<Collider>("/Cucumber"));
    std::vector<Object*> drops;
    world.findAllWithTag("kamen", drops);
    // Thing already carries this tag, so a total of two means that exactly one copy was dropped.
    EXPECT_EQ(drops.size(), 2u) << "a copy of its droppings template at its drop point";
}

TEST_F(LighterCharacters, a_spoken_line_shows_its_subtitle_while_it_plays) {
    auto* talker = at<talkController>("/Speaker");
    talker->PlayAudioTalk(0);
    EXPECT_TRUE(shown("/Sub0"));
    // A few frames give the animator time to pass into its talk state.
    runFrames(12);
    EXPECT_EQ(at<Animator>("/Speaker")->currentState(), "talk");
    runFrames(60 * 2);  // the line is 2 s long
    EXPECT_EQ(at<Animator>("/Speaker")->currentState(), "idle");
    EXPECT_FALSE(shown("/Sub0"));

    // Walking in makes it speak the trigger's line, from the start on each entry.
    enterTrigger(*at<talkTrigger>("/TalkZone"), *at<Collider>("/Player"));
    EXPECT_TRUE(shown("/Sub1"));
    // The serial grows by one with each start of playback, so it reveals a restart even while the
    // source is already playing.
    const uint32_t serial = at<AudioSource>("/Speaker")->playSerial();
    enterTrigger(*at<talkTrigger>("/TalkZone"), *at<Collider>("/Player/Body"));
    EXPECT_EQ(at<AudioSource>("/Speaker")->playSerial(), serial) << "the body's tag does not count";
    enterTrigger(*at<talkTrigger>("/TalkZone"), *at<Collider>("/Player"));
    EXPECT_EQ(at<AudioSource>("/Speaker")->playSerial(), serial + 1);
}

TEST_F(LighterCharacters, an_interrupted_line_leaves_its_subtitle_and_no_text_touches_none) {
    auto* talker = at<talkController>("/Speaker");
    talker->PlayAudioTalk(0);
    // No frame runs between the two calls, so the second line cuts off the first before it can end
    // and hide Sub0.
    talker->PlayAudioTalk(1);
    runFrames(60 * 3);
    EXPECT_TRUE(shown("/Sub0")) << "only the last line's subtitle is hidden";
    EXPECT_FALSE(shown("/Sub1"));
    obj("/Sub0")->setActive(false);
    // Sub1 is already hidden here, so any attempt to show it would be seen straight after the
    // call.
    talker->noText = true;
    talker->PlayAudioTalk(1);
    EXPECT_FALSE(shown("/Sub1"));
}

TEST_F(LighterCharacters, a_hit_enemy_cries_once_in_four_seconds_and_mutters_no_more_while_down) {
    auto* voice = at<randomVoiceLizard>("/Enemy");
    auto* src = at<AudioSource>("/Enemy");
    // Two frames beyond the three-second timer are enough for the first mutter but far too few for
    // a second.
    runFrames(60 * 3 + 2);
    EXPECT_EQ(src->playSerial(), 1u) << "a line every three seconds";
    voice->kickv();
    voice->kickv();
    EXPECT_EQ(src->playSerial(), 2u) << "one cry for two hits";
    // The list of cries holds a single clip, which makes the name predictable.
    EXPECT_EQ(src->clip.get()->name, "chaser_cry1");
    // Six seconds span two periods of the mutter timer, so a mutter that was not held back would
    // raise the serial. They also outlast the four seconds in which a further cry is dropped.
    runFrames(60 * 6);
    EXPECT_EQ(src->playSerial(), 2u) << "held back while down";
    voice->kick = false;  // the chaser got up
    voice->kickv();
    EXPECT_EQ(src->playSerial(), 3u) << "four seconds on, a new hit cries again";
}

TEST_F(LighterCharacters, the_players_remark_comes_three_seconds_after_a_hit_half_of_the_time) {
    auto* remarks = at<NikitaVoice>("/Remarks");
    auto* src = at<AudioSource>("/Remarks");
    int cycles = 0;
    for (int hit = 0; hit < 40; ++hit) {
        const uint32_t before = src->playSerial();
        remarks->audPlay();
        remarks->audPlay();  // dropped: a cycle runs
        // The wait is 175 frames, just short of three seconds, so a remark that came early would
        // be caught.
        runFrames(60 * 3 - 5);
        ASSERT_EQ(src->playSerial(), before);
        // Together with the first wait, 365 frames pass for each hit. The cycle must be over by
        // then, or the next hit would be dropped and the count would fall short.
        runFrames(60 * 3 + 10);
        ASSERT_LE(src->playSerial(), before + 1);
        cycles += static_cast<int>(src->playSerial() - before);
    }
    // A fair half gives 20 of 40 with a deviation of about 3.2. The limits lie 12 away on either
    // side, so chance alone very rarely breaks them.
    EXPECT_GT(cycles, 8);
    EXPECT_LT(cycles, 32);
}

TEST_F(LighterCharacters, a_dance_is_one_of_two) {
    Object* dancer = world.createObject("Dancer");
    auto* anim = dancer->addComponent<Animator>();
    auto* dance = dancer->addComponent<randomDance>();
    // The animator has to be assigned before startDance(), since this dancer is built in code and
    // has no scene fields to fill the link.
    dance->danceAnim = anim;
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        dance->startDance();
        // The parameter is read right after the call, without a frame in between, so startDance()
        // must set it at once.
        seen.insert(anim->getInteger("rand"));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace hs::test
