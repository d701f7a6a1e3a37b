/*
 * Keeps a running total that is read from the store at start and written back after each gain.
 * start has to run before the first gain, which would otherwise save a total counted from the
 * field's initial value.
 */
#include "core/money_controller.h"

#include <cstdint>

#include "core/saved_keys.h"
#include "platform/store/saved_state.h"
#include "platform/text/number_text.h"

namespace hs {

void MoneyController::describe(ClassBuilder<MoneyController>& c) {
    c.field("money", &MoneyController::money)
        .field("txtMoney", &MoneyController::txtMoney)
        .op("updateMoney", &MoneyController::updateMoney)
        .op("updateMoneySurv", &MoneyController::updateMoneySurv);
}

void MoneyController::start() {
    money = prefs().getInt(keys::kMoney);
    showMoney();
}

void MoneyController::updateMoney() {
    gain(kTrayPay);
}

void MoneyController::updateMoneySurv() {
    gain(kSurvivalPay);
}

// The test subtracts from the limit because the sum itself could overflow; amount must not be
// negative.
void MoneyController::gain(int amount) {
    // Kept at the largest int rather than wrapping round to a debt.
    money = money > INT32_MAX - amount ? INT32_MAX : money + amount;
    showMoney();
    prefs().setInt(keys::kMoney, money);
}

void MoneyController::showMoney() {
    if (!txtMoney) return;
    char buf[kIntTextMax];
    txtMoney->text.assign(buf, intText(money, buf, sizeof buf));
}

}  // namespace hs
