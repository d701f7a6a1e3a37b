/*
 * Checks that earned money is shown, stored at once and still there after a sudden end of the
 * process. The MoneyController reads the store once, in its first frame, and from then on counts
 * in its own money field, so saved values must be set before build. The last test uses a real file
 * and a child process to show that a gain outlives the process that made it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/money_controller.h"
#include "core/saved_keys.h"
#include "game/register_game.h"
#include "platform/scene/scene_loader.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

const char* kMoneyScene = R"({"objects": [
    {"name": "Money", "components": [{"class": "Text"},
                                      {"class": "MoneyController", "txtMoney": "/Money"}]}
]})";

class MoneyTest : public GameWorld {
  protected:
    void build() {
        ASSERT_TRUE(load(kMoneyScene));
        money = at<MoneyController>("/Money");
        ASSERT_TRUE(money);
        runFrames(1);
    }
    std::string shown() const { return at<Text>("/Money")->text; }
    MoneyController* money = nullptr;
};

TEST_F(MoneyTest, starts_from_the_saved_money_and_shows_it) {
    store->setInt(keys::kMoney, 340);
    build();
    EXPECT_EQ(MoneyController::instance.get(), money);
    EXPECT_EQ(money->money, 340);
    EXPECT_EQ(shown(), "340");
}

TEST_F(MoneyTest, with_nothing_saved_it_starts_at_0) {
    build();
    EXPECT_EQ(shown(), "0");
}

TEST_F(MoneyTest, each_tray_handed_out_pays_70_shown_and_stored_at_once) {
    build();
    for (int expected : {70, 140, 210}) {
        money->updateMoney();
        EXPECT_EQ(shown(), std::to_string(expected));
        EXPECT_EQ(store->getInt(keys::kMoney), expected);
    }
}

TEST_F(MoneyTest, a_survival_gain_after_a_tray_makes_75) {
    build();
    money->updateMoney();
    money->updateMoneySurv();
    EXPECT_EQ(shown(), "75");
    EXPECT_EQ(store->getInt(keys::kMoney), 75);
}

TEST_F(MoneyTest, it_reads_the_store_only_at_start) {
    build();
    store->setInt(keys::kMoney, 1000);  // as the shop would
    // The gain is added to the controller's own 0, not to the 1000, so 5 replaces the stored
    // value.
    money->updateMoneySurv();
    EXPECT_EQ(store->getInt(keys::kMoney), 5);
}

TEST_F(MoneyTest, money_near_the_int_limit_stays_at_the_limit) {
    store->setInt(keys::kMoney, 2147483600);
    build();
    // 2147483600 + 70 would pass the largest int by 23, so the sum is held at the limit.
    money->updateMoney();
    EXPECT_EQ(money->money, 2147483647);
}

// A child process earns a tray and is killed the moment the call returns; the money is on disk.
TEST(MoneyOnDisk, a_gain_survives_a_kill_right_after_it) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("homestead-money-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "store.sqlite").string();
    {
        // The block closes this store before the fork, since an SQLite connection must not be
        // carried over into a child process.
        auto seed = SavedState::open(path);
        seed->setInt(keys::kMoney, 30);
    }

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        registerAllClasses();
        auto childStore = SavedState::open(path);
        setCurrentPrefs(childStore.get());
        World w;
        // _Exit ends the child without running exit handlers or the tests it inherited from the
        // parent; 3 marks a failed load, 4 a kill that did not take effect.
        if (!loadSceneText(w, kMoneyScene, "money.json")) std::_Exit(3);
        w.runFrames(1);
        // SIGKILL cannot be caught, so no destructor gets to flush the store after this call: the
        // 30 + 70 = 100 must already be written when it returns.
        MoneyController::instance->updateMoney();
        ::kill(::getpid(), SIGKILL);
        std::_Exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto reopened = SavedState::open(path);
    EXPECT_EQ(reopened->getInt(keys::kMoney), 100);
    reopened.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hs::test
