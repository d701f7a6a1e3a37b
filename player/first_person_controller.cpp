#include "player/first_person_controller.h"

#include <glm/geometric.hpp>

namespace hs {

void FirstPersonController::describe(ClassBuilder<FirstPersonController>& c) {
    c.field("MoveSpeed", &FirstPersonController::MoveSpeed)
        .field("movingl", &FirstPersonController::movingl)
        .field("isrun", &FirstPersonController::isrun)
        .op("ControllerDontMove", &FirstPersonController::ControllerDontMove);
}

void FirstPersonController::start() {
    _controller = object().getComponent<CharacterController>();
    _input = object().getComponent<ControlInputs>();
}

void FirstPersonController::update() {
    if (!_input) return;
    const Input& in = world().input();
    // Like an input action, the keys write the move input only when one of them changes, so a
    // stop by ControllerDontMove holds until the next press or release.
    const Key keys[] = {Key::W, Key::A, Key::S, Key::D};
    bool changed = false;
    for (Key k : keys) changed |= in.keyDown(k) || in.keyUp(k);
    if (changed) {
        _input->MoveInput(Vec2((in.key(Key::D) ? 1.0f : 0.0f) - (in.key(Key::A) ? 1.0f : 0.0f),
                               (in.key(Key::W) ? 1.0f : 0.0f) - (in.key(Key::S) ? 1.0f : 0.0f)));
    }
    const Vec2 m = _input->move;
    movingl = m.x != 0.0f || m.y != 0.0f;
    if (!movingl) return;
    const Transform& t = transform();
    // Without analog movement only the direction of the input counts.
    const Vec3 dir = glm::normalize(t.right() * m.x + t.forward() * m.y);
    const Vec3 step = dir * (MoveSpeed * world().deltaTime());
    if (_controller)
        _controller->move(step);
    else
        transform().setPosition(t.position() + step);
}

void FirstPersonController::ControllerDontMove() {
    if (_input) _input->move = Vec2(0.0f);
    isrun = false;
}

}  // namespace hs
