/*
 * Drives the story scene the way a player would, by queueing keys and mouse drags and running
 * frames so that the game can act on them. walkTo steers through face and turnTo, which measure
 * the heading with yaw and correct it by dragging. startWith must come first, since the other
 * steps use the objects and managers of the loaded scene. Only placeAt moves the player directly.
 */
#include "tests/quests/story_quests.h"

#include "core/saved_keys.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace hs::test {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265f;
const Vec2 kPanelPoint(640.0f, 360.0f);  // the look panel, clear of every button

// Brings a difference of angles into -180 to 180, so that a turn takes the short way: from 10 to
// 350 degrees the difference 340 becomes -20.
float wrap(float d) {
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

void StoryQuests::startWith(int first) {
    // A degree of view a pixel of drag, as turnTo counts: the options panel would otherwise
    // store its own 0.4.
    store->setFloat(keys::kSens0, 1.0f);
    const Status s = loadScene("story");
    ASSERT_TRUE(s) << s.message();
    QuestManager* m = at<QuestManager>("/QuestManager");
    ASSERT_TRUE(m);
    // Order and randomness are fixed before the first frame, in which the manager makes its first
    // offer. With first = 3 the program is 3, 0, 1, 2, 4, 5, 6.
    m->randomize = false;
    m->questProgram = {first};
    for (int k = 0; k < 7; ++k)
        if (k != first) m->questProgram.push_back(k);
    runFrames(1);
    ASSERT_EQ(qm().rand, first);
}

float StoryQuests::yaw() const {
    const Vec3 f = obj("/Player")->transform().forward();
    return std::atan2(f.x, f.z) * kDegrees;
}

void StoryQuests::placeAt(Vec3 p) {
    obj("/Player")->transform().setPosition(p);
    runFrames(10);
}

// Each attempt is one full drag, and the remaining error is measured anew before the next. After
// three attempts it returns without reporting whether the heading was reached.
void StoryQuests::turnTo(float degrees) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const float d = wrap(degrees - yaw());
        if (std::fabs(d) < 0.01f) return;
        world.input().queueMouseMove(kPanelPoint);
        world.input().queueMouseButton(0, true);
        // The press needs a frame of its own, so that the drag has a starting point to be measured
        // from.
        runFrames(1);
        world.input().queueMouseMove(kPanelPoint + Vec2(d, 0.0f));
        runFrames(2);
        world.input().queueMouseButton(0, false);
        runFrames(1);
    }
}

void StoryQuests::face(Vec3 p) {
    const Vec3 d = p - player();
    turnTo(std::atan2(d.x, d.z) * kDegrees);
}

bool StoryQuests::walkTo(Vec3 p, float near, float seconds) {
    auto flat = [](Vec3 v) { return Vec3(v.x, 0.0f, v.z); };
    // The limit counts walking steps only; the frames spent on aiming come on top of it.
    const int frames = static_cast<int>(seconds * 60.0f);
    bool reached = false;
    for (int f = 0; f < frames && !reached; ++f) {
        const float d = glm::length(flat(p - player()));
        if (d < near) {
            reached = true;
            break;
        }
        if (f % 12 == 0) {
            // W is let go while turning, because the drag takes several frames in which the player
            // would walk on along the old heading. Step 0 also passes here, which gives the first
            // aim and key press.
            world.input().queueKey(Key::W, false);
            runFrames(1);
            face(p);
            world.input().queueKey(Key::W, true);
        }
        runFrames(1);
    }
    // The key is released whether or not the point was reached, so that no later step inherits a
    // walking player.
    world.input().queueKey(Key::W, false);
    runFrames(8);
    return reached;
}

void StoryQuests::press(Key k, int frames) {
    world.input().queueKey(k, true);
    runFrames(frames);
    world.input().queueKey(k, false);
    runFrames(1);
}

bool StoryQuests::runUntilScore(int score, float seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
        if (gc().score >= score) return true;
        runFrames(1);
    }
    return gc().score >= score;
}

void StoryQuests::expectWon(int quest, const char* questObject) {
    EXPECT_EQ(gc().score, 1);
    EXPECT_EQ(qm().index, 1);
    EXPECT_FALSE(gc().questProcess);
    EXPECT_FALSE(shown(questObject));
    // startWith puts the remaining quests in rising order, so quest 0 follows any first quest but
    // itself, and then it is quest 1.
    const int next = quest == 0 ? 1 : 0;
    EXPECT_EQ(qm().rand, next);
    EXPECT_TRUE(shown("/QuestStarts/S" + std::to_string(next))) << "the next quest is offered";
    EXPECT_TRUE(shown("/Markers/M" + std::to_string(next)));
    EXPECT_TRUE(shown("/Canvas/Hud/Controls"));
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(shown("/Deaths/Death" + std::to_string(i))) << i;
}

}  // namespace hs::test
