#include "platform/services/ads_sdk.h"

#include <utility>

namespace hs {
namespace {
AdsSdk* g_current = nullptr;
}  // namespace

void LocalAdsSdk::record(AdsCall call) {
    if (calls_.size() == kMaxRecorded) calls_.erase(calls_.begin());  // the oldest goes
    calls_.push_back(std::move(call));
}

void LocalAdsSdk::setTesting(bool testing) {
    record({.kind = AdsCall::Kind::SetTesting, .flag = testing});
}

void LocalAdsSdk::muteVideosWhenCallsMuted(bool mute) {
    record({.kind = AdsCall::Kind::MuteVideosWhenCallsMuted, .flag = mute});
}

void LocalAdsSdk::initialize(std::string_view appKey, int adTypes) {
    record(
        {.kind = AdsCall::Kind::Initialize, .adType = adTypes, .appKey = std::string(appKey)});
}

void LocalAdsSdk::setRewardedVideoListener(RewardedVideoListener* listener) {
    record({.kind = AdsCall::Kind::SetRewardedVideoListener, .listener = listener});
    listener_ = listener;
}

void LocalAdsSdk::clearListener(RewardedVideoListener* listener) {
    if (listener_ == listener) listener_ = nullptr;
}

bool LocalAdsSdk::isLoaded(int adType) {
    const bool loaded = (adType == kInterstitial && interstitialLoaded_) ||
                        (adType == kRewardedVideo && rewardedLoaded_);
    record({.kind = AdsCall::Kind::IsLoaded, .adType = adType, .answer = loaded});
    return loaded;
}

bool LocalAdsSdk::show(int adType) {
    // Nothing plays here; whatever the test wants to follow is delivered by the notify calls.
    const bool shown = (adType == kInterstitial && interstitialLoaded_) ||
                       (adType == kRewardedVideo && rewardedLoaded_);
    record({.kind = AdsCall::Kind::Show, .adType = adType, .answer = shown});
    return shown;
}

void LocalAdsSdk::setLoaded(int adType, bool loaded) {
    if (adType == kInterstitial) interstitialLoaded_ = loaded;
    if (adType == kRewardedVideo) rewardedLoaded_ = loaded;
}

void LocalAdsSdk::notifyLoaded(bool precache) {
    if (listener_) listener_->onRewardedVideoLoaded(precache);
}
void LocalAdsSdk::notifyFailedToLoad() {
    if (listener_) listener_->onRewardedVideoFailedToLoad();
}
void LocalAdsSdk::notifyShowFailed() {
    if (listener_) listener_->onRewardedVideoShowFailed();
}
void LocalAdsSdk::notifyShown() {
    if (listener_) listener_->onRewardedVideoShown();
}
void LocalAdsSdk::notifyClicked() {
    if (listener_) listener_->onRewardedVideoClicked();
}
void LocalAdsSdk::notifyClosed(bool finished) {
    if (listener_) listener_->onRewardedVideoClosed(finished);
}
void LocalAdsSdk::notifyFinished(double amount, std::string_view name) {
    if (listener_) listener_->onRewardedVideoFinished(amount, name);
}
void LocalAdsSdk::notifyExpired() {
    if (listener_) listener_->onRewardedVideoExpired();
}

AdsSdk& adsSdk() {
    if (g_current) return *g_current;
    static LocalAdsSdk local;
    return local;
}

void setCurrentAdsSdk(AdsSdk* sdk) {
    g_current = sdk;
}

}  // namespace hs
