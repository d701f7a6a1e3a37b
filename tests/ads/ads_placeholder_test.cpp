// The local advertising stand-in made visible: placeholders that hold the game still while they
// show, the interstitial closing itself, the rewarded video's countdown ending in the finished
// notification that calms the household in the story, and the check of the application key.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "ads/ads_components.h"
#include "core/game_controller.h"
#include "menus/pause_menu.h"
#include "platform/services/ads_sdk.h"
#include "platform/services/log.h"
#include "platform/services/system_language.h"
#include "platform/ui/graphics.h"
#include "tests/support/game_world.h"
#include "tests/support/ui_taps.h"

namespace hs::test {
namespace {

// Checks LocalAdsSdk first alone and then inside loaded worlds, stepping frames at 60 to a second.
// The fixtures take ads and world from GameWorld. A placeholder stops world.time(), so the tests
// compare the time and the aggression bar before, during and after an advertisement. The constant
// is a well-formed key of 48 lowercase hexadecimal digits, from which several malformed ones are
// made.
const std::string kGoodKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

TEST(AdsKey, AMalformedKeyIsReportedOnceWithoutTheKeyAndLoadsNothing) {
    // The longer entries each break one rule: 47 characters, 49 characters, capital letters, a
    // letter past f, and a leading space with the length still 48.
    const std::string bad[] = {
        "",
        kGoodKey.substr(1),
        kGoodKey + "0",
        "0123456789ABCDEF0123456789abcdef0123456789abcdef",
        "0123456789abcdeg0123456789abcdef0123456789abcdef",
        " 123456789abcdef0123456789abcdef0123456789abcdef",
    };
    for (const std::string& key : bad) {
        SCOPED_TRACE(key);
        LocalAdsSdk sdk;
        // Serving is on, so a failure to load can come only from the key.
        sdk.setServing(true);
        log::Capture capture;
        sdk.initialize(key, AdsSdk::kInterstitial | AdsSdk::kRewardedVideo);
        // The second call with the same key must add no second line to the log.
        sdk.initialize(key, AdsSdk::kInterstitial | AdsSdk::kRewardedVideo);
        ASSERT_EQ(capture.lines().size(), 1u) << "said once";
        EXPECT_NE(capture.lines()[0].find("48 lowercase hexadecimal"), std::string::npos) << capture.lines()[0];
        // A short key has no middle part to look for: substr(4) throws when the string has fewer
        // than four characters, and an empty piece would be found in any line.
        if (key.size() > 8) {
            EXPECT_EQ(capture.lines()[0].find(key.substr(4, 40)), std::string::npos) << "the key stays out of the log";
        }
        EXPECT_FALSE(sdk.isLoaded(AdsSdk::kInterstitial));
        EXPECT_FALSE(sdk.isLoaded(AdsSdk::kRewardedVideo));
    }
    // With a good key, loading follows the serving switch alone, and nothing is logged either way.
    for (const bool serving : {false, true}) {
        LocalAdsSdk sdk;
        sdk.setServing(serving);
        log::Capture capture;
        sdk.initialize(kGoodKey, AdsSdk::kInterstitial | AdsSdk::kRewardedVideo);
        EXPECT_TRUE(capture.lines().empty());
        EXPECT_EQ(sdk.isLoaded(AdsSdk::kInterstitial), serving);
        EXPECT_EQ(sdk.isLoaded(AdsSdk::kRewardedVideo), serving);
    }
}

// The environment's key wins over the scene's; neither reaches the log, whatever happens after.
class AdsKeys : public GameWorld, public ::testing::WithParamInterface<bool> {
  protected:
    // The variable belongs to the whole process, so it is removed after each case to keep it from
    // reaching later tests.
    ~AdsKeys() override { unsetenv(InitializationAds::kAppKeyVariable); }
};

// Runs once for each source of the key. Both keys are well formed and differ from the start, so
// the recorded key tells which one was used. The variable is set and the log capture begun before
// the scene loads, so that start-up is covered too.
TEST_P(AdsKeys, TheEnvironmentsKeyWinsAndNoKeyIsEverLogged) {
    const bool fromEnv = GetParam();
    const std::string sceneKey = "fedcba9876543210fedcba9876543210fedcba9876543210";
    const std::string envKey = "abcdef0123456789abcdef0123456789abcdef0123456789";
    if (fromEnv) setenv(InitializationAds::kAppKeyVariable, envKey.c_str(), 1);
    ads.setServing(true);
    log::Capture capture;
    ASSERT_TRUE(load(std::string(R"({"name": "t", "objects": [{"name": "Ads", "components": [
        {"class": "InitializationAds", "APP_KEY": ")") + sceneKey + R"("}, {"class": "RewardDeal"}]}]})"));
    runFrames(1);
    at<RewardDeal>("/Ads")->ShowRewardAds();
    ads.notifyLoaded(false);
    ads.notifyFailedToLoad();
    // One second more than the video lasts, so that its closing messages are also in the captured
    // log.
    world.runSeconds(LocalAdsSdk::kRewardedSeconds + 1.0f);
    // The key is read from the third recorded call, so there must be at least three.
    ASSERT_GE(ads.calls().size(), 3u);
    EXPECT_EQ(ads.calls()[2].appKey, fromEnv ? envKey : sceneKey);
    EXPECT_TRUE(capture.contains("Video loaded")) << "the notifications were logged";
    for (const std::string& line : capture.lines()) {
        // Looking for the first twelve characters also catches a key that was logged cut short.
        EXPECT_EQ(line.find(sceneKey.substr(0, 12)), std::string::npos) << line;
        EXPECT_EQ(line.find(envKey.substr(0, 12)), std::string::npos) << line;
    }
}

