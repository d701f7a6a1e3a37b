/*
 * Runs the skin shop on three saved things: the worn skin, an owned flag per skin and the money.
 * LoadManager reads them into members, the buttons change those members, SaveManager writes them
 * back and skinConnect redraws prices, tints, the mark and the money. Loading has to come before
 * drawing, because LoadManager fits the flags to the button list.
 */
#include "menus/shop_manager.h"

#include <cstdint>

#include "core/saved_keys.h"
#include "menus/skins_chek.h"
#include "platform/store/saved_state.h"
#include "platform/text/number_text.h"

namespace hs {

namespace {
constexpr Color kOwnedTint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kForSaleTint{0.5f, 0.5f, 0.5f, 1.0f};

void showInt(Text& t, int value) {
    char buf[kIntTextMax];
    t.text.assign(buf, intText(value, buf, sizeof buf));
}
}  // namespace

void ShopManager::describe(ClassBuilder<ShopManager>& c) {
    c.field("buttons", &ShopManager::buttons)
        .field("cost", &ShopManager::cost)
        .range(0, INT32_MAX)
        .field("costText", &ShopManager::costText)
        .field("momeyText", &ShopManager::momeyText)
        .field("buyCheker", &ShopManager::buyCheker)
        .range(0, 1)
        .field("selectGalka", &ShopManager::selectGalka)
        .field("audBuy", &ShopManager::audBuy)
        .field("audNoMoney", &ShopManager::audNoMoney)
        .field("currSkin", &ShopManager::currSkin)
        .field("money", &ShopManager::money)
        .field("save_key", &ShopManager::save_key)
        .op("buySkin", &ShopManager::buySkin)
        .op("skinSelect", &ShopManager::skinSelect)
        .op("reward", &ShopManager::reward)
        .op("clearSave", &ShopManager::clearSave)
        .op("LoadManager", &ShopManager::LoadManager)
        .op("SaveManager", &ShopManager::SaveManager)
        .op("skinConnect", &ShopManager::skinConnect);
}

void ShopManager::start() {
    LoadManager();
    skinConnect();
}

bool ShopManager::owned(int index) const {
    // An index outside the flags, negative ones included, counts as not owned and is never used to
    // read.
    return index >= 0 && static_cast<size_t>(index) < buyCheker.size() && buyCheker[static_cast<size_t>(index)] != 0;
}

void ShopManager::LoadManager() {
    currSkin = prefs().getInt(keys::kSkin);
    money = prefs().getInt(keys::kMoney);
    // Flags that came with the scene are dropped and the store decides. The writes below rely on
    // skinCount() not exceeding the number of buttons.
    buyCheker.assign(buttons.size(), 0);
    for (int i = 0; i < skinCount(); ++i) {
        const keys::NumberedKey key = keys::skinBuy(i);
        save_key.assign(key.view());
        // Any nonzero saved number becomes 1, which keeps the flags within the range given in
        // describe.
        buyCheker[static_cast<size_t>(i)] = prefs().getInt(key) != 0 ? 1 : 0;
    }
}

void ShopManager::SaveManager() {
    prefs().setInt(keys::kSkin, currSkin);
    for (int i = 0; i < skinCount(); ++i) {
        const keys::NumberedKey key = keys::skinBuy(i);
        save_key.assign(key.view());
        prefs().setInt(key, owned(i) ? 1 : 0);
    }
    prefs().setInt(keys::kMoney, money);
}

void ShopManager::skinConnect() {
    for (int i = 0; i < skinCount(); ++i) {
        const auto at = static_cast<size_t>(i);
        // The label list may be shorter than the skin list; a skin without a price label still
        // gets its tint.
        Text* price = at < costText.size() ? costText[at].get() : nullptr;
        if (owned(i)) {
            if (price) price->object().setActive(false);
            if (buttons[at]) buttons[at]->normalColor = kOwnedTint;
        } else {
            if (price) {
                price->object().setActive(true);
                // A skin without a cost entry shows 0, the same price buySkin charges for it.
                showInt(*price, at < cost.size() ? cost[at] : 0);
            }
            if (buttons[at]) buttons[at]->normalColor = kForSaleTint;
        }
    }
    for (const auto& g : selectGalka)
        if (g) g->setActive(false);
    // A worn index that names no skin (a damaged store) marks skin 0, as the skin display shows.
    const size_t worn = currSkin >= 0 && static_cast<size_t>(currSkin) < selectGalka.size() ? static_cast<size_t>(currSkin) : 0;
    // The size is tested again for an empty list, where worn is 0 but there is no mark to show.
    if (worn < selectGalka.size() && selectGalka[worn]) selectGalka[worn]->setActive(true);
    if (SkinsChek* display = SkinsChek::instance.get()) display->SkinUpdate();
    showMoney();
}

void ShopManager::buySkin(int index) {
    if (index < 0 || index >= skinCount()) return;
    // Pressing an owned skin wears it and costs nothing.
    if (owned(index)) {
        currSkin = index;
        SaveManager();
        skinConnect();
        return;
    }
    const int price = static_cast<size_t>(index) < cost.size() ? cost[static_cast<size_t>(index)] : 0;
    // Exact money is enough: 500 against a price of 500 goes through and leaves 0.
    if (money < price) {
        if (audNoMoney) audNoMoney->play();
        return;
    }
    money -= price;
    showMoney();
    // Set before SaveManager, so the flag and the reduced money are stored in the same pass.
    // currSkin does not change here, so the new skin is worn only once it is chosen.
    buyCheker[static_cast<size_t>(index)] = 1;
    SaveManager();
    skinConnect();
    if (audBuy) audBuy->play();
}

void ShopManager::skinSelect(int index) {
    currSkin = index;
    SaveManager();
    skinConnect();
}

void ShopManager::reward() {
    // The room left is compared before adding, since a sum past INT32_MAX would overflow a signed
    // integer; the money stops at that limit instead.
    money = money > INT32_MAX - kReward ? INT32_MAX : money + kReward;
    showMoney();
    // Writes the money alone, leaving the saved skin and owned flags as they are.
    prefs().setInt(keys::kMoney, money);
}

void ShopManager::clearSave() {
    // The members keep their values, so the shop shows no change until LoadManager and skinConnect
    // run again.
    prefs().deleteAll();
}

void ShopManager::showMoney() {
    if (momeyText) showInt(*momeyText, money);
}

}  // namespace hs
