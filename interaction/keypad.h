#pragma once
// The keypad door: a four-digit code (digits 0 to 8) drawn at start and written on a note that
// lies at one of several places in the level; the panel takes digits and opens the door on the
// right four.
#include <string>
#include <vector>

#include "interaction/interactive.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/graphics.h"

namespace hs {

class KeypadEnter;

class KeypadInteractive : public Interactive {
    HS_COMPONENT(KeypadInteractive, Interactive)
  public:
    static constexpr int kDigits = 4;

    Handle<Object> zapiska;
    Handle<Text> text_zap;
    std::vector<Handle<Object>> pos;
    Handle<KeypadEnter> padScript;
    Handle<hs::Animator> animDoor;
    Handle<Object> uiPanel;
    Handle<Object> lightRed;
    Handle<Object> lightGreen;

    static void describe(ClassBuilder<KeypadInteractive>& c);
    void start() override;
    void Interact() override;
    void keyComplete();
    /// The panel's close button: the panel goes and what was typed so far with it, silently.
    void closePanel();
};

class KeypadEnter : public Component {
    HS_COMPONENT(KeypadEnter, Component)
  public:
    Handle<KeypadInteractive> padScript;
    std::string targetPass;
    Handle<Text> textPass;
    int32_t x = 0;
    Handle<AudioSource> errorSound;
    Handle<AudioSource> completeSound;
    Handle<AudioSource> pikSound;
    Handle<Object> uiPad;

    static void describe(ClassBuilder<KeypadEnter>& c);
    void enterNumber(int32_t number);
    void Obnull();
};

}  // namespace hs
