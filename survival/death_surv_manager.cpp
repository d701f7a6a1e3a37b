/*
 * Keeps two numbers of a pie run. The carried pies change through addPirog() and minusPirog(),
 * which both end in pirConn() so that the button and the hand pie follow the count. The score in
 * schet also grows from swanSurvival::addSCHET(), and death() reads it when the panel is enabled.
 */
#include "survival/death_surv_manager.h"

#include <string>

#include "core/saved_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/store/saved_state.h"
#include "survival/survival_text.h"

namespace hs {

void deathSurvManager::describe(ClassBuilder<deathSurvManager>& c) {
    c.field("dpanel", &deathSurvManager::dpanel)
        .field("dscream", &deathSurvManager::dscream)
        .field("pirogCount", &deathSurvManager::pirogCount)
        .field("pirogTxt", &deathSurvManager::pirogTxt)
        .field("pirogButton", &deathSurvManager::pirogButton)
        .field("pirogMesh", &deathSurvManager::pirogMesh)
        .field("record", &deathSurvManager::record)
        .field("schet", &deathSurvManager::schet)
        .field("txt_Schet", &deathSurvManager::txt_Schet)
        .field("txt_curr", &deathSurvManager::txt_curr)
        .field("txt_record", &deathSurvManager::txt_record)
        .op("addPirog", &deathSurvManager::addPirog)
        .op("minusPirog", &deathSurvManager::minusPirog)
        .op("pirConn", &deathSurvManager::pirConn)
        .op("addSchet", &deathSurvManager::addSchet)
        .op("death", &deathSurvManager::death)
        .op("restart", &deathSurvManager::restart)
        .op("exit", &deathSurvManager::exit);
}

void deathSurvManager::addPirog() {
    if (auto* a = object().getComponent<AudioSource>()) a->play();
    ++pirogCount;
    showNumber(pirogTxt.get(), pirogCount);
    pirConn();
}

// Has no lower limit of its own: the caller must know that a pie is carried, as PirogDrop::drop()
// checks first.
void deathSurvManager::minusPirog() {
    --pirogCount;
    showNumber(pirogTxt.get(), pirogCount);
    pirConn();
}

void deathSurvManager::pirConn() {
    const bool carried = pirogCount > 0;
    if (pirogButton) pirogButton->setActive(carried);
    if (pirogMesh) pirogMesh->setActive(carried);
}

void deathSurvManager::addSchet() {
    ++schet;
    showNumber(txt_Schet.get(), schet);
}

// The best is read from the saved state each time and written only when beaten. With 12 saved, a
// score of 15 stores and shows 15, while a score of 12 writes nothing. Calling it twice for one
// score changes nothing more.
void deathSurvManager::death() {
    record = prefs().getInt(keys::kSurv, 0);
    if (record < schet) {
        record = schet;
        prefs().setInt(keys::kSurv, schet);
    }
    showNumber(txt_curr.get(), schet);
    showNumber(txt_record.get(), record);
}

// The scene is requested by its index written as text, here "3".
void deathSurvManager::restart() {
    world().requestLoad(std::to_string(kSceneIndex));
}

void deathSurvManager::exit() {
    world().requestLoad(std::to_string(kMenuIndex));
}

// Enabling the panel is what triggers death(), so the numbers are worked out anew each time it is
// shown.
void SurvDeathPanel::onEnable() {
    if (deathSurvManager* m = deathSurvManager::instance.get()) m->death();
}

}  // namespace hs