// Bool() gives false and true, and the last argument names the cases after the key's source.
INSTANTIATE_TEST_SUITE_P(Ads, AdsKeys, ::testing::Bool(), [](const auto& p) { return p.param ? "environment" : "scene"; });

// Records the notifications in the order they arrive.
struct Listener : RewardedVideoListener {
    void onRewardedVideoShown() override { events.push_back("shown"); }
    // The flag becomes part of the recorded text, so comparing the list checks it together with
    // the order.
    void onRewardedVideoClosed(bool finished) override { events.push_back(finished ? "closed finished" : "closed"); }
    void onRewardedVideoFinished(double, std::string_view) override { events.push_back("finished"); }
    std::vector<std::string> events;
};

class AdsPlaceholder : public GameWorld {
  protected:
    void SetUp() override {
        ads.setServing(true);
        // This small scene has no InitializationAds component, so the kit is started by hand.
        ads.initialize(kGoodKey, AdsSdk::kInterstitial | AdsSdk::kRewardedVideo);
        // A routine that counts game seconds shows whether the game stood still.
        ASSERT_TRUE(load(R"({"name": "t", "objects": [{"name": "Bar", "components": [{"class": "Image", "fillAmount": 0}]},
          {"name": "GC", "components": [{"class": "GameController", "barAgressive": "/Bar", "x": 10}]}]})"));
        runFrames(1);
    }
    float bar() const { return at<Image>("/Bar")->fillAmount(); }
};

// The bar and the time are noted after a second of play, then must stay exactly equal under the
// placeholder. It still covers the game one frame before its full length and is gone one frame
// after it.
TEST_F(AdsPlaceholder, AnInterstitialHoldsTheGameStillForAMomentAndClosesItself) {
    runFrames(framesFor(1));
    const float before = bar();
    const double time = world.time();
    ASSERT_TRUE(ads.show(AdsSdk::kInterstitial));
    ASSERT_NE(ads.placeholder(), nullptr);
    EXPECT_EQ(ads.placeholder()->adType, AdsSdk::kInterstitial);
    EXPECT_FALSE(ads.show(AdsSdk::kRewardedVideo)) << "one at a time";
    world.input().queueKey(Key::W, true);
    runFrames(static_cast<int>(LocalAdsSdk::kInterstitialSeconds * 60) - 1);
    EXPECT_TRUE(ads.covering());
    EXPECT_EQ(world.time(), time) << "no game time passes under the placeholder";
    EXPECT_EQ(bar(), before);
    runFrames(2);
    EXPECT_FALSE(ads.covering()) << "closed by itself";
    runFrames(framesFor(1));
    EXPECT_GT(world.time(), time);
    EXPECT_GT(bar(), before) << "and the game goes on";
    EXPECT_TRUE(ads.show(AdsSdk::kInterstitial)) << "another is ready at once";
}

