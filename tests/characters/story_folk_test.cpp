// The homestead's lighter folk and its ghost as the story scene places them, headless: the
// postman's round, the stove's random walk, the watcher and its stranger, the ghost over its home
// and the neighbour's greeting with its subtitle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "characters/ai_patrool.h"
#include "characters/ai_pechka.h"
#include "characters/ai_simple.h"
#include "characters/ghost.h"
#include "platform/world3d/navigation_system.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

// Every test starts from the loaded story scene after two frames. pos() and shown() use the found
// object at once, so their paths must exist in the scene.
class StoryFolk : public GameWorld {
  protected:
    void SetUp() override {
        const Status s = loadScene("story");
        ASSERT_TRUE(s) << s.message();
        runFrames(2);
    }
    void placePlayer(Vec3 p) {
        obj("/Player")->transform().setPosition(p);
        runFrames(2);
    }
    Vec3 pos(const char* path) const { return obj(path)->transform().position(); }
    bool shown(const char* path) const { return obj(path)->activeSelf(); }
};

TEST_F(StoryFolk, the_postman_walks_his_round_the_stove_wanders_and_the_ghost_keeps_to_its_home) {
    placePlayer(Vec3(8, 0, -6));  // in the open yard, far from the ghost's home
    auto* postman = at<AI_Patrool>("/Folk/Postman");
    auto* stove = at<AI_Pechka>("/Folk/Stove");
    auto* ghost = at<Ghost>("/GhostHome");
    ASSERT_TRUE(postman && stove && ghost);
    ASSERT_EQ(postman->waypoints.size(), 4u) << "the tagged round";
    ASSERT_NE(at<AI_Simple>("/Folk/Rat"), nullptr);

    // Holds the postman's targets in order, beginning with the current one and growing only when
    // the target changes. The stove needs just a set, since its walk has no fixed order.
    std::vector<int> round{postman->waypoint_index};
    std::set<int> stoveStops{stove->waypoint_index};
    const Vec3 ghostStart = pos("/GhostBody");
    float ghostFarthest = 0.0f, ghostMoved = 0.0f;
    // Forty seconds of play, sampled on every frame so that no short change of target and no far
    // point of the ghost's flight is missed.
    for (int f = 0; f < 60 * 40; ++f) {
        runFrames(1);
        if (postman->waypoint_index != round.back()) round.push_back(postman->waypoint_index);
        stoveStops.insert(stove->waypoint_index);
        ghostFarthest = std::max(ghostFarthest, glm::distance(pos("/GhostBody"), pos("/GhostHome")));
        ghostMoved = std::max(ghostMoved, glm::distance(pos("/GhostBody"), ghostStart));
    }
    ASSERT_GE(round.size(), 3u) << "the postman gets round";
    // Each target must be the next of the four, wrapping from 3 to 0. The three entries demanded
    // above guarantee at least two such steps to check.
    for (size_t i = 1; i < round.size(); ++i) EXPECT_EQ(round[i], (round[i - 1] + 1) % 4);
    EXPECT_GE(stoveStops.size(), 2u) << "the stove moves on between its stops";
    EXPECT_GT(ghostMoved, 1.0f) << "the ghost flies";
    // Leaves 4 units of slack over flyingRadius, measured from the home object and not from where
    // the ghost began.
    EXPECT_LT(ghostFarthest, ghost->flyingRadius + 4.0f) << "within its sphere";
    EXPECT_TRUE(shown("/Player")) << "nobody has caught the player";

    // Everyone who walks keeps to the navigation mesh.
    const NavMesh* mesh = world.system<NavigationSystem>()->mesh();
    ASSERT_TRUE(mesh);
    for (const char* who : {"/Folk/Postman", "/Folk/Stove", "/Folk/Rat"}) {
        const Vec3 p = pos(who);
        Vec3 onMesh;
        ASSERT_TRUE(mesh->nearestPoint(p, onMesh)) << who;
        // Height is left out on both sides, so only a sideways departure from the mesh counts, and
        // a figure whose origin is above the mesh still passes.
        EXPECT_LT(glm::distance(Vec3(p.x, 0, p.z), Vec3(onMesh.x, 0, onMesh.z)), 0.05f) << who;
    }
}

TEST_F(StoryFolk, the_watcher_hides_the_stranger_near_the_player_and_the_greeting_shows_its_subtitle) {
    placePlayer(Vec3(8, 0, -6));
    EXPECT_TRUE(shown("/Folk/Stranger")) << "seen from afar";
    // Twenty units away counts as near. The jump back to the yard afterwards shows that the
    // stranger is only hidden and can return.
    placePlayer(pos("/Folk/Stranger") + Vec3(0, 0, 20));
    EXPECT_FALSE(shown("/Folk/Stranger")) << "gone when the player comes near";
    placePlayer(Vec3(8, 0, -6));
    EXPECT_TRUE(shown("/Folk/Stranger"));

    EXPECT_FALSE(shown("/Subtitles/Line0"));
    // The line was checked to be hidden just before, so it is this step that starts it.
    placePlayer(pos("/Folk/Greeting"));
    EXPECT_TRUE(shown("/Subtitles/Line0")) << "walking into the greeting starts its line";
}

}  // namespace
}  // namespace hs::test
