/*
 * Plays random lines from two lists through one audio source. voice() keeps going by starting a
 * fresh copy of itself after each turn. kickv() sets two flags with different lives: kikplay
 * blocks further cries until kickTimer() ends, while kick mutes the muttering and is not cleared
 * here.
 */
#include "characters/random_voice_lizard.h"

#include "platform/math/random.h"

namespace hs {

void randomVoiceLizard::describe(ClassBuilder<randomVoiceLizard>& c) {
    c.field("startTalk", &randomVoiceLizard::startTalk)
        .field("aud", &randomVoiceLizard::aud)
        .field("voices", &randomVoiceLizard::voices)
        .field("voices_kick", &randomVoiceLizard::voices_kick)
        .field("timer", &randomVoiceLizard::timer)
        .field("kick", &randomVoiceLizard::kick)
        .field("kikplay", &randomVoiceLizard::kikplay)
        .op("kickv", &randomVoiceLizard::kickv)
        .routine("voice", &randomVoiceLizard::voice)
        .routine("kickTimer", &randomVoiceLizard::kickTimer);
}

void randomVoiceLizard::start() {
    startRoutine(voice());
    if (startTalk) say(voices);
}

void randomVoiceLizard::say(const std::vector<AssetRef<AudioClip>>& lines) {
    // An empty list is turned away here because the draw below needs at least one index.
    if (!aud || lines.empty()) return;
    aud->clip = lines[static_cast<size_t>(rng().range(0, static_cast<int>(lines.size())))];
    aud->play();
}

void randomVoiceLizard::kickv() {
    if (kikplay) return;
    kick = true;
    kikplay = true;
    say(voices_kick);
    startRoutine(kickTimer());
}

Routine randomVoiceLizard::voice() {
    co_await waitSeconds(timer);
    // A muted turn is skipped, not put off: the next chance comes after another full timer wait.
    if (!kick) say(voices);
    startRoutine(voice());
}

Routine randomVoiceLizard::kickTimer() {
    co_await waitSeconds(kCryPause);
    kikplay = false;
}

}  // namespace hs
