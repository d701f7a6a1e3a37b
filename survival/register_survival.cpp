/*
 * Registers the eleven component classes of survival play in one call. Registration goes by class,
 * not by header, so SurvDeathPanel, SnowmanStart and deathTrigger need their own lines although
 * they share headers with larger classes.
 */
#include "survival/register_survival.h"

#include "platform/core/world.h"
#include "survival/add_pirog_surv.h"
#include "survival/ai_druzhok.h"
#include "survival/death_surv_manager.h"
#include "survival/hp_snowman.h"
#include "survival/pirog_drop.h"
#include "survival/spawn_druzhok.h"
#include "survival/surv_zhura_manager.h"
#include "survival/swan_survival.h"

namespace hs {

void registerSurvivalClasses() {
    registerClass<swanSurvival>();
    registerClass<deathSurvManager>();
    registerClass<SurvDeathPanel>();
    registerClass<AddPirogSurv>();
    registerClass<PirogDrop>();
    registerClass<HP_SNOWMAN>();
    registerClass<SnowmanStart>();
    registerClass<spawnDruzhok>();
    registerClass<AI_Druzhok>();
    registerClass<SurvZhuraManager>();
    registerClass<deathTrigger>();
}

}  // namespace hs
