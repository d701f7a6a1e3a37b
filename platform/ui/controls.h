#pragma once
// Buttons, sliders and drop-down lists. Their events call component operations bound by name in
// the scene.
#include <string>
#include <vector>

#include "platform/core/binding.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pointer_event.h"

namespace hs {

class Button : public Component {
    HS_COMPONENT(Button, Component)
public:
    bool interactable = true;
    Handle<Image> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<Binding> onClick;

    static void describe(ClassBuilder<Button>& c);
    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent&) override { pressed_ = true; }
    void onPointerUp(const PointerEvent&) override { pressed_ = false; }
    void onPointerClick(const PointerEvent&) override;
    void onDisable() override { pressed_ = false; }

    /// Interactable here and in every canvas group above.
    bool isInteractable() const;
    /// The tint the target graphic is drawn with now.
    Color currentTint() const;
    /// Calls the click bindings as a press would (if interactable).
    void click();

private:
    bool pressed_ = false;
};

class Slider : public Component {
    HS_COMPONENT(Slider, Component)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Handle<Object> fillRect;    // drawn from the left edge to the value
    Handle<Object> handleRect;  // placed at the value
    std::vector<Binding> onValueChanged;

    static void describe(ClassBuilder<Slider>& c);
    void onValidate() override { value_ = clampValue(value_); }
    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override { dragTo(e.position); }
    void onDrag(const PointerEvent& e) override { dragTo(e.position); }

    float value() const { return value_; }
    /// Clamps (and rounds for whole numbers); the change event fires when the value changes,
    /// also when code sets it.
    void setValue(float v);
    float normalizedValue() const;

private:
    float clampValue(float v) const;
    void dragTo(Vec2 screen);
    float value_ = 0.0f;
};

class Dropdown : public Component {
    HS_COMPONENT(Dropdown, Component)
public:
    std::vector<std::string> options;
    bool interactable = true;
    std::vector<Binding> onValueChanged;

    static void describe(ClassBuilder<Dropdown>& c);
    bool handlesPointer() const override { return true; }
    void onPointerClick(const PointerEvent&) override;

    int value() const { return value_; }
    /// Selects an option; the change event fires when the value changes, also from code.
    void setValue(int v);
    bool expanded() const { return expanded_; }
    void setExpanded(bool e) { expanded_ = e; }

private:
    int32_t value_ = 0;
    bool expanded_ = false;
};

}  // namespace hs
