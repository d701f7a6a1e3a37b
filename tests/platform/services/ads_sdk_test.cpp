#include "platform/services/ads_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hs {

// gtest finds this by the namespace of its argument, so it must sit in hs itself and not in the
// unnamed namespace. Without it a failed comparison would not print the fields by name.
void PrintTo(const AdsCall& c, std::ostream* os) {
    *os << "{kind " << static_cast<int>(c.kind) << ", flag " << c.flag << ", adType " << c.adType
        << ", key '" << c.appKey << "', listener " << c.listener << ", answer " << c.answer << "}";
}

namespace {

struct EventLog : RewardedVideoListener {
    void onRewardedVideoLoaded(bool precache) override { add("loaded " + b(precache)); }
    void onRewardedVideoFailedToLoad() override { add("failed to load"); }
    void onRewardedVideoShowFailed() override { add("show failed"); }
    void onRewardedVideoShown() override { add("shown"); }
    void onRewardedVideoClicked() override { add("clicked"); }
    void onRewardedVideoClosed(bool finished) override { add("closed " + b(finished)); }
    void onRewardedVideoFinished(double amount, std::string_view name) override {
        // std::to_string writes six decimals, so 1.5 becomes "1.500000". The name is copied
        // because a string_view does not own its text.
        add("finished " + std::to_string(amount) + " " + std::string(name));
    }
    void onRewardedVideoExpired() override { add("expired"); }

    static std::string b(bool v) { return v ? "true" : "false"; }
    void add(std::string e) { events.push_back(std::move(e)); }
    std::vector<std::string> events;
};

using Kind = AdsCall::Kind;

TEST(LocalAdsSdk, records_every_call_in_order_with_its_arguments_and_answers) {
    LocalAdsSdk sdk;
    EventLog listener;
    const std::string key(48, 'a');
    sdk.setTesting(true);
    sdk.muteVideosWhenCallsMuted(true);
    // The kinds are bit masks: 3 | 128 = 131, the adType expected in the Initialize record.
    sdk.initialize(key, AdsSdk::kInterstitial | AdsSdk::kRewardedVideo);
    sdk.setRewardedVideoListener(&listener);
    sdk.isLoaded(AdsSdk::kRewardedVideo);
    // Sets what isLoaded answers and is not recorded itself, so nine calls on the SDK leave eight
    // records.
    sdk.setLoaded(AdsSdk::kRewardedVideo, true);
    EXPECT_TRUE(sdk.isLoaded(AdsSdk::kRewardedVideo));
    EXPECT_TRUE(sdk.show(AdsSdk::kRewardedVideo));
    EXPECT_FALSE(sdk.show(AdsSdk::kInterstitial));  // nothing loaded, nothing shown

    // Fields that a row leaves out keep their defaults and are compared too, so a call that filled
    // in a stray field would fail.
    const std::vector<AdsCall> expected = {
        {.kind = Kind::SetTesting, .flag = true},
        {.kind = Kind::MuteVideosWhenCallsMuted, .flag = true},
        {.kind = Kind::Initialize, .adType = 131, .appKey = key},
        {.kind = Kind::SetRewardedVideoListener, .listener = &listener},
        {.kind = Kind::IsLoaded, .adType = 128, .answer = false},
        {.kind = Kind::IsLoaded, .adType = 128, .answer = true},
        {.kind = Kind::Show, .adType = 128, .answer = true},
        {.kind = Kind::Show, .adType = 3, .answer = false},
    };
    EXPECT_EQ(sdk.calls(), expected);
    EXPECT_TRUE(listener.events.empty());  // showing delivers nothing by itself
}

TEST(LocalAdsSdk, notifications_go_to_the_listener_registered_last) {
    LocalAdsSdk sdk;
    EventLog first, last;
    // Replaced by the next line without being cleared first; there is one listener at a time.
    sdk.setRewardedVideoListener(&first);
    sdk.setRewardedVideoListener(&last);
    sdk.notifyLoaded(true);
    sdk.notifyFailedToLoad();
    sdk.notifyShowFailed();
    sdk.notifyShown();
    sdk.notifyClicked();
    sdk.notifyClosed(false);
    sdk.notifyFinished(1.5, "coins");
    sdk.notifyExpired();
    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(last.events, (std::vector<std::string>{"loaded true", "failed to load", "show failed",
                                                     "shown", "clicked", "closed false",
                                                     "finished 1.500000 coins", "expired"}));
}

TEST(LocalAdsSdk, a_cleared_listener_gets_nothing_and_clearing_another_leaves_it_registered) {
    LocalAdsSdk sdk;
    EventLog kept;
    {
        // Destroyed at the end of this block, so a pointer still held to it would dangle when
        // notifyShown runs below.
        EventLog gone;
        sdk.setRewardedVideoListener(&gone);
        sdk.setRewardedVideoListener(&kept);
        sdk.clearListener(&gone);  // not the registered one: no effect
        EXPECT_EQ(sdk.listener(), &kept);
    }
    sdk.notifyShown();
    EXPECT_EQ(kept.events, std::vector<std::string>{"shown"});
    sdk.clearListener(&kept);
    EXPECT_EQ(sdk.listener(), nullptr);
    sdk.notifyFinished(1.0, "coins");  // nobody to tell; must not crash
    // Still only "shown": the notification sent after clearing reached nobody.
    EXPECT_EQ(kept.events.size(), 1u);
}

TEST(LocalAdsSdk, the_current_sdk_is_the_one_set_last) {
    LocalAdsSdk sdk;
    setCurrentAdsSdk(&sdk);
    adsSdk().show(AdsSdk::kInterstitial);
    EXPECT_EQ(sdk.calls().size(), 1u);
    // Must come before sdk goes out of scope. adsSdk() still returns a reference afterwards, to
    // some other SDK.
    setCurrentAdsSdk(nullptr);
    EXPECT_NE(&adsSdk(), &sdk);
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {
TEST(LocalAdsSdk, keeps_only_the_latest_calls_so_a_long_game_holds_constant_memory) {
    LocalAdsSdk sdk;
    // The loop number doubles as the ad type, so each record shows which call made it. Of the
    // calls 0 to kMaxRecorded + 9 the oldest ten, 0 to 9, are dropped, which leaves 10 at the
    // front.
    for (size_t i = 0; i < LocalAdsSdk::kMaxRecorded + 10; ++i) sdk.show(static_cast<int>(i));
    ASSERT_EQ(sdk.calls().size(), LocalAdsSdk::kMaxRecorded);
    EXPECT_EQ(sdk.calls().front().adType, 10);
    EXPECT_EQ(sdk.calls().back().adType, static_cast<int>(LocalAdsSdk::kMaxRecorded + 9));
}
}  // namespace
}  // namespace hs
