// The waypoint marker over its target, and the checkpoint route.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/ui/ui_rect.h"
#include "quests/wayp_controller.h"
#include "quests/waypoint.h"
#include "tests/quests/quest_world.h"
#include "tests/support/game_triggers.h"

namespace hs::test {
namespace {

// Player has no position of its own and the camera stands at the origin, so a target's distance is
// simply the length of its vector: (0, 0, 130) is 130 away. The marker is anchored to the canvas's
// corner with both anchors at zero, and its label is a child with its own Text.
std::string markerScene(Vec3 target, float closeEnough, bool destr) {
    // Six decimals are enough for the distances used here: 130.1f is written as 130.100006 and
    // reads back as the same float, still just past 130.
    auto v = [](Vec3 p) {
        return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
    };
    return R"({"objects": [
    {"name": "Player", "components": []},
    {"name": "Eye", "position": [0, 0, 0], "components": [{"class": "Camera"}]},
    {"name": "Target", "position": )" + v(target) + R"(},
    {"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [1920, 1080]}, {"class": "UIRect"}],
     "children": [
        {"name": "Marker", "components": [
            {"class": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [80, 80]},
            {"class": "Image"}, {"class": "CanvasGroup"},
            {"class": "Waypoint", "player": "/Player", "target": "/Target", "cam": "/Eye",
             "closeEnoughDist": )" + std::to_string(closeEnough) + R"(, "destr": )" + (destr ? "true" : "false") + R"(}],
         "children": [{"name": "Label", "components": [{"class": "UIRect"}, {"class": "Text"}]}]}]}
    ]})";
}

class Marker : public GameWorld {
  protected:
    // The defaults turn off both ways a marker can remove itself, by closeness and by a lost
    // target, so a test opts in to the one it is about.
    void build(Vec3 target, float closeEnough = 0.0f, bool destr = false) {
        const Status s = load(markerScene(target, closeEnough, destr));
        ASSERT_TRUE(s) << s.message();
        runFrames(2);
    }
    // Ask this before the four readers below: they dereference the marker's components and would
    // follow a null pointer once the marker is gone.
    bool removed() const { return obj("/Canvas/Marker") == nullptr; }
    float alpha() const { return at<CanvasGroup>("/Canvas/Marker")->alpha; }
    bool iconShown() const { return at<Image>("/Canvas/Marker")->enabled(); }
    bool labelShown() const { return at<Text>("/Canvas/Marker/Label")->enabled(); }
    std::string label() const { return at<Text>("/Canvas/Marker/Label")->text; }
};

// One row of the table. When removed is true the alpha, shown and label values are not looked at,
// since there is no marker left to read them from.
struct MarkerCase {
    const char* name;
    Vec3 target;
    float closeEnough;
    float alpha;
    bool shown;  // icon and label
    const char* label;
    bool removed;
};
// googletest prints a parameter through this operator and would otherwise show its raw bytes. It
// must stay in the type's own namespace to be found.
std::ostream& operator<<(std::ostream& o, const MarkerCase& c) { return o << c.name; }

class MarkerCases : public Marker, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerCases, the_marker_fades_hides_labels_and_removes_itself_by_the_targets_place) {
    const MarkerCase& c = GetParam();
    build(c.target, c.closeEnough);
    // Fatal on purpose: if the marker's presence is not as expected, the reads that follow could
    // go through a null pointer.
    ASSERT_EQ(removed(), c.removed);
    if (c.removed) return;
    // Exact comparison works because the fade has no steps in between in these cases: alpha is 1
    // up to and including 130 and 0 beyond.
    EXPECT_EQ(alpha(), c.alpha);
    EXPECT_EQ(iconShown(), c.shown);
    EXPECT_EQ(labelShown(), c.shown);
    EXPECT_EQ(label(), c.label);
}

// The rows keep two rules apart. Distance alone decides alpha, and being in front of the camera
// alone decides whether icon and label show, which is why -20 is hidden at alpha 1 while 130.1 is
// shown at alpha 0. A target exactly beside the camera, at depth 0, counts as not in front.
// Removal is strict: 4.9 is under 5 and goes, 5 stays. The last argument turns each row's name
// into the test's name, so names need to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerCases,
    ::testing::Values(
        MarkerCase{"visible_at_exactly_130", Vec3(0, 0, 130), 0, 1, true, "130.0M", false},
        MarkerCase{"transparent_just_past_130", Vec3(0, 0, 130.1f), 0, 0, true, "130.1M", false},
        MarkerCase{"one_decimal_place", Vec3(0, 0, 12.34f), 0, 1, true, "12.3M", false},
        MarkerCase{"behind_the_camera_hidden_but_faded_by_distance", Vec3(0, 0, -20), 0, 1, false, "20.0M", false},
        MarkerCase{"far_behind_hidden_and_transparent", Vec3(0, 0, -140), 0, 0, false, "140.0M", false},
        MarkerCase{"beside_the_camera_hidden", Vec3(15, 0, 0), 0, 1, false, "15.0M", false},
        MarkerCase{"closer_than_close_enough_removed", Vec3(0, 0, 4.9f), 5, 0, false, "", true},
        MarkerCase{"at_close_enough_kept", Vec3(0, 0, 5), 5, 1, true, "5.0M", false},
        MarkerCase{"close_enough_0_never_removes", Vec3(0, 0, 0.01f), 0, 1, true, "0.0M", false}),
    [](const ::testing::TestParamInfo<MarkerCase>& i) { return std::string(i.param.name); });

