#pragma once
// The achievements screen: the best time of each difficulty, the best quest count, and one
// control unlocked for every difficulty the story has been finished at.
#include <cstdint>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class AchivCheker : public Component {
    HS_COMPONENT(AchivCheker, Component)
  public:
    static constexpr int kDifficulties = 5;

    std::vector<int32_t> slozhn;            // one per difficulty: 1 once finished at it, else 0
    std::vector<Handle<CanvasGroup>> but;   // one per difficulty, made interactable when finished
    Handle<Text> minutes_record0, second_record0, minutes_record1, second_record1, minutes_record2,
        second_record2, minutes_record3, second_record3, minutes_record4, second_record4;
    Handle<Text> freeRecord;                // the best quest count

    static void describe(ClassBuilder<AchivCheker>& c);
    void start() override;

  private:
    // The labels of difficulty d: minutes, then seconds.
    const Handle<Text>& minutesOf(int d) const;
    const Handle<Text>& secondsOf(int d) const;
};

}  // namespace hs
