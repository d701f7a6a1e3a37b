#include "menus/register_menus.h"

#include "menus/menu.h"
#include "menus/pause_menu.h"
#include "menus/web.h"

namespace hs {

void registerMenuClasses() {
    registerClass<Menu>();
    registerClass<Slozhnost>();
    registerClass<PanelSwitch>();
    registerClass<PauseMenu>();
    registerClass<web>();
    registerClass<Vorp4Chek>();
}

}  // namespace hs