// The target is off both axes by different amounts, so swapped or dropped coordinates would show.
// After the target moves, a single frame has to be enough for the marker to follow.
TEST_F(Marker, sits_over_the_target_projected_onto_the_screen) {
    build(Vec3(3, 2, 10));
    const Vec3 p = at<Camera>("/Eye")->worldToScreenPoint(Vec3(3, 2, 10));
    const Vec2 centre = at<UIRect>("/Canvas/Marker")->screenRect().center();
    EXPECT_NEAR(centre.x, p.x, 0.01f);
    EXPECT_NEAR(centre.y, p.y, 0.01f);
    obj("/Target")->transform().setPosition(Vec3(-4, 0, 20));
    runFrames(1);
    const Vec3 q = at<Camera>("/Eye")->worldToScreenPoint(Vec3(-4, 0, 20));
    EXPECT_NEAR(at<UIRect>("/Canvas/Marker")->screenRect().center().x, q.x, 0.01f);
}

TEST_F(Marker, a_gone_target_removes_the_marker_only_when_asked) {
    // The target is 30 away and the close distance is 0, so closeness cannot be what removes the
    // marker; the destr flag alone makes the difference.
    for (bool destr : {false, true}) {
        SCOPED_TRACE(destr);
        build(Vec3(0, 0, 30), 0.0f, destr);
        world.destroy(obj("/Target"));
        runFrames(2);
        EXPECT_EQ(removed(), destr);
        world.clearScene(true);
    }
}

// No frame runs between the toggle and the checks, so they read what ToggleUI itself did and not
// the marker's choice by the target's place.
TEST_F(Marker, toggling_shows_and_hides_icon_and_label_together) {
    build(Vec3(0, 0, 30));
    auto* m = at<Waypoint>("/Canvas/Marker");
    m->ToggleUI(false);
    EXPECT_FALSE(iconShown());
    EXPECT_FALSE(labelShown());
    m->ToggleUI(true);
    EXPECT_TRUE(iconShown() && labelShown());
}

// Three checkpoints, the first shown.
class CheckpointRoute : public QuestWorld {
  protected:
    void SetUp() override {
        const Status s = load(R"({"objects": [)" + programObjects(2, "/Quest") + R"(,
            {"name": "Quest", "active": false},
            {"name": "Player", "tag": "Player", "components": [{"class": "CharacterController"}],
             "children": [{"name": "Body", "tag": "Player1", "components": [{"class": "CapsuleCollider"}]}]},
            {"name": "Route", "components": [{"class": "AudioSource"},
                {"class": "WaypController", "waypoints": ["/C0", "/C1", "/C2"]}]},
            {"name": "C0", "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "WaypTrigger"}]},
            {"name": "C1", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "WaypTrigger"}]},
            {"name": "C2", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "WaypTrigger"}]}]})");
        ASSERT_TRUE(s) << s.message();
        runFrames(1);
        // The quest has to be running before the first checkpoint is passed, as the last pass is
        // expected to win it.
        QuestManager::instance->startQuest(true);
    }
    // Gives the index of the one active checkpoint, -1 when none is active and -2 when several
    // are, so a step that shows the next without hiding the last cannot look right. With C0 and C2
    // active, found goes from 0 to -2 and stays there.
    int shownCheckpoint() const {
        int found = -1;
        for (int i = 0; i < 3; ++i)
            if (obj("/C" + std::to_string(i))->activeSelf()) found = found == -1 ? i : -2;
        return found;
    }
    // Needs exactly one checkpoint shown: with -1 or -2 the path names no object and the pointer
    // is null. The collider that enters is the Body child, tagged Player1, not the player's root.
    void pass() {
        Object* c = obj("/C" + std::to_string(shownCheckpoint()));
        enterTrigger(*c->getComponent<WaypTrigger>(), *at<CapsuleCollider>("/Player/Body"));
    }
};

// The route closes on itself: the third pass wins, returns the index to 0 and shows C0 again. The
// play serial of 3 means each pass started the sound once, the winning one included.
TEST_F(CheckpointRoute, three_passes_show_the_second_the_third_then_win_and_show_the_first) {
    pass();
    EXPECT_EQ(shownCheckpoint(), 1);
    pass();
    EXPECT_EQ(shownCheckpoint(), 2);
    EXPECT_EQ(gc().score, 0);
    pass();
    EXPECT_EQ(gc().score, 1);
    EXPECT_EQ(shownCheckpoint(), 0);
    EXPECT_EQ(WaypController::instance->index, 0);
    EXPECT_EQ(at<AudioSource>("/Route")->playSerial(), 3u);
}

// The player has two colliders, and both go through a checkpoint on a walk. If the character
// controller on the root counted as well as the body, one crossing could pass twice.
TEST_F(CheckpointRoute, only_the_players_body_passes_a_checkpoint) {
    enterTrigger(*obj("/C0")->getComponent<WaypTrigger>(), *at<CharacterController>("/Player"));
    EXPECT_EQ(shownCheckpoint(), 0);
}

}  // namespace
}  // namespace hs::test
