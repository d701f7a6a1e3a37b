// What lies about the homestead to be taken, and what the hand holds: one model per item kind,
// lying on y = 0 at its real size (a little generous, so it can be seen on the grass).
#include <cmath>

#include "tools/make_models/recipes.h"

namespace models {

namespace {

// Builds small props from simple solids, one function per prop, and hands them out through a table
// of names at the end. Each function sets a look and then adds shapes; a shape takes the look set
// last, so moving a look call past a shape recolours it. The pies and the potatoes go through
// shared helpers that take colours, and for potatoes also a place and a seed. Positions and sizes
// are plain numbers that depend on one another, so resizing one part often means moving its
// neighbours.
const vec4 kCrust = rgb(0.86f, 0.6f, 0.3f);
const vec4 kPotatoSkin = rgb(0.62f, 0.45f, 0.28f);

// In this namespace the name hides the C library's log, so a logarithm here would have to be
// written std::log.
void log(ModelBuilder& b) {
    b.look("bark", rgb(0.45f, 0.34f, 0.24f));
    b.cylinder(0.11f, 0.1f, 0.7f, 10, Place{vec3(0, 0.11f, 0), vec3(0, 0, 90)}, false);
    b.look("planks", rgb(0.88f, 0.74f, 0.52f));
    // The end discs are centred at half the 0.7 length, so half of their 0.01 thickness stands out
    // beyond the bark.
    b.cylinder(0.11f, 0.11f, 0.01f, 10, Place{vec3(-0.35f, 0.11f, 0), vec3(0, 0, 90)});
    b.cylinder(0.1f, 0.1f, 0.01f, 10, Place{vec3(0.35f, 0.11f, 0), vec3(0, 0, 90)});
}

// A pie: a domed oval crust with a pinched seam along the top; the filling peeks out.
void pie(ModelBuilder& b, vec4 crust, vec4 filling) {
    b.look(crust);
    b.sphere(vec3(0.14f, 0.06f, 0.1f), 12, 6, Place{vec3(0, 0.05f, 0)}, 0.05f, 7);
    // The i * i term bends the seam down with the dome: y is 0.105 in the middle and 0.087 at x =
    // 0.096 either way. In C++ the remainder keeps its sign, so odd beads turn -30 degrees on the
    // left and +30 on the right.
    for (int i = -3; i <= 3; ++i)
        b.sphere(vec3(0.022f, 0.018f, 0.016f), 6, 3,
                 Place{vec3(0.032f * static_cast<float>(i), 0.105f - 0.002f * static_cast<float>(i * i), 0),
                       vec3(0, 0, 30.0f * static_cast<float>(i % 2))});
    b.look(filling);
    // The crust is about 0.088 high at this spot and the blob reaches 0.092, so only a sliver
    // shows.
    b.sphere(vec3(0.03f, 0.012f, 0.02f), 6, 3, Place{vec3(0.1f, 0.08f, 0.03f)});
}

void piePotato(ModelBuilder& b) { pie(b, kCrust, rgb(0.95f, 0.88f, 0.6f)); }
void pieSausage(ModelBuilder& b) { pie(b, rgb(0.8f, 0.5f, 0.28f), rgb(0.72f, 0.22f, 0.18f)); }
void pieCabbage(ModelBuilder& b) { pie(b, rgb(0.9f, 0.68f, 0.38f), rgb(0.5f, 0.72f, 0.3f)); }

void pieBasket(ModelBuilder& b) {
    b.look("straw", rgb(0.78f, 0.6f, 0.36f));
    // The profile turns back at the rim to a centre 0.13 high, so the inside is a shallow dish and
    // the pies at y = 0.17 sink slightly into it.
    b.lathe({vec2(0.0f, 0.0f), vec2(0.16f, 0.0f), vec2(0.21f, 0.16f), vec2(0.23f, 0.18f), vec2(0.21f, 0.18f),
             vec2(0.0f, 0.13f)}, 14, {}, false);
    b.torus(0.22f, 0.015f, 12, 4, Place{vec3(0, 0.18f, 0), vec3(0, -90, 90)}, 180.0f);
    b.torus(0.225f, 0.02f, 14, 4, Place{vec3(0, 0.18f, 0)});
    b.look(kCrust);
    b.sphere(vec3(0.11f, 0.05f, 0.08f), 10, 5, Place{vec3(-0.06f, 0.17f, 0.05f), vec3(0, 30, 0)}, 0.05f, 8);
    b.sphere(vec3(0.11f, 0.05f, 0.08f), 10, 5, Place{vec3(0.07f, 0.17f, -0.04f), vec3(0, -20, 0)}, 0.05f, 9);
    b.sphere(vec3(0.1f, 0.05f, 0.07f), 10, 5, Place{vec3(0.0f, 0.22f, 0.0f), vec3(0, 80, 0)}, 0.05f, 10);
}

// `at` is the point on the ground under the potato, not its centre; the body is lifted from there.
void potatoAt(ModelBuilder& b, vec3 at, float yaw, uint32_t seed, vec4 skin, bool eyes) {
    b.look(skin);
    b.sphere(vec3(0.1f, 0.065f, 0.075f), 10, 7, Place{at + vec3(0, 0.06f, 0), vec3(0, yaw, 0)}, 0.12f, seed);
    // Eyes are dents in the skin, not spots of their own: one look, one draw.
    if (!eyes) return;
    // The spots are written for an unturned potato, so they need the body's yaw to stay on its
    // oval skin. At yaw 80 the spot (0.08, 0.07, -0.045) moves to about (-0.03, 0.07, -0.087).
    const glm::quat q = glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0));
    const vec3 spots[] = {{0.05f, 0.1f, 0.04f}, {-0.04f, 0.11f, -0.03f}, {0.08f, 0.07f, -0.045f}};
    for (const vec3& s : spots) b.sphere(vec3(0.014f, 0.008f, 0.014f), 4, 3, Place{at + q * s});
}

