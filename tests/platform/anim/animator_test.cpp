// An animator's parameters: the first ones are kept in the component itself and any past them in
// a list of their own; both kinds are found by name, start at zero and read back what was set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/anim/animator.h"
#include "tests/support/engine_fixture.h"

namespace hs {
namespace {

class AnimatorParams : public test::EngineTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load(R"({"name": "params", "objects": [
            {"name": "Door", "components": [{"class": "Animator"},
               {"class": "PartMotion", "param": "last_of_many", "kind": "pose", "axis": [0, 1, 0], "amplitude": 90,
                "blend": 0}]}]})"));
        anim = world.findByPath("/Door")->getComponent<Animator>();
        world.runFrames(1);
    }
    Animator* anim = nullptr;
};

TEST_F(AnimatorParams, parameters_past_the_kept_ones_read_back_and_drive_motion) {
    // Twice as many as the component keeps in itself, one name longer than a short string.
    const int count = static_cast<int>(Animator::kKeptParams) * 2;
    auto name = [](int i) { return std::string(i == 5 ? "a_rather_long_parameter_name_" : "p").append(std::to_string(i)); };
    for (int i = 0; i < count; ++i) anim->setInteger(name(i), i + 1);
    anim->setBool("last_of_many", true);
    anim->setTrigger("push");
    anim->setFloat("blend", 0.25f);
    for (int i = 0; i < count; ++i) EXPECT_EQ(anim->getInteger(name(i)), i + 1) << name(i);
    EXPECT_EQ(anim->getFloat("blend"), 0.25f);
    EXPECT_EQ(anim->getInteger("never_set"), 0);
    EXPECT_FALSE(anim->getBool("never_set"));
    EXPECT_TRUE(anim->isTriggerSet("push"));
    anim->resetTrigger("push");
    anim->resetTrigger("never_set");  // names nothing: leaves nothing behind
    EXPECT_FALSE(anim->isTriggerSet("push"));
    EXPECT_EQ(anim->getFloat("never_set"), 0.0f);

    // A motion reads a parameter kept past the component's own storage.
    world.runFrames(2);
    const Quat q = world.findByPath("/Door")->transform().localRotation();
    EXPECT_NEAR(glm::degrees(2.0f * std::atan2(q.y, q.w)), 90.0f, 0.01f);
    anim->setBool("last_of_many", false);
    world.runFrames(2);
    EXPECT_EQ(world.findByPath("/Door")->transform().localRotation(), Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace hs
