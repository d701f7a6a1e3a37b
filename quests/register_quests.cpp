/*
 * Registers the quest component classes with the engine in a single function. Each line passes a
 * class as a template argument, which is why the headers are all included here.
 */
#include "quests/register_quests.h"

#include "quests/achiv_cheker.h"
#include "quests/add_grib.h"
#include "quests/attraction.h"
#include "quests/electrical.h"
#include "quests/ending_checks.h"
#include "quests/day_done.h"
#include "quests/grass_manager.h"
#include "quests/kachok_shoot.h"
#include "quests/kolesa_schet.h"
#include "quests/olen_manager.h"
#include "quests/petr_quest_trig.h"
#include "quests/quest1_poly.h"
#include "quests/quest_manager.h"
#include "quests/quest_trigger_start.h"
#include "quests/rose_quest.h"
#include "quests/schechik_gribov.h"
#include "quests/schet_kills.h"
#include "quests/schet_parrot.h"
#include "quests/schetchi_key.h"
#include "quests/shooting_script.h"
#include "quests/spawn_grib.h"
#include "quests/taptap_script.h"
#include "quests/teleport_player.h"
#include "quests/timer_miss.h"
#include "quests/timer_win.h"
#include "quests/wayp_controller.h"
#include "quests/waypoint.h"

namespace hs {

void registerQuestClasses() {
    // QuestManager holds handles to classes registered further down, such as TimerMiss and
    // triggerPosRand.
    registerClass<QuestManager>();
    registerClass<AchivCheker>();
    registerClass<chekImbaEnding>();
    registerClass<chekRoseEnding>();
    registerClass<GameCompleteChek>();
    registerClass<PetrQuestTrig>();
    registerClass<teleportPlayer>();
    registerClass<DayDone>();
    registerClass<QuestTriggerStart>();
    registerClass<triggerPosRand>();
    registerClass<TimerMiss>();
    registerClass<timerWin>();
    // From here to GrassTrigColor the classes come in pairs: a counter that reports the win, then
    // the trigger on the dirt spot or patch that calls it. Both are components of their own and
    // find each other at run time through the counter's static `instance`.
    registerClass<Quest1Poly>();
    registerClass<DirtTrigger>();
    registerClass<kolesaSchet>();
    registerClass<dirtkoltrigger>();
    registerClass<GrassManager>();
    registerClass<GrassTrigColor>();
    registerClass<ShootingScript>();
    registerClass<ShootMobile>();
    registerClass<SchetKills>();
    registerClass<hitMobTrigger>();
    // These two share a header but neither uses the other.
    registerClass<KachokShoot>();
    registerClass<rocketPusk>();
    registerClass<randomQuestClick>();
    registerClass<taptapScript>();
    registerClass<Waypoint>();
    registerClass<WaypController>();
    registerClass<WaypTrigger>();
    // The next three are the counters whose `complete` flags OlenManager reads. It looks them up
    // when the player enters its trigger, so its own place at the end of the list has no bearing
    // on that.
    registerClass<SchechikGribov>();
    registerClass<SchetchiKey>();
    registerClass<SchetParrot>();
    registerClass<ELECTRICAL>();
    registerClass<Attraction>();
    registerClass<addGrib>();
    registerClass<spawnGrib>();
    registerClass<roseCheker>();
    registerClass<roseMinus>();
    registerClass<OlenManager>();
}

}  // namespace hs
