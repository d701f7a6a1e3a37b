#include "platform/anim/part_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/services/log.h"

namespace hs {

namespace {
constexpr float kTwoPi = 6.28318530718f;

float smooth(float w) { return w * w * (3.0f - 2.0f * w); }
}  // namespace

void PartMotion::describe(ClassBuilder<PartMotion>& c) {
    c.field("state", &PartMotion::state)
        .field("param", &PartMotion::param)
        .field("kind", &PartMotion::kind)
        .field("axis", &PartMotion::axis)
        .field("amplitude", &PartMotion::amplitude)
        .field("frequency", &PartMotion::frequency)
        .field("phase", &PartMotion::phase)
        .field("blend", &PartMotion::blend)
        .field("startIn", &PartMotion::startIn);
}

void PartMotion::onValidate() {
    if (kind == "swing") kind_ = Kind::Swing;
    else if (kind == "bob") kind_ = Kind::Bob;
    else if (kind == "pose") kind_ = Kind::Pose;
    else {
        log::warn("{}: PartMotion.kind \"{}\" is none of swing, bob, pose; it swings", object().path(), kind);
        kind_ = Kind::Swing;
    }
    if (blend < 0.0f) blend = 0.0f;
}

void PartMotion::start() {
    animator_ = object().getComponentInParent<Animator>();
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    begun_ = true;
}

void PartMotion::advance(float dt) {
    const Animator* a = animator_.get();
    bool on = false;
    if (a && a->isActiveAndEnabled())
        on = param.empty() ? !state.empty() && a->currentState() == state : a->getBool(param);
    if (blend <= 0.0f || (startIn && !stepped_)) weight_ = on ? 1.0f : 0.0f;
    else weight_ = std::clamp(weight_ + (on ? dt : -dt) / blend, 0.0f, 1.0f);
    // The cycle restarts from its phase each time the motion comes in from rest.
    time_ = weight_ > 0.0f ? time_ + dt : 0.0f;
    stepped_ = true;
}

Quat PartMotion::turn() const {
    float degrees = 0.0f;
    if (kind_ == Kind::Swing)
        degrees = amplitude * weight_ * std::sin(kTwoPi * (frequency * time_ + phase));
    else if (kind_ == Kind::Pose)
        degrees = amplitude * smooth(weight_);
    if (degrees == 0.0f || glm::length(axis) == 0.0f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Vec3 PartMotion::shift() const {
    if (kind_ != Kind::Bob) return Vec3(0.0f);
    return axis * (amplitude * weight_ * std::fabs(std::sin(kTwoPi * (frequency * time_ + phase))));
}

void PartMotion::step(float dt) {
    if (!begun_) return;
    // The first enabled motion of the object poses it for all of them.
    const auto& comps = object().components();
    PartMotion* first = nullptr;
    for (const auto& c : comps)
        if (auto* m = componentCast<PartMotion>(c.get()); m && m->begun_ && m->isActiveAndEnabled()) {
            first = m;
            break;
        }
    if (first != this) return;
    bool rest = true;
    for (const auto& c : comps)
        if (auto* m = componentCast<PartMotion>(c.get()); m && m->begun_ && m->isActiveAndEnabled()) {
            m->advance(dt);
            rest = rest && m->weight_ == 0.0f;
        }
    if (rest && atRest_) return;  // nothing moves: an idle part costs no transform writes
    atRest_ = rest;
    Quat q = restRotation_;
    Vec3 p = restPosition_;
    for (const auto& c : comps)
        if (auto* m = componentCast<PartMotion>(c.get()); m && m->begun_ && m->isActiveAndEnabled()) {
            q = q * m->turn();
            p += m->shift();
        }
    transform().setLocalRotation(q);
    transform().setLocalPosition(p);
}

void PartMotionSystem::afterUpdate(World& w, float dt) {
    for (Component* c : w.componentsOf(classInfoOf<PartMotion>()))
        if (c->isActiveAndEnabled()) static_cast<PartMotion*>(c)->step(dt);
}

}  // namespace hs
