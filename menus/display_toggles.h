#pragma once
// Small display switches: the frame-rate cap, the flashlight, a controls picture hidden at start
// and the on-screen buttons shown or hidden (Tab on a keyboard). The options panel's choices of
// cap, flashlight and buttons are saved and come back at the next start.
#include <vector>

#include "localization/text_localization.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class FPSCap : public Component {
    HS_COMPONENT(FPSCap, Component)
  public:
    static constexpr int kFrameRate = 120;
    std::vector<int32_t> caps;          // the choices of the options panel, frames per second
    std::vector<Handle<Text>> txtCaps;  // their labels, the chosen one red

    static void describe(ClassBuilder<FPSCap>& c);
    void awake() override;
    void start() override { showChoice(); }
    /// Saves and applies a cap chosen in the options panel.
    void capSet(int framesPerSecond);

  private:
    void showChoice();
};

class FlashLight : public Component {
    HS_COMPONENT(FlashLight, Component)
  public:
    Handle<Object> sLight;
    Handle<TextLocalization> txtState;  // "on" or "off" in the options panel

    static void describe(ClassBuilder<FlashLight>& c);
    void start() override;
    void flashLight();
    bool isOn() const;

  private:
    void showState();
};

class HideImage : public Component {
    HS_COMPONENT(HideImage, Component)
  public:
    Handle<Object> controlsImage;

    static void describe(ClassBuilder<HideImage>& c);
    void start() override {
        if (controlsImage) controlsImage->setActive(false);
    }
};

class HideShowButtons : public Component {
    HS_COMPONENT(HideShowButtons, Component)
  public:
    Handle<Object> buttons;  // the on-screen buttons
    // Buttons that sit beside others that must stay (the move stick next to the look panel),
    // switched together with `buttons`.
    std::vector<Handle<Object>> moreButtons;
    bool areVisible = false;  // what the next switch sets them to, the opposite of what shows
    Handle<TextLocalization> txtState;

    static void describe(ClassBuilder<HideShowButtons>& c);
    void start() override;
    void update() override;
    /// The options panel's switch: the same as Tab.
    void toggle();

  private:
    void setShown(bool shown);
    void showState();
};

/// The keys of a switch's two states.
inline constexpr const char* kSwitchOnKey = "options.on";
inline constexpr const char* kSwitchOffKey = "options.off";

/// Shows the localized "on" or "off" in a switch's label.
void showSwitchState(const Handle<TextLocalization>& label, bool on);

}  // namespace hs
