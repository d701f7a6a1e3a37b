#pragma once
// The waypoint marker: an icon with a distance label that sits over its target on the screen. It
// fades out beyond 130 units, hides while the target is beside or behind the camera, and removes
// itself when the player is close enough or, when asked to, once the target is gone.
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/graphics.h"

namespace hs {

class UIRect;

class Waypoint : public Component {
    HS_COMPONENT(Waypoint, Component)
  public:
    static constexpr float kFadeDistance = 130.0f;

    bool search = true;
    Handle<Image> iconImg;
    Handle<Text> distanceText;
    Handle<Object> player;
    Handle<Object> target;
    Handle<Camera> cam;
    bool destr = false;
    float closeEnoughDist = 0.0f;

    static void describe(ClassBuilder<Waypoint>& c);
    void start() override;
    void update() override;

    /// Shows or hides the icon and the label together.
    void ToggleUI(bool value);

  private:
    void placeOnScreen(Vec2 screen);
    void showDistance(float d);

    // Parts of the marker's own object, found at start.
    CanvasGroup* group_ = nullptr;
    UIRect* rect_ = nullptr;
    int layoutWidth_ = -1, layoutHeight_ = -1;  // screen size the cached layout is for
    Vec2 anchorRef_{0.0f};                       // the pivot's place at no offset, canvas units
    float canvasScale_ = 1.0f;
    float shownTenths_ = -1.0f;  // the label's distance in tenths, so an unchanged label is not rewritten
};

}  // namespace hs