void potato(ModelBuilder& b) { potatoAt(b, vec3(0), 0, 51, kPotatoSkin, true); }
void potatoes(ModelBuilder& b) {
    potatoAt(b, vec3(-0.08f, 0, 0.02f), 20, 52, kPotatoSkin, true);
    potatoAt(b, vec3(0.09f, 0, -0.03f), -35, 53, kPotatoSkin, true);
    // Raised by 0.09, less than a potato's height of 0.13, so it nests between the two below
    // instead of floating.
    potatoAt(b, vec3(0.0f, 0.09f, 0.0f), 80, 54, kPotatoSkin, true);
}
void potatoPeeled(ModelBuilder& b) { potatoAt(b, vec3(0), 0, 55, rgb(0.96f, 0.9f, 0.62f), false); }

// A ring of smoked sausage, tied with string.
void sausage(ModelBuilder& b) {
    b.look(rgb(0.62f, 0.2f, 0.16f));
    b.torus(0.12f, 0.035f, 18, 8, Place{vec3(0, 0.035f, 0), vec3(0, 20, 0)}, 320.0f);
    // Lies on the ring's centre line, about 0.119 from the middle against a radius of 0.12; a new
    // ring radius means moving it.
    b.sphere(vec3(0.04f, 0.03f, 0.03f), 6, 4, Place{vec3(-0.03f, 0.04f, 0.115f)});
}

void cabbage(ModelBuilder& b) {
    b.look(rgb(0.62f, 0.8f, 0.44f));
    b.sphere(vec3(0.13f), 10, 7, Place{vec3(0, 0.13f, 0)}, 0.05f, 61);
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 72.0f;
        // Position and yaw use the same angle, so each leaf's thin side faces outwards; the -25
        // tilt leans its top towards the head. For i = 1 the angle is 72 and the centre is near
        // (0.076, 0.1, 0.025).
        b.sphere(vec3(0.12f, 0.1f, 0.035f), 8, 5,
                 Place{vec3(std::sin(glm::radians(a)) * 0.08f, 0.1f, std::cos(glm::radians(a)) * 0.08f),
                       vec3(-25, a, 0)},
                 0.1f, 62 + static_cast<uint32_t>(i));
    }
}

