#pragma once
// The day's work is done once the quest program has been played through: the things kept back
// for the end of the day appear (the note with the bathhouse code) and a hint says so for a few
// seconds. Watches the finished-quest count of the game controller.
#include <vector>

#include "platform/core/world.h"

namespace hs {

class DayDone : public Component {
    HS_COMPONENT(DayDone, Component)
  public:
    int32_t quests = 7;            // finished quests that make a day
    std::vector<Handle<Object>> show;
    Handle<Object> hint;
    float hintSeconds = 6.0f;
    bool done = false;

    static void describe(ClassBuilder<DayDone>& c);
    void update() override;
    /// Shows what the end of the day brings, once.
    void finishDay();
    Routine hideHint();
};

}  // namespace hs
