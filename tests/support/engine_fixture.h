#pragma once
// A world with every engine and game class registered, for tests that load scenes.
#include <gtest/gtest.h>

#include "game/register_game.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"

namespace hs::test {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { registerAllClasses(); }
    Status load(const std::string& text, const std::string& file = "test.json") {
        return loadSceneText(world, text, file);
    }
    World world;
};

}  // namespace hs::test
