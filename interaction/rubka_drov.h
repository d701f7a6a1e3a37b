#pragma once
// The chopping block: a log in the hand is split in a second into logs at each spawn point; the
// block cannot be selected while the axe is down.
#include <vector>

#include "interaction/interactive.h"

namespace hs {

class RubkaDrov : public Interactive {
    HS_COMPONENT(RubkaDrov, Interactive)
  public:
    static constexpr int kLog = 0;
    static constexpr float kChopSeconds = 1.0f;
    static constexpr float kHintSeconds = 3.0f;

    Handle<hs::Animator> anim;
    Handle<Object> poleno;
    std::vector<Handle<Object>> spawnPoints;
    bool active = true;
    Handle<Object> podskazkaText;

    static void describe(ClassBuilder<RubkaDrov>& c);
    void Interact() override;
    Routine chop();
};

}  // namespace hs
