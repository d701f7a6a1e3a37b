// The homestead's buildings and the furniture of the house. Each model stands on y = 0 with its
// front (door) towards -Z unless it says otherwise; the walls are where the scene's colliders are.
#include <cmath>

#include "tools/make_models/recipe_parts.h"
#include "tools/make_models/recipes.h"

namespace models {

namespace {

const vec4 kPlaster = rgb(0.95f, 0.92f, 0.84f);
const vec4 kDarkWood = rgb(0.42f, 0.3f, 0.2f);
const vec4 kWood = rgb(0.66f, 0.5f, 0.34f);
const vec4 kRoofRed = rgb(0.62f, 0.24f, 0.18f);
const vec4 kShutterBlue = rgb(0.3f, 0.5f, 0.72f);
const vec4 kStone = rgb(0.62f, 0.6f, 0.58f);
const vec4 kWater = rgb(0.14f, 0.22f, 0.28f);

// The house: 12 × 10 outside, walls 0.3 thick and 3.5 high, the door 2 wide in the middle of the
// south (-Z) wall up to 2.3 under a lintel, a back door 1.1 wide in the north wall.
void house(ModelBuilder& b) {
    const float w = 12.0f, d = 10.0f, h = 3.5f, t = 0.3f, eave = h, ridge = 5.8f;
    // The back door in the north wall, left of the middle seen from inside.
    const float backX = -1.8f, backW = 1.1f, backH = 2.3f;
    const float backL = backX - backW / 2, backR = backX + backW / 2;
    b.look("plaster", kPlaster);
    b.box(vec3(backL + w / 2, h, t), Place{vec3((backL - w / 2) / 2, h / 2, d / 2)});
    b.box(vec3(w / 2 - backR, h, t), Place{vec3((backR + w / 2) / 2, h / 2, d / 2)});
    b.box(vec3(backW, h - backH, t), Place{vec3(backX, (h + backH) / 2, d / 2)});
    b.box(vec3(t, h, d), Place{vec3(-w / 2, h / 2, 0)});
    b.box(vec3(t, h, d), Place{vec3(w / 2, h / 2, 0)});
    b.box(vec3(5, h, t), Place{vec3(-3.5f, h / 2, -d / 2)});
    b.box(vec3(5, h, t), Place{vec3(3.5f, h / 2, -d / 2)});
    b.box(vec3(2, h - 2.3f, t), Place{vec3(0, (h + 2.3f) / 2, -d / 2)});
    gableEnds(b, w, d, eave, ridge, t);
    // A log plinth and dark corner posts frame the white walls.
    b.look("planks", kDarkWood);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2)
            b.box(vec3(0.4f, h, 0.4f), Place{vec3(sx * (w / 2), h / 2, sz * (d / 2))});
    b.box(vec3(backL + w / 2 + 0.05f, 0.4f, t + 0.1f), Place{vec3((backL - w / 2 - 0.05f) / 2, 0.2f, d / 2)});
    b.box(vec3(w / 2 - backR + 0.05f, 0.4f, t + 0.1f), Place{vec3((backR + w / 2 + 0.05f) / 2, 0.2f, d / 2)});
    b.box(vec3(t + 0.1f, 0.4f, d + 0.1f), Place{vec3(-w / 2, 0.2f, 0)});
    b.box(vec3(t + 0.1f, 0.4f, d + 0.1f), Place{vec3(w / 2, 0.2f, 0)});
    b.box(vec3(5.1f, 0.4f, t + 0.1f), Place{vec3(-3.55f, 0.2f, -d / 2)});
    b.box(vec3(5.1f, 0.4f, t + 0.1f), Place{vec3(3.55f, 0.2f, -d / 2)});
    b.box(vec3(w + 0.1f, 0.25f, t + 0.1f), Place{vec3(0, h - 0.125f, d / 2)});
    b.box(vec3(w + 0.1f, 0.25f, t + 0.1f), Place{vec3(0, h - 0.125f, -d / 2)});
    // The doorway's frame, the lintel board and a step-free threshold.
    for (int s = -1; s <= 1; s += 2)
        b.box(vec3(0.12f, 2.3f, t + 0.12f), Place{vec3(s * 1.06f, 1.15f, -d / 2)});
    b.box(vec3(2.36f, 0.14f, t + 0.14f), Place{vec3(0, 2.37f, -d / 2)});
    doorway(b, vec3(backX, 0, d / 2), vec3(0, 0, 1), backW, backH, t, kDarkWood);
    // The door leaves are scene objects of their own that swing on their hinges.
    // The ceiling boards, lighter than the beams so the room is not a cave.
    b.look("planks", kWood);
    b.box(vec3(w - t * 2, 0.08f, d - t * 2), Place{vec3(0, h - 0.04f, 0)});
    b.look("planks", kDarkWood);
    // Windows: two each side of the door, two at the back, one at each end.
    const vec4 frame = rgb(0.96f, 0.96f, 0.94f);
    for (float x : {-3.5f, 3.5f}) {
        window(b, vec3(x, 1.65f, -d / 2), vec3(0, 0, -1), 1.1f, 1.2f, t, frame, kShutterBlue, true);
        window(b, vec3(x, 1.65f, d / 2), vec3(0, 0, 1), 1.1f, 1.2f, t, frame, kShutterBlue, true);
    }
    window(b, vec3(-w / 2, 1.65f, 0), vec3(-1, 0, 0), 1.1f, 1.2f, t, frame, kShutterBlue, true);
    window(b, vec3(w / 2, 1.65f, -1.5f), vec3(1, 0, 0), 1.1f, 1.2f, t, frame, kShutterBlue, true);
    window(b, vec3(-w / 2, 4.5f, 0), vec3(-1, 0, 0), 0.6f, 0.6f, t, frame, kShutterBlue, false);
    window(b, vec3(w / 2, 4.5f, 0), vec3(1, 0, 0), 0.6f, 0.6f, t, frame, kShutterBlue, false);
    // Carved boards along the gables.
    b.look(frame);
    const float slope = std::atan2(ridge - eave, d / 2);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2)
            b.box(vec3(0.06f, 0.22f, (d / 2 + 0.6f) / std::cos(slope)),
                  Place{vec3(sx * (w / 2 + 0.62f), (eave + ridge) / 2 - 0.18f, sz * (d / 4 + 0.3f)),
                        vec3(sz * glm::degrees(slope), 0, 0)});
    b.look("shingles", kRoofRed);
    gableRoof(b, w, d, eave, ridge, 0.6f, 0.16f);
    b.look("planks", kDarkWood);
    b.box(vec3(w + 1.3f, 0.18f, 0.3f), Place{vec3(0, ridge + 0.2f, 0)});
    // The chimney of the oven in the north-east corner.
    b.look("bricks", rgb(0.7f, 0.4f, 0.32f));
    b.box(vec3(0.7f, 2.8f, 0.7f), Place{vec3(4.0f, 5.2f, 3.1f)});
    b.box(vec3(0.85f, 0.1f, 0.85f), Place{vec3(4.0f, 6.65f, 3.1f)});
}

