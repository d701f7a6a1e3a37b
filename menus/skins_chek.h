#pragma once
// Shows the worn skin: of the skin models (the player's hands in a game scene, the figure on the
// shop's stand in the menu) exactly the saved one is shown.
#include <vector>

#include "platform/core/world.h"

namespace hs {

class SkinsChek : public Component {
    HS_COMPONENT(SkinsChek, Component)
  public:
    std::vector<Handle<Object>> skins;  // in skin-index order
    static inline Handle<SkinsChek> instance;

    static void describe(ClassBuilder<SkinsChek>& c);
    void awake() override { instance = this; }
    void start() override { SkinUpdate(); }
    /// Hides every skin and shows the saved one; a saved index that names no skin (a damaged
    /// store) shows skin 0.
    void SkinUpdate();
};

}  // namespace hs
