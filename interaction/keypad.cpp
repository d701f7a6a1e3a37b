/*
 * Draws a code at start, gives the same digits to the pad and the note, and checks what is typed
 * against them. Interact shows the panel; enterNumber then collects digits until the entry is full
 * and calls either keyComplete on the door or Obnull. The two components hold handles to each
 * other. The pad's x counts the characters in textPass, so the two are always reset together.
 */
#include "interaction/keypad.h"

#include "platform/math/random.h"
#include "quests/quest_text.h"

namespace hs {

void KeypadInteractive::describe(ClassBuilder<KeypadInteractive>& c) {
    c.field("zapiska", &KeypadInteractive::zapiska)
        .field("text_zap", &KeypadInteractive::text_zap)
        .field("pos", &KeypadInteractive::pos)
        .field("padScript", &KeypadInteractive::padScript)
        .field("animDoor", &KeypadInteractive::animDoor)
        .field("uiPanel", &KeypadInteractive::uiPanel)
        .field("lightRed", &KeypadInteractive::lightRed)
        .field("lightGreen", &KeypadInteractive::lightGreen)
        .op("keyComplete", &KeypadInteractive::keyComplete)
        .op("closePanel", &KeypadInteractive::closePanel);
}

void KeypadInteractive::start() {
    if (zapiska && !pos.empty()) {
        // The upper bound is exclusive: with 3 places the draw is 0, 1 or 2. The test for an empty
        // list above keeps the range from being empty.
        const Handle<Object>& at = pos[static_cast<size_t>(rng().range(0, static_cast<int>(pos.size())))];
        if (at) zapiska->transform().setPosition(at->transform().position());
    }
    char code[kDigits + 1] = {};
    // Digits from 0 to 8: the pad's 9 is never part of a code.
    for (int i = 0; i < kDigits; ++i) code[i] = static_cast<char>('0' + rng().range(0, 9));
    // Both texts are taken from one buffer, so the note cannot disagree with the pad. The explicit
    // length leaves out the terminating zero.
    if (padScript) padScript->targetPass.assign(code, kDigits);
    if (text_zap) text_zap->text.assign(code, kDigits);
}

void KeypadInteractive::Interact() { quest::setShown(uiPanel, true); }

void KeypadInteractive::keyComplete() {
    // With its collider off, the opened door no longer takes presses that would bring the panel
    // back.
    quest::setBoxCollider(object(), false);
    if (animDoor) animDoor->play("open");
    quest::setShown(uiPanel, false);
    quest::setShown(lightGreen, true);
    quest::setShown(lightRed, false);
}

void KeypadInteractive::closePanel() {
    quest::setShown(uiPanel, false);
    // The entry is reset here by hand because Obnull would also play the error sound.
    if (KeypadEnter* pad = padScript.get()) {
        pad->x = 0;
        if (pad->textPass) pad->textPass->text.clear();
    }
}

void KeypadEnter::describe(ClassBuilder<KeypadEnter>& c) {
    c.field("padScript", &KeypadEnter::padScript)
        .field("targetPass", &KeypadEnter::targetPass)
        .field("textPass", &KeypadEnter::textPass)
        .field("x", &KeypadEnter::x)
        .field("errorSound", &KeypadEnter::errorSound)
        .field("completeSound", &KeypadEnter::completeSound)
        .field("pikSound", &KeypadEnter::pikSound)
        .field("uiPad", &KeypadEnter::uiPad)
        .op("enterNumber", &KeypadEnter::enterNumber)
        .op("Obnull", &KeypadEnter::Obnull);
}

void KeypadEnter::enterNumber(int32_t number) {
    // Each press must add exactly one character, so a number outside 0 to 9 is dropped without a
    // sound and without being counted.
    if (!textPass || number < 0 || number > 9) return;
    textPass->text.push_back(static_cast<char>('0' + number));
    ++x;
    if (pikSound) pikSound->play();
    // Nothing is judged early: the third digit leaves x at 3 and returns, the fourth makes it 4
    // and goes on to the comparison.
    if (x < KeypadInteractive::kDigits) return;
    if (textPass->text == targetPass) {
        if (completeSound) completeSound->play();
        quest::setShown(uiPad, false);
        if (padScript) padScript->keyComplete();
        return;
    }
    Obnull();
}

// The outcome of a wrong code: the entry starts again from nothing and the error sound plays.
void KeypadEnter::Obnull() {
    x = 0;
    if (textPass) textPass->text.clear();
    if (errorSound) errorSound->play();
}

}  // namespace hs
