/*
 * Routes touches, the mouse and simulated presses to the components that handle pointers. down
 * finds the topmost hit, climbs to the nearest object with a handler and keeps it in a Press slot;
 * move and up look that slot up by pointer id and send to the same object, wherever the pointer is
 * by then. A click follows only if the release lands on the same handler. pointerDownOn, pointerUp
 * and clickOn use the same slots but name the element instead of testing for a hit.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/ui_rect.h"

namespace hs {

namespace {
template <class Fn>
void sendTo(Object* target, Fn fn) {
    if (!target || !target->activeInHierarchy()) return;
    const auto& comps = target->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->handlesPointer() && c->isActiveAndEnabled()) fn(*c);
    }
}

PointerEvent event(int id, Vec2 pos, Vec2 delta, Vec2 pressPos) {
    PointerEvent e;
    e.pointerId = id;
    e.position = pos;
    e.delta = delta;
    e.pressPosition = pressPos;
    return e;
}
}  // namespace

// hitTest clears this list but keeps its capacity, so up to 32 root canvases need no further
// allocation.
UiSystem::UiSystem() { canvases_.reserve(32); }

void UiSystem::sceneUnloading(World&) {
    // Drops the presses without sending an up, so a pointer still held across the unload no longer
    // reaches its old target.
    for (auto& p : presses_) p = Press{};
}

// An active press with the same id is returned as it is, even with create set. When no slot is
// free the result is null: down then ignores the pointer, and its later moves and release find
// nothing.
UiSystem::Press* UiSystem::press(int id, bool create) {
    for (auto& p : presses_)
        if (p.active && p.id == id) return &p;
    if (!create) return nullptr;
    for (auto& p : presses_)
        if (!p.active) {
            p = Press{};
            p.active = true;
            p.id = id;
            return &p;
        }
    return nullptr;
}

Object* UiSystem::pressed(int pointerId) const {
    for (const auto& p : presses_)
        if (p.active && p.id == pointerId) return p.target.get();
    return nullptr;
}

// Lets a press on a label or icon inside a button reach the button.
Object* UiSystem::handlerFor(Object* hit) {
    for (Object* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->handlesPointer() && c->isActiveAndEnabled()) return o;
    return nullptr;
}

Object* UiSystem::hitIn(Object* o, Vec2 screen) {
    if (!o->activeInHierarchy()) return nullptr;
    const auto& ch = o->children();
    // Children are tried before their parent and later siblings before earlier ones, so the last
    // one wins an overlap. The parent's own rectangle is not tested first, so a child that sticks
    // out of it can still be hit.
    for (size_t i = ch.slots(); i-- > 0;)
        if (Object* c = ch.slot(i))
            if (Object* h = hitIn(c, screen)) return h;
    const Image* img = o->getComponent<Image>();
    const Text* txt = o->getComponent<Text>();
    const bool target = (img && img->enabled() && img->raycastTarget) || (txt && txt->enabled() && txt->raycastTarget);
    if (!target) return nullptr;
    const UIRect* r = o->getComponent<UIRect>();
    if (!r || !r->screenRect().contains(screen)) return nullptr;
    if (!groupStateOf(*o).blocksRaycasts) return nullptr;
    return o;
}

Object* UiSystem::hitTest(World& w, Vec2 screen) {
    canvases_.clear();
    for (Component* c : w.componentsOf(classInfoOf<Canvas>())) {
        if (!c->object().activeInHierarchy() || !c->enabled()) continue;
        const Object* p = c->object().parent();
        if (p && p->getComponentInParent<Canvas>()) continue;  // nested canvases draw with their root
        canvases_.push_back(static_cast<Canvas*>(c));
    }
    // By sorting order, ties kept in list order. An insertion sort: the list is a handful of
    // canvases, and std::stable_sort would take a buffer from the heap at every press.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        for (; j > 0 && c->sortingOrder < canvases_[j - 1]->sortingOrder; --j) canvases_[j] = canvases_[j - 1];
        canvases_[j] = c;
    }
    // Searched from the highest sorting order down; among equal orders the canvas later in the
    // list wins.
    for (size_t i = canvases_.size(); i-- > 0;)
        if (Object* h = hitIn(&canvases_[i]->object(), screen)) return h;
    return nullptr;
}

void UiSystem::down(World& w, int id, Vec2 pos) {
    Press* p = press(id, true);
    if (!p) return;
    p->pressPos = p->lastPos = pos;
    // The slot stays taken even when nothing was hit, so a pointer that goes down on empty space
    // and slides onto a control does not press it.
    p->target = handlerFor(hitTest(w, pos));
    const PointerEvent e = event(id, pos, Vec2(0.0f), pos);
    sendTo(p->target.get(), [&](Component& c) { c.onPointerDown(e); });
}

void UiSystem::move(int id, Vec2 pos) {
    Press* p = press(id, false);
    if (!p || pos == p->lastPos) return;
    // The delta needs the old lastPos, so that is updated afterwards: from (10, 10) to (13, 10) it
    // is (3, 0).
    const PointerEvent e = event(id, pos, pos - p->lastPos, p->pressPos);
    p->lastPos = pos;
    sendTo(p->target.get(), [&](Component& c) { c.onDrag(e); });
}

void UiSystem::up(World& w, int id, Vec2 pos, bool canceled) {
    Press* p = press(id, false);
    if (!p) return;
    Object* target = p->target.get();
    const PointerEvent e = event(id, pos, pos - p->lastPos, p->pressPos);
    // Freed before the handlers run, so pressed() no longer reports this pointer to them; the
    // target and the event were taken from the slot above.
    p->active = false;
    sendTo(target, [&](Component& c) { c.onPointerUp(e); });
    if (canceled || !target) return;
    // Tested after the up handlers, so it sees what they changed. Handlers are compared, not raw
    // hits: pressing a button's label and releasing on its icon is still a click.
    Object* now = handlerFor(hitTest(w, pos));
    if (now == target) sendTo(target, [&](Component& c) { c.onPointerClick(e); });
}

void UiSystem::beginFrame(World& w) {
    const Input& in = w.input();
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.touch(i);
        switch (t.phase) {
            case TouchPhase::Began: down(w, t.fingerId, t.position); break;
            case TouchPhase::Moved: move(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: up(w, t.fingerId, t.position, false); break;
            case TouchPhase::Canceled: up(w, t.fingerId, t.position, true); break;
        }
    }
    const Vec2 m = in.mousePosition();
    // Down is handled before up, so a press and release within one frame still make a full click.
    if (in.mouseButtonDown(0)) down(w, -1, m);
    else if (in.mouseButton(0)) move(-1, m);
    if (in.mouseButtonUp(0)) up(w, -1, m, false);
}

namespace {
Vec2 centreOf(Object* el) {
    const UIRect* r = el ? el->getComponent<UIRect>() : nullptr;
    return r ? r->screenRect().center() : Vec2(0.0f);
}
}  // namespace

void UiSystem::pointerDownOn(Object* element, int pointerId) {
    if (!element) return;
    Press* p = press(pointerId, true);
    if (!p) return;
    const Vec2 pos = centreOf(element);
    p->pressPos = p->lastPos = pos;
    // No hit test is made, so an element covered by another one can be pressed this way.
    p->target = handlerFor(element);
    const PointerEvent e = event(pointerId, pos, Vec2(0.0f), pos);
    sendTo(p->target.get(), [&](Component& c) { c.onPointerDown(e); });
}

void UiSystem::pointerUp(int pointerId) {
    Press* p = press(pointerId, false);
    if (!p) return;
    Object* target = p->target.get();
    // Reports the position of the last event with no movement, and sends no click; clickOn adds
    // that itself.
    const PointerEvent e = event(pointerId, p->lastPos, Vec2(0.0f), p->pressPos);
    p->active = false;
    sendTo(target, [&](Component& c) { c.onPointerUp(e); });
}

void UiSystem::clickOn(Object* element, int pointerId) {
    if (!element) return;
    pointerDownOn(element, pointerId);
    Press* p = press(pointerId, false);
    // Read before pointerUp, which frees the slot; after that the press could no longer be found
    // by its id.
    Object* target = p ? p->target.get() : nullptr;
    const PointerEvent e = event(pointerId, centreOf(element), Vec2(0.0f), centreOf(element));
    pointerUp(pointerId);
    sendTo(target, [&](Component& c) { c.onPointerClick(e); });
}

}  // namespace hs