// The barn: 12 wide, 10 deep, walls 4 high, a ridge at 7; big double doors at the front.
void barn(ModelBuilder& b) {
    const float w = 12.0f, d = 10.0f, h = 4.0f, ridge = 7.0f, t = 0.25f;
    b.look("planks", rgb(0.66f, 0.24f, 0.18f));
    b.box(vec3(w, h, t), Place{vec3(0, h / 2, d / 2 - t / 2)});
    b.box(vec3(t, h, d), Place{vec3(-w / 2 + t / 2, h / 2, 0)});
    b.box(vec3(t, h, d), Place{vec3(w / 2 - t / 2, h / 2, 0)});
    b.box(vec3(w, h, t), Place{vec3(0, h / 2, -d / 2 + t / 2)});
    gableEnds(b, w, d, h, ridge, t);
    b.look(rgb(0.92f, 0.9f, 0.86f));
    // White corner boards and the cross-braced doors.
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2)
            b.box(vec3(0.3f, h, 0.3f), Place{vec3(sx * (w / 2 - 0.1f), h / 2, sz * (d / 2 - 0.1f))});
    const float dw = 3.6f, dh = 3.4f, z = -d / 2 - 0.02f;
    b.box(vec3(dw + 0.3f, 0.15f, 0.12f), Place{vec3(0, dh + 0.07f, z)});
    for (int s = -1; s <= 1; s += 2) {
        b.box(vec3(0.15f, dh, 0.12f), Place{vec3(s * (dw / 2 + 0.07f), dh / 2, z)});
        const float cx = s * dw / 4;
        b.box(vec3(dw / 2 - 0.1f, 0.14f, 0.1f), Place{vec3(cx, 0.25f, z - 0.03f)});
        b.box(vec3(dw / 2 - 0.1f, 0.14f, 0.1f), Place{vec3(cx, dh - 0.25f, z - 0.03f)});
        const float diag = std::sqrt((dw / 2) * (dw / 2) + (dh - 0.5f) * (dh - 0.5f));
        const float ang = glm::degrees(std::atan2(dh - 0.5f, dw / 2));
        b.box(vec3(diag - 0.2f, 0.14f, 0.1f), Place{vec3(cx, dh / 2, z - 0.03f), vec3(0, 0, s * ang)});
    }
    b.look("planks", rgb(0.5f, 0.16f, 0.12f));
    b.box(vec3(dw, dh, 0.08f), Place{vec3(0, dh / 2, -d / 2 + 0.02f)});
    b.box(vec3(1.4f, 1.0f, 0.1f), Place{vec3(0, 5.0f, -d / 2 - 0.01f)});  // hay loft hatch
    b.look("shingles", rgb(0.4f, 0.36f, 0.3f));
    gableRoof(b, w, d, h, ridge, 0.5f, 0.16f);
    b.look("planks", kDarkWood);
    b.box(vec3(w + 1.1f, 0.18f, 0.3f), Place{vec3(0, ridge + 0.22f, 0)});
}

