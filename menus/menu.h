#pragma once
// The main menu's buttons: the story and survival scenes, quitting, wiping every saved value; and
// the difficulty drop-down, which shows and stores the chosen difficulty.
#include "platform/core/world.h"
#include "platform/ui/controls.h"

namespace hs {

class Menu : public Component {
    HS_COMPONENT(Menu, Component)
  public:
    static constexpr int kMenuScene = 0;
    static constexpr int kSurvivalScene = 2;

    static void describe(ClassBuilder<Menu>& c);
    void StartGame(int index);
    void SURVIVAL();
    void Exit();
    /// Forgets everything saved: records, money, skins, settings and the language.
    void del();
};

class Slozhnost : public Component {
    HS_COMPONENT(Slozhnost, Component)
  public:
    static constexpr int kDefault = 2;
    int32_t slozh_index = kDefault;
    Handle<Dropdown> dropDown;  // five entries, difficulty 0 to 4

    static void describe(ClassBuilder<Slozhnost>& c);
    void start() override;
    /// Stores a difficulty from 0 to 4; anything else is ignored.
    void InputMenu(int value);
};

/// Shows, hides or toggles a panel of the screen (the shop, the settings, a confirmation).
class PanelSwitch : public Component {
    HS_COMPONENT(PanelSwitch, Component)
  public:
    Handle<Object> panel;

    static void describe(ClassBuilder<PanelSwitch>& c);
    void show() { if (panel) panel->setActive(true); }
    void hide() { if (panel) panel->setActive(false); }
    void toggle() { if (panel) panel->setActive(!panel->activeSelf()); }
};

}  // namespace hs
