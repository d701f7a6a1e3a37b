#include "characters/register_characters.h"

#include "characters/ai.h"
#include "characters/kakashka_trigger.h"
#include "characters/nikita_voice.h"
#include "characters/object_optimize.h"
#include "characters/random_death.h"
#include "characters/random_voice_lizard.h"

namespace hs {

void registerCharacterClasses() {
    registerClass<AI>();
    registerClass<kakashkaTrigger>();
    registerClass<randomVoiceLizard>();
    registerClass<NikitaVoice>();
    registerClass<randomDeath>();
    registerClass<ObjectOptimize>();
}

}  // namespace hs
