// Trees, bushes and the fence. Trees stand on y = 0 round their trunk; the fence segment runs
// 4 m along X, centred, with a post at each end, rails on its -Z side.
#include <cmath>

#include "tools/make_models/recipes.h"

namespace models {

namespace {

// Builds trees, bushes, garden pieces and a fence from lathed profiles, balls and boxes, and lists
// them by name at the end. Crowns are overlapping balls or cones placed so that the trunk ends
// inside them. Nearly every ball of foliage has a seed of its own, written out or worked out from
// loop counters. Looks stay in force until the next one is set, and oak relies on this for its
// boughs after calling trunk.
const vec4 kBark = rgb(0.45f, 0.34f, 0.24f);

// A tapering trunk with the joints of a few boughs.
void trunk(ModelBuilder& b, float r0, float r1, float height, vec4 color) {
    b.look("bark", color);
    // The foot flares to 1.35 times r0 and narrows to r0 at y = 0.4, so height has to be above
    // 0.4. For the oak the radii are 0.324, 0.24 and 0.14.
    b.lathe({vec2(r0 * 1.35f, 0), vec2(r0, 0.4f), vec2(r1, height)}, 9, {}, false);
}

void oak(ModelBuilder& b) {
    trunk(b, 0.24f, 0.14f, 3.0f, kBark);
    // The boughs keep the bark look left by trunk. This one starts inside the trunk near y = 2.1
    // and ends inside the crown near (1.1, 3.1, 0.1), so neither end shows.
    b.cylinder(0.1f, 0.05f, 1.6f, 6, Place{vec3(0.5f, 2.6f, 0.1f), vec3(0, 0, -50)}, false);
    b.cylinder(0.09f, 0.05f, 1.4f, 6, Place{vec3(-0.4f, 2.8f, -0.2f), vec3(-20, 0, 45)}, false);
    b.look("leaves", rgb(0.3f, 0.5f, 0.22f));
    b.sphere(vec3(1.9f, 1.5f, 1.8f), 12, 8, Place{vec3(0, 4.0f, 0)}, 0.14f, 3);
    b.sphere(vec3(1.3f, 1.1f, 1.3f), 10, 7, Place{vec3(1.2f, 3.4f, 0.4f)}, 0.16f, 4);
    b.sphere(vec3(1.2f, 1.0f, 1.2f), 10, 7, Place{vec3(-1.1f, 3.6f, -0.5f)}, 0.16f, 5);
    b.sphere(vec3(1.1f, 0.9f, 1.1f), 10, 7, Place{vec3(0.2f, 5.0f, 0.3f)}, 0.15f, 6);
}

void apple(ModelBuilder& b) {
    trunk(b, 0.16f, 0.1f, 1.7f, rgb(0.4f, 0.32f, 0.25f));
    b.look("leaves", rgb(0.34f, 0.55f, 0.24f));
    b.sphere(vec3(1.5f, 1.2f, 1.5f), 12, 8, Place{vec3(0, 2.6f, 0)}, 0.15f, 11);
    b.look(rgb(0.8f, 0.15f, 0.1f));
    const vec3 apples[] = {{1.2f, 2.4f, 0.6f},  {-0.8f, 2.1f, 1.0f}, {0.3f, 2.0f, -1.3f},
                           {-1.3f, 2.8f, -0.3f}, {0.6f, 3.4f, 1.0f},  {1.0f, 2.0f, -0.8f}};
    // The apples are set by hand close to the crown's surface, so moving or resizing the crown
    // means moving them too.
    for (const vec3& a : apples) b.sphere(vec3(0.09f), 6, 4, Place{a});
}

void birch(ModelBuilder& b) {
    b.look(rgb(0.9f, 0.89f, 0.85f));
    // Written out instead of calling trunk, which would put the "bark" look on the pale stem.
    b.lathe({vec2(0.2f, 0), vec2(0.15f, 0.4f), vec2(0.07f, 5.5f)}, 9, {}, false);
    b.look("leaves", rgb(0.5f, 0.68f, 0.3f));
    b.sphere(vec3(1.2f, 2.0f, 1.2f), 10, 8, Place{vec3(0, 5.0f, 0)}, 0.16f, 21);
    b.sphere(vec3(0.9f, 1.4f, 0.9f), 9, 7, Place{vec3(0.6f, 3.8f, 0.3f)}, 0.18f, 22);
    b.sphere(vec3(0.8f, 1.2f, 0.8f), 9, 7, Place{vec3(-0.6f, 4.1f, -0.2f)}, 0.18f, 23);
}

void pine(ModelBuilder& b) {
    trunk(b, 0.2f, 0.06f, 7.5f, rgb(0.48f, 0.32f, 0.22f));
    b.look("leaves", rgb(0.16f, 0.36f, 0.22f));
    // Each row is base height, radius and cone height. A cone must rise past the next base to hide
    // the trunk: the first ends at 1.0 + 2.4 = 3.4 and the second starts at 2.5. The last tip, at
    // 8.0, covers the trunk's top at 7.5.
    const float tiers[][3] = {{1.0f, 1.9f, 2.4f}, {2.5f, 1.6f, 2.2f}, {3.9f, 1.25f, 2.0f},
                              {5.2f, 0.9f, 1.8f}, {6.4f, 0.55f, 1.6f}};
    for (const auto& t : tiers)
        b.lathe({vec2(t[1], t[0]), vec2(t[1] * 0.8f, t[0] + 0.3f), vec2(0, t[0] + t[2])}, 10, {}, true);
}

void bush(ModelBuilder& b) {
    b.look("leaves", rgb(0.28f, 0.48f, 0.2f));
    // All three balls dip below y = 0, this one by 0.15, so the bush does not seem to hover.
    b.sphere(vec3(0.8f, 0.6f, 0.7f), 10, 6, Place{vec3(0, 0.45f, 0)}, 0.18f, 31);
    b.sphere(vec3(0.6f, 0.5f, 0.55f), 9, 6, Place{vec3(0.6f, 0.35f, 0.3f)}, 0.2f, 32);
    b.sphere(vec3(0.55f, 0.45f, 0.5f), 9, 6, Place{vec3(-0.55f, 0.35f, -0.2f)}, 0.2f, 33);
}

void berryBush(ModelBuilder& b) {
    b.look("leaves", rgb(0.24f, 0.42f, 0.2f));
    b.sphere(vec3(0.7f, 0.55f, 0.7f), 10, 6, Place{vec3(0, 0.45f, 0)}, 0.2f, 41);
    b.sphere(vec3(0.5f, 0.4f, 0.5f), 9, 6, Place{vec3(0.45f, 0.3f, -0.35f)}, 0.2f, 42);
    b.look(rgb(0.72f, 0.08f, 0.16f));
    for (int i = 0; i < 14; ++i) {
        // The step is the golden angle, about 137.5 degrees, which spreads the berries without
        // lining them up. The height repeats every 7 and the radius every 4, so no two of the 14
        // share both.
        const float a = static_cast<float>(i) * 2.39996f, y = 0.25f + 0.05f * static_cast<float>(i % 7);
        const float r = 0.68f - 0.04f * static_cast<float>(i % 4);
        b.sphere(vec3(0.045f), 5, 3, Place{vec3(std::sin(a) * r, y + 0.2f, std::cos(a) * r)});
    }
}

// A vegetable bed 5 long (Z) and 1.2 wide: a mound of soil with two rows of young cabbages.
void gardenBed(ModelBuilder& b) {
    b.look(rgb(0.36f, 0.26f, 0.18f));
    b.prism(1.3f, 0.22f, 5.0f, {}, 0.0f);
    b.look("leaves", rgb(0.42f, 0.62f, 0.3f));
    for (int i = 0; i < 8; ++i)
        for (int s = -1; s <= 1; s += 2) {
            // The row on the +X side is shifted by half the 0.6 spacing, so the plants alternate.
            // The seeds run from 81 to 96 without a repeat.
            const float z = -2.1f + 0.6f * static_cast<float>(i) + (s > 0 ? 0.3f : 0.0f);
            b.sphere(vec3(0.16f, 0.12f, 0.16f), 7, 4, Place{vec3(s * 0.28f, 0.17f, z)}, 0.15f,
                     81 + static_cast<uint32_t>(i * 2 + (s > 0)));
        }
}

// A haystack: a round stack of hay 2.4 high with a pole through its top.
void haystack(ModelBuilder& b) {
    b.look("straw", rgb(0.82f, 0.7f, 0.38f));
    b.lathe({vec2(0.0f, 0.0f), vec2(1.1f, 0.0f), vec2(1.25f, 0.7f), vec2(1.05f, 1.6f), vec2(0.5f, 2.2f),
             vec2(0.0f, 2.4f)}, 12, {}, false);
    b.look("bark", rgb(0.44f, 0.34f, 0.25f));
    // The pole spans y 2.2 to 3.0, so its lowest 0.2 is buried in the hay.
    b.cylinder(0.04f, 0.03f, 0.8f, 5, Place{vec3(0, 2.6f, 0)}, true);
}

// Split logs stacked 3 long (X), 1 deep and 1.2 high, under a plank lid.
void woodpile(ModelBuilder& b) {
    b.look("bark", rgb(0.46f, 0.35f, 0.25f));
    const float r = 0.1f;
    for (int row = 0; row < 6; ++row)
        for (int i = 0; i < 14; ++i) {
            // Odd rows shift by one radius to lie in the gaps below. Rows rise by 0.19, less than
            // the 0.2 log width, and the top row ends at 0.1 + 5 * 0.19 + 0.1 = 1.15.
            const float x = -1.4f + 0.2f * static_cast<float>(i) + (row % 2 ? 0.1f : 0.0f);
            if (x > 1.45f) continue;
            b.cylinder(r, r, 1.0f, 6, Place{vec3(x, r + static_cast<float>(row) * 0.19f, 0), vec3(90, 0, 0)}, false);
        }
    b.look("planks", rgb(0.88f, 0.74f, 0.52f));
    // The logs end at z = -0.5 and 0.5, where one thin panel a side stands for all the cut faces.
    for (int side = -1; side <= 1; side += 2)
        b.box(vec3(3.0f, 1.15f, 0.01f), Place{vec3(0, 0.58f, side * 0.5f)});
    b.look("planks", rgb(0.42f, 0.3f, 0.2f));
    // The lid slopes down towards -Z. Over the pile's edge at z = -0.5 its underside is near
    // 1.155, just above the logs, so a steeper tilt needs a higher centre.
    b.box(vec3(3.3f, 0.05f, 1.2f), Place{vec3(0, 1.25f, 0), vec3(-8, 0, 0)});
}

void fence(ModelBuilder& b) {
    b.look("planks", rgb(0.6f, 0.5f, 0.4f));
    for (int s = -1; s <= 1; s += 2) {
        b.box(vec3(0.14f, 1.5f, 0.14f), Place{vec3(s * 1.95f, 0.75f, 0)});
        b.prism(0.14f, 0.08f, 0.14f, Place{vec3(s * 1.95f, 1.5f, 0)});
    }
    // The rails end at x = -2 and 2, so segments set 4 m apart meet. At z = -0.09 the rail's inner
    // face just touches the post; the middle rail does the same on the +Z side.
    b.box(vec3(4.0f, 0.13f, 0.04f), Place{vec3(0, 0.45f, -0.09f)});
    b.box(vec3(4.0f, 0.13f, 0.04f), Place{vec3(0, 1.15f, -0.09f)});
    b.box(vec3(4.0f, 0.13f, 0.04f), Place{vec3(0, 0.8f, 0.09f)});
}

}  // namespace

// A new builder has to be added here, as the functions above cannot be seen outside this file.
std::vector<Recipe> natureRecipes() {
    return {{"tree_oak", oak},   {"tree_apple", apple}, {"tree_birch", birch}, {"tree_pine", pine},
            {"bush", bush},      {"bush_berry", berryBush}, {"fence", fence},
            {"garden_bed", gardenBed}, {"haystack", haystack}, {"woodpile", woodpile}};
}

}  // namespace models