// A small plank shed: 5 wide, 4 deep, a doorway at the front (its heavy leaf is a scene
// object), a gable roof.
void shed(ModelBuilder& b) {
    const float w = 5.0f, d = 4.0f, h = 2.4f, ridge = 3.2f, t = 0.15f;
    const float doorX = -0.8f, doorW = 1.1f, doorH = 2.25f;
    const float gapL = doorX - doorW / 2, gapR = doorX + doorW / 2;
    b.look("planks", rgb(0.6f, 0.48f, 0.36f));
    b.box(vec3(w, h, t), Place{vec3(0, h / 2, d / 2 - t / 2)});
    b.box(vec3(gapL + w / 2, h, t), Place{vec3((gapL - w / 2) / 2, h / 2, -d / 2 + t / 2)});
    b.box(vec3(w / 2 - gapR, h, t), Place{vec3((gapR + w / 2) / 2, h / 2, -d / 2 + t / 2)});
    b.box(vec3(doorW, h - doorH, t), Place{vec3(doorX, (h + doorH) / 2, -d / 2 + t / 2)});
    b.box(vec3(t, h, d), Place{vec3(-w / 2 + t / 2, h / 2, 0)});
    b.box(vec3(t, h, d), Place{vec3(w / 2 - t / 2, h / 2, 0)});
    b.look("planks", kWood);
    b.box(vec3(w - 2 * t, 0.03f, d - 2 * t), Place{vec3(0, 0.015f, 0)});
    gableEnds(b, w, d, h, ridge, t);
    doorway(b, vec3(doorX, 0, -d / 2 + t / 2), vec3(0, 0, -1), doorW, doorH, t, kDarkWood);
    window(b, vec3(1.2f, 1.5f, -d / 2 + t / 2), vec3(0, 0, -1), 0.6f, 0.5f, t, kDarkWood, kDarkWood,
           false);
    b.look("shingles", rgb(0.38f, 0.34f, 0.3f));
    gableRoof(b, w, d, h, ridge, 0.35f, 0.1f);
}

