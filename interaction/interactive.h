#pragma once
// The base of everything the player can act on by looking at it and pressing the interaction
// button: doors, pick-ups, household tasks. Subclasses override Interact.
#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace hs {

class Outline;

class Interactive : public Component {
    HS_COMPONENT(Interactive, Component)
  public:
    // Caches of the lookups below; empty until first use.
    Handle<hs::Animator> animator;
    Handle<hs::Outline> outline;

    static void describe(ClassBuilder<Interactive>& c);

    /// The animation state machine on this object, looked up once and kept while it lives.
    hs::Animator* Animator();

    /// Whether this object's outline child is shown; false (and writing does nothing) when it
    /// has no outline child.
    bool Outlined();
    void Outlined(bool on);

    /// What pressing the interaction button on this object does; the base does nothing.
    virtual void Interact() {}

  private:
    hs::Outline* Outline();
};

}  // namespace hs
