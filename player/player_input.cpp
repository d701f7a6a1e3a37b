/*
 * Polls the frame's input, may pick the control scheme from it, then forwards key changes to the
 * ControlInputs looked up at start. The scheme is settled before the keys are read, so the key
 * press that brings back the keyboard scheme is itself delivered in the same update. In another
 * scheme, key changes are dropped, not queued.
 */
#include "player/player_input.h"

namespace hs {

namespace {
// Opposite keys cancel: D and A together give 1 - 1 = 0, while D and Right together still give 1.
float axis(const Input& in, Key plus, Key plusAlt, Key minus, Key minusAlt) {
    const bool p = in.key(plus) || in.key(plusAlt);
    const bool m = in.key(minus) || in.key(minusAlt);
    return (p ? 1.0f : 0.0f) - (m ? 1.0f : 0.0f);
}

bool changed(const Input& in, Key k) {
    return in.keyDown(k) || in.keyUp(k);
}
}  // namespace

void PlayerInput::describe(ClassBuilder<PlayerInput>& c) {
    c.field("neverAutoSwitchControlSchemes", &PlayerInput::neverAutoSwitchControlSchemes)
        .field("currentControlScheme", &PlayerInput::currentControlScheme);
}

void PlayerInput::start() {
    controls_ = object().getComponent<ControlInputs>();
}

void PlayerInput::switchScheme(const Input& in) {
    bool touched = false;
    for (int i = 0; i < in.touchCount(); ++i) touched |= in.touch(i).phase == TouchPhase::Began;
    bool keyed = in.mouseButtonDown(0) || in.mouseButtonDown(1) || in.mouseButtonDown(2);
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) keyed |= in.keyDown(static_cast<Key>(k));
    // A key or mouse button wins over a touch that begins in the same frame.
    if (keyed)
        currentControlScheme = kKeyboardMouse;
    else if (touched)
        currentControlScheme = kTouch;
}

void PlayerInput::update() {
    const Input& in = world().input();
    if (!neverAutoSwitchControlSchemes) switchScheme(in);
    if (!controls_ || currentControlScheme != kKeyboardMouse) return;
    const Key moveKeys[] = {Key::W,  Key::A,    Key::S,    Key::D,
                            Key::Up, Key::Left, Key::Down, Key::Right};
    bool moved = false;
    for (Key k : moveKeys) moved |= changed(in, k);
    if (moved) {
        // Rebuilt from the keys still held, so releasing W while D stays down sends (1, 0) and not
        // a stop.
        controls_->OnMove(Vec2(axis(in, Key::D, Key::Right, Key::A, Key::Left),
                               axis(in, Key::W, Key::Up, Key::S, Key::Down)));
    }
    if (changed(in, Key::Space)) controls_->OnJump(in.key(Key::Space));
    if (changed(in, Key::LeftShift)) controls_->OnSprint(in.key(Key::LeftShift));
}

}  // namespace hs
