/*
 * Closes a buddy run when deathTrigger calls death(): the score is fetched from spawnDruzhok,
 * compared with the saved best and written to the panel's texts. restart() and exit() then request
 * a scene by its index.
 */
#include "survival/surv_zhura_manager.h"

#include <string>

#include "core/player_tags.h"
#include "core/saved_keys.h"
#include "platform/store/saved_state.h"
#include "platform/world3d/colliders.h"
#include "survival/spawn_druzhok.h"
#include "survival/survival_text.h"

namespace hs {

void SurvZhuraManager::describe(ClassBuilder<SurvZhuraManager>& c) {
    c.field("record", &SurvZhuraManager::record)
        .field("schet", &SurvZhuraManager::schet)
        .field("txt_curr", &SurvZhuraManager::txt_curr)
        .field("txt_record", &SurvZhuraManager::txt_record)
        .field("deathUI", &SurvZhuraManager::deathUI)
        .field("controller", &SurvZhuraManager::controller)
        .op("death", &SurvZhuraManager::death)
        .op("restart", &SurvZhuraManager::restart)
        .op("exit", &SurvZhuraManager::exit);
}

void SurvZhuraManager::death() {
    if (controller) controller->setActive(false);
    if (deathUI) deathUI->setActive(true);
    // The score must be copied before the comparison below; without a spawner, schet keeps the
    // value it had.
    if (spawnDruzhok* s = spawnDruzhok::instance.get()) schet = s->schet;
    record = prefs().getInt(keys::kSurv1, 0);
    // With 7 saved and 9 catches, 9 is stored and shown as the best; an equal score writes
    // nothing.
    if (record < schet) {
        record = schet;
        prefs().setInt(keys::kSurv1, schet);
    }
    showNumber(txt_curr.get(), schet);
    showNumber(txt_record.get(), record);
}

void SurvZhuraManager::restart() {
    world().requestLoad(std::to_string(kSceneIndex));
}

void SurvZhuraManager::exit() {
    world().requestLoad(std::to_string(kMenuIndex));
}

void deathTrigger::onTriggerEnter(Collider& other) {
    // Tests kPlayerTag, a different constant from the kPlayer1Tag that the buddies check.
    if (!other.object().compareTag(kPlayerTag)) return;
    if (SurvZhuraManager* m = SurvZhuraManager::instance.get()) m->death();
}

}  // namespace hs
