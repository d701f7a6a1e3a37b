#pragma once
// The player's money while a scene runs: shown on screen, and every gain written to the store at
// once so nothing earned is lost when the scene ends or the game is killed.
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class MoneyController : public Component {
    HS_COMPONENT(MoneyController, Component)
  public:
    static constexpr int kTrayPay = 70;
    static constexpr int kSurvivalPay = 5;

    int32_t money = 0;
    Handle<Text> txtMoney;
    static inline Handle<MoneyController> instance;

    static void describe(ClassBuilder<MoneyController>& c);
    void awake() override { instance = this; }
    /// Loads the saved money once; the shop reads and writes the key itself afterwards.
    void start() override;

    /// A tray of baked pies handed out: 70 more, shown and saved.
    void updateMoney();
    /// A survival kill or catch: 5 more, shown and saved.
    void updateMoneySurv();

  private:
    void gain(int amount);
    void showMoney();
};

}  // namespace hs
