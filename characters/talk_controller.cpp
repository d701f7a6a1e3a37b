/*
 * Speaks numbered lines and keeps a character's mouth and subtitle in step with the sound.
 * PlayAudioTalk starts the clip, remembers the index and shows its subtitle; talkChek then polls
 * the audio and drives the animator, hiding the remembered subtitle once it finds silence.
 * talkTrigger feeds an index in from a player's entry, while randomDance works apart from the
 * speech.
 */
#include "characters/talk_controller.h"

#include "core/player_tags.h"
#include "platform/math/random.h"
#include "platform/world3d/colliders.h"

namespace hs {

void talkController::describe(ClassBuilder<talkController>& c) {
    c.field("aud", &talkController::aud)
        .field("talkAnimator", &talkController::talkAnimator)
        .field("talk_clips", &talkController::talk_clips)
        .field("texts", &talkController::texts)
        .field("noText", &talkController::noText)
        .field("startTalking", &talkController::startTalking)
        .field("indexText", &talkController::indexText)
        .op("PlayAudioTalk", &talkController::PlayAudioTalk)
        .routine("talkChek", &talkController::talkChek);
}

void talkController::start() {
    if (!startTalking) return;
    startRoutine(talkChek());
    PlayAudioTalk(0);
}

// Gives null for noText or an index outside texts, so callers need one test.
Object* talkController::subtitle(int index) const {
    if (noText || index < 0 || index >= static_cast<int>(texts.size())) return nullptr;
    return texts[static_cast<size_t>(index)].get();
}

void talkController::PlayAudioTalk(int index) {
    if (aud && index >= 0 && index < static_cast<int>(talk_clips.size())) {
        aud->clip = talk_clips[static_cast<size_t>(index)];
        aud->play();
    }
    // Stored even if no clip was started: with 2 clips and 3 texts, index 2 still shows a
    // subtitle, and the next check that finds silence hides it.
    indexText = index;
    if (Object* t = subtitle(index)) t->setActive(true);
    // Each line spoken on demand starts one more watch of the mouth.
    if (!startTalking) startRoutine(talkChek());
}

Routine talkController::talkChek() {
    co_await waitSeconds(kCheckPeriod);
    if (aud && aud->isPlaying()) {
        if (talkAnimator) talkAnimator->play("talk");
    } else {
        if (talkAnimator) talkAnimator->play("idle");
        // Only the last line's subtitle: an earlier one cut off stays shown.
        if (Object* t = subtitle(indexText)) t->setActive(false);
    }
    // A finished check starts the next, so the polling goes on after the line ends.
    startRoutine(talkChek());
}

void talkTrigger::describe(ClassBuilder<talkTrigger>& c) {
    c.field("talkScript", &talkTrigger::talkScript).field("index", &talkTrigger::index);
}

void talkTrigger::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(kPlayerTag) && talkScript) talkScript->PlayAudioTalk(index);
}

void randomDance::describe(ClassBuilder<randomDance>& c) {
    c.field("danceAnim", &randomDance::danceAnim).op("startDance", &randomDance::startDance);
}

void randomDance::startDance() {
    if (!danceAnim) return;
    danceAnim->setInteger("rand", 0);
    danceAnim->setInteger("rand", rng().range(1, 3));
}

}  // namespace hs
