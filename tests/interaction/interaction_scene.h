/*
 * Assembles the JSON text of a complete test scene from string pieces. The box and pick-up helpers
 * produce single objects for a test to place in the scene, and the scene builder generates the
 * per-kind slots, hands and templates in loops before joining them to the fixed objects.
 * Components refer to other objects by path, so a renamed or moved object needs the same change in
 * each path here and in the tests that look it up.
 */
#pragma once
// Scene text for the interaction tests: the player's eye with its look ray, the HUD's interaction
// and throw buttons, the inventory bar of 14 slots with hand models and projectile templates, and
// boxes to look at.
#include <string>

#include "platform/math/types.h"

namespace hs::test {

// std::to_string writes six decimals, so Vec3(4, 0.25f, 4) becomes [4.000000, 0.250000, 4.000000]
// and finer differences are rounded away. Components must be finite, as JSON has no infinity or
// NaN.
inline std::string vec(Vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

/// A box collider with a box model; `extra` adds components after them.
inline std::string box(const std::string& name, Vec3 pos, Vec3 size, const std::string& tag = "",
                       const std::string& extra = "") {
    // Name and tag are inserted without escaping, so neither may hold a quote or a backslash.
    std::string s = R"({"name": ")" + name + R"(", "position": )" + vec(pos);
    if (!tag.empty()) s += R"(, "tag": ")" + tag + "\"";
    // Collider and model share one size, so what is drawn matches what a ray can hit. The
    // component array stays open here for `extra`.
    s += R"(, "components": [{"class": "BoxCollider", "size": )" + vec(size) +
         R"(}, {"class": "MeshRenderer", "size": )" + vec(size) + "}";
    // The comma is supplied here, so `extra` must be whole component objects without a leading
    // one.
    if (!extra.empty()) s += ", " + extra;
    return s + "]}";
}

/// A pick-up with its outline: a box of the given half size centred at `at`.
inline std::string pickUp(const std::string& name, Vec3 at, int kind, int value,
                          float half = 0.25f) {
    // The default half size of 0.25 gives a cube with edges of 0.5.
    return box(name, at, Vec3(2.0f * half), "Interactive",
               R"({"class": "TakePredmet", "invIndex": )" + std::to_string(kind) +
                   R"(, "value": )" + std::to_string(value) + R"(}, {"class": "Outline"})");
}

// Sets the length of the per-kind lists. The default counts below are fourteen zeros written by
// hand and must change with it.
inline constexpr int kKinds = 14;

/// The eye at (0, 1.5, 0) looking along +Z, the HUD, the inventory and a floor; `objects` are
/// further objects (each a JSON object, comma-separated).
inline std::string interactionScene(const std::string& objects, float maxDistance = 2.0f,
                                    const std::string& counts = "") {
    std::string slots, icons, frames, texts, hands, templates;
    for (int i = 0; i < kKinds; ++i) {
        const std::string n = std::to_string(i);
        // JSON allows no trailing comma, so the separator goes before each element except the
        // first.
        if (i) {
            slots += ", ";
            icons += ", ";
            frames += ", ";
            texts += ", ";
            hands += ", ";
            templates += ", ";
        }
        // The button passes its own index as the argument, so a click on Slot6 calls
        // selectObjectHand with 6.
        slots +=
            R"({"name": "Slot)" + n +
            R"(", "components": [{"class": "Button", "onClick": [{"target": "/Inventory", "class": "InventoryScript", "op": "selectObjectHand", "arg": )" +
            n + R"(}]}], "children": [
            {"name": "Icon", "components": [{"class": "Image"}]},
            {"name": "Count", "components": [{"class": "Text", "text": "?"}]},
            {"name": "Frame", "components": [{"class": "Image", "color": [0, 0, 0, 1]}]}]})";
        // Element i of each path list belongs to kind i, so the lists must keep the same order.
        icons += "\"/Hud/Bar/Slot" + n + "/Icon\"";
        frames += "\"/Hud/Bar/Slot" + n + "/Frame\"";
        texts += "\"/Hud/Bar/Slot" + n + "/Count\"";
        hands += "\"/Eye/Hand" + n + "\"";
        templates += "\"/Templates/Shot" + n + "\"";
    }
    std::string handObjects, templateObjects;
    for (int i = 0; i < kKinds; ++i) {
        const std::string n = std::to_string(i);
        handObjects +=
            std::string(i ? ", " : "") + R"({"name": "Hand)" + n +
            R"(", "position": [0.3, -0.3, 0.5], "components": [{"class": "MeshRenderer", "size": [0.1, 0.1, 0.1]}]})";
        // The templates carry no inactive flag themselves; only their parent is inactive. A copy
        // placed outside that parent can therefore be active at once.
        templateObjects +=
            std::string(i ? ", " : "") + R"({"name": "Shot)" + n +
            R"(", "tag": "kamen", "components": [{"class": "SphereCollider", "radius": 0.1},
                               {"class": "Rigidbody"}]})";
    }
    // The floor is 1 high and centred at y = -0.5, so its top lies at y = 0. Point is a child of
    // the eye, which puts it at (0, 1.5, 0.6). Both HUD buttons start hidden. Empty `counts` means
    // none of any kind, and `objects` gets its leading comma here only when there is something to
    // add.
    return R"({"name": "interaction", "objects": [
        {"name": "Physics", "components": [{"class": "PhysicsSettings", "queriesHitTriggers": false}]},
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"class": "BoxCollider", "size": [40, 1, 40]}]},
        {"name": "Eye", "position": [0, 1.5, 0], "components": [
            {"class": "InteractionRay", "maxDistance": )" +
           std::to_string(maxDistance) + R"(, "interactionButton": "/Hud/Use"},
            {"class": "RockDrop", "point": "/Eye/Point", "SpeedAim": 100}],
         "children": [{"name": "Point", "position": [0, 0, 0.6]}, )" +
           handObjects + R"(]},
        {"name": "Templates", "active": false, "children": [)" +
           templateObjects + R"(]},
        {"name": "Hud", "children": [
            {"name": "Use", "active": false, "components": [{"class": "Button", "onClick": [
                {"target": "/Eye", "class": "InteractionRay", "op": "OnInteractionButtonClick"}]}]},
            {"name": "Throw", "active": false, "components": [{"class": "Button", "onClick": [
                {"target": "/Eye", "class": "RockDrop", "op": "drop"}]}]},
            {"name": "Bar", "children": [)" +
           slots + R"(]}]},
        {"name": "Inventory", "children": [
            {"name": "Select", "components": [{"class": "AudioSource"}]},
            {"name": "Use", "components": [{"class": "AudioSource"}, {"class": "Animator"}]}],
         "components": [{"class": "AudioSource"},
            {"class": "InventoryScript", "counts": [)" +
           (counts.empty() ? "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0" : counts) +
           R"(], "imgs": [)" + icons + R"(], "imgsColors": [)" + frames + R"(], "txts": [)" +
           texts + R"(], "handObj": [)" + hands + R"(], "hitTemplates": [)" + templates +
           R"(], "hit": "/Eye", "hitButton": "/Hud/Throw", "audInvSelect": "/Inventory/Select",
              "audUse": "/Inventory/Use", "useAnim": "/Inventory/Use"}]})" +
           (objects.empty() ? "" : ",\n" + objects) + "]}";
}

}  // namespace hs::test
