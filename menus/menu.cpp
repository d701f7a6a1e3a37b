/*
 * Turns menu buttons into requests to the world and keeps the difficulty list in step with the
 * store. Scenes are asked for by name, the name being the index written as text, so survival
 * requests "2".
 */
#include "menus/menu.h"

#include <string>

#include "core/saved_keys.h"
#include "platform/store/saved_state.h"

namespace hs {

void Menu::describe(ClassBuilder<Menu>& c) {
    c.op("StartGame", &Menu::StartGame)
        .op("SURVIVAL", &Menu::SURVIVAL)
        .op("Exit", &Menu::Exit)
        .op("del", &Menu::del);
}

void Menu::StartGame(int index) {
    world().requestLoad(std::to_string(index));
}

void Menu::SURVIVAL() {
    StartGame(kSurvivalScene);
}

void Menu::Exit() {
    world().requestQuit();
}

void Menu::del() {
    // Clears the store only; a running component keeps the values it holds and writes them back if
    // it saves later.
    prefs().deleteAll();
}

void Slozhnost::describe(ClassBuilder<Slozhnost>& c) {
    c.field("slozh_index", &Slozhnost::slozh_index)
        .field("dropDown", &Slozhnost::dropDown)
        .op("InputMenu", &Slozhnost::InputMenu);
}

void Slozhnost::start() {
    slozh_index = prefs().getInt(keys::kSl, kDefault);
    // The list tells its listeners when this changes it, which stores the value again.
    if (dropDown) dropDown->setValue(slozh_index);
}

void Slozhnost::InputMenu(int value) {
    // A value such as -1 or 5 leaves the saved difficulty as it was. slozh_index keeps what start
    // read.
    if (value >= 0 && value <= 4) prefs().setInt(keys::kSl, value);
}

void PanelSwitch::describe(ClassBuilder<PanelSwitch>& c) {
    c.field("panel", &PanelSwitch::panel)
        .op("show", &PanelSwitch::show)
        .op("hide", &PanelSwitch::hide)
        .op("toggle", &PanelSwitch::toggle);
}

}  // namespace hs
