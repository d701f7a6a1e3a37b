// The skin shop of the real menu, played through taps: buying, refusing, wearing, the money, the
// figure on the stand, the hands in the story, and purchases that survive a kill of the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/saved_keys.h"
#include "game/register_game.h"
#include "menus/shop_manager.h"
#include "menus/skins_chek.h"
#include "platform/services/ads_sdk.h"
#include "platform/services/system_language.h"
#include "platform/store/saved_state.h"
#include "platform/ui/controls.h"
#include "tests/support/game_world.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/ui_taps.h"

namespace hs::test {
namespace {

constexpr const char* kShop = "/ShopSettings/Shop";
// Skins are numbered from 0 to 3; the loops below visit all of them.
constexpr int kSkins = 4;

// Path of a skin's card, which is also its button: card(2) gives
// "/ShopSettings/Shop/Panel/Skins/Skin2". The price and the worn mark are its children.
std::string card(int skin) {
    return std::string(kShop).append("/Panel/Skins/Skin").append(std::to_string(skin));
}

class ShopScreen : public GameWorld {
  protected:
    ShopScreen() { setCurrentSystemLanguage(&language); }
    ~ShopScreen() override { setCurrentSystemLanguage(nullptr); }

    // Loads the menu afresh, so whatever a case puts in the store before calling this is what the
    // shop reads at its start.
    void openShop() {
        ASSERT_TRUE(loadScene("0"));
        runFrames(2);
        ASSERT_TRUE(tap(world, "/ShopSettings/Buttons/Shop"));
        ASSERT_TRUE(obj(std::string(kShop) + "/Panel")->activeInHierarchy());
    }
    // Valid only for the scene now loaded; ask again after every load.
    ShopManager& shop() { return *at<ShopManager>(kShop); }
    bool shown(const std::string& path) { return obj(path)->activeInHierarchy(); }
    const std::string& moneyLabel() { return at<Text>(std::string(kShop) + "/Panel/Money")->text; }
    bool playing(const char* child) { return at<AudioSource>(std::string(kShop) + "/" + child)->isPlaying(); }
    /// The skin the stand shows; -1 unless exactly one shows.
    int figure() {
        // Remembers the last visible skin and how many were visible. Two figures at once give -1
        // just as none does, so a skin left on beside the new one fails the check.
        int seen = -1, count = 0;
        for (int i = 0; i < kSkins; ++i)
            if (shown(std::string("/ShopSettings/Stand/Skin").append(std::to_string(i)))) seen = i, ++count;
        return count == 1 ? seen : -1;
    }
    // The same rule for the worn marks on the cards: exactly one, or -1.
    int wornMark() {
        int seen = -1, count = 0;
        for (int i = 0; i < kSkins; ++i)
            if (shown(card(i) + "/Worn")) seen = i, ++count;
        return count == 1 ? seen : -1;
    }

