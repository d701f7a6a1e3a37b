/*
 * The fixture lends its own store, SDK and random source to the game as the current ones for the
 * length of a test.
 */
#include "tests/support/game_world.h"

#include "game/register_game.h"

namespace hs::test {

GameWorld::GameWorld() {
    registerAllClasses();
    setCurrentPrefs(store.get());
    setCurrentAdsSdk(&ads);
    setCurrentRng(&random);
    world.makeCurrent();
    world.setSceneSource(&scenes);
}

GameWorld::~GameWorld() {
    // This body runs before the members are destroyed, so no current pointer outlives what it
    // points to.
    setCurrentRng(nullptr);
    setCurrentAdsSdk(nullptr);
    setCurrentPrefs(nullptr);
}

Status GameWorld::load(const std::string& text) {
    return loadSceneText(world, text, "test.json");
}

// The release needs a frame of its own, so holding for 30 frames advances the world by 31.
void GameWorld::holdKey(Key k, int frames) {
    world.input().queueKey(k, true);
    world.runFrames(frames);
    world.input().queueKey(k, false);
    world.runFrames(1);
}

Status GameWorld::loadScene(std::string_view nameOrIndex) {
    return world.loadNow(nameOrIndex);
}

int interstitialsShown(const LocalAdsSdk& ads) {
    int n = 0;
    for (const AdsCall& c : ads.calls())
        if (c.kind == AdsCall::Kind::Show && c.adType == AdsSdk::kInterstitial) ++n;
    return n;
}

}  // namespace hs::test