// The bathhouse: a log cabin 6 × 6 with a doorway (its leaf is a scene object), a small window and
// a stove pipe. The doorway is 2.3 high like the house's: the player's mover lifts itself by a step
// as it walks, so a lower lintel stops it.
void bathhouse(ModelBuilder& b) {
    const float w = 6.0f, d = 6.0f, h = 2.6f, ridge = 3.8f;
    const float doorX = -1.2f, doorW = 1.1f, doorH = 2.3f;
    const float gapL = doorX - doorW / 2, gapR = doorX + doorW / 2;
    // Walls of stacked logs whose ends cross at the corners; the front logs below the lintel
    // stop at the doorway.
    b.look("logs", rgb(0.62f, 0.46f, 0.3f));
    const float r = 0.13f;
    const float ends = w / 2 + 0.25f;
    for (int i = 0; i < 10; ++i) {
        const float y = r + i * 2 * r * 0.98f + ((i % 2) ? r : 0.0f);
        for (int s = -1; s <= 1; s += 2) {
            const float z = s * (d / 2 - r);
            if (s < 0 && y < doorH + 0.1f) {
                b.cylinder(r, r, gapL + ends, 8, Place{vec3((gapL - ends) / 2, y, z), vec3(0, 0, 90)}, false);
                b.cylinder(r, r, ends - gapR, 8, Place{vec3((gapR + ends) / 2, y, z), vec3(0, 0, 90)}, false);
            } else {
                b.cylinder(r, r, w + 0.5f, 8, Place{vec3(0, y, z), vec3(0, 0, 90)}, false);
            }
            b.cylinder(r, r, d + 0.5f, 8, Place{vec3(s * (w / 2 - r), y, 0), vec3(90, 0, 0)}, false);
        }
    }
    const float inner = w / 2 - 0.15f;
    b.box(vec3(w - 0.3f, h, 0.1f), Place{vec3(0, h / 2, d / 2 - r)});
    b.box(vec3(gapL + inner, h, 0.1f), Place{vec3((gapL - inner) / 2, h / 2, -d / 2 + r)});
    b.box(vec3(inner - gapR, h, 0.1f), Place{vec3((gapR + inner) / 2, h / 2, -d / 2 + r)});
    b.box(vec3(doorW, h - doorH, 0.1f), Place{vec3(doorX, (h + doorH) / 2, -d / 2 + r)});
    for (int s = -1; s <= 1; s += 2) b.box(vec3(0.1f, h, d - 0.3f), Place{vec3(s * (w / 2 - r), h / 2, 0)});
    // Inside: a plank floor, the bench along the back wall and the stove in the corner.
    b.look("planks", kWood);
    b.box(vec3(w - 0.5f, 0.04f, d - 0.5f), Place{vec3(0, 0.02f, 0)});
    b.box(vec3(w - 0.6f, 0.08f, 0.7f), Place{vec3(0, 0.75f, d / 2 - 0.65f)});
    for (float x : {-2.2f, 0.0f, 2.2f}) b.box(vec3(0.1f, 0.7f, 0.5f), Place{vec3(x, 0.35f, d / 2 - 0.65f)});
    b.look("stone", kStone);
    b.box(vec3(1.0f, 1.0f, 1.0f), Place{vec3(1.6f, 0.5f, 1.0f)});
    gableEnds(b, w, d, h, ridge, 0.2f);
    doorway(b, vec3(doorX, 0, -d / 2 + r), vec3(0, 0, -1), doorW, doorH, 0.3f, kDarkWood);
    window(b, vec3(1.3f, 1.5f, -d / 2 + r), vec3(0, 0, -1), 0.5f, 0.4f, 0.28f, kDarkWood, kDarkWood, false);
    b.look("shingles", rgb(0.34f, 0.28f, 0.22f));
    gableRoof(b, w, d, h, ridge, 0.4f, 0.12f);
    b.look("metal", rgb(0.3f, 0.3f, 0.32f));
    b.cylinder(0.12f, 0.12f, 1.6f, 10, Place{vec3(1.6f, ridge - 0.2f, 1.0f)});
    b.cylinder(0.2f, 0.0f, 0.2f, 10, Place{vec3(1.6f, ridge + 0.72f, 1.0f)});
}

// The well: a stone ring 0.8 round and 0.9 high, two posts, a little roof, the winch and its
// bucket on the rope.
void well(ModelBuilder& b) {
    b.look("stone", kStone);
    b.lathe({vec2(0.8f, 0), vec2(0.8f, 0.85f), vec2(0.78f, 0.9f), vec2(0.6f, 0.9f), vec2(0.6f, 0.2f)},
            16, {}, false);
    b.look(kWater);
    b.cylinder(0.6f, 0.6f, 0.02f, 16, Place{vec3(0, 0.3f, 0)});
    b.look("planks", kDarkWood);
    for (int s = -1; s <= 1; s += 2) b.box(vec3(0.12f, 2.3f, 0.12f), Place{vec3(s * 0.7f, 1.15f, 0)});
    b.cylinder(0.08f, 0.08f, 1.5f, 10, Place{vec3(0, 1.55f, 0), vec3(0, 0, 90)});
    b.cylinder(0.012f, 0.012f, 0.25f, 5, Place{vec3(0.1f, 1.45f, 0)});
    b.look("metal", rgb(0.55f, 0.56f, 0.6f));
    b.box(vec3(0.04f, 0.3f, 0.04f), Place{vec3(0.82f, 1.45f, 0)});
    b.box(vec3(0.04f, 0.04f, 0.22f), Place{vec3(0.86f, 1.32f, 0.09f)});
    b.lathe({vec2(0.12f, 0.95f), vec2(0.15f, 1.18f)}, 12, Place{vec3(0.1f, 0, 0)}, false);
    b.cylinder(0.12f, 0.12f, 0.01f, 12, Place{vec3(0.1f, 0.95f, 0)});
    b.look(kWater);
    b.cylinder(0.145f, 0.145f, 0.01f, 12, Place{vec3(0.1f, 1.14f, 0)});
    b.look("metal", rgb(0.55f, 0.56f, 0.6f));
    b.torus(0.15f, 0.01f, 10, 4, Place{vec3(0.1f, 1.18f, 0), vec3(0, -90, 90)}, 180.0f);
    b.look("shingles", kRoofRed);
    gableRoof(b, 1.6f, 1.2f, 2.25f, 2.75f, 0.2f, 0.06f);
    b.look("planks", kDarkWood);
    b.box(vec3(1.6f, 0.1f, 0.1f), Place{vec3(0, 2.3f, 0)});
    b.box(vec3(1.9f, 0.1f, 0.12f), Place{vec3(0, 2.8f, 0)});
}

