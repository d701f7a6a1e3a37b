#include "quests/waypoint.h"

#include <glm/geometric.hpp>

#include "platform/text/number_text.h"
#include "platform/ui/ui_rect.h"

namespace hs {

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
}

void Waypoint::ToggleUI(bool value) {
    if (iconImg) iconImg->setEnabled(value);
    if (distanceText) distanceText->setEnabled(value);
}

void Waypoint::update() {
    Object* goal = target.get();
    // A marker without its player cannot measure: it only follows the target on the screen.
    const Vec3 from = player ? player->transform().position() : Vec3(0.0f);
    if (search && goal) {
        const float d = glm::distance(from, goal->transform().position());
        if (auto* group = object().getComponent<CanvasGroup>()) group->alpha = d > kFadeDistance ? 0.0f : 1.0f;
    }
    if (goal) {
        const Vec3 at = goal->transform().position();
        const float d = glm::distance(from, at);
        if (distanceText) {
            char buf[kOneDecimalTextMax + 1];
            size_t n = oneDecimalText(d, buf, sizeof buf - 1);
            buf[n++] = 'M';
            distanceText->text.assign(buf, n);
        }
        if (d < closeEnoughDist) {
            world().destroy(&object());
            return;
        }
        if (cam) {
            const Vec3 eye = cam->transform().position();
            Vec3 dir = at - eye;
            const float len = glm::length(dir);
            dir = len > 0.00001f ? dir / len : Vec3(0.0f);
            if (glm::dot(dir, cam->transform().forward()) <= 0.0f) {
                ToggleUI(false);
            } else {
                ToggleUI(true);
                placeOnScreen(cam->worldToScreenPoint(at));
            }
        }
    }
    if (destr && !goal) world().destroy(&object());
}

void Waypoint::placeOnScreen(Vec3 screen) {
    UIRect* rect = object().getComponent<UIRect>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    // Move the element's pivot onto the screen point, in canvas units.
    const Rect r = rect->canvasRect();
    const Vec2 pivotAt = r.min + r.size() * rect->pivot;
    rect->anchoredPosition += Vec2(screen.x, screen.y) / canvas->scaleFactor() - pivotAt;
}

}  // namespace hs
