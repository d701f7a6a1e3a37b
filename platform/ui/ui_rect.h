#pragma once
// Rectangles of user-interface elements, laid out by anchors inside their parent's rectangle,
// and the canvas that scales a layout made for a reference resolution to the screen.
#include "platform/core/world.h"

namespace hs {

struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Canvas : public Component {
    HS_COMPONENT(Canvas, Component)
public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortingOrder = 0;
    // Above 0, a canvas unit is this many millimetres on the screen (from the screen's density),
    // so a thumb-sized button stays thumb-sized on any phone; the result is kept within
    // `screenShare` (min, max) of the scale that the screen size alone gives, so the layout still
    // fits a small window and does not shrink to specks on a large one.
    float millimetresPerUnit = 0.0f;
    Vec2 screenShare{0.5f, 1.25f};

    static void describe(ClassBuilder<Canvas>& c);
    /// Screen pixels per canvas unit for the world's screen size (and density).
    float scaleFactor() const;
};

class UIRect : public Component {
    HS_COMPONENT(UIRect, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    static void describe(ClassBuilder<UIRect>& c);

    /// The canvas this element is drawn on (nearest ancestor with one), or nullptr.
    Canvas* canvas() const;
    /// The rectangle in screen pixels.
    Rect screenRect() const;
    /// A screen point in this element's local space (canvas units from its pivot); false when
    /// the element is on no canvas.
    bool screenPointToLocal(Vec2 screen, Vec2& local) const;
    /// The rectangle in canvas units, relative to the canvas's bottom-left corner.
    Rect canvasRect() const;
};

}  // namespace hs