// The oven: a whitewashed brick stove with its mouth to the front (-Z), a ledge before it, a
// warm bench on top and the flue up to the ceiling; 1.6 wide, 1.4 deep, 1.8 to the top.
void oven(ModelBuilder& b) {
    b.look("plaster", rgb(0.96f, 0.95f, 0.92f));
    b.box(vec3(1.6f, 1.3f, 1.4f), Place{vec3(0, 0.65f, 0)});
    b.box(vec3(1.5f, 0.5f, 0.9f), Place{vec3(0, 1.55f, 0.25f)});
    b.box(vec3(0.6f, 1.7f, 0.6f), Place{vec3(0.4f, 2.65f, 0.35f)});
    b.look("bricks", rgb(0.66f, 0.34f, 0.26f));
    b.box(vec3(1.66f, 0.25f, 1.46f), Place{vec3(0, 0.125f, 0)});
    b.box(vec3(1.64f, 0.08f, 1.44f), Place{vec3(0, 1.34f, 0)});
    b.box(vec3(0.66f, 0.12f, 0.66f), Place{vec3(0.4f, 3.44f, 0.35f)});
    // The mouth: a dark arch with a soot-blackened rim, and the ledge under it.
    b.look(rgb(0.08f, 0.06f, 0.05f));
    b.box(vec3(0.62f, 0.34f, 0.04f), Place{vec3(0, 0.9f, -0.7f)});
    b.cylinder(0.31f, 0.31f, 0.04f, 12, Place{vec3(0, 1.07f, -0.7f), vec3(90, 0, 0)});
    b.look(rgb(0.9f, 0.4f, 0.12f));
    b.box(vec3(0.5f, 0.08f, 0.045f), Place{vec3(0, 0.76f, -0.7f)});
    b.look("planks", kDarkWood);
    b.box(vec3(1.0f, 0.06f, 0.3f), Place{vec3(0, 0.7f, -0.84f)});
    b.look(rgb(0.08f, 0.06f, 0.05f));
    b.box(vec3(0.3f, 0.25f, 0.04f), Place{vec3(0, 0.4f, -0.71f)});
}

void table(ModelBuilder& b) {
    b.look("planks", kWood);
    b.box(vec3(2.0f, 0.06f, 1.2f), Place{vec3(0, 0.77f, 0)});
    b.look("planks", kDarkWood);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2)
            b.box(vec3(0.08f, 0.74f, 0.08f), Place{vec3(sx * 0.88f, 0.37f, sz * 0.5f)});
    b.box(vec3(1.8f, 0.1f, 0.04f), Place{vec3(0, 0.68f, -0.52f)});
    b.box(vec3(1.8f, 0.1f, 0.04f), Place{vec3(0, 0.68f, 0.52f)});
    b.look("cloth", rgb(0.92f, 0.9f, 0.86f));
    b.box(vec3(0.9f, 0.01f, 1.24f), Place{vec3(0, 0.805f, 0)});
}

