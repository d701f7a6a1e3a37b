// Follow-camera rigs in a headless world: the driven camera keeps the rig's offset from what it
// follows, faces what it looks at, takes the rig's far distance, and eases in with damping.
#include <gtest/gtest.h>

#include "platform/render/follow_camera.h"
#include "tests/support/engine_fixture.h"

namespace hs {
namespace {

// Fixture with three objects: a player to follow, a camera on its own object, and a rig that names
// both by path. The numbers in its scene give the expected values of the tests, so changing one
// means reworking them.
class FollowRig : public test::EngineTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load(R"({"name": "rig", "objects": [
            {"name": "Player", "position": [3, 0, 5]},
            {"name": "Eye", "components": [{"class": "Camera", "farClipPlane": 1000}]},
            {"name": "Rig", "components": [{"class": "FollowCamera", "follow": "/Player",
              "lookAt": "/Player", "camera": "/Eye", "offset": [0, 2, -4],
              "farClipPlane": 150}]}]})"));
        // A failed load has already ended the set-up, and the test body is skipped, so these
        // lookups may dereference what they find.
        player = world.findByPath("/Player");
        eye = world.findByPath("/Eye")->getComponent<Camera>();
        rig = world.findByPath("/Rig")->getComponent<FollowCamera>();
        // The scene gives the camera as the path of an object, while the field holds the Camera
        // component on it.
        ASSERT_EQ(rig->camera.get(), eye);
    }
    Object* player = nullptr;
    Camera* eye = nullptr;
    FollowCamera* rig = nullptr;
};

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(FollowRig, the_camera_sits_behind_the_followed_object_faces_it_and_takes_the_far_distance) {
    world.runFrames(1);
    // Player (3, 0, 5) plus offset (0, 2, -4) gives (3, 2, 1).
    expectNear(eye->transform().position(), Vec3(3, 2, 1));
    // From (3, 2, 1) to the player at (3, 0, 5) is (0, -2, 4), normalised because forward has unit
    // length.
    expectNear(eye->transform().forward(), glm::normalize(Vec3(0, -2, 4)));
    EXPECT_FLOAT_EQ(eye->farClipPlane, 150.0f);
    // The offset turns with the followed object: facing +X, "behind" is -X.
    player->transform().setEulerAngles(Vec3(0, 90, 0));
    // A yaw of 90 degrees turns the offset (0, 2, -4) into (-4, 2, 0), so the camera belongs at
    // (6, 2, 0).
    player->transform().setPosition(Vec3(10, 0, 0));
    rig->farClipPlane = 400.0f;
    world.runFrames(1);
    expectNear(eye->transform().position(), Vec3(6, 2, 0));
    expectNear(world.findByPath("/Rig")->transform().position(), Vec3(6, 2, 0));
    EXPECT_FLOAT_EQ(eye->farClipPlane, 400.0f);
}

TEST_F(FollowRig, with_damping_the_camera_eases_towards_a_moved_target) {
    rig->damping = 0.5f;
    world.runFrames(1);  // the first step after enabling snaps into place
    expectNear(eye->transform().position(), Vec3(3, 2, 1));
    player->transform().setPosition(Vec3(13, 0, 5));
    world.runFrames(1);
    const float x = eye->transform().position().x;
    // The goal moved ten units in x, from 3 to 13. One frame must cover more than 0.1 of them, or
    // nothing eases, and less than 1, or the camera jumps.
    EXPECT_GT(x, 3.1f);
    EXPECT_LT(x, 4.0f);
    world.runSeconds(5.0f);
    expectNear(eye->transform().position(), Vec3(13, 2, 1), 1e-2f);
}

TEST_F(FollowRig, a_disabled_rig_leaves_its_camera_alone) {
    // Disabled before the first frame, so even the first snap into place must not happen.
    rig->setEnabled(false);
    world.runFrames(2);
    expectNear(eye->transform().position(), Vec3(0));
    EXPECT_FLOAT_EQ(eye->farClipPlane, 1000.0f);
}

TEST_F(FollowRig, without_a_camera_set_the_rig_drives_the_camera_on_its_own_object) {
    rig->camera.reset();
    auto* own = rig->object().addComponent<Camera>();
    world.runFrames(1);
    EXPECT_EQ(rig->drivenCamera(), own);
    expectNear(own->transform().position(), Vec3(3, 2, 1));
    EXPECT_FLOAT_EQ(own->farClipPlane, 150.0f);
    EXPECT_FLOAT_EQ(eye->farClipPlane, 1000.0f);
}

}  // namespace
}  // namespace hs
