/*
 * Makes the core component types known to the platform, with one registerClass call for each. A
 * new core component needs its header among the includes and its own line in registerCoreClasses.
 */
#include "core/register_core.h"

#include "core/game_controller.h"
#include "core/game_start_script.h"
#include "core/load_level_trig.h"
#include "core/money_controller.h"
#include "core/stop_control_trig.h"
#include "core/stop_game_trigger.h"
#include "core/stop_timer_trigger.h"
#include "core/story_end.h"
#include "core/timer_game.h"

namespace hs {

void registerCoreClasses() {
    registerClass<GameController>();
    registerClass<timerGame>();
    registerClass<stopTimerTrigger>();
    registerClass<stopGameTrigger>();
    registerClass<gamestartscript>();
    registerClass<LoadLevelTrig>();
    registerClass<stopControlTrig>();
    registerClass<StoryEnd>();
    registerClass<MoneyController>();
}

}  // namespace hs
