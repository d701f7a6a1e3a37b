#pragma once
// The death scenes: prepared scene objects, each with its own animation and interface, one of
// which is shown when the player is caught. Also shows the reached quest count on the death
// screen, keeps the best one, and hides what must not be seen during a death scene.
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class ObjectOptimize;

class randomDeath : public Component {
    HS_COMPONENT(randomDeath, Component)
  public:
    static constexpr int kGena = 4;
    static constexpr int kPetrovich = 5;
    static constexpr int kTamara = 6;

    Handle<ObjectOptimize> terr;
    Handle<Text> scoreText;
    std::vector<Handle<Object>> death;
    std::vector<Handle<Object>> falseObject;
    static inline Handle<randomDeath> instance;

    static void describe(ClassBuilder<randomDeath>& c);
    void awake() override { instance = this; }

    /// Resets the zone, shows and keeps the score, then shows a death scene chosen at random from
    /// index x to y - 1 (x itself when the two are equal; fractions are dropped).
    void deathStart(Vec2 rand);
    // These show their own scene and leave the zone and the score alone.
    void deathStartGena();
    void deathStartPetrovich();
    void deathStartTamara();

  private:
    void showDeath(int index);
    void falseObj();
};

}  // namespace hs
