/*
 * Runs a state machine on time alone: onEnable enters the controller's default state, play
 * switches by name, and the system's afterUpdate advances the clock, fires events and moves a
 * finished state on to its next. State changes go through enter, whose serial tells the cache here
 * and PartMotion to look again. Parameters are kept as floats for others to read and choose no
 * state here.
 */
#include "platform/anim/animator.h"

#include <utility>

namespace hs {

void Animator::describe(ClassBuilder<Animator>& c) {
    c.field("controller", &Animator::controller).field("speed", &Animator::speed);
}

void Animator::onEnable() {
    // Enabling again keeps the state and clock it had; the default is entered only when there is
    // no state yet.
    if (state_.empty() && controller) enter(controller->defaultState);
}

void Animator::enter(const std::string& name) {
    state_ = name;
    time_ = 0.0f;
    ++serial_;
}

void Animator::play(std::string_view s) {
    if (state_ == s) return;
    if (controller && !controller->state(s)) return;
    enter(std::string(s));
}

const AnimState* Animator::currentInfo() const {
    // The state only changes on entering one, which bumps the serial.
    if (infoOf_ != controller.get() || infoSerial_ != serial_) {
        infoOf_ = controller.get();
        infoSerial_ = serial_;
        info_ = infoOf_ ? infoOf_->state(state_) : nullptr;
    }
    return info_;
}

float Animator::normalizedTime() const {
    const AnimState* st = currentInfo();
    // Having no state, or one without length, counts as finished.
    if (!st || st->length <= 0.0f) return 1.0f;
    return time_ / st->length;
}

// Setters pass create, so their result is never null; getters take an unknown parameter as zero or
// false.
Animator::Param* Animator::param(std::string_view name, bool create) {
    if (Param* p = const_cast<Param*>(std::as_const(*this).param(name))) return p;
    if (!create) return nullptr;
    if (paramCount_ < kKeptParams) {
        Param& p = params_[paramCount_++];
        p.name.assign(name);
        p.value = 0.0f;
        return &p;
    }
    moreParams_.push_back({std::string(name), 0.0f});
    return &moreParams_.back();
}

const Animator::Param* Animator::param(std::string_view name) const {
    for (uint32_t i = 0; i < paramCount_; ++i)
        if (params_[i].name == name) return &params_[i];
    for (const auto& p : moreParams_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::setInteger(std::string_view n, int v) { param(n, true)->value = static_cast<float>(v); }
int Animator::getInteger(std::string_view n) const {
    const Param* p = param(n);
    return p ? static_cast<int>(p->value) : 0;
}
void Animator::setBool(std::string_view n, bool v) { param(n, true)->value = v ? 1.0f : 0.0f; }
bool Animator::getBool(std::string_view n) const {
    const Param* p = param(n);
    return p && p->value != 0.0f;
}
void Animator::setFloat(std::string_view n, float v) { param(n, true)->value = v; }
float Animator::getFloat(std::string_view n) const {
    const Param* p = param(n);
    return p ? p->value : 0.0f;
}
// Stored like a bool: it stays set until resetTrigger or another setter clears it.
void Animator::setTrigger(std::string_view n) { param(n, true)->value = 1.0f; }
void Animator::resetTrigger(std::string_view n) {
    if (Param* p = param(n, false)) p->value = 0.0f;
}
bool Animator::isTriggerSet(std::string_view n) const { return getBool(n); }

void Animator::fireEvents(const AnimState& st, float from, float to) {
    for (const AnimEvent& e : st.events) {
        if (!(e.time >= from && e.time < to) && !(from == 0.0f && e.time == 0.0f && to > 0.0f)) continue;
        const auto& comps = object().components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            // The first component in list order with a matching argument-free operation or routine
            // takes the event; the rest are not asked.
            if (const OpInfo* op = c->classInfo().op(e.op); op && op->arg == OpArg::Kind::None) {
                op->call(c, OpArg{});
                break;
            }
            if (c->classInfo().routine(e.op)) {
                c->startRoutine(e.op);
                break;
            }
        }
    }
}

void Animator::advance(float dt) {
    if (!controller || state_.empty() || dt <= 0.0f) return;
    const AnimState* st = currentInfo();
    if (!st) return;
    const float from = time_;
    time_ += dt * speed;
    // Looping keeps the remainder: with length 1, a step from 0.9 to 1.1 leaves the clock at 0.1.
    // A state of zero length must not come in here, as the subtraction would never end.
    if (st->loop && st->length > 0.0f) {
        fireEvents(*st, from, time_);
        while (time_ >= st->length) time_ -= st->length;
        return;
    }
    fireEvents(*st, from, time_);
    if (time_ >= st->length) {
        // An event handler may have switched state already; the name check keeps next from
        // replacing its choice.
        if (!st->next.empty() && state_ == st->name) enter(st->next);
        else time_ = st->length;
    }
}

void AnimationSystem::afterUpdate(World& w, float dt) {
    for (Component* c : w.componentsOf(classInfoOf<Animator>()))
        if (c->isActiveAndEnabled()) static_cast<Animator*>(c)->advance(dt);
}

}  // namespace hs