// The video lasts 300 frames and secondsLeft() rounds up. After 61 frames about 3.98 seconds
// remain and it says 4; after 299 about 0.02 remain and it says 1; frame 300 ends it. Finished
// must arrive before closed.
TEST_F(AdsPlaceholder, ARewardedVideoCountsDownThenSaysFinishedAndClosed) {
    Listener listener;
    ads.setRewardedVideoListener(&listener);
    ASSERT_TRUE(ads.show(AdsSdk::kRewardedVideo));
    EXPECT_TRUE(listener.events.empty()) << "nothing arrives inside the show call";
    EXPECT_EQ(ads.placeholder()->secondsLeft(), 5);
    runFrames(1);
    EXPECT_EQ(listener.events, std::vector<std::string>{"shown"});
    runFrames(60);
    EXPECT_EQ(ads.placeholder()->secondsLeft(), 4);
    runFrames(60 * 4 - 2);
    EXPECT_EQ(ads.placeholder()->secondsLeft(), 1);
    EXPECT_EQ(listener.events.size(), 1u);
    runFrames(1);
    EXPECT_EQ(ads.placeholder(), nullptr);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"shown", "finished", "closed finished"}));
    // The listener lives on this test's stack, so the kit must let go of it before the test
    // returns.
    ads.clearListener(&listener);
}

// In the story: the calming button lowers the bar by 0.3 once the video has been watched.
class StoryAds : public GameWorld {
  protected:
    // The language is set before SetUp() loads the scene. It is a member of the fixture, so the
    // destructor clears the global pointer before the object goes away.
    StoryAds() { setCurrentSystemLanguage(&language); }
    ~StoryAds() override { setCurrentSystemLanguage(nullptr); }
    void SetUp() override {
        ads.setServing(true);
        ASSERT_TRUE(loadScene("story"));
        runFrames(2);
        obj("/Chasers")->setActive(false);  // nobody comes for the player while the test waits
        gc = GameController::instance.get();
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(gc->barAgressive);
    }
    float bar() const { return gc->barAgressive->fillAmount(); }

    FixedLanguage language{"English"};
    GameController* gc = nullptr;
};

TEST_F(StoryAds, TheCalmingButtonShowsTheVideoAndItsEndLowersTheBarByThree_Tenths) {
    EXPECT_TRUE(ads.isLoaded(AdsSdk::kRewardedVideo)) << "the scene's key is well formed";
    gc->barAgressive->setFillAmount(0.8f);
    runFrames(framesFor(1));
    ASSERT_TRUE(obj("/Canvas/Hud/RewardButton")->activeInHierarchy());
    ASSERT_TRUE(tap(world, "/Canvas/Hud/RewardButton"));
    ASSERT_NE(ads.placeholder(), nullptr);
    ASSERT_EQ(ads.placeholder()->adType, AdsSdk::kRewardedVideo);
    // Read after the tap, because the bar moves during the second of play above. A value of 0.82
    // here would have to end at 0.52.
    const float watching = bar();
    // Stops two frames before the end to show that the reward has not come early; the next two
    // frames finish the video and lower the bar.
    runFrames(static_cast<int>(LocalAdsSdk::kRewardedSeconds * 60) - 2);
    EXPECT_EQ(bar(), watching) << "the game stands while the video plays";
    runFrames(2);
    EXPECT_EQ(ads.placeholder(), nullptr);
    EXPECT_NEAR(bar(), watching - 0.3f, 1e-5f);
}

TEST_F(StoryAds, LeavingThePauseGoesThroughAnInterstitial) {
    ASSERT_TRUE(tap(world, "/Pause/Button"));
    ASSERT_TRUE(at<PauseMenu>("/Pause")->paused());
    ASSERT_TRUE(tap(world, "/Pause/Screen/Resume"));
    ASSERT_NE(ads.placeholder(), nullptr) << "resuming shows an interstitial first";
    EXPECT_EQ(ads.placeholder()->adType, AdsSdk::kInterstitial);
    // The pause has already given the time scale back, so it is the placeholder that holds the
    // time still below.
    EXPECT_EQ(world.timeScale(), 1.0f);
    const double time = world.time();
    runFrames(60);
    EXPECT_EQ(world.time(), time);
    // Together with the 60 frames above this makes 122, enough for the interstitial to close and
    // some game time to pass.
    runFrames(62);
    EXPECT_EQ(ads.placeholder(), nullptr);
    EXPECT_GT(world.time(), time) << "closed by itself, and the game goes on";

    ASSERT_TRUE(tap(world, "/Pause/Button"));
    ASSERT_TRUE(tap(world, "/Pause/Screen/Menu"));
    // Leaving for the menu changes the scene while the placeholder is still up, unlike resuming,
    // where play waits for it to close.
    EXPECT_EQ(world.sceneName(), "menu") << "the scene load does not wait for the advertisement";
    EXPECT_NE(ads.placeholder(), nullptr);
}

}  // namespace
}  // namespace hs::test
