/*
 * A single function registers the component classes of the included headers with the platform, one
 * call for each type. Interactive comes ahead of the classes that derive from it, such as Pechka,
 * PotatoInteract and TakePredmet.
 */
#include "interaction/register_interaction.h"

#include "interaction/door_manager.h"
#include "interaction/doors.h"
#include "interaction/genalet_interact.h"
#include "interaction/interaction_ray.h"
#include "interaction/interactive.h"
#include "interaction/inventory_keys.h"
#include "interaction/inventory_script.h"
#include "interaction/keypad.h"
#include "interaction/kolodec_interact.h"
#include "interaction/kust_drop.h"
#include "interaction/lepka.h"
#include "interaction/otrav_interact.h"
#include "interaction/outline.h"
#include "interaction/pechka.h"
#include "interaction/potato_interact.h"
#include "interaction/rock_drop.h"
#include "interaction/rubka_drov.h"
#include "interaction/ruzita_interact.h"
#include "interaction/take_predmet.h"
#include "interaction/testo_mes.h"
#include "interaction/tray_connect.h"
#include "interaction/visibility_triggers.h"

namespace hs {

// Calls go by class, not by header: pechka.h supplies both Pechka and TarelkaInteract, and
// tray_connect.h both trayConnect and lepkaTriggerButton. A class added to a header already
// included here still needs its own line.
void registerInteractionClasses() {
    registerClass<Interactive>();
    registerClass<Outline>();
    registerClass<InteractionRay>();
    registerClass<InventoryScript>();
    registerClass<InventoryKeys>();
    registerClass<TakePredmet>();
    registerClass<RockDrop>();
    registerClass<TestoMes>();
    registerClass<Lepka>();
    registerClass<trayConnect>();
    registerClass<lepkaTriggerButton>();
    registerClass<Pechka>();
    registerClass<TarelkaInteract>();
    registerClass<doorScript>();
    registerClass<DoorKey>();
    registerClass<HitBigDoor>();
    registerClass<autoDoorScript>();
    registerClass<triggerMobDoor>();
    registerClass<DoorManager>();
    // From here to podbor are the six triggers of visibility_triggers.h. The names otcr and podbor
    // mean classes here, while inside otcrPlayer the same names are its two list fields.
    registerClass<HintTrigger>();
    registerClass<otcr>();
    registerClass<otcr11>();
    registerClass<otcrPlayer>();
    registerClass<otcrPlayer11>();
    registerClass<podbor>();
    registerClass<KeypadInteractive>();
    registerClass<KeypadEnter>();
    registerClass<PotatoInteract>();
    registerClass<RubkaDrov>();
    registerClass<KolodecInteract>();
    registerClass<OtravInteract>();
    registerClass<kustDrop>();
    registerClass<kustSound>();
    registerClass<genaletInteract>();
    registerClass<RuzitaInteract>();
}

}  // namespace hs
