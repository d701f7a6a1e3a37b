// Walking through the capsule mover: along walls, up a step, up and down a slope.
#include <gtest/gtest.h>

#include "tests/player/player_world.h"

namespace hs::test {
namespace {

// Walks the player into obstacles by holding a move input for a fixed number of frames, then
// checks where the body ends up. The obstacles stand far apart along x, so each walk along +Z
// meets only its own. Every walk begins with placeAt, which clears the previous input and lets the
// body settle.
class Walking : public PlayerWorld {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(R"(
  {"name": "Wall", "position": [0, 0, 3], "components": [
    {"class": "BoxCollider", "size": [20, 3, 0.4], "center": [0, 1.5, 0]}]},
  {"name": "Step", "position": [-30, 0, 3], "components": [
    {"class": "BoxCollider", "size": [4, 0.25, 2], "center": [0, 0.125, 0]}]},
  {"name": "Ledge", "position": [-40, 0, 3], "components": [
    {"class": "BoxCollider", "size": [4, 0.6, 2], "center": [0, 0.3, 0]}]},
  {"name": "RampUp", "position": [30, 1, 3], "components": [
    {"class": "MeshCollider", "shape": "ramp", "size": [4, 2, 6]}]},
  {"name": "RampDown", "position": [30, 1, 9], "rotation": [0, 180, 0], "components": [
    {"class": "MeshCollider", "shape": "ramp", "size": [4, 2, 6]}]})"));
    }
    /// Puts the player at a point facing +Z and lets it settle on the ground.
    void placeAt(float x, float z) {
        body().setPosition(Vec3(x, 0.1f, z));
        body().setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The move input stays set until it is changed, so a second walk in one test would
        // otherwise drift while settling.
        input().move = Vec2(0.0f);
        runFrames(10);
    }
};

TEST_F(Walking, walking_into_a_wall_at_an_angle_slides_along_it) {
    placeAt(0.0f, 0.0f);
    input().move = Vec2(1.0f, 1.0f);
    runFrames(120);
    const Vec3 p = body().position();
    // The wall is 0.4 thick and centred on z = 3, so its near face is at 2.8 and the capsule's
    // centre stops by 2.4.
    EXPECT_LT(p.z, 3.0f - 0.2f - 0.4f) << "the wall's face less the capsule's radius";
    EXPECT_GT(p.z, 3.0f - 0.2f - 0.4f - 0.15f) << "pressed against the wall";
    EXPECT_GT(p.x, 2.5f) << "sliding sideways along it";
}

TEST_F(Walking, a_step_below_the_step_offset_is_climbed_and_a_higher_one_stops_the_player) {
    // The resting height on flat ground, read before the player is moved; later heights are
    // measured against it.
    const float rest = body().position().y;
    placeAt(-30.0f, 0.0f);
    input().move = Vec2(0.0f, 1.0f);
    runFrames(50);
    // The step spans z from 2 to 4, so past 2.5 the player is well onto its top.
    EXPECT_GT(body().position().z, 2.5f);
    EXPECT_NEAR(body().position().y, rest + 0.25f, 0.02f) << "on top of the step";
    EXPECT_TRUE(fpc().Grounded);

    placeAt(-40.0f, 0.0f);
    input().move = Vec2(0.0f, 1.0f);
    runFrames(50);
    EXPECT_LT(body().position().z, 2.0f - 0.4f + 0.01f) << "stopped at the ledge";
    EXPECT_NEAR(body().position().y, rest, 0.02f);
}

TEST_F(Walking, the_player_walks_up_a_slope_and_down_the_other_side_on_the_ground) {
    const float rest = body().position().y;
    placeAt(30.0f, -2.0f);
    input().move = Vec2(0.0f, 1.0f);
    float top = 0.0f;
    int airborne = 0;
    for (int i = 0; i < 240; ++i) {
        runFrames(1);
        top = std::max(top, body().position().y);
        // Counted on each frame, because a short hop off the slope could land again before the
        // walk ends.
        airborne += fpc().Grounded ? 0 : 1;
    }
    EXPECT_GT(top, 1.8f) << "over the ridge two units up";
    EXPECT_EQ(airborne, 0) << "walking down keeps the feet on the slope";
    // The two ramps meet in a ridge at z = 6 and the far one ends at 12, so the player is back on
    // flat ground.
    EXPECT_GT(body().position().z, 12.5f);
    EXPECT_NEAR(body().position().y, rest, 0.02f);
}

}  // namespace
}  // namespace hs::test
