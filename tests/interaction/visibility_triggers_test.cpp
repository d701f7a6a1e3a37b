// The trigger volumes that show and hide objects, each walked into and out of for real by the
// player's two colliders: the one it does not test first, then the one it does, then again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

struct Shown {
    bool t0, t1;
    bool operator==(const Shown& o) const { return t0 == o.t0 && t1 == o.t1; }
    friend std::ostream& operator<<(std::ostream& o, const Shown& s) { return o << "{" << s.t0 << ", " << s.t1 << "}"; }
};

struct VisCase {
    const char* name;
    const char* component;  // the trigger's component, fields included
    const char* tag;        // the player's collider it answers to
    Shown start, inside, left, again;  // again: back in after the objects were put back as at start
    friend std::ostream& operator<<(std::ostream& o, const VisCase& c) { return o << c.name; }
};

class VisibilityTrigger : public GameWorld, public ::testing::WithParamInterface<VisCase> {
  protected:
    void SetUp() override {
        const VisCase& c = GetParam();
        auto flag = [](bool b) { return b ? "true" : "false"; };
        const Status s = load(std::string(R"({"name": "vis", "objects": [
            {"name": "Physics", "components": [{"class": "PhysicsSettings"}]},
            {"name": "Trigger", "components": [{"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, )") +
                              c.component + R"(]},
            {"name": "T0", "active": )" + flag(c.start.t0) + R"(}, {"name": "T1", "active": )" + flag(c.start.t1) + R"(},
            {"name": "Body", "tag": "Player1", "position": [10, 0, 0], "components": [{"class": "BoxCollider", "size": [0.5, 0.5, 0.5]}]},
            {"name": "Mover", "tag": "Player", "position": [-10, 0, 0], "components": [{"class": "BoxCollider", "size": [0.5, 0.5, 0.5]}]}]})");
        ASSERT_TRUE(s) << s.message();
        runFrames(2);
    }
    Shown shown() const { return {obj("/T0")->activeSelf(), obj("/T1")->activeSelf()}; }
    void move(const char* who, float x) {
        obj(who)->transform().setPosition(Vec3(x, 0, 0));
        runFrames(3);
    }
    void reset(Shown s) {
        obj("/T0")->setActive(s.t0);
        obj("/T1")->setActive(s.t1);
    }
};

TEST_P(VisibilityTrigger, answers_only_its_tag_on_entering_and_leaving) {
    const VisCase& c = GetParam();
    const std::string mine = std::string("/") + (std::string(c.tag) == "Player1" ? "Body" : "Mover");
    const char* other = mine == "/Body" ? "/Mover" : "/Body";
    move(other, 0);
    move(other, 10);
    EXPECT_EQ(shown(), c.start) << "the other collider changes nothing";

    move(mine.c_str(), 0);
    EXPECT_EQ(shown(), c.inside) << "in";
    move(mine.c_str(), 10);
    EXPECT_EQ(shown(), c.left) << "out";
    reset(c.start);
    move(mine.c_str(), 0);
    EXPECT_EQ(shown(), c.again) << "in again";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VisibilityTrigger,
    ::testing::Values(
        VisCase{"HintTrigger", R"({"class": "HintTrigger", "obj": "/T0"})", "Player1",
                {false, false}, {true, false}, {false, false}, {true, false}},
        VisCase{"otcr", R"({"class": "otcr", "obj": ["/T0", "/T1"]})", "Player",
                {false, false}, {true, true}, {true, true}, {true, true}},
        VisCase{"otcr11", R"({"class": "otcr11", "obj": "/T0"})", "Player",
                {false, false}, {true, false}, {false, false}, {true, false}},
        // Once per level: the second time in leaves what was put back alone.
        VisCase{"otcrPlayer", R"({"class": "otcrPlayer", "otcr": ["/T0"], "podbor": ["/T1"]})", "Player1",
                {false, true}, {true, false}, {true, false}, {false, true}},
        VisCase{"otcrPlayer11", R"({"class": "otcrPlayer11", "obj": "/T0"})", "Player1",
                {false, false}, {true, false}, {false, false}, {true, false}},
        VisCase{"podbor", R"({"class": "podbor", "obj": ["/T0", "/T1"]})", "Player",
                {true, true}, {false, false}, {false, false}, {false, false}}),
    CaseName());

}  // namespace
}  // namespace hs::test
