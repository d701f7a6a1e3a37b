#pragma once
// The flying ghost: it circles its home (this object) by flying at random points inside a sphere
// around it, and steers at the player once they come near home. It never stops: it flies on at
// its speed and turns gradually, looping round its target.
#include "platform/core/world.h"

namespace hs {

class Ghost : public Component {
    HS_COMPONENT(Ghost, Component)
  public:
    float ghostSpeed = 2.0f;
    float rotationSpeed = 1.0f;
    float flyingRadius = 5.0f;
    float attackRadius = 10.0f;
    Vec2 nextPointTime{0.0f};
    Handle<Object> ghost;
    float timer = 0.0f;
    Handle<Object> ghostPoint;
    Vec3 direction{0.0f};
    Quat lookRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 randomPoint{0.0f};
    Handle<Object> player;

    static void describe(ClassBuilder<Ghost>& c);
    void awake() override;
    void update() override;
    void NextRandomPoint();

  private:
    bool hadBody_ = false;  // a home whose body was brought down goes with it
};

}  // namespace hs
