/*
 * Three components that read a saved value once, in start(), and show or hide scene objects by it.
 * The two ending choosers share chooseEnding(), which shows one object and hides the other, so
 * both handles are set on either outcome.
 */
#include "quests/ending_checks.h"

#include "core/saved_keys.h"
#include "platform/store/saved_state.h"
#include "quests/quest_text.h"

namespace hs {
namespace {

void chooseEnding(const Handle<Object>& normal, const Handle<Object>& secret, bool isSecret) {
    quest::setShown(normal, !isSecret);
    quest::setShown(secret, isSecret);
}

}  // namespace

void chekImbaEnding::describe(ClassBuilder<chekImbaEnding>& c) {
    c.field("cubeEnd", &chekImbaEnding::cubeEnd).field("cubeSecret", &chekImbaEnding::cubeSecret);
}

void chekImbaEnding::start() {
    // With no difficulty chosen yet this reads 0, not the game controller's 2.
    chooseEnding(cubeEnd, cubeSecret, prefs().getInt(keys::kSl, 0) > 2);
}

void chekRoseEnding::describe(ClassBuilder<chekRoseEnding>& c) {
    c.field("cubeEnd", &chekRoseEnding::cubeEnd).field("cubeSecret", &chekRoseEnding::cubeSecret);
}

void chekRoseEnding::start() {
    // Only a stored 1 picks the secret object; a missing key reads 0 and gives the normal one.
    chooseEnding(cubeEnd, cubeSecret, prefs().getInt(keys::kRoseQuest, 0) == 1);
}

void GameCompleteChek::describe(ClassBuilder<GameCompleteChek>& c) {
    c.field("badCube", &GameCompleteChek::badCube).field("sl", &GameCompleteChek::sl);
}

void GameCompleteChek::start() {
    sl = prefs().getInt(keys::kSl, 0);
    // 0 and 1 show badCube, and so does a missing key; 2 and above hide it.
    quest::setShown(badCube, sl < 2);
}

}  // namespace hs
