#include "platform/anim/part_motion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/services/log.h"

namespace hs {

namespace {
constexpr float kTwoPi = 6.28318530718f;

float smooth(float w) { return w * w * (3.0f - 2.0f * w); }

bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool sameBits(Quat a, Quat b) {
    return sameBits(a.w, b.w) && sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}
bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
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

bool PartMotion::gatherGroup() {
    const Object& o = object();
    if (groupVersion_ != o.componentsVersion()) {
        groupVersion_ = o.componentsVersion();
        groupSize_ = 0;
        for (const auto& c : o.components())
            if (auto* m = componentCast<PartMotion>(c.get())) {
                if (groupSize_ == kGroupMax) {
                    groupSize_ = kGroupTooBig;
                    break;
                }
                group_[groupSize_++] = m;
            }
    }
    return groupSize_ != kGroupTooBig;
}

void PartMotion::poseObject(float dt, uint32_t pass) {
    // Every enabled motion of the part in component order: from the gathered group, or from the
    // component list for a part with very many.
    const bool grouped = gatherGroup();
    auto forEachEnabled = [this, grouped](auto&& fn) {
        auto visit = [&fn](PartMotion* m) {
            if (m && m->begun_ && m->isActiveAndEnabled()) fn(m);
        };
        if (grouped)
            for (uint8_t i = 0; i < groupSize_; ++i) visit(group_[i]);
        else
            for (const auto& c : object().components()) visit(componentCast<PartMotion>(c.get()));
    };
    PartMotion* first = nullptr;
    bool rest = true;
    forEachEnabled([&](PartMotion* m) {
        if (!first) first = m;
        m->posedPass_ = pass;
        m->advance(dt);
        rest = rest && m->weight_ == 0.0f;
    });
    if (!first || (rest && first->atRest_)) return;  // an idle part costs no transform writes
    first->atRest_ = rest;
    Quat q = first->restRotation_;
    Vec3 p = first->restPosition_;
    forEachEnabled([&](const PartMotion* m) {
        q = q * m->turn();
        p += m->shift();
    });
    // A pose held fully in stays put: the part is left alone, unmarked as moved.
    Transform& t = transform();
    if (sameBits(glm::normalize(q), t.localRotation()) && sameBits(p, t.localPosition())) return;
    t.setLocalPositionAndRotation(p, q);
}

void PartMotionSystem::afterUpdate(World& w, float dt) {
    if (++pass_ == 0) pass_ = 1;  // 0 is never a pass, so a new motion is not taken as posed
    for (Component* c : w.componentsOf(classInfoOf<PartMotion>())) {
        auto* m = static_cast<PartMotion*>(c);
        if (m->posedIn(pass_) || !m->begun() || !m->isActiveAndEnabled()) continue;
        m->poseObject(dt, pass_);
    }
}

}  // namespace hs
