// The household: every character is a torso, a head (with its hat, scarf or beard), an arm and a
// leg model, each with its origin at the joint it turns about, so the templates can swing them:
// the torso at the hips, the head at the neck, an arm at the shoulder (hanging down -Y), a leg at
// the hip (down to the sole). Characters face +Z.
#include <cmath>

#include "tools/make_models/recipes.h"

namespace models {

namespace {

// Zhurik's tracksuit stripes and his white trainers.
const vec4 kStripe = rgb(0.92f, 0.92f, 0.9f);

// One character's measurements and colours, read by its torso, head, arm and leg recipes so the
// separately built parts fit together at the joints. The defaults are a neutral grey figure, and
// each character overrides just what differs. Sleeve has its own colour, so setting shirt alone
// would leave the arms grey.
struct Figure {
    float hip = 0.9f;       // hip height: the leg's length
    float torso = 0.65f;    // hips to the neck
    float girth = 0.2f;     // torso radius at the chest
    // Added to girth at 30% of the torso height and nowhere else in the profile. A waist of 0.25 +
    // 0.08 = 0.33 narrows back to 0.25 at the chest.
    float belly = 0.0f;     // extra radius at the waist
    float headR = 0.14f;
    float armLen = 0.62f;
    float limbR = 0.055f;
    vec4 skin = rgb(0.93f, 0.76f, 0.62f);
    vec4 shirt = rgb(0.5f, 0.5f, 0.5f);
    vec4 sleeve = rgb(0.5f, 0.5f, 0.5f);
    vec4 trousers = rgb(0.25f, 0.25f, 0.3f);
    vec4 boots = rgb(0.15f, 0.12f, 0.1f);
    // Used for the shirt and the sleeves alike. The pointer is not owned, so it must outlive the
    // figure, as a string literal does.
    const char* shirtTexture = "cloth";
};

// Built on the first call and kept for the life of the program, so the reference stays valid and
// the head, torso, arm and leg recipes see the same numbers. The lambda starts from the defaults
// and changes fields before the result becomes const to callers. The other characters follow the
// same pattern.
const Figure& zhurik() {
    static Figure f = [] {
        Figure g;
        g.hip = 0.92f, g.torso = 0.68f, g.girth = 0.23f, g.headR = 0.18f, g.armLen = 0.66f, g.limbR = 0.065f;
        g.skin = rgb(0.42f, 0.66f, 0.3f);
        g.shirt = g.sleeve = g.trousers = rgb(0.16f, 0.22f, 0.5f);
        g.boots = kStripe;
        return g;
    }();
    return f;
}
const Figure& gena() {
    static Figure f = [] {
        Figure g;
        g.hip = 0.96f, g.torso = 0.7f, g.girth = 0.17f, g.headR = 0.16f, g.armLen = 0.7f, g.limbR = 0.048f;
        g.skin = rgb(0.9f, 0.8f, 0.72f);
        g.shirt = g.sleeve = rgb(0.95f, 0.95f, 0.95f);
        g.trousers = rgb(0.12f, 0.12f, 0.14f);
        return g;
    }();
    return f;
}
const Figure& petrovich() {
    static Figure f = [] {
        Figure g;
        g.hip = 0.8f, g.torso = 0.66f, g.girth = 0.25f, g.belly = 0.08f, g.headR = 0.18f, g.armLen = 0.6f,
        g.limbR = 0.07f;
        g.skin = rgb(0.92f, 0.66f, 0.55f);
        g.shirt = g.sleeve = rgb(0.45f, 0.32f, 0.2f);
        g.trousers = rgb(0.3f, 0.34f, 0.24f);
        return g;
    }();
    return f;
}
const Figure& tamara() {
    static Figure f = [] {
        Figure g;
        g.hip = 0.86f, g.torso = 0.62f, g.girth = 0.2f, g.headR = 0.165f, g.armLen = 0.6f, g.limbR = 0.05f;
        g.skin = rgb(0.95f, 0.78f, 0.68f);
        g.shirt = g.sleeve = rgb(0.32f, 0.35f, 0.68f);
        // Same colour as the blouse, because the skirt in her torso model uses the shirt colour
        // and a strip of leg shows between its hem and the boots.
        g.trousers = rgb(0.32f, 0.35f, 0.68f);
        g.boots = rgb(0.3f, 0.18f, 0.12f);
        return g;
    }();
    return f;
}
const Figure& ded() {
    static Figure f = [] {
        Figure g;
        g.hip = 0.78f, g.torso = 0.6f, g.girth = 0.2f, g.headR = 0.17f, g.armLen = 0.58f, g.limbR = 0.055f;
        g.skin = rgb(0.9f, 0.72f, 0.62f);
        g.shirt = g.sleeve = rgb(0.36f, 0.38f, 0.36f);
        g.trousers = rgb(0.28f, 0.28f, 0.3f);
        g.boots = rgb(0.72f, 0.7f, 0.66f);
        return g;
    }();
    return f;
}

// The part all the torsos start from, with y = 0 at the hips and the neck joint at y = f.torso.
// The recipes that call it lay their clothing over this surface, so a change to the profile below
// can bury or detach stripes, belts and buttons.
void torso(ModelBuilder& b, const Figure& f) {
    const float r = f.girth, h = f.torso, w = r + f.belly;
    b.look(f.shirtTexture, f.shirt);
    // Points are (radius, height) from bottom to top, and radius 0 at both ends closes the shape
    // on the axis. It starts 0.05 below the hips to overlap the legs. With girth 0.25, belly 0.08
    // and torso 0.66 the waist is 0.33 at y = 0.198 and the chest 0.25 at y = 0.462.
    b.lathe({vec2(0.0f, -0.05f), vec2(r * 0.9f, -0.04f), vec2(w, h * 0.3f), vec2(r, h * 0.7f),
             vec2(r * 0.75f, h * 0.93f), vec2(0.0f, h)},
            12, {}, false);
    b.look(f.skin);
    // Reaches from 0.03 below the neck joint to 0.07 above it. A round head starts 0.04 above its
    // own origin, so this stub bridges the gap.
    b.cylinder(0.05f, 0.05f, 0.1f, 8, Place{vec3(0, h + 0.02f, 0)}, false);
    b.look("cloth", f.trousers);
    // Trouser colour round the hip joint. It is slightly wider than the bottom of the shirt, but
    // the shirt widens upwards and swallows the top of the band.
    b.cylinder(r * 0.92f, r * 0.92f, 0.1f, 12, Place{vec3(0, 0.0f, 0)});
}

void arm(ModelBuilder& b, const Figure& f) {
    const float L = f.armLen, r = f.limbR;
    b.look(f.shirtTexture, f.sleeve);
    // Centred on the joint and wider than the sleeve (1.25 r against 1.1 r), so the shoulder stays
    // round at whatever angle the arm swings.
    b.sphere(vec3(r * 1.25f), 8, 5);
    b.cylinder(r * 1.1f, r * 0.85f, L - 0.1f, 8, Place{vec3(0, -(L - 0.1f) / 2, 0)}, false);
    b.look(f.skin);
    b.sphere(vec3(r * 0.95f, r * 1.15f, r * 0.8f), 8, 5, Place{vec3(0, -L + 0.02f, 0)});
}

// `bootTop` is the boot's height above the sole and must be less than f.hip, or the trouser
// cylinder has no length left. With hip 0.78 and bootTop 0.4 the trousers run from 0 to -0.38 and
// the boot from there to -0.78.
void leg(ModelBuilder& b, const Figure& f, float bootTop) {
    const float L = f.hip, r = f.limbR * 1.25f;
    b.look("cloth", f.trousers);
    b.cylinder(r, r * 0.85f, L - bootTop, 8, Place{vec3(0, -(L - bootTop) / 2, 0)}, false);
    b.look(f.boots);
    b.cylinder(r * 0.9f, r * 0.9f, bootTop, 8, Place{vec3(0, -L + bootTop / 2, 0)}, false);
    // The foot's underside is at -L, level with the bottom of the boot. Shifting it by 0.6 r puts
    // the heel at -1.1 r and the toe at +2.3 r, so it points along +Z, the way the character
    // faces.
    b.box(vec3(r * 2.0f, 0.08f, r * 3.4f), Place{vec3(0, -L + 0.04f, r * 0.6f)});
}

// A face on a head of radius R round its centre c: eyes, a nose and brows.
void face(ModelBuilder& b, const Figure& f, vec3 c, vec4 eye, float eyeSize) {
    const float R = f.headR;
    // The eye centres lie about 0.93 R from the head's centre, just under the skin, so the balls
    // bulge out. `eyeSize` is an absolute radius and does not grow with R.
    b.look(rgb(0.98f, 0.98f, 0.96f));
    for (int s = -1; s <= 1; s += 2)
        b.sphere(vec3(eyeSize), 6, 4, Place{c + vec3(s * R * 0.35f, R * 0.15f, R * 0.85f)});
    b.look(eye);
    // Pushed forward by 0.6 of the eye's radius with a radius of 0.55, the iris ends at 1.15, just
    // proud of the white. A smaller shift would hide it inside.
    for (int s = -1; s <= 1; s += 2)
        b.sphere(vec3(eyeSize * 0.55f), 5, 3, Place{c + vec3(s * R * 0.35f, R * 0.15f, R * 0.85f + eyeSize * 0.6f)});
    // Skin darkened mostly in green and blue, which makes the nose redder than the face. The
    // factors are below 1, so the colour stays in range.
    b.look(rgb(f.skin.r * 0.92f, f.skin.g * 0.8f, f.skin.b * 0.75f));
    b.sphere(vec3(R * 0.16f, R * 0.2f, R * 0.2f), 6, 4, Place{c + vec3(0, -R * 0.05f, R * 0.98f)});
}

// The centre must match the `c` that the head recipes compute, since they hang the features on it.
// The skin look is left current when this returns.
void headBall(ModelBuilder& b, const Figure& f, vec3 radii) {
    b.look(f.skin);
    b.sphere(radii, 12, 8, Place{vec3(0, f.headR + 0.04f, 0)});
}

// Zhurik: a green lizard-like head with a long snout and bulging yellow eyes, a black cap.
void zhurikHead(ModelBuilder& b) {
    const Figure& f = zhurik();
    const vec3 c(0, f.headR + 0.04f, 0);
    // For a head of 0.18 this is 1.2, so an eye laid out with radius 0.05 becomes 0.06.
    const float k = f.headR / 0.15f;  // the features were laid out on a head 0.15 round
    headBall(b, f, vec3(f.headR * 1.05f, f.headR, f.headR));
    // The snout takes its skin colour from the look headBall left behind, so it has to come before
    // the next look. Its tip is 0.288 ahead of the head's centre, where the skull ends at 0.18.
    b.sphere(vec3(f.headR * 0.7f, f.headR * 0.5f, f.headR * 0.8f), 10, 6, Place{c + vec3(0, -0.04f * k, 0.12f * k)});
    b.look(rgb(0.95f, 0.85f, 0.2f));
    for (int s = -1; s <= 1; s += 2) b.sphere(vec3(0.05f * k), 8, 5, Place{c + vec3(s * 0.075f * k, 0.07f * k, 0.1f * k)});
    b.look(rgb(0.05f, 0.05f, 0.05f));
    for (int s = -1; s <= 1; s += 2) b.sphere(vec3(0.018f, 0.03f, 0.015f) * k, 5, 3, Place{c + vec3(s * 0.078f * k, 0.072f * k, 0.148f * k)});
    b.box(vec3(0.14f * k, 0.01f, 0.01f), Place{c + vec3(0, -0.09f * k, 0.23f * k)});
    b.lathe({vec2(f.headR * 1.08f, 0.0f), vec2(f.headR * 1.1f, 0.04f), vec2(f.headR * 0.9f, 0.09f * k), vec2(0.0f, 0.11f * k)},
            12, Place{c + vec3(0, f.headR * 0.45f, -0.01f * k)}, true);
    b.box(vec3(0.2f * k, 0.015f, 0.12f * k), Place{c + vec3(0, f.headR * 0.5f, f.headR + 0.03f), vec3(-8, 0, 0)});
}

// Gena: a pale long face and a red knitted hat with a rolled brim.
void genaHead(ModelBuilder& b) {
    const Figure& f = gena();
    const vec3 c(0, f.headR + 0.04f, 0);
    headBall(b, f, vec3(f.headR * 0.9f, f.headR * 1.15f, f.headR));
    face(b, f, c, rgb(0.2f, 0.3f, 0.5f), 0.022f);
    b.look(rgb(0.3f, 0.25f, 0.2f));
    b.box(vec3(0.12f, 0.012f, 0.01f), Place{c + vec3(0, -0.07f, f.headR * 0.92f)});
    b.look("cloth", rgb(0.78f, 0.14f, 0.12f));
    b.sphere(vec3(f.headR * 0.98f, f.headR * 0.9f, f.headR * 1.02f), 12, 6, Place{c + vec3(0, f.headR * 0.35f, 0)});
    b.torus(f.headR * 0.93f, 0.025f, 14, 5, Place{c + vec3(0, f.headR * 0.45f, 0)});
    // The centre is just above the hat's top (1.3 against 1.25 head radii), so the bobble sinks in
    // and does not float.
    b.sphere(vec3(0.04f), 6, 4, Place{c + vec3(0, f.headR * 1.3f, 0)});
}

// Petrovich: a round red face, a bushy moustache and a wide straw hat.
void petrovichHead(ModelBuilder& b) {
    const Figure& f = petrovich();
    const vec3 c(0, f.headR + 0.04f, 0);
    headBall(b, f, vec3(f.headR * 1.05f, f.headR, f.headR));
    face(b, f, c, rgb(0.3f, 0.2f, 0.1f), 0.02f);
    b.look(rgb(0.3f, 0.22f, 0.16f));
    // The angle changes sign with the side, so both outer ends droop. Each half is longer than its
    // offset from the middle, so they overlap under the nose.
    for (int s = -1; s <= 1; s += 2)
        b.sphere(vec3(0.06f, 0.02f, 0.025f), 6, 4, Place{c + vec3(s * 0.045f, -0.055f, f.headR * 0.9f), vec3(0, 0, s * -15.0f)});
    b.look("straw", rgb(0.9f, 0.8f, 0.5f));
    b.cylinder(0.3f, 0.3f, 0.02f, 16, Place{c + vec3(0, f.headR * 0.55f, 0)});
    b.cylinder(f.headR * 0.95f, f.headR * 0.85f, 0.13f, 12, Place{c + vec3(0, f.headR * 0.55f + 0.07f, 0)});
    b.look("cloth", rgb(0.25f, 0.2f, 0.15f));
    // Slightly wider than the crown (0.97 against 0.95 head radii), or the ribbon would be lost
    // inside the straw.
    b.cylinder(f.headR * 0.97f, f.headR * 0.97f, 0.03f, 12, Place{c + vec3(0, f.headR * 0.55f + 0.03f, 0)}, false);
}

// Tamara: a red headscarf over the head, tied under the chin, and rosy cheeks.
void tamaraHead(ModelBuilder& b) {
    const Figure& f = tamara();
    const vec3 c(0, f.headR + 0.04f, 0);
    headBall(b, f, vec3(f.headR));
    face(b, f, c, rgb(0.35f, 0.22f, 0.12f), 0.021f);
    b.look(rgb(0.95f, 0.5f, 0.5f));
    for (int s = -1; s <= 1; s += 2) b.sphere(vec3(0.025f, 0.02f, 0.01f), 5, 3, Place{c + vec3(s * 0.075f, -0.03f, f.headR * 0.86f)});
    b.look(rgb(0.75f, 0.2f, 0.28f));
    b.box(vec3(0.05f, 0.008f, 0.01f), Place{c + vec3(0, -0.07f, f.headR * 0.92f)});
    b.look("cloth", rgb(0.86f, 0.16f, 0.14f));
    // Larger than the head but moved back by 0.025. In front it reaches 0.153 against the head's
    // 0.165, so the face comes through, while the sides and back stay covered.
    b.sphere(vec3(f.headR * 1.1f, f.headR * 1.12f, f.headR * 1.08f), 12, 8, Place{c + vec3(0, 0.02f, -0.025f)});
    b.lathe({vec2(0.09f, 0.0f), vec2(0.0f, -0.14f)}, 6, Place{c + vec3(0, -0.02f, -f.headR * 0.9f), vec3(30, 0, 0)}, true);
    b.sphere(vec3(0.035f, 0.03f, 0.03f), 6, 4, Place{c + vec3(0, -f.headR * 1.05f, f.headR * 0.45f)});
    b.look("cloth", rgb(0.98f, 0.92f, 0.5f));
    // Angles run -150, -90, -30, 30, 90, 150 degrees, so no dot lands in the middle of the
    // forehead.
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(-150.0f + 60.0f * static_cast<float>(i));
        b.sphere(vec3(0.015f), 4, 3, Place{c + vec3(std::sin(a) * f.headR * 1.1f, f.headR * 0.5f, std::cos(a) * f.headR * 1.05f - 0.02f)});
    }
}

// Ded: a white beard down his chest, bushy brows and a fur hat with its ear flaps down.
void dedHead(ModelBuilder& b) {
    const Figure& f = ded();
    const vec3 c(0, f.headR + 0.04f, 0);
    headBall(b, f, vec3(f.headR));
    face(b, f, c, rgb(0.25f, 0.25f, 0.3f), 0.018f);
    b.look(rgb(0.96f, 0.96f, 0.94f));
    // The profile runs downwards from the chin, and the tilt draws the tip back towards the chest.
    // The tip ends about 0.05 below the neck joint and turns with the head, being part of its
    // model.
    b.lathe({vec2(0.11f, 0.0f), vec2(0.07f, -0.12f), vec2(0.0f, -0.24f)}, 10, Place{c + vec3(0, -0.03f, f.headR * 0.55f), vec3(15, 0, 0)}, true);
    // Opposite in sign to a drooping moustache: the outer ends rise and the inner ends dip towards
    // the nose.
    for (int s = -1; s <= 1; s += 2)
        b.box(vec3(0.06f, 0.018f, 0.02f), Place{c + vec3(s * 0.05f, 0.055f, f.headR * 0.9f), vec3(0, 0, s * 10.0f)});
    b.look("cloth", rgb(0.42f, 0.3f, 0.2f));
    b.sphere(vec3(f.headR * 1.15f, f.headR * 0.8f, f.headR * 1.15f), 12, 6, Place{c + vec3(0, f.headR * 0.55f, 0)});
    for (int s = -1; s <= 1; s += 2)
        b.box(vec3(0.04f, 0.14f, 0.1f), Place{c + vec3(s * f.headR * 1.02f, -0.01f, -0.01f)});
    b.box(vec3(0.22f, 0.07f, 0.05f), Place{c + vec3(0, f.headR * 0.5f, f.headR * 0.95f), vec3(-20, 0, 0)});
}

// Torsos with what sets each apart below the neck.
void zhurikTorso(ModelBuilder& b) {
    const Figure& f = zhurik();
    torso(b, f);
    b.look(kStripe);
    for (int s = -1; s <= 1; s += 2)
        b.box(vec3(0.025f, f.torso * 0.8f, 0.02f), Place{vec3(s * 0.08f, f.torso * 0.5f, f.girth * 0.98f)});
}
void genaTorso(ModelBuilder& b) {
    const Figure& f = gena();
    torso(b, f);
    b.look("cloth", rgb(0.16f, 0.26f, 0.58f));
    // Hoops at 0.22 to 0.74 of the torso height. Their radius is 1.03 girth, which clears the
    // shirt because this figure has no belly; a belly above 3% of the girth would bury the lower
    // ones.
    for (int i = 0; i < 5; ++i) {
        const float y = f.torso * (0.22f + 0.13f * static_cast<float>(i));
        b.cylinder(f.girth * 1.03f, f.girth * 1.03f, 0.035f, 12, Place{vec3(0, y, 0)}, false);
    }
}
void petrovichTorso(ModelBuilder& b) {
    const Figure& f = petrovich();
    torso(b, f);
    b.look("cloth", rgb(0.92f, 0.9f, 0.86f));
    b.box(vec3(0.14f, f.torso * 0.7f, 0.04f), Place{vec3(0, f.torso * 0.5f, f.girth + f.belly * 0.7f)});
    b.look(rgb(0.2f, 0.14f, 0.1f));
    // At y = 0.119 the body's radius is about 0.295 and the belt's is 0.322, so it stays outside
    // the shirt just under the widest part of the belly.
    b.cylinder(f.girth + f.belly * 0.9f, f.girth + f.belly * 0.9f, 0.05f, 12, Place{vec3(0, f.torso * 0.18f, 0)}, false);
}
void tamaraTorso(ModelBuilder& b) {
    const Figure& f = tamara();
    torso(b, f);
    b.look("cloth", f.shirt);
    // The skirt belongs to the torso, so the legs swing inside it. Its top edge, 0.18, is tucked
    // just within the blouse there, and the hem is 0.62 below the hips.
    b.lathe({vec2(0.42f, -0.62f), vec2(0.36f, -0.3f), vec2(0.24f, -0.02f), vec2(f.girth * 0.9f, 0.08f)}, 14, {}, false);
    b.look("cloth", rgb(0.97f, 0.96f, 0.92f));
    b.box(vec3(0.3f, 0.55f, 0.03f), Place{vec3(0, -0.22f, 0.33f), vec3(-12, 0, 0)});
    b.look("cloth", rgb(0.95f, 0.8f, 0.3f));
    // The skirt is about 0.4 in radius at this height, so the dots sit half sunk in the cloth.
    // Starting at 22.5 degrees puts the front pair at x = ±0.153, at the edges of the apron, whose
    // half width is 0.15.
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(22.5f + 45.0f * static_cast<float>(i));
        b.sphere(vec3(0.02f), 4, 3, Place{vec3(std::sin(a) * 0.4f, -0.5f, std::cos(a) * 0.4f)});
    }
}
void dedTorso(ModelBuilder& b) {
    const Figure& f = ded();
    torso(b, f);
    b.look("cloth", f.shirt);
    b.lathe({vec2(0.27f, -0.45f), vec2(0.24f, -0.1f), vec2(f.girth * 1.02f, 0.1f)}, 12, {}, false);
    b.look(rgb(0.2f, 0.2f, 0.2f));
    for (int i = 0; i < 3; ++i)
        b.sphere(vec3(0.02f), 4, 3, Place{vec3(0, f.torso * (0.2f + 0.2f * static_cast<float>(i)), f.girth + 0.005f)});
}

