#pragma once
// Lights and the look of the scene's air: a sun (a directional light shining along its object's
// forward axis) that may cast shadows, lamps and spotlights, ambient light tinted by the sky,
// distance fog, and the sun's disc in the sky.
#include "platform/core/world.h"

namespace hs {

class Light : public Component {
    HS_COMPONENT(Light, Component)
  public:
    enum Type : int32_t { Directional = 0, Point = 1, Spot = 2 };

    int32_t type = Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot lights fade to nothing at this distance
    float spotAngle = 30.0f;  // full cone angle of a spot light, in degrees
    bool shadows = true;          // the sun (the first directional light) casts shadows
    float shadowStrength = 0.75f;  // 0: shadows take none of the sun's light away, 1: all of it

    static void describe(ClassBuilder<Light>& c);
    void onValidate() override;
};

/// Scene-wide lighting; put one on any object of the scene (the first active one counts).
class RenderSettings : public Component {
    HS_COMPONENT(RenderSettings, Component)
  public:
    // Light from all around: its brightness, taking its hue from the sky above and falling off
    // towards the ground below.
    Color ambientLight{0.42f, 0.45f, 0.5f, 1.0f};
    bool fog = false;
    // Also the sky's colour at the horizon (with or without fog), so far things fade into it.
    Color fogColor{0.7f, 0.78f, 0.86f, 1.0f};
    float fogStartDistance = 30.0f;  // linear fog: none before this distance from the camera,
    float fogEndDistance = 150.0f;   // only fog colour beyond this one
    float sunSize = 2.0f;            // across the sun's disc in the sky, in degrees; 0 for none
    float shadowDistance = 40.0f;    // shadows reach this far from the camera

    static void describe(ClassBuilder<RenderSettings>& c);
    void onValidate() override;

    /// The settings of the scene (the first active, enabled one), or nullptr.
    static const RenderSettings* active(const World& w);
};

}  // namespace hs
