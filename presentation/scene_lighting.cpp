#include "presentation/scene_lighting.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace hs {

namespace {

glm::vec3 rgb(const Color& c) {
    return glm::clamp(glm::vec3(c.r, c.g, c.b), glm::vec3(0.0f), glm::vec3(1.0f));
}

// A colour's hue at a mean brightness of 1, so tinting by it keeps what it tints as bright.
glm::vec3 hueOf(glm::vec3 c) {
    const float mean = (c.x + c.y + c.z) / 3.0f;
    if (mean < 1e-3f) return glm::vec3(1.0f);
    return glm::min(c / mean, glm::vec3(1.6f));
}

}  // namespace

void gatherLighting(const World& world, const RenderSettings& rs, const Color& background,
                    SceneLighting& out) {
    out = SceneLighting{};
    out.sunDir = glm::normalize(glm::vec3(0.35f, -1.0f, 0.55f));
    out.sunColor = glm::vec3(0.95f, 0.92f, 0.85f);
    out.sunCastsShadows = true;
    out.shadowStrength = Light{}.shadowStrength;
    bool anyLight = false, haveSun = false;
    for (Component* c : world.componentsOf(classInfoOf<Light>())) {
        if (!c->isActiveAndEnabled()) continue;
        const auto& l = *static_cast<const Light*>(c);
        anyLight = true;
        const glm::vec3 colour = rgb(l.color) * l.intensity;
        if (l.type == Light::Directional) {
            if (haveSun) continue;
            haveSun = true;
            out.sunDir = glm::normalize(l.transform().forward());
            out.sunColor = colour;
            out.sunCastsShadows = l.shadows && l.shadowStrength > 0.0f && l.intensity > 0.0f;
            out.shadowStrength = l.shadowStrength;
        } else if (out.lampCount < shaders::kMaxLights) {
            const size_t i = static_cast<size_t>(out.lampCount++);
            out.lampPos[i] = glm::vec4(l.transform().position(), l.range);
            out.lampColor[i] = glm::vec4(colour, 1.0f);
            const float cosHalf = std::cos(glm::radians(l.spotAngle * 0.5f));
            out.lampDir[i] = glm::vec4(glm::normalize(l.transform().forward()),
                                       l.type == Light::Spot ? cosHalf : -2.0f);
        }
    }
    if (anyLight && !haveSun) {
        out.sunColor = glm::vec3(0.0f);
        out.sunCastsShadows = false;
    }

    // The sky: the camera's background overhead, the fog colour at the horizon, so that far
    // things fade into the sky behind them, and darker below.
    out.zenith = rgb(background);
    out.horizon = rgb(rs.fogColor);
    out.ground = out.horizon * 0.8f;
    const float sunUp = std::max(0.0f, -out.sunDir.y);
    out.sunGlow = out.sunColor * (0.25f * (0.4f + 0.6f * (1.0f - sunUp)));
    out.sunDiscCos = haveSun || !anyLight ? std::cos(glm::radians(rs.sunSize * 0.5f)) : 1.0f;
    if (rs.sunSize <= 0.0f) out.sunDiscCos = 1.0f;

    // Ambient light at its set brightness, in the hue of the sky above; the ground gives back
    // less of it.
    const glm::vec3 ambient = rgb(rs.ambientLight);
    out.ambientSky = ambient * hueOf((out.zenith + out.horizon) * 0.5f);
    out.ambientGround = ambient * 0.6f;
}

}  // namespace hs
