#pragma once
// Which ending object the end of a run shows, chosen once when the scene starts: the secret one
// at the hard difficulties, or in a game in which the roses were delivered; and the bad ending's
// object at the easy difficulties.
#include <cstdint>

#include "platform/core/world.h"

namespace hs {

class chekImbaEnding : public Component {
    HS_COMPONENT(chekImbaEnding, Component)
  public:
    Handle<Object> cubeEnd;
    Handle<Object> cubeSecret;

    static void describe(ClassBuilder<chekImbaEnding>& c);
    void start() override;
};

class chekRoseEnding : public Component {
    HS_COMPONENT(chekRoseEnding, Component)
  public:
    Handle<Object> cubeEnd;
    Handle<Object> cubeSecret;

    static void describe(ClassBuilder<chekRoseEnding>& c);
    void start() override;
};

class GameCompleteChek : public Component {
    HS_COMPONENT(GameCompleteChek, Component)
  public:
    Handle<Object> badCube;
    int32_t sl = 0;  // the difficulty read at start

    static void describe(ClassBuilder<GameCompleteChek>& c);
    void start() override;
};

}  // namespace hs
