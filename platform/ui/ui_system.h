#pragma once
// Turns the frame's touches and mouse into pointer events on user-interface elements: down on
// the topmost element under the pointer, drags to the element pressed, up and click (when the
// pointer is released over it). Several fingers at once, each with its own element.
#include <array>
#include <vector>

#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"

namespace hs {

class Canvas;

class UiSystem : public System {
public:
    UiSystem();
    void beginFrame(World& w) override;
    void sceneUnloading(World&) override;

    /// The topmost element under a screen point that takes pointer hits, or nullptr.
    Object* hitTest(World& w, Vec2 screen);
    /// The object that handles pointer events for a hit (it or its nearest ancestor that has a
    /// pointer-handling component).
    static Object* handlerFor(Object* hit);

    // Direct events on an element, as a press at its centre (scripts and tests).
    void pointerDownOn(Object* element, int pointerId = -1);
    void pointerUp(int pointerId = -1);
    void clickOn(Object* element, int pointerId = -1);

    /// The element pressed by a pointer, or nullptr.
    Object* pressed(int pointerId) const;

private:
    struct Press {
        bool active = false;
        int id = 0;
        Handle<Object> target;
        Vec2 pressPos{0.0f};
        Vec2 lastPos{0.0f};
    };
    Press* press(int id, bool create);
    void down(World& w, int id, Vec2 pos);
    void move(int id, Vec2 pos);
    void up(World& w, int id, Vec2 pos, bool canceled);
    Object* hitIn(Object* o, Vec2 screen);

    std::array<Press, 12> presses_{};
    std::vector<Canvas*> canvases_;
};

}  // namespace hs
