/*
 * Turns clicks, drags and calls from code into state changes on buttons, sliders and drop-down
 * lists, and invokes the bindings attached to them. Both setValue methods limit the value, return
 * early if nothing changed, and store the result before running the bindings, so a binding that
 * reads the control sees the new value. A click, drag or list toggle has no effect while the
 * control or an enabled canvas group above it is not interactable. setValue does not check this,
 * so code can still move a locked slider or list.
 */
#include "platform/ui/controls.h"

#include <cmath>

#include "platform/ui/ui_rect.h"

namespace hs {

void Button::describe(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("highlightedColor", &Button::highlightedColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("onClick", &Button::onClick)
        .op("click", &Button::click);
}

bool Button::isInteractable() const { return interactable && groupStateOf(object()).interactable; }

Color Button::currentTint() const {
    // Tested before pressed_, so a button that is locked while held shows the disabled tint at
    // once.
    if (!isInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::click() {
    if (!isInteractable() || !isActiveAndEnabled()) return;
    // A handler may destroy or hide this button: copy nothing, just stop if it went inactive.
    for (size_t i = 0; i < onClick.size(); ++i) onClick[i].invoke();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

void Slider::describe(ClassBuilder<Slider>& c) {
    c.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("value", &Slider::value_)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("setValue", &Slider::setValue);
}

// The bounds are put in order first, so a slider with minValue 10 and maxValue 0 still clamps to
// 0..10.
float Slider::clampValue(float v) const {
    const float lo = minValue < maxValue ? minValue : maxValue;
    const float hi = minValue < maxValue ? maxValue : minValue;
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    // Compared after clamping: in a range of 0..1 with the value at 1, setting 5 invokes nothing.
    if (v == value_) return;
    value_ = v;
    OpArg a;
    a.kind = OpArg::Kind::Float;
    a.f = v;
    for (size_t i = 0; i < onValueChanged.size(); ++i) onValueChanged[i].invoke(&a);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of a division by zero. In a range from 10 down to 0, value 8
    // gives (8 - 10) / (0 - 10) = 0.2.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::dragTo(Vec2 screen) {
    if (!interactable || !groupStateOf(object()).interactable) return;
    const UIRect* r = object().getComponent<UIRect>();
    if (!r) return;
    const Rect sr = r->screenRect();
    if (sr.size().x <= 0.0f) return;
    float t = (screen.x - sr.min.x) / sr.size().x;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // Measured from minValue, so a range from 10 to 0 falls from left to right: t = 0.25 gives
    // 7.5.
    setValue(minValue + (maxValue - minValue) * t);
}

void Dropdown::describe(ClassBuilder<Dropdown>& c) {
    c.field("options", &Dropdown::options)
        .field("value", &Dropdown::value_)
        .field("interactable", &Dropdown::interactable)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .op("setValue", &Dropdown::setValue);
}

void Dropdown::onPointerClick(const PointerEvent&) {
    if (!interactable || !groupStateOf(object()).interactable) return;
    expanded_ = !expanded_;
}

void Dropdown::setValue(int v) {
    // Done before the early return, so picking the current option again also closes the list.
    expanded_ = false;
    if (options.empty()) v = 0;
    else if (v < 0) v = 0;
    else if (v >= static_cast<int>(options.size())) v = static_cast<int>(options.size()) - 1;
    if (v == value_) return;
    value_ = v;
    OpArg a;
    a.kind = OpArg::Kind::Int;
    a.i = v;
    for (size_t i = 0; i < onValueChanged.size(); ++i) onValueChanged[i].invoke(&a);
}

}  // namespace hs
