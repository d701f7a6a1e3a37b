#include "menus/register_menus.h"

#include "menus/menu.h"
#include "menus/pause_menu.h"

namespace hs {

void registerMenuClasses() {
    registerClass<Menu>();
    registerClass<Slozhnost>();
    registerClass<PanelSwitch>();
    registerClass<PauseMenu>();
}

}  // namespace hs
