// A pie thrown in the story: it flies, lands, rolls to rest on the grass within a few seconds,
// and is gone when its time is up, so a long game of throwing keeps its object count flat.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

#include "interaction/inventory_script.h"
#include "platform/core/destroy_after.h"
#include "platform/ui/controls.h"
#include "platform/world3d/colliders.h"
#include "platform/world3d/physics_system.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

class ThrownPie : public GameWorld {
  protected:
    void SetUp() override {
        const Status s = loadScene("story");
        ASSERT_TRUE(s) << s.message();
        runFrames(1);
        // Out on the open grass, facing along it.
        Transform& player = obj("/Player")->transform();
        player.setPosition(Vec3(-20.0f, 0.0f, -30.0f));
        player.setRotation(quatFromEuler(Vec3(0.0f, 90.0f, 0.0f)));
        runFrames(10);
        InventoryScript& inv = *InventoryScript::instance;
        inv.counts[1] = 20;
        inv.connectInventory();
        at<Button>("/Canvas/Hud/Inventory/Slot1")->click();
    }
    Object* throwPie() {
        at<Button>("/Canvas/Hud/Throw")->click();
        return obj("/pie(Clone)");
    }
};

TEST_F(ThrownPie, rolls_to_rest_on_the_grass_within_a_few_seconds_and_is_gone_after_its_time) {
    const Vec3 from = obj("/Player/CameraTarget/ThrowPoint")->transform().position();
    Object* pie = throwPie();
    ASSERT_NE(pie, nullptr);
    auto* body = pie->getComponent<Rigidbody>();
    const float lifetime = pie->getComponent<DestroyAfter>()->seconds;
    runFrames(3);
    EXPECT_GT(glm::length(body->velocity()), 5.0f) << "thrown";

    int frames = 3;
    for (; frames < 60 * 4 && glm::length(body->velocity()) > 0.01f; ++frames) runFrames(1);
    EXPECT_LT(frames, 60 * 4) << "at rest within four seconds";
    const Vec3 rest = pie->transform().position();
    EXPECT_NEAR(rest.y, 0.12f, 0.03f) << "on the grass";
    EXPECT_LT(glm::length(rest - from), 20.0f);
    runFrames(60);
    EXPECT_LT(glm::length(pie->transform().position() - rest), 1e-3f) << "and stays at rest";

    runFrames(static_cast<int>(lifetime * 60.0f) - frames - 60 - 2);
    EXPECT_EQ(obj("/pie(Clone)"), pie) << "still there just before its time";
    runFrames(4);
    EXPECT_EQ(obj("/pie(Clone)"), nullptr);
}

TEST_F(ThrownPie, a_long_game_of_throwing_keeps_the_object_count_flat) {
    // The yard's staged events make and remove things on their own clock: out of the count.
    obj("/Events")->setActive(false);
    const PhysicsWorld& physics = world.system<PhysicsSystem>()->physicsWorld();
    const size_t objects = world.objectCount(), colliders = physics.colliderCount();
    // A pie a second for twice the lifetime: never more pies about than a lifetime's worth.
    const int lifetime = static_cast<int>(
        InventoryScript::instance->hitTemplates[1]->getComponent<DestroyAfter>()->seconds);
    ASSERT_GT(lifetime, 0);
    InventoryScript::instance->counts[1] = 4 * lifetime;  // pies for two long games
    InventoryScript::instance->connectInventory();
    size_t most = 0;
    for (int i = 0; i < 2 * lifetime; ++i) {
        ASSERT_NE(throwPie(), nullptr);
        runFrames(60);
        most = std::max(most, world.objectCount());
    }
    EXPECT_LE(most, objects + lifetime);
    runFrames(60 * lifetime);
    EXPECT_EQ(obj("/pie(Clone)"), nullptr) << "every pie is gone from the yard";
    EXPECT_EQ(physics.colliderCount(), colliders);
    // The pies are kept for the next throws, which then make nothing new.
    const size_t kept = world.objectCount();
    EXPECT_LE(kept, objects + lifetime + 1);
    for (int i = 0; i < 2 * lifetime; ++i) {
        ASSERT_NE(throwPie(), nullptr);
        runFrames(60);
        ASSERT_LE(world.objectCount(), kept) << "throw " << i;
    }
    runFrames(60 * lifetime);
    EXPECT_EQ(world.objectCount(), kept);
    EXPECT_EQ(physics.colliderCount(), colliders);
}

}  // namespace
}  // namespace hs::test
