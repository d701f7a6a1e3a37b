#include "interaction/register_interaction.h"

#include "interaction/interaction_ray.h"
#include "interaction/interactive.h"
#include "interaction/inventory_script.h"
#include "interaction/outline.h"
#include "interaction/rock_drop.h"
#include "interaction/take_predmet.h"

namespace hs {

void registerInteractionClasses() {
    registerClass<Interactive>();
    registerClass<Outline>();
    registerClass<InteractionRay>();
    registerClass<InventoryScript>();
    registerClass<TakePredmet>();
    registerClass<RockDrop>();
}

}  // namespace hs
