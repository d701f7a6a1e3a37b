/*
 * Runs the aggression loop of a play scene. startGame picks a growth rate and a base speed by
 * difficulty, then barBar repeats every second: it raises the bar and derives the warning flags,
 * viewIndex and the speed multiplier from the new value. The bar's fill amount is the shared
 * state, so a calming call only lowers it and the flags follow at barBar's next pass.
 */
#include "core/game_controller.h"

#include "characters/ai.h"
#include "core/saved_keys.h"
#include "platform/services/ads_sdk.h"
#include "platform/store/saved_state.h"
#include "platform/text/number_text.h"

namespace hs {

namespace {

struct DifficultyRow {
    float storyGrowth;
    float otherGrowth;
    float speed;
};
constexpr DifficultyRow kDifficulty[] = {
    {0.2f, 0.6f, 4.0f}, {0.3f, 0.75f, 4.0f}, {0.4f, 1.1f, 4.0f},
    {0.5f, 1.2f, 5.0f}, {1.0f, 1.3f, 6.0f},
};
// Taken from the table, so an added row also widens the range check in startGame.
constexpr int kDifficulties = sizeof kDifficulty / sizeof kDifficulty[0];

void setText(Handle<Text>& label, int value) {
    if (!label) return;
    char buf[kIntTextMax];
    label->text.assign(buf, intText(value, buf, sizeof buf));
}

}  // namespace

void GameController::describe(ClassBuilder<GameController>& c) {
    c.field("buttonReward", &GameController::buttonReward)
        .field("isLazerDestroy", &GameController::isLazerDestroy)
        .field("nakachan", &GameController::nakachan)
        .field("storyMode", &GameController::storyMode)
        .field("text_score", &GameController::text_score)
        .field("score", &GameController::score)
        .field("questProcess", &GameController::questProcess)
        .field("viewIndex", &GameController::viewIndex)
        .field("isAgressive", &GameController::isAgressive)
        .field("barAgressive", &GameController::barAgressive)
        .field("predImage", &GameController::predImage)
        .field("speed", &GameController::speed)
        .field("slozhnost", &GameController::slozhnost)
        .field("x", &GameController::x)
        .field("y", &GameController::y)
        .field("aimobs", &GameController::aimobs)
        .op("startGame", &GameController::startGame)
        .op("addScore", &GameController::addScore)
        .op("agressiveMINUS", &GameController::agressiveMINUS)
        .op("rewarded", &GameController::rewarded)
        .routine("barBar", &GameController::barBar)
        .routine("adsTimer", &GameController::adsTimer);
}

void GameController::startGame() {
    // The rose ending has to be earned again in every game.
    prefs().setInt(keys::kRoseQuest, 0);
    slozhnost = prefs().getInt(keys::kSl, 2);
    // A stored difficulty outside the table leaves x and speed as they were, though slozhnost
    // keeps the odd value.
    if (slozhnost >= 0 && slozhnost < kDifficulties) {
        const DifficultyRow& row = kDifficulty[slozhnost];
        x = storyMode ? row.storyGrowth : row.otherGrowth;
        speed = row.speed;
    }
    // Both routines wait before they act, so the first growth comes after one second and the first
    // interstitial after kAdsPeriod.
    startRoutine(adsTimer());
    startRoutine(barBar());
}

void GameController::addScore() {
    ++score;
    setText(text_score, score);
}

void GameController::agressiveMINUS(int index) {
    if (index == 0)
        lowerBar(0.5f);
    else if (index == 1)
        lowerBar(0.25f);
}

void GameController::rewarded() {
    lowerBar(0.3f);
}

// A bar at 0.6 lowered by 0.25 stands at 0.35: the next pass drops the multiplier from 1.3 to 1.0,
// but the chasers stay aggressive because 0.35 is above 0.3.
void GameController::lowerBar(float by) {
    if (barAgressive) barAgressive->setFillAmount(barAgressive->fillAmount() - by);
}

Routine GameController::barBar() {
    co_await waitSeconds(1.0f);
    // The speeds use the multiplier of the previous run, so a new level reaches the chasers a
    // second late.
    for (const Handle<AI>& mob : aimobs)
        if (mob && mob->nav) mob->nav->speed = y * speed;
    // In story mode at difficulty 2 a pass adds 0.4 * 0.015 = 0.006, so an empty bar needs about
    // 50 seconds to reach kAgressiveLevel.
    if (!questProcess && barAgressive)
        barAgressive->setFillAmount(barAgressive->fillAmount() + x * kGrowthStep);

    // A scene without a bar reads as 0 and so stays calm, with a multiplier of 1.
    const float v = barAgressive ? barAgressive->fillAmount() : 0.0f;
    const bool agressive = v >= kAgressiveLevel;
    if (buttonReward) buttonReward->setActive(agressive);
    isAgressive = agressive;
    if (predImage) predImage->setActive(agressive);

    // At exactly the middle level the multiplier keeps its value.
    viewIndex = 1.0f;
    if (v < kMidLevel) {
        y = 1.0f;
        viewIndex = 1.0f;
    }
    if (v > kMidLevel) {
        viewIndex = 60.0f;
        y = 1.3f;
    }
    // Must follow the kMidLevel test, because a value of 0.9 passes both and the later one wins.
    // At difficulty 4 the next pass then sets 6.0 * 1.5 = 9.0 as the chasers' speed.
    if (v > kHighLevel) {
        y = 1.5f;
        viewIndex = 200.0f;
    }
    startRoutine(barBar());
}

Routine GameController::adsTimer() {
    co_await waitSeconds(kAdsPeriod);
    // Shown without asking whether one is loaded: the SDK skips a missing one.
    adsSdk().show(AdsSdk::kInterstitial);
    startRoutine(adsTimer());
}

}  // namespace hs