void zhurikArm(ModelBuilder& b) {
    arm(b, zhurik());
    b.look(kStripe);
    // The stripe runs from about -0.04 to -0.55 and stops just short of the sleeve's end at -0.56.
    // It is on the +X side alone, so this arm is not symmetric.
    b.box(vec3(0.02f, zhurik().armLen - 0.15f, 0.02f), Place{vec3(zhurik().limbR * 1.0f, -zhurik().armLen * 0.45f, 0)});
}
void genaArm(ModelBuilder& b) { arm(b, gena()); }
void petrovichArm(ModelBuilder& b) { arm(b, petrovich()); }
void tamaraArm(ModelBuilder& b) { arm(b, tamara()); }
void dedArm(ModelBuilder& b) { arm(b, ded()); }
// Ded's right arm leans on a walking stick.
void dedArmStick(ModelBuilder& b) {
    arm(b, ded());
    b.look("bark", rgb(0.5f, 0.36f, 0.24f));
    // Spans 0.305 to 1.255 below the shoulder, passing the hand near -0.56. Changing the arm's
    // length or the hip height moves the tip relative to the ground.
    b.cylinder(0.018f, 0.015f, 0.95f, 6, Place{vec3(0, -ded().armLen - 0.2f, 0.05f)}, true);
    b.torus(0.05f, 0.018f, 8, 4, Place{vec3(0, -ded().armLen + 0.28f, 0.1f), vec3(0, 90, 90)}, 180.0f);
}

