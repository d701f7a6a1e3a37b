/*
 * Turns a player's entry, or a direct call of loadScene, into a load request that names the scene
 * by sceneIndex as decimal text, so 3 becomes "3".
 */
#include "core/load_level_trig.h"

#include <string>

#include "core/player_tags.h"
#include "platform/world3d/colliders.h"

namespace hs {

void LoadLevelTrig::describe(ClassBuilder<LoadLevelTrig>& c) {
    c.field("sceneIndex", &LoadLevelTrig::sceneIndex).op("loadScene", &LoadLevelTrig::loadScene);
}

void LoadLevelTrig::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(kPlayerTag)) loadScene();
}

void LoadLevelTrig::loadScene() {
    world().requestLoad(std::to_string(sceneIndex));
}

}  // namespace hs
