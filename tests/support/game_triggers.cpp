/*
 * The three public calls differ only in the phase they hand to one delivery routine. That routine
 * drops the event when either side is inactive, then tells the zone's components first and the
 * player's second, so a test sees both sides' effects as soon as the call returns.
 */
#include "tests/support/game_triggers.h"

#include <vector>

namespace hs::test {

namespace {

enum class Phase { Enter, Stay, Exit };

Collider* firstCollider(Object& o) {
    for (const auto& c : o.components())
        if (auto* col = componentCast<Collider>(c.get())) return col;
    return nullptr;
}

void tell(Object& o, Collider& other, Phase phase) {
    // Copied first: a handler may add or remove components.
    std::vector<Component*> comps;
    // Whether a component is enabled is read here only, so one that a handler disables during the
    // loop is still told.
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (phase == Phase::Enter)
            c->onTriggerEnter(other);
        else if (phase == Phase::Stay)
            c->onTriggerStay(other);
        else
            c->onTriggerExit(other);
    }
}

void deliver(Component& trigger, Collider& playerCollider, Phase phase) {
    Object& zone = trigger.object();
    if (!zone.activeInHierarchy() || !playerCollider.isActiveAndEnabled()) return;
    // The first collider in component order stands for the zone, so its trigger collider must come
    // before any other.
    Collider* volume = firstCollider(zone);
    HS_ASSERT(volume && volume->isTrigger, "a trigger's object carries a trigger collider");
    tell(zone, playerCollider, phase);
    tell(playerCollider.object(), *volume, phase);
}

}  // namespace

void enterTrigger(Component& trigger, Collider& playerCollider) {
    deliver(trigger, playerCollider, Phase::Enter);
}
void stayTrigger(Component& trigger, Collider& playerCollider) {
    deliver(trigger, playerCollider, Phase::Stay);
}
void exitTrigger(Component& trigger, Collider& playerCollider) {
    deliver(trigger, playerCollider, Phase::Exit);
}

}  // namespace hs::test