void zhurikLeg(ModelBuilder& b) {
    leg(b, zhurik(), 0.12f);
    b.look(kStripe);
    // Lies on the trouser surface at the leg's radius, 1.25 limbR, on the +X side, and ends at
    // about -0.77, above the shoe that starts at -0.8.
    b.box(vec3(0.02f, zhurik().hip - 0.2f, 0.02f), Place{vec3(zhurik().limbR * 1.25f, -zhurik().hip * 0.45f, 0)});
}
void genaLeg(ModelBuilder& b) { leg(b, gena(), 0.12f); }
void petrovichLeg(ModelBuilder& b) { leg(b, petrovich(), 0.3f); }
void tamaraLeg(ModelBuilder& b) { leg(b, tamara(), 0.2f); }
void dedLeg(ModelBuilder& b) { leg(b, ded(), 0.4f); }

}  // namespace

// Holds just names and function pointers, so no figure is built until a recipe runs. A character
// has one arm and one leg model for both sides, except for the extra arm with the stick.
std::vector<Recipe> characterRecipes() {
    return {{"chr_zhurik_torso", zhurikTorso},       {"chr_zhurik_head", zhurikHead},
            {"chr_zhurik_arm", zhurikArm},           {"chr_zhurik_leg", zhurikLeg},
            {"chr_gena_torso", genaTorso},           {"chr_gena_head", genaHead},
            {"chr_gena_arm", genaArm},               {"chr_gena_leg", genaLeg},
            {"chr_petrovich_torso", petrovichTorso}, {"chr_petrovich_head", petrovichHead},
            {"chr_petrovich_arm", petrovichArm},     {"chr_petrovich_leg", petrovichLeg},
            {"chr_tamara_torso", tamaraTorso},       {"chr_tamara_head", tamaraHead},
            {"chr_tamara_arm", tamaraArm},           {"chr_tamara_leg", tamaraLeg},
            {"chr_ded_torso", dedTorso},             {"chr_ded_head", dedHead},
            {"chr_ded_arm", dedArm},                 {"chr_ded_arm_stick", dedArmStick},
            {"chr_ded_leg", dedLeg}};
}

}  // namespace models