// A wall shelf 1.2 wide and 0.35 deep, its long side along Z; clay pots and jars on its boards.
void shelf(ModelBuilder& b) {
    b.look("planks", kWood);
    for (float y : {0.05f, 0.8f, 1.4f}) b.box(vec3(0.35f, 0.04f, 1.2f), Place{vec3(0, y, 0)});
    for (int s = -1; s <= 1; s += 2) b.box(vec3(0.35f, 1.8f, 0.04f), Place{vec3(0, 0.9f, s * 0.58f)});
    b.look(rgb(0.72f, 0.4f, 0.26f));
    b.lathe({vec2(0.0f, 0.0f), vec2(0.07f, 0.0f), vec2(0.11f, 0.1f), vec2(0.07f, 0.2f), vec2(0.08f, 0.23f),
             vec2(0.0f, 0.23f)}, 10, Place{vec3(0, 0.82f, -0.3f)}, false);
    b.lathe({vec2(0.0f, 0.0f), vec2(0.06f, 0.0f), vec2(0.09f, 0.08f), vec2(0.06f, 0.16f), vec2(0.0f, 0.16f)},
            10, Place{vec3(0, 0.82f, 0.1f)}, false);
    b.lathe({vec2(0.0f, 0.0f), vec2(0.1f, 0.0f), vec2(0.12f, 0.06f), vec2(0.0f, 0.07f)}, 10,
            Place{vec3(0, 1.42f, 0.25f)}, false);
    b.look(rgb(0.6f, 0.75f, 0.55f));
    for (float z : {-0.35f, -0.15f})
        b.lathe({vec2(0.0f, 0.0f), vec2(0.06f, 0.0f), vec2(0.06f, 0.16f), vec2(0.04f, 0.19f), vec2(0.0f, 0.19f)},
                8, Place{vec3(0, 1.42f, z)}, false);
}

// A wooden bed 2 long (X) and 1 wide: a mattress, a pillow at the -X end and a red blanket.
void bed(ModelBuilder& b) {
    b.look("planks", kWood);
    b.box(vec3(2.0f, 0.12f, 1.0f), Place{vec3(0, 0.36f, 0)});
    b.box(vec3(0.08f, 0.9f, 1.0f), Place{vec3(-0.96f, 0.45f, 0)});
    b.box(vec3(0.08f, 0.6f, 1.0f), Place{vec3(0.96f, 0.3f, 0)});
    for (int s = -1; s <= 1; s += 2) b.box(vec3(0.08f, 0.3f, 0.08f), Place{vec3(0.6f * s, 0.15f, 0.44f)});
    b.look("cloth", rgb(0.94f, 0.92f, 0.86f));
    b.box(vec3(1.84f, 0.14f, 0.94f), Place{vec3(0, 0.49f, 0)});
    b.sphere(vec3(0.2f, 0.08f, 0.34f), 8, 5, Place{vec3(-0.7f, 0.6f, 0)});
    b.look("cloth", rgb(0.72f, 0.18f, 0.16f));
    b.box(vec3(1.3f, 0.06f, 1.0f), Place{vec3(0.25f, 0.58f, 0)});
    b.box(vec3(1.3f, 0.3f, 0.03f), Place{vec3(0.25f, 0.45f, 0.5f)});
}

// A painted dowry chest 1 wide, 0.6 deep and high, banded with iron.
void chest(ModelBuilder& b) {
    b.look("planks", rgb(0.5f, 0.22f, 0.16f));
    b.box(vec3(1.0f, 0.5f, 0.6f), Place{vec3(0, 0.25f, 0)});
    b.cylinder(0.3f, 0.3f, 1.0f, 10, Place{vec3(0, 0.5f, 0), vec3(0, 0, 90)}, true);
    b.look("metal", rgb(0.3f, 0.3f, 0.32f));
    for (float x : {-0.35f, 0.35f}) {
        b.box(vec3(0.06f, 0.52f, 0.62f), Place{vec3(x, 0.25f, 0)});
        b.cylinder(0.31f, 0.31f, 0.06f, 10, Place{vec3(x, 0.5f, 0), vec3(0, 0, 90)}, true);
    }
    b.box(vec3(0.1f, 0.12f, 0.03f), Place{vec3(0, 0.45f, -0.31f)});
}

void bench(ModelBuilder& b) {
    b.look("planks", kWood);
    b.box(vec3(0.8f, 0.06f, 4.0f), Place{vec3(0, 0.47f, 0)});
    b.look("planks", kDarkWood);
    for (float z : {-1.7f, 0.0f, 1.7f}) b.box(vec3(0.7f, 0.44f, 0.08f), Place{vec3(0, 0.22f, z)});
}

}  // namespace

std::vector<Recipe> buildingRecipes() {
    return {{"house", house},   {"barn", barn},   {"shed", shed},   {"bathhouse", bathhouse},
            {"well", well},     {"oven", oven},   {"table", table}, {"bench", bench},
            {"shelf", shelf},   {"bed", bed},     {"chest", chest}};
}

}  // namespace models
