/*
 * Turns interaction presses and enemy entries into animator changes. The plain and the keyed door
 * share two helpers that keep the state in the animator and copy it to openBool. The keyed door
 * first spends a key from the shared inventory, and the big door asks the game controller instead.
 * Enemy triggers go by openBool, so it has to follow the animator.
 */
#include "interaction/doors.h"

#include "core/game_controller.h"
#include "interaction/inventory_script.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_text.h"

namespace hs {

namespace {
/// Flips the door's "opened" parameter, plays the door's own sound and returns the new state.
bool toggle(Interactive& door) {
    hs::Animator* a = door.Animator();
    // The new state is the opposite of the animator's, not of openBool. Without an animator the
    // result is false, though the sound still plays.
    const bool open = a ? !a->getBool(doorScript::kOpened) : false;
    if (a) a->setBool(doorScript::kOpened, open);
    if (auto* s = door.object().getComponent<AudioSource>()) s->play();
    return open;
}

bool openAtStart(Interactive& door) {
    if (hs::Animator* a = door.Animator()) {
        // Set and read back, so openBool takes what the animator really holds; no sound plays
        // here.
        a->setBool(doorScript::kOpened, true);
        return a->getBool(doorScript::kOpened);
    }
    return false;
}
}  // namespace

void doorScript::describe(ClassBuilder<doorScript>& c) {
    c.field("openedStart", &doorScript::openedStart)
        .field("openBool", &doorScript::openBool)
        .op("openDoor", &doorScript::openDoor);
}

void doorScript::start() {
    if (openedStart) openBool = openAtStart(*this);
}

void doorScript::openDoor() { openBool = toggle(*this); }

void DoorKey::describe(ClassBuilder<DoorKey>& c) {
    c.field("openedStart", &DoorKey::openedStart)
        .field("animStuk", &DoorKey::animStuk)
        .field("openBool", &DoorKey::openBool)
        .field("key", &DoorKey::key)
        .field("audKey", &DoorKey::audKey)
        .field("podskazka", &DoorKey::podskazka)
        .op("openDoor", &DoorKey::openDoor)
        .routine("hintTimer", &DoorKey::hintTimer);
}

void DoorKey::start() {
    if (openedStart) openBool = openAtStart(*this);
}

// Makes no key test of its own; Interact does that before calling.
void DoorKey::openDoor() { openBool = toggle(*this); }

void DoorKey::Interact() {
    // Once unlocked, each press just toggles the door and the inventory is no longer consulted.
    if (key) {
        openDoor();
        return;
    }
    InventoryScript* inv = InventoryScript::instance.get();
    // Kind 10 is the index read below, so the inventory needs at least 11 entries.
    if (!inv || inv->counts.size() <= static_cast<size_t>(kKey)) return;
    if (inv->counts[kKey] <= 0) {
        if (!podskazka) return;
        quest::setShown(podskazka, true);
        startRoutine(hintTimer());
        return;
    }
    if (animStuk) animStuk->setEnabled(false);
    // This press only unlocks: the door moves on the next one, when key is already true.
    key = true;
    if (audKey) audKey->play();
    inv->counts[kKey] = 0;
    inv->connectInventory();
}

Routine DoorKey::hintTimer() {
    // Each press without a key starts its own timer. With presses at 0 and 1.5 seconds, the first
    // timer hides the hint at 2.0, half a second after the second press.
    co_await waitSeconds(kHintSeconds);
    quest::setShown(podskazka, false);
}

void HitBigDoor::describe(ClassBuilder<HitBigDoor>& c) {
    c.field("animPunch", &HitBigDoor::animPunch)
        .field("animDoor", &HitBigDoor::animDoor)
        .field("podskazka1", &HitBigDoor::podskazka1)
        .routine("hintTimer", &HitBigDoor::hintTimer);
}

void HitBigDoor::Interact() {
    GameController* gc = GameController::instance.get();
    if (!gc) return;
    if (gc->nakachan) {
        if (animPunch) animPunch->play("hit");
        if (animDoor) animDoor->play("open");
        return;
    }
    if (!podskazka1) return;
    quest::setShown(podskazka1, true);
    startRoutine(hintTimer());
}

Routine HitBigDoor::hintTimer() {
    co_await waitSeconds(kHintSeconds);
    quest::setShown(podskazka1, false);
}

void autoDoorScript::describe(ClassBuilder<autoDoorScript>& c) {
    c.field("doorscript", &autoDoorScript::doorscript);
}

namespace {
/// An enemy walking in opens a shut door; an open one stays as it is.
void openForEnemy(doorScript* door, const Collider& other) {
    if (door && other.object().compareTag("mob") && !door->openBool) door->openDoor();
}
}  // namespace

void autoDoorScript::onTriggerEnter(Collider& other) { openForEnemy(doorscript.get(), other); }

void triggerMobDoor::describe(ClassBuilder<triggerMobDoor>& c) {
    c.field("doorScript", &triggerMobDoor::doorScript);
}

// Inside this class doorScript names the field, hiding the class of the same name.
void triggerMobDoor::onTriggerEnter(Collider& other) { openForEnemy(doorScript.get(), other); }

}  // namespace hs
