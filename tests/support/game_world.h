#pragma once
// A test world for game logic: every class registered, an in-memory store, the local advertising
// SDK and a seeded random source made current, and the content's scenes to load from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/world.h"
#include "platform/math/random.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/ads_sdk.h"
#include "platform/store/saved_state.h"

namespace hs::test {

class GameWorld : public ::testing::Test {
  protected:
    GameWorld();
    ~GameWorld() override;

    /// Builds a scene from JSON text (creation runs; start waits for the first frame).
    Status load(const std::string& text);
    /// Loads a scene of the build list by index or name, as the game does.
    Status loadScene(std::string_view nameOrIndex);

    /// The component of class T on the object at `path`, or nullptr.
    template <class T>
    T* at(std::string_view path) const {
        Object* o = world.findByPath(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    Object* obj(std::string_view path) const { return world.findByPath(path); }

    /// Frames of 1/60 s: the first frame runs the start steps, so a routine that waits one
    /// second from start has run n times after framesFor(n) frames.
    static int framesFor(int seconds) { return 1 + 60 * seconds; }
    void runFrames(int n) { world.runFrames(n); }
    /// Holds a key down for n frames, then lets it go (the player walks with WASD).
    void holdKey(Key k, int frames);

    std::unique_ptr<SavedState> store = SavedState::open(":memory:");
    LocalAdsSdk ads;
    Random random{12345};
    World world;
    ContentScenes scenes{HS_CONTENT_DIR};
};

/// How many interstitials the game has asked the SDK to show.
int interstitialsShown(const LocalAdsSdk& ads);

}  // namespace hs::test
