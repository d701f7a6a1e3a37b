#pragma once
// Images, text labels and canvas groups of the user interface.
#include <string>

#include "platform/core/world.h"
#include "platform/scene/assets.h"

namespace hs {

class Image : public Component {
    HS_COMPONENT(Image, Component)
public:
    enum FillMethod : int32_t { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

    AssetRef<Sprite> sprite;
    Color color;
    int32_t fillMethod = None;
    int32_t fillOrigin = 0;
    bool raycastTarget = true;

    static void describe(ClassBuilder<Image>& c);
    void onValidate() override { fillAmount_ = clampFill(fillAmount_); }

    float fillAmount() const { return fillAmount_; }
    /// Stored within 0..1: a value outside is kept as the nearest bound.
    void setFillAmount(float v) { fillAmount_ = clampFill(v); }

private:
    static float clampFill(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }  // NaN -> 0
    float fillAmount_ = 1.0f;
};

class Text : public Component {
    HS_COMPONENT(Text, Component)
public:
    enum Align : int32_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    std::string text;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t fontSize = 32;
    int32_t alignment = Center;
    bool richText = true;
    bool raycastTarget = false;

    static void describe(ClassBuilder<Text>& c);
};

class CanvasGroup : public Component {
    HS_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void describe(ClassBuilder<CanvasGroup>& c);
};

/// What the canvas groups above an element make of it.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState groupStateOf(const Object& o);

}  // namespace hs
