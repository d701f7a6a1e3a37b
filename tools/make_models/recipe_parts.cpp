/*
 * Adds roofs, gable walls, windows, doors and door frames to a model as groups of boxes and
 * prisms. Openings are laid out in local axes, X along the wall, Y up and Z out along the normal,
 * then turned by one yaw. The roof functions draw in the look already set; the opening functions
 * set their own and leave the last one in force, so a caller must call look() again.
 */
#include "tools/make_models/recipe_parts.h"
#include "tools/make_models/recipes.h"

#include <cmath>

namespace models {

namespace {

// Yaw that turns +Z to the given level direction.
float yawOf(vec3 normal) {
    return glm::degrees(std::atan2(normal.x, normal.z));
}

}  // namespace

void gableRoof(ModelBuilder& b, float width, float depth, float eaveY, float ridgeY,
               float overhang, float thickness) {
    const float half = depth * 0.5f;
    const float slope = std::atan2(ridgeY - eaveY, half);
    const float run = half + overhang;
    // run is level, length follows the slope: depth 6, eaves at 3, ridge at 6 and overhang 0.5
    // give 45 degrees, run 3.5 and length 4.95.
    const float length = run / std::cos(slope);
    for (int side = -1; side <= 1; side += 2) {
        const float z = side * run * 0.5f;
        // The last term lifts the slab by half its thickness, measured plumb, so its underside
        // passes through the ridge and eaves lines.
        const float y = ridgeY - run * 0.5f * std::tan(slope) + thickness * 0.5f / std::cos(slope);
        b.box(vec3(width + 2.0f * overhang, thickness, length),
              Place{vec3(0, y, z), vec3(side * glm::degrees(slope), 0, 0)});
    }
}

void gableEnds(ModelBuilder& b, float width, float depth, float eaveY, float ridgeY, float wall) {
    for (int side = -1; side <= 1; side += 2)
        b.prism(depth, ridgeY - eaveY, wall,
                Place{vec3(side * (width - wall) * 0.5f, eaveY, 0), vec3(0, 90, 0)});
}

void window(ModelBuilder& b, vec3 at, vec3 normal, float width, float height, float wall,
            vec4 frame, vec4 shutter, bool shutters) {
    const float yaw = yawOf(normal);
    const glm::quat q = glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0));
    auto place = [&](vec3 local) { return Place{at + q * local, vec3(0, yaw, 0)}; };
    const float t = 0.08f, deep = wall + 0.08f;
    b.look(rgb(0.16f, 0.22f, 0.3f));
    // With `at` in the middle of the wall's thickness, the pane stands 1 cm out of each wall face,
    // the bars 3 cm and the frame 4 cm, so their faces do not coincide and flicker.
    b.box(vec3(width, height, wall + 0.02f), place(vec3(0)));
    b.look(frame);
    b.box(vec3(width + 2 * t, t, deep), place(vec3(0, (height + t) * 0.5f, 0)));
    b.box(vec3(width + 2 * t + 0.1f, t, deep + 0.08f), place(vec3(0, -(height + t) * 0.5f, 0.02f)));
    b.box(vec3(t, height, deep), place(vec3((width + t) * 0.5f, 0, 0)));
    b.box(vec3(t, height, deep), place(vec3(-(width + t) * 0.5f, 0, 0)));
    b.box(vec3(0.05f, height, wall + 0.06f), place(vec3(0)));
    b.box(vec3(width, 0.05f, wall + 0.06f), place(vec3(0, height * 0.15f, 0)));
    if (!shutters) return;
    b.look(shutter);
    // At width 0.8 a shutter is centred at 0.7 with its inner edge at 0.5, 2 cm clear of the
    // frame's edge at 0.48.
    for (int s = -1; s <= 1; s += 2)
        b.box(vec3(width * 0.5f, height + 0.1f, 0.04f),
              place(vec3(s * (width * 0.75f + t + 0.02f), 0, wall * 0.5f + 0.03f)));
}

void door(ModelBuilder& b, vec3 at, vec3 normal, float width, float height, float wall,
          vec4 leaf, vec4 frame) {
    const float yaw = yawOf(normal);
    const glm::quat q = glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0));
    auto place = [&](vec3 local) { return Place{at + q * local, vec3(0, yaw, 0)}; };
    b.look("planks", leaf);
    // Here `at` is the middle of the door's foot, not the centre as in window(). Fronts step out
    // from the outer wall face: leaf 5 cm, frame 9, cross boards 11, handle 12.5.
    b.box(vec3(width, height, 0.06f), place(vec3(0, height * 0.5f, wall * 0.5f + 0.02f)));
    b.look("planks", frame);
    const float t = 0.1f;
    b.box(vec3(width + 2 * t, t, 0.1f), place(vec3(0, height + t * 0.5f, wall * 0.5f + 0.04f)));
    for (int s = -1; s <= 1; s += 2)
        b.box(vec3(t, height, 0.1f), place(vec3(s * (width + t) * 0.5f, height * 0.5f, wall * 0.5f + 0.04f)));
    b.box(vec3(width * 0.9f, 0.1f, 0.08f), place(vec3(0, height * 0.25f, wall * 0.5f + 0.07f)));
    b.box(vec3(width * 0.9f, 0.1f, 0.08f), place(vec3(0, height * 0.75f, wall * 0.5f + 0.07f)));
    b.box(vec3(0.05f, 0.16f, 0.05f), place(vec3(width * 0.36f, height * 0.5f, wall * 0.5f + 0.1f)));
}

void doorway(ModelBuilder& b, vec3 at, vec3 normal, float width, float height, float wall, vec4 frame) {
    const float yaw = yawOf(normal);
    const glm::quat q = glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0));
    auto place = [&](vec3 local) { return Place{at + q * local, vec3(0, yaw, 0)}; };
    b.look("planks", frame);
    // Unlike door(), this frame runs through the wall and stands 5 cm out on both faces.
    const float t = 0.12f, deep = wall + 0.1f;
    b.box(vec3(width + 2 * t, t, deep), place(vec3(0, height + t * 0.5f, 0)));
    for (int s = -1; s <= 1; s += 2)
        b.box(vec3(t, height, deep), place(vec3(s * (width + t) * 0.5f, height * 0.5f, 0)));
    b.box(vec3(width, 0.03f, deep), place(vec3(0, 0.015f, 0)));
}

}  // namespace models
