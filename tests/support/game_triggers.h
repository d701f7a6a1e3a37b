#pragma once
// Trigger events for tests, delivered the way the physics world delivers them: every component of
// both objects is told, each with the other's collider.
//
// Unit tests of a trigger's handler use these to pick exactly which collider enters, stays or
// leaves; the scene tests walk the player into the volumes for real. Every direct delivery goes
// through these three functions, so a test can be moved to real movement by finding its calls.
#include "platform/world3d/colliders.h"

namespace hs::test {

/// The player's collider starts to overlap the trigger (any component of the trigger's object).
void enterTrigger(Component& trigger, Collider& playerCollider);
/// One physics step of the overlap lasting.
void stayTrigger(Component& trigger, Collider& playerCollider);
/// The overlap ends.
void exitTrigger(Component& trigger, Collider& playerCollider);

}  // namespace hs::test
