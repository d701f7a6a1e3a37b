#include "quests/waypoint.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/text/number_text.h"
#include "platform/ui/ui_rect.h"

namespace hs {

namespace {

// Every marker of a frame looks through the same camera: its place and projection are worked out
// once a frame (they come through the camera's parents and two matrices).
struct EyeOfFrame {
    const World* world = nullptr;
    uint64_t frame = 0;
    Handle<Camera> cam;
    Vec3 position{0.0f};
    Vec3 forward{0.0f};
    glm::mat4 viewProjection{1.0f};
    float width = 0.0f, height = 0.0f;
};

const EyeOfFrame& eyeOf(const Camera& cam) {
    static EyeOfFrame eye;
    const World& w = cam.world();
    if (eye.world == &w && eye.frame == w.frameCount() && eye.cam.get() == &cam) return eye;
    eye.world = &w;
    eye.frame = w.frameCount();
    eye.cam = const_cast<Camera*>(&cam);
    const glm::mat4 m = cam.transform().localToWorld();
    eye.position = Vec3(m[3]);
    eye.forward = Vec3(m[2]);  // its +Z; only the sign of a dot product with it is used
    eye.width = static_cast<float>(w.settings().screenWidth);
    eye.height = static_cast<float>(w.settings().screenHeight);
    eye.viewProjection = cam.projectionMatrix(eye.height > 0.0f ? eye.width / eye.height : 1.0f) * cam.viewMatrix();
    return eye;
}

/// As the camera's own projection of a world point to the screen, from the frame's matrices.
Vec2 toScreen(const EyeOfFrame& eye, Vec3 p) {
    const glm::vec4 clip = eye.viewProjection * glm::vec4(p, 1.0f);
    if (clip.w == 0.0f) return Vec2(eye.width * 0.5f, eye.height * 0.5f);
    return Vec2((clip.x / clip.w * 0.5f + 0.5f) * eye.width, (clip.y / clip.w * 0.5f + 0.5f) * eye.height);
}

}  // namespace

void Waypoint::describe(ClassBuilder<Waypoint>& c) {
    c.field("search", &Waypoint::search)
        .field("iconImg", &Waypoint::iconImg)
        .field("distanceText", &Waypoint::distanceText)
        .field("player", &Waypoint::player)
        .field("target", &Waypoint::target)
        .field("cam", &Waypoint::cam)
        .field("destr", &Waypoint::destr)
        .field("closeEnoughDist", &Waypoint::closeEnoughDist)
        .op("ToggleUI", &Waypoint::ToggleUI);
}

void Waypoint::start() {
    iconImg = object().getComponent<Image>();
    for (Object* child : object().children()) {
        if (Text* t = child->getComponentInChildren<Text>(true)) {
            distanceText = t;
            break;
        }
    }
    group_ = object().getComponent<CanvasGroup>();
    rect_ = object().getComponent<UIRect>();
}

void Waypoint::ToggleUI(bool value) {
    if (iconImg) iconImg->setEnabled(value);
    if (distanceText) distanceText->setEnabled(value);
}

void Waypoint::showDistance(float d) {
    if (!distanceText) return;
    // Away from a rounding boundary the label cannot have changed since it was written.
    const float tenths = d * 10.0f;
    const float nearest = std::nearbyint(tenths);
    if (nearest == shownTenths_ && std::fabs(tenths - nearest) < 0.45f) return;
    // Written right at a boundary, the label may have rounded the other way: check it next time.
    shownTenths_ = std::fabs(tenths - nearest) < 0.45f ? nearest : -1.0f;
    char buf[kOneDecimalTextMax + 1];
    size_t n = oneDecimalText(d, buf, sizeof buf - 1);
    buf[n++] = 'M';
    distanceText->text.assign(buf, n);
}

void Waypoint::update() {
    Object* goal = target.get();
    if (!goal) {
        if (destr) world().destroy(&object());
        return;
    }
    // Each position is worked out once a frame: they come through the objects' parents.
    const Vec3 at = goal->transform().position();
    // A marker without its player measures from the world's origin.
    const float d = glm::distance(player ? player->transform().position() : Vec3(0.0f), at);
    if (search && group_) group_->alpha = d > kFadeDistance ? 0.0f : 1.0f;
    showDistance(d);
    if (d < closeEnoughDist) {
        world().destroy(&object());
        return;
    }
    if (!cam) return;
    const EyeOfFrame& eye = eyeOf(*cam);
    Vec3 dir = at - eye.position;
    const float len = glm::length(dir);
    dir = len > 0.00001f ? dir / len : Vec3(0.0f);
    if (glm::dot(dir, eye.forward) <= 0.0f) {
        ToggleUI(false);
    } else {
        ToggleUI(true);
        placeOnScreen(toScreen(eye, at));
    }
}

void Waypoint::placeOnScreen(Vec2 screen) {
    UIRect* rect = rect_;
    if (!rect) return;
    // Where the element's pivot sits with no offset depends only on the layout above it, which
    // changes with the screen's size.
    const auto& size = world().settings();
    if (size.screenWidth != layoutWidth_ || size.screenHeight != layoutHeight_) {
        const Canvas* canvas = rect->canvas();
        if (!canvas) return;
        const Rect r = rect->canvasRect();
        anchorRef_ = r.min + r.size() * rect->pivot - rect->anchoredPosition;
        canvasScale_ = canvas->scaleFactor();
        layoutWidth_ = size.screenWidth;
        layoutHeight_ = size.screenHeight;
    }
    rect->anchoredPosition = screen / canvasScale_ - anchorRef_;
}

}  // namespace hs
