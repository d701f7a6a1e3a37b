#pragma once
// A chaser of the household. For now only what the game controller drives: its navigation agent,
// whose speed the controller sets once a second.
#include "platform/core/world.h"
#include "platform/world3d/nav_agent.h"

namespace hs {

class AI : public Component {
    HS_COMPONENT(AI, Component)
  public:
    /// The agent on the same object, taken at start.
    Handle<NavMeshAgent> nav;
    /// The newest chaser (nothing in the game reads it).
    static inline Handle<AI> instance;

    static void describe(ClassBuilder<AI>& c);
    void awake() override { instance = this; }
    void start() override;
};

}  // namespace hs
