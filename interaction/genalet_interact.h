#pragma once
// The character who takes deliveries: every pie of each filling and every wanted item in the bag is
// handed over at once, even beyond what is still wanted, and each demand met shows its check.
#include <vector>

#include "interaction/interactive.h"
#include "platform/ui/graphics.h"

namespace hs {

class genaletInteract : public Interactive {
    HS_COMPONENT(genaletInteract, Interactive)
  public:
    static constexpr int kDemands = 4;
    /// The item kind each entry of `counts` wants: the three pies, then the wanted item.
    static constexpr int kKinds[kDemands] = {1, 2, 3, 11};
    static constexpr float kHintSeconds = 3.0f;

    bool isComplete = false;
    std::vector<int32_t> counts;
    std::vector<Handle<Text>> txts;
    std::vector<Handle<Object>> galka;
    Handle<Object> pods1;
    Handle<Object> pods2;
    static inline Handle<genaletInteract> instance;

    static void describe(ClassBuilder<genaletInteract>& c);
    void awake() override { instance = this; }
    void start() override { showDemands(); }
    void Interact() override;

  private:
    /// Each demand's number, or its check once met.
    void showDemands();
};

}  // namespace hs
