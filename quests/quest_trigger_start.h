#pragma once
// A quest's start trigger: the player walking in starts the offered quest, stops walking and
// the trigger hides itself.
#include <vector>

#include "platform/core/world.h"

namespace hs {

class QuestTriggerStart : public Component {
    HS_COMPONENT(QuestTriggerStart, Component)
  public:
    bool iscontroller = false;  // the player keeps the controller during the quest

    static void describe(ClassBuilder<QuestTriggerStart>& c);
    void onTriggerEnter(Collider& other) override;
};

/// Moves a start trigger to one of its candidate points, drawn at random.
class triggerPosRand : public Component {
    HS_COMPONENT(triggerPosRand, Component)
  public:
    std::vector<Handle<Object>> waypoint;
    Handle<Object> trig;

    static void describe(ClassBuilder<triggerPosRand>& c);
    void randompod();
};

}  // namespace hs
