/*
 * Counts the player's visits and picks the answer from that count. Each accepted visit sets a clip
 * on `aud` and plays it, and update watches `aud` to mute the background voice meanwhile. NO
 * passes a refusal on to randomDeath.
 */
#include "quests/petr_quest_trig.h"

#include "characters/random_death.h"
#include "core/game_controller.h"
#include "core/player_tags.h"
#include "platform/math/random.h"
#include "platform/world3d/colliders.h"
#include "quests/quest_text.h"

namespace hs {

void PetrQuestTrig::describe(ClassBuilder<PetrQuestTrig>& c) {
    c.field("x", &PetrQuestTrig::x)
        .field("questUI", &PetrQuestTrig::questUI)
        .field("voice", &PetrQuestTrig::voice)
        .field("clipAggresive", &PetrQuestTrig::clipAggresive)
        .field("clipFunny", &PetrQuestTrig::clipFunny)
        .field("aud", &PetrQuestTrig::aud)
        .op("NO", &PetrQuestTrig::NO);
}

void PetrQuestTrig::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(kPlayer1Tag)) return;
    const GameController* gc = GameController::instance.get();
    if (gc && gc->isAgressive) return;  // an aggressive household gets no answer, and no count
    // The count is tested before it is raised: visits one to six find x at 0 to 5 and get an angry
    // clip, the seventh finds 6 and opens the task. x then stays at 6, so later calm visits open
    // it again.
    if (x > kAngryVisits) {
        quest::setShown(questUI, true);
        if (aud) aud->clip = clipFunny;
    } else {
        x += 1;
        if (aud && !clipAggresive.empty())
            aud->clip = clipAggresive[static_cast<size_t>(rng().range(0, static_cast<int>(clipAggresive.size())))];
    }
    if (aud) aud->play();
}

void PetrQuestTrig::update() {
    // Set anew every frame, so the voice returns by itself when the clip ends; without `aud` it
    // stays at 0.7.
    if (voice) voice->volume = aud && aud->isPlaying() ? 0.0f : kVoiceVolume;
}

void PetrQuestTrig::NO() {
    if (randomDeath* death = randomDeath::instance.get()) death->deathStartPetrovich();
}

}  // namespace hs
