// Door leaves and the keypad box. A leaf hangs on its hinge: the hinge edge is the model's origin
// and the leaf runs along +X, so a scene object at the hinge turns it about Y to open. Leaves are
// 1 wide and 2 high (scaled in the scene) and 0.06 thick, centred on z = 0.
#include <cmath>

#include "tools/make_models/recipe_parts.h"
#include "tools/make_models/recipes.h"

namespace models {

namespace {

const vec4 kLeafWood = rgb(0.55f, 0.38f, 0.24f);
const vec4 kBraceWood = rgb(0.42f, 0.29f, 0.18f);
const vec4 kIron = rgb(0.2f, 0.2f, 0.22f);
const vec4 kBrass = rgb(0.85f, 0.68f, 0.3f);

/// Hinge straps on the hinge edge and a handle on both faces near the other edge.
void fittings(ModelBuilder& b, float w, float h, float thick, float strap) {
    b.look("metal", kIron);
    for (float y : {h * 0.18f, h * 0.82f})
        for (int s = -1; s <= 1; s += 2)
            b.box(vec3(strap, 0.07f, 0.015f), Place{vec3(strap * 0.5f, y, s * (thick * 0.5f + 0.008f))});
    b.look("metal", kBrass);
    for (int s = -1; s <= 1; s += 2) {
        const float z = s * (thick * 0.5f + 0.045f);
        b.cylinder(0.018f, 0.018f, 0.16f, 8, Place{vec3(w - 0.12f, h * 0.48f, z)});
        for (float y : {h * 0.48f - 0.07f, h * 0.48f + 0.07f})
            b.box(vec3(0.025f, 0.025f, 0.05f), Place{vec3(w - 0.12f, y, s * (thick * 0.5f + 0.02f))});
        b.box(vec3(0.06f, 0.22f, 0.01f), Place{vec3(w - 0.12f, h * 0.48f, s * (thick * 0.5f + 0.005f))});
    }
}

// A plank door: vertical boards, two ledges and a brace on both faces, iron straps, a handle.
void doorLeaf(ModelBuilder& b) {
    const float w = 1.0f, h = 2.0f, t = 0.06f;
    b.look("planks", kLeafWood);
    b.box(vec3(w, h, t), Place{vec3(w * 0.5f, h * 0.5f, 0)});
    b.look("planks", kBraceWood);
    const float ang = glm::degrees(std::atan2(h * 0.6f, w * 0.85f));
    const float diag = std::sqrt(w * 0.85f * w * 0.85f + h * 0.6f * h * 0.6f);
    for (int s = -1; s <= 1; s += 2) {
        const float z = s * (t * 0.5f + 0.015f);
        for (float y : {h * 0.18f, h * 0.82f}) b.box(vec3(w * 0.92f, 0.12f, 0.03f), Place{vec3(w * 0.5f, y, z)});
        b.box(vec3(diag, 0.1f, 0.03f), Place{vec3(w * 0.5f, h * 0.5f, z), vec3(0, 0, ang)});
    }
    fittings(b, w, h, t + 0.06f, 0.45f);
}

// A heavy door of thick dark boards with three iron bands across, too stout to push open.
void doorBig(ModelBuilder& b) {
    const float w = 1.0f, h = 2.0f, t = 0.1f;
    b.look("planks", rgb(0.38f, 0.26f, 0.17f));
    b.box(vec3(w, h, t), Place{vec3(w * 0.5f, h * 0.5f, 0)});
    b.look("metal", kIron);
    for (float y : {h * 0.15f, h * 0.5f, h * 0.85f})
        for (int s = -1; s <= 1; s += 2) {
            b.box(vec3(w * 0.98f, 0.1f, 0.02f), Place{vec3(w * 0.5f, y, s * (t * 0.5f + 0.01f))});
            for (float x : {0.1f, 0.5f, 0.9f})
                b.box(vec3(0.04f, 0.04f, 0.02f), Place{vec3(x * w, y, s * (t * 0.5f + 0.025f))});
        }
    fittings(b, w, h, t + 0.04f, 0.2f);
}

// The keypad on a wall: a grey box with a dark display on top and twelve keys; its back at z = 0
// against the wall, its face towards -Z.
void keypad(ModelBuilder& b) {
    b.look("metal", rgb(0.5f, 0.52f, 0.55f));
    b.box(vec3(0.22f, 0.3f, 0.05f), Place{vec3(0, 0, -0.025f)});
    b.look(rgb(0.08f, 0.16f, 0.1f));
    b.box(vec3(0.16f, 0.05f, 0.01f), Place{vec3(0, 0.1f, -0.053f)});
    b.look(rgb(0.9f, 0.9f, 0.86f));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            b.box(vec3(0.04f, 0.03f, 0.012f), Place{vec3((col - 1) * 0.055f, 0.04f - row * 0.045f, -0.056f)});
}

}  // namespace

std::vector<Recipe> doorRecipes() {
    return {{"door_leaf", doorLeaf}, {"door_big", doorBig}, {"keypad", keypad}};
}

}  // namespace models
