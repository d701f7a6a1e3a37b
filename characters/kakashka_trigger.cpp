/*
 * Plays the sound at once but delays the removal, because the audio source sits on the same object
 * and would go with it.
 */
#include "characters/kakashka_trigger.h"

#include "platform/audio/audio_source.h"

namespace hs {

void kakashkaTrigger::describe(ClassBuilder<kakashkaTrigger>& c) {
    c.op("Nastup", &kakashkaTrigger::Nastup).routine("destroyObj", &kakashkaTrigger::destroyObj);
}

void kakashkaTrigger::Nastup() {
    if (auto* a = object().getComponent<AudioSource>()) a->play();
    startRoutine(destroyObj());
}

Routine kakashkaTrigger::destroyObj() {
    co_await waitSeconds(kLifeAfterStep);
    world().destroy(&object());
}

}  // namespace hs
