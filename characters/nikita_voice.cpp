/*
 * Answers hits with an occasional voice line, using start_ as a lock that audstart() holds over
 * both waits, so a silent cycle blocks new requests just as long as a spoken one.
 */
#include "characters/nikita_voice.h"

#include "platform/math/random.h"

namespace hs {

void NikitaVoice::describe(ClassBuilder<NikitaVoice>& c) {
    c.field("aud", &NikitaVoice::aud)
        .field("clips", &NikitaVoice::clips)
        .field("start", &NikitaVoice::start_)
        .op("audPlay", &NikitaVoice::audPlay)
        .routine("audstart", &NikitaVoice::audstart);
}

void NikitaVoice::audPlay() {
    if (!start_) startRoutine(audstart());
}

Routine NikitaVoice::audstart() {
    start_ = true;
    co_await waitSeconds(kHalfCycle);
    // Draws 0 to 9, and 5 to 9 pass.
    if (rng().range(0, 10) >= 5 && aud && !clips.empty()) {
        aud->clip = clips[static_cast<size_t>(rng().range(0, static_cast<int>(clips.size())))];
        aud->play();
    }
    co_await waitSeconds(kHalfCycle);
    start_ = false;
}

}  // namespace hs
