/*
 * Works out the pose of a model's parts from the motions on them. Each frame the system walks its
 * enabled motions, and the first one met on a part calls poseObject, which advances all the
 * enabled, started motions of that part. The pose is then written to the transform or, with no
 * colliders below, only announced and computed in resolvePose when read. Turns multiply and shifts
 * add, over the first such motion's rest pose.
 */
#include "platform/anim/part_motion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/services/log.h"

namespace hs {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Smoothstep for held poses: 0.25 gives about 0.16 and 0.5 gives 0.5, with the slope zero at both
// ends so the turn starts and stops gently.
float smooth(float w) { return w * w * (3.0f - 2.0f * w); }

// Compares bits, not values: 0 and -0 differ, while an unchanged NaN counts as the same and does
// not force new work every frame.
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
    // Frames read kind_, so a new kind string counts only after this has run.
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
    // Until here there is no rest pose to build on, so the system passes over a motion that is
    // listed but not begun.
    begun_ = true;
}

bool PartMotion::statePlaying(const Animator& a) {
    // The animator's state changes only on entering one, which bumps its count.
    if (stateOf_ != &a || stateSerial_ != a.playSerial()) {
        stateOf_ = &a;
        stateSerial_ = a.playSerial();
        statePlaying_ = !state.empty() && a.currentState() == state;
    }
    return statePlaying_;
}

void PartMotion::advance(float dt) {
    const Animator* a = animator_.get();
    bool on = false;
    // A missing or disabled animator counts as off, so the motion eases back to rest.
    if (a && a->isActiveAndEnabled()) on = param.empty() ? statePlaying(*a) : a->getBool(param);
    // A blend of 0 jumps straight to the end value and avoids the division; startIn does so on the
    // first step alone. Otherwise, with blend 0.2 and dt 0.05, the weight moves by 0.25, so four
    // frames bring the motion fully in.
    if (blend <= 0.0f || (startIn && !stepped_)) weight_ = on ? 1.0f : 0.0f;
    else weight_ = std::clamp(weight_ + (on ? dt : -dt) / blend, 0.0f, 1.0f);
    // The cycle restarts from its phase each time the motion comes in from rest.
    time_ = weight_ > 0.0f ? time_ + dt : 0.0f;
    stepped_ = true;
}

const Vec3& PartMotion::unitAxis() const {
    if (!sameBits(axis, axisOf_)) {
        axisOf_ = axis;
        // Normalizing a zero axis would divide by zero, so the flag makes turn() give no rotation
        // instead.
        axisZero_ = glm::length(axis) == 0.0f;
        unitAxis_ = axisZero_ ? Vec3(0.0f) : glm::normalize(axis);
    }
    return unitAxis_;
}

Quat PartMotion::turn() const {
    float degrees = 0.0f;
    // At full weight with amplitude 30, frequency 1 and phase 0, a quarter second gives 30
    // degrees; phase 0.5 gives -30, the opposite limb.
    if (kind_ == Kind::Swing)
        degrees = amplitude * weight_ * std::sin(kTwoPi * (frequency * time_ + phase));
    else if (kind_ == Kind::Pose)
        degrees = amplitude * smooth(weight_);
    if (degrees == 0.0f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3& n = unitAxis();
    if (axisZero_) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(glm::radians(degrees), n);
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
                    // A partial group would drop motions from the pose, so a seventh one sends the
                    // part to the component list, where poses are never deferred.
                    groupSize_ = kGroupTooBig;
                    break;
                }
                group_[groupSize_++] = m;
            }
    }
    return groupSize_ != kGroupTooBig;
}

// Needs at least one motion. Order matters: each later turn acts in the space already turned by
// the earlier ones.
void PartMotion::poseOf(PartMotion* const* motions, uint8_t n, Vec3& p, Quat& q) {
    q = motions[0]->restRotation_;
    p = motions[0]->restPosition_;
    for (uint8_t i = 0; i < n; ++i) {
        q = q * motions[i]->turn();
        p += motions[i]->shift();
    }
}

bool PartMotion::sameAsAnnounced(PartMotion* const* motions, uint8_t n) {
    const Transform& t = transform();
    // The transform's version shows a move by other code, after which even unchanged weights must
    // be posed again.
    bool same = n == announcedSize_ && t.version() == announcedVersion_;
    for (uint8_t i = 0; i < n && same; ++i) {
        const PartMotion* m = motions[i];
        const Announced& e = announced_[i];
        same = m == e.motion && sameBits(m->weight_, e.weight) && (m->timeless() || sameBits(m->time_, e.time));
    }
    if (same) return true;
    announcedSize_ = n;
    for (uint8_t i = 0; i < n; ++i) {
        announced_[i] = Announced{motions[i], motions[i]->weight_, motions[i]->time_};
    }
    return false;
}