void flourSack(ModelBuilder& b) {
    b.look("cloth", rgb(0.93f, 0.9f, 0.82f));
    b.lathe({vec2(0.0f, 0.0f), vec2(0.16f, 0.0f), vec2(0.19f, 0.08f), vec2(0.19f, 0.26f),
             vec2(0.12f, 0.36f), vec2(0.04f, 0.4f), vec2(0.06f, 0.46f), vec2(0.0f, 0.47f)},
            12, {}, false);
    b.look("cloth", rgb(0.72f, 0.6f, 0.4f));
    // The tie sits at the profile's narrowest point, radius 0.04 at y = 0.4, and has to follow it
    // if the neck moves.
    b.cylinder(0.048f, 0.048f, 0.025f, 10, Place{vec3(0, 0.4f, 0)});
}

void poison(ModelBuilder& b) {
    b.look(rgb(0.42f, 0.16f, 0.55f));
    b.lathe({vec2(0.0f, 0.0f), vec2(0.07f, 0.0f), vec2(0.075f, 0.02f), vec2(0.075f, 0.17f),
             vec2(0.035f, 0.22f), vec2(0.025f, 0.27f)},
            12, {}, true);
    b.look(rgb(0.95f, 0.95f, 0.9f));
    // Spans y 0.26 to 0.30 and is wider than the neck's 0.025, so it plugs the profile's open end
    // at 0.27.
    b.cylinder(0.028f, 0.026f, 0.04f, 8, Place{vec3(0, 0.28f, 0)});
    b.box(vec3(0.09f, 0.08f, 0.01f), Place{vec3(0, 0.1f, -0.075f)});
}

// An old iron key lying flat: its bow a ring, a long shank and a notched bit.
void key(ModelBuilder& b) {
    b.look(rgb(0.86f, 0.7f, 0.3f));
    b.torus(0.055f, 0.017f, 12, 6, Place{vec3(-0.12f, 0.017f, 0)});
    b.cylinder(0.015f, 0.015f, 0.21f, 8, Place{vec3(0.0f, 0.017f, 0), vec3(0, 0, 90)});
    // Both teeth start inside the shank, whose radius is 0.015, and reach out to z = 0.065 and
    // 0.0425; the unequal lengths make the notch.
    b.box(vec3(0.025f, 0.03f, 0.06f), Place{vec3(0.085f, 0.017f, 0.035f)});
    b.box(vec3(0.025f, 0.03f, 0.035f), Place{vec3(0.05f, 0.017f, 0.025f)});
}

void parcel(ModelBuilder& b) {
    b.look("cloth", rgb(0.7f, 0.55f, 0.38f));
    b.box(vec3(0.34f, 0.22f, 0.26f), Place{vec3(0, 0.11f, 0)});
    b.look(rgb(0.85f, 0.2f, 0.2f));
    // The ribbons are slightly larger than the box, 0.005 proud at the sides and 0.0025 on top;
    // equal sizes would make the faces coincide and flicker.
    b.box(vec3(0.35f, 0.225f, 0.03f), Place{vec3(0, 0.11f, 0)});
    b.box(vec3(0.03f, 0.225f, 0.27f), Place{vec3(0, 0.11f, 0)});
    b.torus(0.03f, 0.01f, 8, 4, Place{vec3(-0.03f, 0.23f, 0), vec3(0, 0, 90)});
    b.torus(0.03f, 0.01f, 8, 4, Place{vec3(0.03f, 0.23f, 0), vec3(0, 0, 90)});
}

void jar(ModelBuilder& b) {
    b.look(rgb(0.72f, 0.85f, 0.9f, 0.7f));
    b.lathe({vec2(0.0f, 0.0f), vec2(0.07f, 0.0f), vec2(0.08f, 0.02f), vec2(0.08f, 0.15f),
             vec2(0.06f, 0.18f), vec2(0.06f, 0.2f)},
            12, {}, true);
    b.look(rgb(0.3f, 0.55f, 0.25f));
    // Radius 0.072 keeps the contents inside the 0.08 glass, and y runs from 0.02 to 0.13, below
    // the point where the shoulder narrows.
    b.cylinder(0.072f, 0.072f, 0.11f, 12, Place{vec3(0, 0.075f, 0)});
    b.look("metal", rgb(0.75f, 0.75f, 0.78f));
    b.cylinder(0.064f, 0.064f, 0.025f, 12, Place{vec3(0, 0.21f, 0)});
}

