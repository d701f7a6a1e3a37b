/*
 * Counts bullet hits on the shooting range's targets. A bullet entering a target's trigger is
 * destroyed and reported to the shared SchetKills instance, which updates the label and finishes
 * the quest once enough hits are in. The target then switches its box collider off, so one target
 * counts once.
 */
#include "quests/schet_kills.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_manager.h"
#include "quests/quest_text.h"

namespace hs {

void SchetKills::describe(ClassBuilder<SchetKills>& c) {
    c.field("kills", &SchetKills::kills)
        .field("txt_kill", &SchetKills::txt_kill)
        .op("killad", &SchetKills::killad)
        .op("obnullKill", &SchetKills::obnullKill);
}

void SchetKills::killad() {
    ++kills;
    quest::showInt(txt_kill, kills);
    if (auto* a = object().getComponent<AudioSource>()) a->play();
    // The seventh hit takes kills from 6 to 7; count and label go back to 0 before finishQuest()
    // runs, so the next round starts clean.
    if (kills >= kTarget) {
        kills = 0;
        quest::showInt(txt_kill, kills);
        if (QuestManager::instance) QuestManager::instance->finishQuest();
    }
}

void SchetKills::obnullKill() {
    kills = 0;
    quest::showInt(txt_kill, kills);
}

void hitMobTrigger::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("bullet")) return;
    world().destroy(&other.object());
    if (SchetKills::instance) SchetKills::instance->killad();
    if (auto* a = object().getComponent<Animator>()) a->play("hit");
    quest::setBoxCollider(object(), false);
}

}  // namespace hs
