#pragma once
// The game's side of the advertising service: initialising it when a scene starts, asking for
// interstitials from the scene or a trigger volume, and the rewarded video that calms the
// household when watched to the end (or, in the menu's shop, pays a money bonus). Only the calls and the reactions are the game's.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/world.h"
#include "platform/services/ads_sdk.h"

namespace hs {

/// Notifications that both listeners log alike.
class LoggingVideoListener : public RewardedVideoListener {
  public:
    void onRewardedVideoLoaded(bool precache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoClicked() override;
    void onRewardedVideoExpired() override;
};

class InitializationAds : public Component, public LoggingVideoListener {
    HS_COMPONENT(InitializationAds, Component)
  public:
    /// Where a build takes its application key from; never written in the code or the log.
    static constexpr const char* kAppKeyVariable = "HS_ADS_APP_KEY";
    bool testingMode = false;
    std::string APP_KEY;  // a setting of the scene; the environment variable wins when set

    static void describe(ClassBuilder<InitializationAds>& c);
    void start() override;
    void onDestroy() override { adsSdk().clearListener(this); }
    std::string appKey() const;
};

class InitDeal : public Component {
    HS_COMPONENT(InitDeal, Component)
  public:
    static inline Handle<InitDeal> instance;
    static void describe(ClassBuilder<InitDeal>& c);
    void awake() override { instance = this; }
    void ShowInterAds();
};

class InitTrigger : public Component {
    HS_COMPONENT(InitTrigger, Component)
  public:
    static void describe(ClassBuilder<InitTrigger>&) {}
    void onTriggerEnter(Collider& other) override;
};

class RewardDeal : public Component, public LoggingVideoListener {
    HS_COMPONENT(RewardDeal, Component)
  public:
    static inline Handle<RewardDeal> instance;
    bool golod = true;
    /// Calls made for a video watched to the end, whatever `golod` says (the shop's money bonus).
    std::vector<Binding> onFinished;

    static void describe(ClassBuilder<RewardDeal>& c);
    void awake() override { instance = this; }
    void onDestroy() override { adsSdk().clearListener(this); }
    void ShowRewardAds();
    void onRewardedVideoFinished(double amount, std::string_view name) override;
};

}  // namespace hs
