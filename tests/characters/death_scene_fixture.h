/*
 * Loads one fixed scene before each test and finds the components that take part in a death.
 * SetUp() runs a frame before it fills the pointers, so tests start from a scene that has already
 * ticked. A test then causes a death or enters a zone and reads the result through shownDeaths()
 * and active(). Between two deaths in one test, hideDeaths() clears the shown scenes.
 */
#pragma once
// A scene with a game controller, the eight death scenes, the objects hidden at death and an area
// zone with a terrain, as the death tests need them.
#include "characters/object_optimize.h"
#include "characters/random_death.h"
#include "core/game_controller.h"
#include "platform/world3d/colliders.h"
#include "tests/support/game_world.h"

namespace hs::test {

// The field terr of randomDeath names the zone, not the Terrain object. Zone sets bterr and lists
// two objects in objTrue; PlainZone leaves bterr out and lists one. Yard starts active while
// Kitchen and Cellar start inactive, so a change to either list can be observed.
inline const char* kDeathScene = R"({"objects": [
    {"name": "Player", "tag": "Player", "components": [{"class": "CharacterController"}],
     "children": [{"name": "Body", "tag": "Player1", "components": [
        {"class": "CapsuleCollider", "isTrigger": true}]}]},
    {"name": "Game", "components": [{"class": "GameController", "barAgressive": "/Bar"}]},
    {"name": "Bar", "components": [{"class": "Image", "fillAmount": 0}]},
    {"name": "Terrain", "components": [{"class": "Terrain", "treeDistance": 77}]},
    {"name": "Death", "components": [{"class": "randomDeath", "terr": "/Zone",
        "scoreText": "/Score",
        "death": ["/D0", "/D1", "/D2", "/D3", "/D4", "/D5", "/D6", "/D7"],
        "falseObject": ["/Hud", "/Joystick"]}]},
    {"name": "Score", "components": [{"class": "Text"}]},
    {"name": "D0", "active": false}, {"name": "D1", "active": false},
    {"name": "D2", "active": false}, {"name": "D3", "active": false},
    {"name": "D4", "active": false}, {"name": "D5", "active": false},
    {"name": "D6", "active": false}, {"name": "D7", "active": false},
    {"name": "Hud"}, {"name": "Joystick"},
    {"name": "Zone", "position": [10, 0, 0],
     "components": [{"class": "BoxCollider", "isTrigger": true},
        {"class": "ObjectOptimize", "objFalse": ["/Yard"], "objTrue": ["/Kitchen", "/Cellar"],
         "bterr": true}]},
    {"name": "PlainZone", "position": [20, 0, 0],
     "components": [{"class": "BoxCollider", "isTrigger": true},
        {"class": "ObjectOptimize", "objFalse": ["/Yard"], "objTrue": ["/Kitchen"]}]},
    {"name": "Yard"},
    {"name": "Kitchen", "active": false},
    {"name": "Cellar", "active": false}
]})";

class DeathSceneTest : public GameWorld {
  protected:
    // A fatal failure in SetUp() makes the test framework skip the test body, so no test runs with
    // a null pointer.
    void SetUp() override {
        ASSERT_TRUE(load(kDeathScene));
        runFrames(1);
        gc = at<GameController>("/Game");
        deaths = at<randomDeath>("/Death");
        zone = at<ObjectOptimize>("/Zone");
        terrain = at<Terrain>("/Terrain");
        body = at<CapsuleCollider>("/Player/Body");
        player = at<CharacterController>("/Player");
        ASSERT_TRUE(gc && deaths && zone && terrain && body && player);
    }
    /// Indices of the death scenes shown now.
    std::vector<int> shownDeaths() const {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            if (obj("/D" + std::to_string(i))->activeSelf()) out.push_back(i);
        return out;
    }
    // Only the objects are switched off; whatever randomDeath remembers about an earlier death
    // stays as it is.
    void hideDeaths() {
        for (int i = 0; i < 8; ++i) obj("/D" + std::to_string(i))->setActive(false);
    }
    // Reads the object's own flag, not that of its parents. The path must exist, since the result
    // is dereferenced unchecked.
    bool active(const char* path) const { return obj(path)->activeSelf(); }

    GameController* gc = nullptr;
    randomDeath* deaths = nullptr;
    ObjectOptimize* zone = nullptr;
    Terrain* terrain = nullptr;
    // Both are kept as the base type, so either can be passed where a trigger call wants a
    // Collider: body carries the tag Player1, player the tag Player.
    Collider* body = nullptr;
    Collider* player = nullptr;
};

}  // namespace hs::test
