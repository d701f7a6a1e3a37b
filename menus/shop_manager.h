#pragma once
// The skin shop of the main menu: one button per skin with its price until it is bought, the
// check mark on the worn one, and the money. Buying needs enough money; a bought skin is worn by
// tapping it again. Every change is saved at once, so leaving the screen or a kill loses nothing.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace hs {

class ShopManager : public Component {
    HS_COMPONENT(ShopManager, Component)
  public:
    static constexpr int kReward = 100;
    std::vector<Handle<Button>> buttons;  // one per skin: their count is the number of skins
    std::vector<int32_t> cost;            // the price of each skin
    std::vector<Handle<Text>> costText;   // the price label of each skin
    Handle<Text> momeyText;
    std::vector<int32_t> buyCheker;  // 1 for each skin owned
    std::vector<Handle<Object>> selectGalka;  // the check mark of each skin
    Handle<AudioSource> audBuy;
    Handle<AudioSource> audNoMoney;
    int32_t currSkin = 0;
    int32_t money = 0;
    std::string save_key;
    static inline Handle<ShopManager> instance;

    static void describe(ClassBuilder<ShopManager>& c);
    void awake() override { instance = this; }
    void start() override;

    /// Wears an owned skin; buys one that is not owned if the money is enough (it is worn after
    /// a second tap); refuses with a sound otherwise.
    void buySkin(int index);
    /// Wears a skin without asking whether it is owned.
    void skinSelect(int index);
    /// 100 more money, saved at once.
    void reward();
    /// Forgets everything saved, purchases included.
    void clearSave();

    void LoadManager();
    void SaveManager();
    void skinConnect();

    int skinCount() const { return static_cast<int>(buttons.size()); }
    bool owned(int index) const;

  private:
    void showMoney();
};

}  // namespace hs
