// The advertising calls a scene makes and what the game does with the rewarded video's
// notifications: only a finished video calms the household, and only when the button says so.
#include <gtest/gtest.h>

#include "ads/ads_components.h"
#include "core/game_controller.h"
#include "tests/support/case_name.h"
#include "tests/support/game_world.h"

namespace hs::test {
namespace {

// Both the scene text and the check on the Initialize call read this constant, so the test shows
// the key passing unchanged from the component's field to the service.
const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// The raw string ends right before the key and starts again right after it, so the quotes around
// the key belong to the neighbouring pieces; golod goes in as a bare JSON true or false.
std::string scene(bool golod) {
    return std::string(R"({"name": "t", "objects": [
      {"name": "Bar", "components": [{"class": "Image"}]},
      {"name": "GC", "components": [{"class": "GameController", "barAgressive": "/Bar"}]},
      {"name": "Ads", "components": [{"class": "InitializationAds", "testingMode": true, "APP_KEY": ")") +
           kKey + R"("}]},
      {"name": "Reward", "components": [{"class": "RewardDeal", "golod": )" + (golod ? "true" : "false") +
           R"(}]}]})";
}

class Ads : public GameWorld {};

TEST_F(Ads, StartingSceneInitialisesTheServiceOnceWithTheKeyAndListens) {
    ASSERT_TRUE(load(scene(true)));
    runFrames(1);
    auto* init = at<InitializationAds>("/Ads");
    // A shorter list must stop the test here, because c[0] to c[2] are indexed below.
    ASSERT_GE(ads.calls().size(), 4u);
    const auto& c = ads.calls();
    EXPECT_EQ(c[0].kind, AdsCall::Kind::SetTesting);
    EXPECT_TRUE(c[0].flag);
    EXPECT_EQ(c[1].kind, AdsCall::Kind::MuteVideosWhenCallsMuted);
    EXPECT_TRUE(c[1].flag);
    EXPECT_EQ(c[2].kind, AdsCall::Kind::Initialize);
    EXPECT_EQ(c[2].adType, 131);
    EXPECT_EQ(c[2].appKey, kKey);
    EXPECT_EQ(ads.listener(), static_cast<RewardedVideoListener*>(init));
    obj("/Ads")->setActive(false);
    world.destroy(obj("/Ads"));
    runFrames(1);
    EXPECT_EQ(ads.listener(), nullptr) << "a destroyed listener is forgotten";
}

struct RewardCase {
    bool loaded;
    bool golod;
    bool finished;  // else only closed and clicked arrive
    float bar;      // after
    friend std::ostream& operator<<(std::ostream& o, const RewardCase& c) {
        return o << (c.loaded ? "loaded" : "none loaded") << (c.golod ? " golod" : " no golod")
                 << (c.finished ? " finished" : " closed only");
    }
};

class Reward : public GameWorld, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Reward, OnlyAFinishedVideoLowersTheBar) {
    const RewardCase& p = GetParam();
    ASSERT_TRUE(load(scene(p.golod)));
    runFrames(1);
    // Set after the first frame, so that nothing the components do on starting can replace the 0.8
    // the rows count from.
    at<Image>("/Bar")->setFillAmount(0.8f);
    ads.setLoaded(AdsSdk::kRewardedVideo, p.loaded);
    auto* init = at<InitializationAds>("/Ads");
    at<RewardDeal>("/Reward")->ShowRewardAds();
    if (!p.loaded) {
        EXPECT_EQ(ads.listener(), static_cast<RewardedVideoListener*>(init)) << "no listener change";
    } else {
        EXPECT_EQ(ads.listener(), static_cast<RewardedVideoListener*>(at<RewardDeal>("/Reward")));
    }
    // The notifications are sent even when no video was loaded; they then reach the
    // InitializationAds listener, which must leave the bar at 0.8.
    ads.notifyClicked();
    ads.notifyClosed(p.finished);
    if (p.finished) ads.notifyFinished(1.0, "calm");
    EXPECT_NEAR(at<Image>("/Bar")->fillAmount(), p.bar, 1e-5f);
}

// The first row has all three conditions and gets the reward; the other rows each switch one off,
// which shows that none of them can be left out.
INSTANTIATE_TEST_SUITE_P(Ads, Reward,
                         ::testing::Values(RewardCase{true, true, true, 0.5f},
                                           RewardCase{true, true, false, 0.8f},
                                           RewardCase{true, false, true, 0.8f},
                                           RewardCase{false, true, true, 0.8f}),
                         CaseName());

}  // namespace
}  // namespace hs::test
