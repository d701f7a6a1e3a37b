#pragma once
// Procedural motion of one part of a model made of parts (an arm, a leg, a whole body): while the
// nearest Animator at or above the part plays the motion's state, the part swings to and fro,
// bobs, or turns into a held pose, easing in and out over `blend` seconds of scaled time (or, with
// `param` set, while that bool parameter of the Animator is set: a door's "opened"). Several
// motions on one part add up on top of the pose the part had at start (its rest pose).
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace hs {

// A part with nothing in the physics world below it is posed lazily: each frame that its pose
// changes marks its transform changed (version, moved, world values out of date) and the pose is
// worked out when something first reads the transform, from the motions as they stood then.
class PartMotion : public Component, private DeferredPose {
    HS_COMPONENT(PartMotion, Component)
  public:
    enum class Kind : uint8_t { Swing, Bob, Pose };

  private:
    // What a frame reads of every motion, side by side at the front.
    uint32_t posedPass_ = 0;
    uint32_t groupVersion_ = UINT32_MAX;
    float weight_ = 0.0f;
    float time_ = 0.0f;
    Handle<Animator> animator_;
    const Animator* stateOf_ = nullptr;  // the animator and its entry count when the state was matched
    uint32_t stateSerial_ = 0;
    uint32_t announcedVersion_ = 0;
    bool statePlaying_ = false;
    bool atRest_ = true;
    bool begun_ = false;
    bool stepped_ = false;
    bool listed_ = false;  // in the motion system's list of enabled motions
    Kind kind_ = Kind::Swing;
    uint8_t groupSize_ = 0;
    uint8_t announcedSize_ = 0;
    static constexpr uint8_t kGroupMax = 6;
    // The motions of this part in component order, gathered when the part's component list
    // last changed (so a frame need not look at the part's other components).
    PartMotion* group_[kGroupMax] = {};
    // On the first enabled motion of a part: the motions, weights and clocks of the pose it last
    // announced (a deferred pose is worked out from these motions; their number and the part's
    // transform version after it are above).
    struct Announced {
        PartMotion* motion;
        float weight;
        float time;
    };
    Announced announced_[kGroupMax] = {};

  public:
    // (Those a frame reads first.)
    Vec3 axis{1.0f, 0.0f, 0.0f};  // turning axis in the part's space; bob: direction in its parent's
    float amplitude = 0.0f;     // degrees (swing, pose) or metres (bob)
    float frequency = 1.0f;     // cycles a second (swing; a bob rises twice a cycle)
    float phase = 0.0f;         // fraction of a cycle, so left and right limbs alternate
    float blend = 0.2f;         // seconds to come in fully and to go back to rest
    bool startIn = false;       // on at the first frame: in fully at once (a door that starts open)
    std::string param;          // the Animator bool parameter that drives this motion, when set
    std::string state;          // or the Animator state that does
    std::string kind = "swing"; // swing (turn to and fro), bob (rise and fall), pose (turn and hold)

    static void describe(ClassBuilder<PartMotion>& c);
    void onValidate() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    Kind kindOf() const { return kind_; }
    /// Where a frame's reads of the motion begin (for reading ahead).
    const void* hotData() const { return &posedPass_; }
    /// How far the motion is in (0 at rest, 1 fully playing).
    float weight() const { return weight_; }
    /// Poses the part for this frame from every enabled motion on it (the first one's rest pose
    /// under them all, in component order); the motion system calls it once a frame for each part
    /// after animators have advanced, through whichever of its motions it meets first, and marks
    /// them all with `pass` so the others are passed over.
    void poseObject(float dt, uint32_t pass);
    bool posedIn(uint32_t pass) const { return posedPass_ == pass; }
    bool begun() const { return begun_; }

  private:
    void advance(float dt);
    Quat turn() const;
    Vec3 shift() const;
    /// The motion's part of the pose is the same whatever its clock says.
    bool timeless() const { return kind_ == Kind::Pose || amplitude == 0.0f; }
    const Vec3& unitAxis() const;
    void resolvePose() override;
    /// The pose of the part from `n` motions, the first one's rest pose under them all (the
    /// rotation not yet made unit length).
    static void poseOf(PartMotion* const* motions, uint8_t n, Vec3& p, Quat& q);
    /// Whether the pose from these motions is the one last announced by this (first) motion and
    /// the part has not been moved since; if not, remembers them as the pose now announced.
    bool sameAsAnnounced(PartMotion* const* motions, uint8_t n);

    static constexpr uint8_t kGroupTooBig = 0xff;
    /// Gathers group_ again when the part's component list has changed.
    bool gatherGroup();
    /// Whether the animator plays this motion's state, matched again only when it enters one.
    bool statePlaying(const Animator& a);

    Vec3 restPosition_{0.0f};
    Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    // The axis made unit length, worked out again when the axis changes.
    mutable Vec3 axisOf_{0.0f};
    mutable Vec3 unitAxis_{0.0f};
    mutable bool axisZero_ = true;
};

class PartMotionSystem : public System {
  public:
    PartMotionSystem() { live_.reserve(256); }
    void afterUpdate(World& w, float dt) override;
    /// A motion is enabled on an active object, or no longer (its onEnable and onDisable tell).
    void enabled(PartMotion& m);
    void disabled(PartMotion& m);

  private:
    uint32_t pass_ = 0;
    // The enabled motions on active objects in creation order, so that a frame looks at no other.
    std::vector<PartMotion*> live_;
};

}  // namespace hs
