#include "characters/register_characters.h"

#include "characters/ai.h"
#include "characters/object_optimize.h"
#include "characters/random_death.h"

namespace hs {

void registerCharacterClasses() {
    registerClass<AI>();
    registerClass<randomDeath>();
    registerClass<ObjectOptimize>();
}

}  // namespace hs
