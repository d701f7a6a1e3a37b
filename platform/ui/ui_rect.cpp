/*
 * Resolves anchored rectangles from the canvas downwards and converts them to screen pixels.
 * canvasRect recurses through the parents until it reaches a canvas or a parent without a UIRect,
 * which takes the whole screen in canvas units; screenRect then multiplies by the canvas scale.
 * Nothing is stored, so results follow the current screen size, but every call walks the chain
 * again.
 */
#include "platform/ui/ui_rect.h"

#include "platform/ui/flow_layout.h"

#include <algorithm>
#include <cmath>

namespace hs {

void Canvas::describe(ClassBuilder<Canvas>& c) {
    c.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("millimetresPerUnit", &Canvas::millimetresPerUnit)
        .field("screenShare", &Canvas::screenShare);
}

float Canvas::scaleFactor() const {
    const auto& s = world().settings();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blend width and height matching in log space, so doubling either side scales alike.
    const float lw = std::log2(static_cast<float>(s.screenWidth) / referenceResolution.x);
    const float lh = std::log2(static_cast<float>(s.screenHeight) / referenceResolution.y);
    // For a 3840 x 1080 screen and a 1920 x 1080 reference, lw = 1 and lh = 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    const float bySize = std::exp2(lw + (lh - lw) * matchWidthOrHeight);
    if (millimetresPerUnit <= 0.0f || s.screenDpi <= 0.0f) return bySize;
    constexpr float kMillimetresPerInch = 25.4f;
    // Dots per inch over 25.4 is pixels per millimetre: 254 dpi gives 10, so 0.2 mm per unit makes
    // a scale of 2.
    const float physical = s.screenDpi / kMillimetresPerInch * millimetresPerUnit;
    // std::clamp needs lo <= hi, so a maximum share below the minimum is raised to it.
    const float lo = bySize * screenShare.x, hi = bySize * std::max(screenShare.x, screenShare.y);
    return std::clamp(physical, lo, hi);
}

void UIRect::describe(ClassBuilder<UIRect>& c) {
    c.field("anchorMin", &UIRect::anchorMin)
        .field("anchorMax", &UIRect::anchorMax)
        .field("pivot", &UIRect::pivot)
        .field("anchoredPosition", &UIRect::anchoredPosition)
        .field("sizeDelta", &UIRect::sizeDelta);
}

Canvas* UIRect::canvas() const { return object().getComponentInParent<Canvas>(); }

Rect UIRect::canvasRect() const {
    Rect parent;
    const Object* p = object().parent();
    const UIRect* pr = p ? p->getComponent<UIRect>() : nullptr;
    if (pr && !object().getComponent<Canvas>()) {
        parent = pr->canvasRect();
        // An enabled flow layout decides the whole rectangle; this element's anchors, pivot and
        // size are skipped.
        if (const auto* flow = p->getComponent<FlowLayout>(); flow && flow->enabled())
            return flow->cellRect(parent, object());
    } else {
        // The canvas itself covers the whole screen.
        const Canvas* c = canvas();
        const float k = c ? c->scaleFactor() : 1.0f;
        const auto& s = world().settings();
        // Dividing by the scale turns pixels into canvas units: a 3840-pixel width at scale 2 is
        // 1920 units.
        parent.max = Vec2(static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)) / k;
        if (object().getComponent<Canvas>()) return parent;
    }
    const Vec2 ps = parent.size();
    const Vec2 amin = parent.min + ps * anchorMin;
    const Vec2 amax = parent.min + ps * anchorMax;
    // sizeDelta is added to the span between the anchors. In a parent 1000 wide, anchors 0 and 1
    // with a delta of -20 give 980; equal anchors give a span of 0, so the delta is the size
    // itself.
    const Vec2 size = (amax - amin) + sizeDelta;
    const Vec2 anchorRef = amin + (amax - amin) * pivot;
    const Vec2 pivotPos = anchorRef + anchoredPosition;
    Rect r;
    r.min = pivotPos - size * pivot;
    r.max = r.min + size;
    return r;
}

Rect UIRect::screenRect() const {
    const Canvas* c = canvas();
    const float k = c ? c->scaleFactor() : 1.0f;
    Rect r = canvasRect();
    r.min *= k;
    r.max *= k;
    return r;
}

bool UIRect::screenPointToLocal(Vec2 screen, Vec2& local) const {
    const Canvas* c = canvas();
    if (!c) return false;
    const Rect r = canvasRect();
    // The pivot point is the local origin, so points left of it or below it come out negative.
    const Vec2 pivotPos = r.min + r.size() * pivot;
    local = screen / c->scaleFactor() - pivotPos;
    return true;
}

}  // namespace hs
