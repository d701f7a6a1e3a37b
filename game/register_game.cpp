/*
 * Runs each subsystem's registration in turn, the platform's first and the ads' last.
 */
#include "game/register_game.h"

#include "ads/register_ads.h"
#include "characters/register_characters.h"
#include "core/register_core.h"
#include "game/demo/demo_components.h"
#include "interaction/register_interaction.h"
#include "localization/register_localization.h"
#include "menus/register_menus.h"
#include "platform/register_platform.h"
#include "player/register_player.h"
#include "quests/register_quests.h"
#include "survival/register_survival.h"

namespace hs {

// The fuzz harnesses call this once at initialisation, before they load a scene. A new subsystem
// joins by adding its include above and its call here.
void registerAllClasses() {
    registerPlatformClasses();
    registerDemoClasses();
    registerCoreClasses();
    registerPlayerClasses();
    registerCharacterClasses();
    registerInteractionClasses();
    registerQuestClasses();
    registerSurvivalClasses();
    registerLocalizationClasses();
    registerMenuClasses();
    registerAdsClasses();
}

}  // namespace hs
