/*
 * Names the fields of lights and scene lighting for the class description, pulls out-of-range
 * values back to their limits, and finds the scene's current settings by a fresh search on each
 * call.
 */
#include "platform/render/light.h"

namespace hs {

void Light::describe(ClassBuilder<Light>& c) {
    c.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength);
}

void Light::onValidate() {
    // The field is a plain integer, so it can hold a value outside 0 to 2; such a value becomes
    // Directional.
    if (type < Directional || type > Spot) type = Directional;
    if (intensity < 0.0f) intensity = 0.0f;
    if (range < 0.0f) range = 0.0f;
    if (spotAngle < 1.0f) spotAngle = 1.0f;
    if (spotAngle > 179.0f) spotAngle = 179.0f;
    shadowStrength = shadowStrength < 0.0f ? 0.0f : (shadowStrength > 1.0f ? 1.0f : shadowStrength);
}

void RenderSettings::describe(ClassBuilder<RenderSettings>& c) {
    c.field("ambientLight", &RenderSettings::ambientLight)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStartDistance", &RenderSettings::fogStartDistance)
        .field("fogEndDistance", &RenderSettings::fogEndDistance)
        .field("sunSize", &RenderSettings::sunSize)
        .field("shadowDistance", &RenderSettings::shadowDistance);
}

void RenderSettings::onValidate() {
    if (fogStartDistance < 0.0f) fogStartDistance = 0.0f;
    // Comes after the start is limited, so that 0 <= start <= end holds: a start of 50 with an end
    // of 20 gives 50 and 50.
    if (fogEndDistance < fogStartDistance) fogEndDistance = fogStartDistance;
    sunSize = sunSize < 0.0f ? 0.0f : (sunSize > 30.0f ? 30.0f : sunSize);
    if (shadowDistance < 1.0f) shadowDistance = 1.0f;
}

const RenderSettings* RenderSettings::active(const World& w) {
    // Disabled entries are passed over, so turning off the first settings hands over to the next
    // active ones. Callers have to handle null when there are none.
    for (Component* c : w.componentsOf(classInfoOf<RenderSettings>()))
        if (c->isActiveAndEnabled()) return static_cast<const RenderSettings*>(c);
    return nullptr;
}

}  // namespace hs
