#pragma once
// The story clock: minutes and seconds counted up on game time while the scene runs, stopped by
// triggers, and at the end of the game the result screen with the time and the best time of the
// difficulty, saved when it is beaten or matched.
#include <string>
#include <vector>

#include "core/saved_keys.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class timerGame : public Component {
    HS_COMPONENT(timerGame, Component)
  public:
    Handle<CanvasGroup> canv;
    int32_t minutes = 0;
    int32_t second = 0;
    Handle<Text> minutes_txt;
    Handle<Text> second_txt;
    Handle<Text> minutesEnd_txt;
    Handle<Text> secondEnd_txt;
    Handle<Text> minutes_record;
    Handle<Text> second_record;
    Handle<Object> recordObj;
    Handle<Object> currObj;
    bool stop = false;
    std::string minSave{keys::kRecminUnsetPrefix};
    std::string secSave{keys::kRecsecUnsetPrefix};
    int32_t recmin = 0;
    int32_t recsec = 0;
    std::vector<Handle<Object>> slText;
    int32_t sl = 0;
    static inline Handle<timerGame> instance;

    static void describe(ClassBuilder<timerGame>& c);
    void awake() override { instance = this; }
    /// Reads the difficulty and its record, then starts the clock.
    void start() override;

    /// Ends the timed game: marks the difficulty finished, shows the result screen and keeps the
    /// time as the record when it is no worse than the one read at start.
    void finishGame();

    /// Ticks once a second of game time, each run starting the next.
    Routine timer();
};

/// Shows the value in the label in decimal, with a "0" in front below 10, as the running clock.
void showTwoDigits(const Handle<Text>& label, int value);

}  // namespace hs
