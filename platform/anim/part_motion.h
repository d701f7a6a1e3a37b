#pragma once
// Procedural motion of one part of a model made of parts (an arm, a leg, a whole body): while the
// nearest Animator at or above the part plays the motion's state, the part swings to and fro,
// bobs, or turns into a held pose, easing in and out over `blend` seconds of scaled time (or, with
// `param` set, while that bool parameter of the Animator is set: a door's "opened"). Several
// motions on one part add up on top of the pose the part had at start (its rest pose).
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace hs {

class PartMotion : public Component {
    HS_COMPONENT(PartMotion, Component)
  public:
    enum class Kind : uint8_t { Swing, Bob, Pose };

    std::string state;          // the Animator state that drives this motion
    std::string param;          // or the Animator bool parameter that does, when set
    std::string kind = "swing"; // swing (turn to and fro), bob (rise and fall), pose (turn and hold)
    Vec3 axis{1.0f, 0.0f, 0.0f};  // turning axis in the part's space; bob: direction in its parent's
    float amplitude = 0.0f;     // degrees (swing, pose) or metres (bob)
    float frequency = 1.0f;     // cycles a second (swing; a bob rises twice a cycle)
    float phase = 0.0f;         // fraction of a cycle, so left and right limbs alternate
    float blend = 0.2f;         // seconds to come in fully and to go back to rest
    bool startIn = false;       // on at the first frame: in fully at once (a door that starts open)

    static void describe(ClassBuilder<PartMotion>& c);
    void onValidate() override;
    void start() override;

    Kind kindOf() const { return kind_; }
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

    Kind kind_ = Kind::Swing;
    Handle<Animator> animator_;
    Vec3 restPosition_{0.0f};
    Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float weight_ = 0.0f;
    float time_ = 0.0f;
    bool atRest_ = true;
    bool begun_ = false;
    bool stepped_ = false;
    uint32_t posedPass_ = 0;
    // The motions of this part in component order, gathered when the part's component list
    // last changed (so a frame need not look at the part's other components).
    static constexpr uint8_t kGroupMax = 6;
    static constexpr uint8_t kGroupTooBig = 0xff;
    bool gatherGroup();
    uint32_t groupVersion_ = UINT32_MAX;
    uint8_t groupSize_ = 0;
    PartMotion* group_[kGroupMax] = {};
};

class PartMotionSystem : public System {
  public:
    void afterUpdate(World& w, float dt) override;

  private:
    uint32_t pass_ = 0;
};

}  // namespace hs