void PartMotion::resolvePose() {
    Vec3 p;
    Quat q;
    PartMotion* motions[kGroupMax];
    // The announcement supplies only which motions take part and in what order; weights and clocks
    // are read from the motions themselves, so they must still exist and be unchanged when this
    // runs.
    for (uint8_t i = 0; i < announcedSize_; ++i) motions[i] = announced_[i].motion;
    poseOf(motions, announcedSize_, p, q);
    transform().writeDeferredPose(p, glm::normalize(q));
}

void PartMotion::onEnable() {
    if (auto* s = world().system<PartMotionSystem>(); s && !listed_) {
        s->enabled(*this);
        listed_ = true;
    }
}

void PartMotion::onDisable() {
    // A pose announced from this motion is worked out while the motion still counts in it.
    transform().resolve();
    if (auto* s = world().system<PartMotionSystem>(); s && listed_) s->disabled(*this);
    listed_ = false;
}

void PartMotion::poseObject(float dt, uint32_t pass) {
    // Every enabled motion of the part in component order: from the gathered group, or from the
    // component list for a part with very many.
    const bool grouped = gatherGroup();
    PartMotion* on[kGroupMax];
    uint8_t count = 0;
    PartMotion* first = nullptr;
    bool rest = true;
    auto visit = [&](PartMotion* m) {
        // Listed with the system exactly while enabled on an active object.
        if (!m || !m->begun_ || !m->listed_) return;
        if (!first) first = m;
        m->posedPass_ = pass;
        m->advance(dt);
        rest = rest && m->weight_ == 0.0f;
        if (grouped) on[count++] = m;
    };
    if (grouped)
        for (uint8_t i = 0; i < groupSize_; ++i) visit(group_[i]);
    else
        for (const auto& c : object().components()) visit(componentCast<PartMotion>(c.get()));
    if (!first || (rest && first->atRest_)) return;  // an idle part costs no transform writes
    // Set after the test above, so the frame in which the weights reach zero still puts the part
    // back at rest; the next one returns early.
    first->atRest_ = rest;
    Transform& t = transform();
    if (grouped && object().collidersBelow() == 0) {
        // Nothing but a read of the transform needs the pose: it is announced, and worked out
        // when read. A pose held fully in stays put: the part is left alone, unmarked as moved.
        if (first->sameAsAnnounced(on, count)) return;
        t.deferPose(*first);
        // Read after deferring, which changes the version itself; an earlier value would look like
        // an outside move in the next frame.
        first->announcedVersion_ = t.version();
        return;
    }
    Quat q{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 p{0.0f};
    if (grouped) {
        poseOf(on, count, p, q);
    } else {
        q = first->restRotation_;
        p = first->restPosition_;
        // The motions were all advanced in visit; this second walk only composes them, in the same
        // order.
        for (const auto& c : object().components()) {
            PartMotion* m = componentCast<PartMotion>(c.get());
            if (!m || !m->begun_ || !m->listed_) continue;
            q = q * m->turn();
            p += m->shift();
        }
    }
    if (sameBits(glm::normalize(q), t.localRotation()) && sameBits(p, t.localPosition())) return;
    t.setLocalPositionAndRotation(p, q);
}

namespace {
bool earlier(const PartMotion* a, const PartMotion* b) { return a->creationOrder() < b->creationOrder(); }
}  // namespace

// A motion enabled again returns to its place by creation order, which the binary search in
// disabled relies on.
void PartMotionSystem::enabled(PartMotion& m) {
    // Usually the newest: it goes at the end.
    live_.insert(std::upper_bound(live_.begin(), live_.end(), &m, earlier), &m);
}

void PartMotionSystem::disabled(PartMotion& m) {
    auto it = std::lower_bound(live_.begin(), live_.end(), &m, earlier);
    // If the ordered search misses, the whole list is scanned by pointer, so no dangling entry is
    // left behind.
    if (it != live_.end() && *it == &m) live_.erase(it);
    else live_.erase(std::remove(live_.begin(), live_.end(), &m), live_.end());
}

void PartMotionSystem::afterUpdate(World&, float dt) {
    if (++pass_ == 0) pass_ = 1;  // 0 is never a pass, so a new motion is not taken as posed
    // Reading ahead hides the memory latency of motions spread over the heap.
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < live_.size(); ++i) {
        if (i + kAhead < live_.size()) {
            const char* hot = static_cast<const char*>(live_[i + kAhead]->hotData());
            __builtin_prefetch(hot);
            __builtin_prefetch(hot + 64);
        }
        PartMotion* m = live_[i];
        if (m->posedIn(pass_) || !m->begun()) continue;
        m->poseObject(dt, pass_);
    }
}

}  // namespace hs
