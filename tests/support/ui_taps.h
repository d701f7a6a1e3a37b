#pragma once
// A finger tapping the middle of a control, as a player would: down one frame, up the next.
#include <string_view>

#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"

namespace hs::test {

/// Taps the control at `path`; false (nothing tapped) when there is none or it is hidden.
inline bool tap(World& world, std::string_view path, int finger = 0) {
    Object* o = world.findByPath(path);
    if (!o || !o->activeInHierarchy()) return false;
    const UIRect* r = o->getComponent<UIRect>();
    if (!r) return false;
    const Vec2 at = r->screenRect().center();
    world.input().queueTouch(finger, TouchPhase::Began, at);
    world.runFrames(1);
    world.input().queueTouch(finger, TouchPhase::Ended, at);
    world.runFrames(1);
    return true;
}

}  // namespace hs::test