    FixedLanguage language{"English"};
};

TEST_F(ShopScreen, ExactlyThePriceBuysTheSkinWhichIsWornOnlyAfterASecondTap) {
    // Exactly the price of skin 1, so the purchase must also go through when no money is left
    // over: 150 - 150 = 0.
    store->setInt(keys::kMoney, 150);
    openShop();
    EXPECT_EQ(moneyLabel(), "150");
    EXPECT_EQ(at<Text>(card(1) + "/Price")->text, "150");
    EXPECT_EQ(at<Button>(card(1))->normalColor, (Color{0.5f, 0.5f, 0.5f, 1.0f})) << "not owned: grey";
    EXPECT_EQ(figure(), 0);
    EXPECT_EQ(wornMark(), 0);

    ASSERT_TRUE(tap(world, card(1)));
    // With the fallback of -1 a missing key can't pass for an empty purse.
    EXPECT_EQ(store->getInt(keys::kMoney, -1), 0);
    EXPECT_EQ(moneyLabel(), "0");
    EXPECT_EQ(store->getInt(keys::skinBuy(1)), 1);
    for (int i : {0, 2, 3}) {
        EXPECT_TRUE(store->hasKey(keys::skinBuy(i))) << "every skin's flag is saved, skin " << i;
        EXPECT_EQ(store->getInt(keys::skinBuy(i), -1), 0) << i;
    }
    EXPECT_FALSE(shown(card(1) + "/Price")) << "an owned skin shows no price";
    EXPECT_EQ(at<Button>(card(1))->normalColor, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(playing("Buy"));
    EXPECT_EQ(store->getInt(keys::kSkin, -1), 0) << "a purchase does not wear the skin";
    EXPECT_EQ(wornMark(), 0);
    EXPECT_EQ(figure(), 0);

    // The same card now takes the other path. The purse is empty, so a second attempt to buy would
    // be refused and the skin would stay off.
    ASSERT_TRUE(tap(world, card(1)));
    EXPECT_EQ(store->getInt(keys::kSkin), 1);
    EXPECT_EQ(store->getInt(keys::kMoney, -1), 0) << "wearing an owned skin costs nothing";
    EXPECT_EQ(wornMark(), 1);
    EXPECT_EQ(figure(), 1);
}

TEST_F(ShopScreen, TooLittleMoneyPlaysTheRefusalAndChangesNothing) {
    // One less than the 300 that skin 2 costs.
    store->setInt(keys::kMoney, 299);
    openShop();
    ASSERT_TRUE(tap(world, card(2)));
    EXPECT_TRUE(playing("NoMoney"));
    EXPECT_FALSE(playing("Buy"));
    EXPECT_EQ(store->getInt(keys::kMoney), 299);
    EXPECT_EQ(moneyLabel(), "299");
    // A purchase writes a flag for every skin, even the ones not owned, so the absence of all four
    // keys shows that the refusal came before anything was saved.
    for (int i = 0; i < kSkins; ++i) EXPECT_FALSE(store->hasKey(keys::skinBuy(i))) << i;
    EXPECT_FALSE(store->hasKey(keys::kSkin));
    EXPECT_TRUE(shown(card(2) + "/Price"));
    EXPECT_EQ(figure(), 0);
}

TEST_F(ShopScreen, TheRewardIsSavedAtOnce) {
    store->setInt(keys::kMoney, 40);
    openShop();
    // Called directly, without a video: 40 + 100 = 140, in the store and on the label in the same
    // frame.
    shop().reward();
    EXPECT_EQ(store->getInt(keys::kMoney), 140);
    EXPECT_EQ(moneyLabel(), "140");
}

// The shop's reward button plays a rewarded video; only a video watched to the end pays, and it
// pays the shop's bonus, saved at once.
TEST_F(ShopScreen, TheRewardButtonPaysOnlyForAVideoWatchedToTheEnd) {
    store->setInt(keys::kMoney, 40);
    openShop();
    const std::string button = std::string(kShop) + "/Panel/Reward";
    ASSERT_TRUE(tap(world, button));
    EXPECT_EQ(ads.placeholder(), nullptr) << "no video is ready: the button does nothing";
    // Lets the full length of a video pass and a little more, so a payment that came without one
    // would be noticed.
    runFrames(static_cast<int>(LocalAdsSdk::kRewardedSeconds * 60) + 2);
    EXPECT_EQ(store->getInt(keys::kMoney), 40);

    // The same button finds a video only once serving is on and the SDK has been initialised for
    // rewarded videos.
    ads.setServing(true);
    ads.initialize(std::string(48, '0'), AdsSdk::kInterstitial | AdsSdk::kRewardedVideo);
    ASSERT_TRUE(tap(world, button));
    ASSERT_NE(ads.placeholder(), nullptr);
    ASSERT_EQ(ads.placeholder()->adType, AdsSdk::kRewardedVideo);
    // Stops two frames short of the end; the two frames run after the check carry it over, so the
    // payment is pinned to the end of the video.
    runFrames(static_cast<int>(LocalAdsSdk::kRewardedSeconds * 60) - 2);
    EXPECT_EQ(store->getInt(keys::kMoney), 40) << "nothing before the end";
    runFrames(2);
    EXPECT_EQ(ads.placeholder(), nullptr);
    EXPECT_EQ(store->getInt(keys::kMoney), 40 + ShopManager::kReward);
    EXPECT_EQ(moneyLabel(), "140");
}

// A store damaged or written by another version may name a skin that does not exist.
TEST_F(ShopScreen, AWornIndexThatNamesNoSkinShowsTheFirst) {
    // Just below the first index, just past the last one, and far outside.
    for (int bad : {-1, 4, 1000}) {
        store->setInt(keys::kSkin, bad);
        world.clearScene(true);
        openShop();
        EXPECT_EQ(figure(), 0) << bad;
        EXPECT_EQ(wornMark(), 0) << bad;
    }
}

// The whole way a player goes: menu, shop, buy, wear, back, play; the story's hands wear it, and
// so does the next start of the game.
TEST_F(ShopScreen, BoughtInTheMenuTheSkinIsOnThePlayersHandsInTheStory) {
    // 320 pays for skin 2 at 300 and leaves the 20 checked at the end. The first tap on the card
    // buys, the second wears.
    store->setInt(keys::kMoney, 320);
    openShop();
    ASSERT_TRUE(tap(world, card(2)));
    ASSERT_TRUE(tap(world, card(2)));
    ASSERT_TRUE(tap(world, std::string(kShop) + "/Panel/Back"));
    EXPECT_FALSE(shown(std::string(kShop) + "/Panel"));
    EXPECT_EQ(figure(), 2) << "the stand shows it behind the menu too";

    ASSERT_TRUE(tap(world, "/Canvas/Start"));
    ASSERT_EQ(world.sceneName(), "story");
    runFrames(2);
    auto hand = [&](int i) { return shown(std::string("/Player/CameraTarget/Skins/Skin").append(std::to_string(i))); };
    // All four are checked, so the default skin showing together with the bought one would fail.
    for (int i = 0; i < kSkins; ++i) EXPECT_EQ(hand(i), i == 2) << "skin " << i;

    world.clearScene(true);  // the game started again
    ASSERT_TRUE(loadScene("story"));
    runFrames(2);
    for (int i = 0; i < kSkins; ++i) EXPECT_EQ(hand(i), i == 2) << "after a restart, skin " << i;
    EXPECT_EQ(store->getInt(keys::kMoney), 20);
}

// The game is killed the moment a purchase returns: the skin and the money are on disk.
TEST(ShopOnDisk, APurchaseSurvivesAKillRightAfterIt) {
    const std::string path = hs::testing::scratchDir() + "/shop.sqlite";
    // A file left by an earlier run would bring its own money and flags.
    std::filesystem::remove(path);
    {
        // The block closes this store before the fork. An open SQLite connection must not be
        // carried into a child process, so each side opens its own.
        auto seed = SavedState::open(path);
        seed->setInt(keys::kMoney, 700);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child shares nothing with a fixture, so it builds what the shop needs itself:
        // classes, store, scenes and a current world.
        registerAllClasses();
        auto childStore = SavedState::open(path);
        setCurrentPrefs(childStore.get());
        ContentScenes scenes{HS_CONTENT_DIR};
        World w;
        w.makeCurrent();
        w.setSceneSource(&scenes);
        // _Exit ends the child without running destructors or the rest of the test program. Each
        // early end has its own code, so the parent's message tells which step failed.
        if (!w.loadNow("menu")) std::_Exit(3);
        w.runFrames(1);
        if (!ShopManager::instance) std::_Exit(5);
        // Skin 3 takes all 700. SIGKILL follows at once and can't be caught, so no destructor gets
        // to write anything late: the purchase must be in the file when buySkin returns.
        ShopManager::instance->buySkin(3);
        ::kill(::getpid(), SIGKILL);
        // Reached only if the signal did not end the process.
        std::_Exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Only a death by signal means the purchase was made first; an ordinary exit is one of the
    // child's failure codes.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);

    auto reopened = SavedState::open(path);
    EXPECT_EQ(reopened->getInt(keys::skinBuy(3)), 1);
    EXPECT_EQ(reopened->getInt(keys::kMoney, -1), 0);
}

}  // namespace
}  // namespace hs::test
