/*
 * Registers the menu component classes with the platform in one call, from the main menu and the
 * pause screen to the options and the shop. A new component class of the menus needs its own line
 * here to be covered by this call.
 */
#include "menus/register_menus.h"

#include "menus/chek_far_cameras.h"
#include "menus/display_toggles.h"
#include "menus/menu.h"
#include "menus/pause_menu.h"
#include "menus/web.h"
#include "menus/quality_sett.h"
#include "menus/settings.h"
#include "menus/shop_manager.h"
#include "menus/skins_chek.h"

namespace hs {

void registerMenuClasses() {
    registerClass<Menu>();
    registerClass<Slozhnost>();
    registerClass<PanelSwitch>();
    registerClass<PauseMenu>();
    registerClass<web>();
    registerClass<Vorp4Chek>();
    registerClass<QualitySett>();
    registerClass<Settings>();
    registerClass<ChekFarCameras>();
    registerClass<FPSCap>();
    registerClass<FlashLight>();
    registerClass<HideImage>();
    registerClass<HideShowButtons>();
    registerClass<ShopManager>();
    registerClass<SkinsChek>();
}

}  // namespace hs