void roses(ModelBuilder& b) {
    const vec3 heads[] = {{0.0f, 0.42f, 0.0f}, {0.07f, 0.38f, 0.05f}, {-0.07f, 0.39f, 0.03f},
                          {0.02f, 0.37f, -0.07f}, {-0.04f, 0.34f, -0.05f}};
    b.look(rgb(0.25f, 0.5f, 0.2f));
    for (const vec3& h : heads) {
        const vec3 foot(0.0f, 0.0f, 0.0f);
        const vec3 d = h - foot;
        const float len = glm::length(d);
        // The stem is a cylinder along Y, centred halfway to the head, then tilted from the
        // vertical and yawed towards it. Head (0.07, 0.38, 0.05) gives a length near 0.39, tilt
        // 12.8 and yaw 54.5 degrees. A head must not lie at the foot, as that would divide by
        // zero.
        const float tilt = glm::degrees(std::acos(d.y / len));
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        b.cylinder(0.006f, 0.006f, len, 4, Place{foot + d * 0.5f, vec3(tilt, yaw, 0)}, false);
    }
    b.look(rgb(0.82f, 0.08f, 0.18f));
    // A second pass over the heads, so that each look is set once for all the flowers.
    for (const vec3& h : heads) {
        b.sphere(vec3(0.035f, 0.03f, 0.035f), 8, 5, Place{h}, 0.2f, 71);
        b.lathe({vec2(0.02f, -0.03f), vec2(0.045f, 0.0f), vec2(0.04f, 0.02f)}, 7, Place{h}, false);
    }
}

void mushroom(ModelBuilder& b) {
    b.look(rgb(0.95f, 0.92f, 0.85f));
    b.lathe({vec2(0.025f, 0.0f), vec2(0.02f, 0.07f), vec2(0.018f, 0.1f)}, 8, {}, true);
    b.look(rgb(0.55f, 0.32f, 0.16f));
    // The cap starts at y = 0.085, below the stem's top at 0.1, which hides the joint.
    b.lathe({vec2(0.06f, 0.085f), vec2(0.065f, 0.1f), vec2(0.045f, 0.13f), vec2(0.0f, 0.14f)}, 10, {}, true);
}

void bucket(ModelBuilder& b) {
    b.look("metal", rgb(0.6f, 0.62f, 0.66f));
    b.lathe({vec2(0.12f, 0.0f), vec2(0.15f, 0.25f)}, 12, {}, false);
    b.cylinder(0.12f, 0.12f, 0.01f, 12, Place{vec3(0, 0.005f, 0)});
    b.torus(0.15f, 0.008f, 10, 4, Place{vec3(0, 0.25f, 0), vec3(0, -90, 90)}, 180.0f);
    b.look(rgb(0.22f, 0.32f, 0.4f));
    // The wall is about 0.146 in radius at this height, so 0.145 fills the bucket without poking
    // through; a lower level needs a smaller disc.
    b.cylinder(0.145f, 0.145f, 0.01f, 12, Place{vec3(0, 0.22f, 0)});
}

}  // namespace

// The builders are private to this file, so one left out of this table cannot be reached from
// outside.
std::vector<Recipe> itemRecipes() {
    return {{"item_log", log},
            {"item_pie_potato", piePotato},
            {"item_pie_sausage", pieSausage},
            {"item_pie_cabbage", pieCabbage},
            {"item_pie_basket", pieBasket},
            {"item_potato", potato},
            {"item_potatoes", potatoes},
            {"item_potato_peeled", potatoPeeled},
            {"item_sausage", sausage},
            {"item_cabbage", cabbage},
            {"item_flour", flourSack},
            {"item_poison", poison},
            {"item_key", key},
            {"item_parcel", parcel},
            {"item_jar", jar},
            {"item_roses", roses},
            {"item_mushroom", mushroom},
            {"item_bucket", bucket}};
}

}  // namespace models
