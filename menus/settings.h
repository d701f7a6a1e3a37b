#pragma once
// The options panel: the graphics quality list (which also sets how far the scene's cameras draw)
// and the look sensitivity of the touch panel, both saved and applied at once.
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "player/first_person_controller.h"

namespace hs {

class Settings : public Component {
    HS_COMPONENT(Settings, Component)
  public:
    static constexpr int kDefaultQuality = 1;
    static constexpr float kDefaultSens = 0.4f;
    static constexpr int kFrameRate = 60;
    Handle<Slider> setCam;                       // the sensitivity slider
    Handle<FirstPersonController> controller;    // found at start; none in the menu
    std::vector<Handle<Text>> txtLights;         // one label per quality level, in level order
    int32_t qualityIndex = 0;

    static void describe(ClassBuilder<Settings>& c);
    void start() override;
    void sensCamera(float Look);
    void QualitySet(int ind);
    void falseColor();
};

}  // namespace hs
