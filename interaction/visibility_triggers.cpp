/*
 * These triggers differ in the tag they answer to, in driving one object or a list, and in whether
 * leaving undoes the change. HintTrigger, otcr11 and otcrPlayer11 show on entry and hide on exit;
 * otcr and podbor act on entry alone, and otcrPlayer swaps two lists once.
 */
#include "interaction/visibility_triggers.h"

#include "core/player_tags.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_text.h"

namespace hs {

namespace {
bool isBody(const Collider& c) { return c.object().compareTag(kPlayer1Tag); }
bool isMover(const Collider& c) { return c.object().compareTag(kPlayerTag); }
void showAll(const std::vector<Handle<Object>>& list, bool on) {
    for (const Handle<Object>& o : list) quest::setShown(o, on);
}
}  // namespace

void HintTrigger::describe(ClassBuilder<HintTrigger>& c) { c.field("obj", &HintTrigger::obj); }
void HintTrigger::onTriggerEnter(Collider& other) {
    if (isBody(other)) quest::setShown(obj, true);
}
void HintTrigger::onTriggerExit(Collider& other) {
    if (isBody(other)) quest::setShown(obj, false);
}

void otcr::describe(ClassBuilder<otcr>& c) { c.field("obj", &otcr::obj); }
void otcr::onTriggerEnter(Collider& other) {
    if (isMover(other)) showAll(obj, true);
}

void otcr11::describe(ClassBuilder<otcr11>& c) { c.field("obj", &otcr11::obj); }
void otcr11::onTriggerEnter(Collider& other) {
    if (isMover(other)) quest::setShown(obj, true);
}
void otcr11::onTriggerExit(Collider& other) {
    if (isMover(other)) quest::setShown(obj, false);
}

void otcrPlayer::describe(ClassBuilder<otcrPlayer>& c) {
    c.field("otcr", &otcrPlayer::otcr).field("podbor", &otcrPlayer::podbor).field("ACTIVE", &otcrPlayer::ACTIVE);
}
void otcrPlayer::onTriggerEnter(Collider& other) {
    // Nothing here clears ACTIVE, so later entries stop at this test; a trigger whose ACTIVE is
    // already true at the start does nothing at all.
    if (ACTIVE || !isBody(other)) return;
    ACTIVE = true;
    showAll(otcr, true);
    // Hiding comes second, so an object in both lists ends up hidden.
    showAll(podbor, false);
}

void otcrPlayer11::describe(ClassBuilder<otcrPlayer11>& c) { c.field("obj", &otcrPlayer11::obj); }
void otcrPlayer11::onTriggerEnter(Collider& other) {
    if (isBody(other)) quest::setShown(obj, true);
}
void otcrPlayer11::onTriggerExit(Collider& other) {
    if (isBody(other)) quest::setShown(obj, false);
}

void podbor::describe(ClassBuilder<podbor>& c) { c.field("obj", &podbor::obj); }
// There is no exit handler, so the objects stay hidden after the player leaves.
void podbor::onTriggerEnter(Collider& other) {
    if (isMover(other)) showAll(obj, false);
}

}  // namespace hs
