/*
 * Passes the character components to registerClass in one function, one call for each class. There
 * are more calls than headers because some headers declare several classes: ded_scenes.h, for one,
 * brings both triggerDedBotinki and ToiletController. Each class named in a call has to be
 * declared by an include above, so a new header is needed here before its classes can be listed.
 */
#include "characters/register_characters.h"

#include "characters/ai.h"
#include "characters/ai_idle.h"
#include "characters/ai_patrool.h"
#include "characters/ai_pechka.h"
#include "characters/ai_simple.h"
#include "characters/ded_scenes.h"
#include "characters/ghost.h"
#include "characters/ghost_trig.h"
#include "characters/kakashka_trigger.h"
#include "characters/nikita_voice.h"
#include "characters/object_optimize.h"
#include "characters/random_death.h"
#include "characters/random_voice_lizard.h"
#include "characters/staged_events.h"
#include "characters/talk_controller.h"

namespace hs {

void registerCharacterClasses() {
    registerClass<AI>();
    registerClass<kakashkaTrigger>();
    registerClass<randomVoiceLizard>();
    registerClass<NikitaVoice>();
    registerClass<AI_Patrool>();
    registerClass<AI_Simple>();
    registerClass<ai_idle>();
    registerClass<AI_Pechka>();
    registerClass<Ghost>();
    registerClass<GhostTrig>();
    registerClass<talkController>();
    registerClass<talkTrigger>();
    registerClass<randomDance>();
    registerClass<ZhuraKTspawner>();
    registerClass<triggerDedBotinki>();
    // This class and the seven after it, up to Konzovka, have their code in staged_events.cpp, as
    // does ZhuraKTspawner above.
    registerClass<TriggerGigaChad>();
    registerClass<Prevrazhenie>();
    registerClass<kakaxaSpawn>();
    registerClass<FalseObj>();
    registerClass<InsideObjFalseStart>();
    registerClass<destroyTimer>();
    registerClass<dontAgressiveTrig>();
    registerClass<Konzovka>();
    registerClass<ToiletController>();
    registerClass<randomDeath>();
    registerClass<ObjectOptimize>();
}

}  // namespace hs
