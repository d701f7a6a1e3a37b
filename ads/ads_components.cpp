/*
 * Connects game components to the shared AdsSdk. One component initialises the SDK and registers
 * itself as the rewarded-video listener, two show interstitials on a call or on the player's entry
 * into a trigger, and the last shows a rewarded video, takes over as listener and answers the
 * finish with its bindings and the game controller's reward.
 */
#include "ads/ads_components.h"

#include <cstdlib>

#include "core/game_controller.h"
#include "core/player_tags.h"
#include "platform/services/log.h"
#include "platform/world3d/colliders.h"

namespace hs {

void LoggingVideoListener::onRewardedVideoLoaded(bool) {
    log::debug("Video loaded");
}
void LoggingVideoListener::onRewardedVideoFailedToLoad() {
    log::debug("Video failed");
}
void LoggingVideoListener::onRewardedVideoShowFailed() {
    log::debug("Video show failed");
}
void LoggingVideoListener::onRewardedVideoClicked() {
    log::debug("Video clicked");
}
void LoggingVideoListener::onRewardedVideoExpired() {
    log::debug("Video expired");
}

void InitializationAds::describe(ClassBuilder<InitializationAds>& c) {
    c.field("testingMode", &InitializationAds::testingMode).field("APP_KEY", &InitializationAds::APP_KEY);
}

std::string InitializationAds::appKey() const {
    // An environment variable that is set but empty counts as unset, so the scene's APP_KEY is
    // used then.
    const char* env = std::getenv(kAppKeyVariable);
    return env && *env ? std::string(env) : APP_KEY;
}

void InitializationAds::start() {
    AdsSdk& sdk = adsSdk();
    sdk.setTesting(testingMode);
    sdk.muteVideosWhenCallsMuted(true);
    sdk.initialize(appKey(), AdsSdk::kInterstitial | AdsSdk::kRewardedVideo);
    sdk.setRewardedVideoListener(this);
}

void InitDeal::describe(ClassBuilder<InitDeal>& c) {
    c.op("ShowInterAds", &InitDeal::ShowInterAds);
}

void InitDeal::ShowInterAds() {
    adsSdk().show(AdsSdk::kInterstitial);
}

void InitTrigger::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(kPlayerTag)) adsSdk().show(AdsSdk::kInterstitial);
}

void RewardDeal::describe(ClassBuilder<RewardDeal>& c) {
    c.field("golod", &RewardDeal::golod)
        .field("onFinished", &RewardDeal::onFinished)
        .op("ShowRewardAds", &RewardDeal::ShowRewardAds);
}

void RewardDeal::ShowRewardAds() {
    AdsSdk& sdk = adsSdk();
    // With no video loaded the call ends here: nothing is shown and the listener stays as it was.
    if (!sdk.isLoaded(AdsSdk::kRewardedVideo)) return;
    sdk.show(AdsSdk::kRewardedVideo);
    sdk.setRewardedVideoListener(this);
}

void RewardDeal::onRewardedVideoFinished(double, std::string_view) {
    // The bindings run before the golod test, so turning golod off skips the controller's reward
    // and leaves them alone.
    for (size_t i = 0; i < onFinished.size(); ++i) onFinished[i].invoke();
    if (!golod) return;
    if (GameController* gc = GameController::instance.get()) gc->rewarded();
}

}  // namespace hs
