#pragma once
// What lights the 3D view this frame, from the scene's lights and render settings: the sun
// (the first active directional light, or a default one when the scene has none), up to eight
// lamps, the sky's colours, and the ambient light tinted by them.
#include <array>

#include "platform/core/world.h"
#include "platform/math/types.h"
#include "platform/render/light.h"
#include "presentation/scene_shaders.h"

namespace hs {

struct SceneLighting {
    glm::vec3 sunDir{0.0f, -1.0f, 0.0f};  // the way the sunlight travels
    glm::vec3 sunColor{0.0f};             // times its intensity; black when there is no sun
    bool sunCastsShadows = false;
    float shadowStrength = 0.0f;
    int lampCount = 0;
    std::array<glm::vec4, shaders::kMaxLights> lampPos{}, lampColor{}, lampDir{};
    glm::vec3 zenith{0.0f}, horizon{0.0f}, ground{0.0f};  // the sky, top to bottom
    glm::vec3 sunGlow{0.0f};  // the brightening of sky and haze towards the sun
    float sunDiscCos = 1.0f;  // cosine of the disc's angular radius (1: no disc)
    glm::vec3 ambientSky{0.0f}, ambientGround{0.0f};  // ambient light from above and below
};

/// The lighting of a world seen against a camera's background colour (the sky's zenith).
void gatherLighting(const World& world, const RenderSettings& settings, const Color& background,
                    SceneLighting& out);

}  // namespace hs
