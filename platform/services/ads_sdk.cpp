/*
 * Keeps an in-memory advertising service and picks which SDK the game talks to. Calls that set
 * options, initialise, query or show are logged with their arguments and answers, while
 * initialisation or setLoaded decides what counts as loaded. A successful show only fills the
 * placeholder; repeated advance calls then carry it to its length and send the rewarded-video
 * notifications on the way.
 */
#include "platform/services/ads_sdk.h"

#include <cmath>
#include <utility>

#include "platform/services/log.h"

namespace hs {
namespace {
AdsSdk* g_current = nullptr;
}  // namespace

void LocalAdsSdk::record(AdsCall call) {
    // Erasing before the push keeps the size within the capacity the constructor reserved, so the
    // vector need not grow.
    if (calls_.size() == kMaxRecorded) calls_.erase(calls_.begin());  // the oldest goes
    calls_.push_back(std::move(call));
}

void LocalAdsSdk::setTesting(bool testing) {
    record({.kind = AdsCall::Kind::SetTesting, .flag = testing});
}

void LocalAdsSdk::muteVideosWhenCallsMuted(bool mute) {
    record({.kind = AdsCall::Kind::MuteVideosWhenCallsMuted, .flag = mute});
}

bool isWellFormedAppKey(std::string_view key) {
    if (key.size() != 48) return false;
    for (const char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

int AdPlaceholder::secondsLeft() const {
    const float left = length - elapsed;
    // Rounding up keeps the last partial second on the countdown: with length 5 and elapsed 3.2,
    // the 1.8 left reads as 2. Zero appears only when the time has run out.
    return left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
}

void LocalAdsSdk::initialize(std::string_view appKey, int adTypes) {
    record(
        {.kind = AdsCall::Kind::Initialize, .adType = adTypes, .appKey = std::string(appKey)});
    // A refused key leaves the loaded flags as they were, though the call itself is already
    // recorded.
    if (!isWellFormedAppKey(appKey)) {
        // Said once, and without the key: the log may end up in a bug report.
        if (!keyWarned_) {
            keyWarned_ = true;
            log::warn("ads: the application key is not 48 lowercase hexadecimal characters; no "
                      "advertisements are loaded (set APP_KEY in the scene or HS_ADS_APP_KEY)");
        }
        return;
    }
    if (!serving_) return;
    // One shared bit is enough here, so the mask 3 | 128 = 131 loads both kinds. isLoaded and show
    // compare the whole value instead and answer false for 131.
    if (adTypes & kInterstitial) interstitialLoaded_ = true;
    if (adTypes & kRewardedVideo) rewardedLoaded_ = true;
}

void LocalAdsSdk::setRewardedVideoListener(RewardedVideoListener* listener) {
    record({.kind = AdsCall::Kind::SetRewardedVideoListener, .listener = listener});
    listener_ = listener;
}

void LocalAdsSdk::clearListener(RewardedVideoListener* listener) {
    // A listener destroyed after its replacement registered must not silence the new one.
    if (listener_ == listener) listener_ = nullptr;
}

bool LocalAdsSdk::isLoaded(int adType) {
    const bool loaded = (adType == kInterstitial && interstitialLoaded_) ||
                        (adType == kRewardedVideo && rewardedLoaded_);
    record({.kind = AdsCall::Kind::IsLoaded, .adType = adType, .answer = loaded});
    return loaded;
}

bool LocalAdsSdk::show(int adType) {
    // One advertisement at a time: a request while one is on screen shows nothing.
    const bool shown = !showing_ && ((adType == kInterstitial && interstitialLoaded_) ||
                                     (adType == kRewardedVideo && rewardedLoaded_));
    record({.kind = AdsCall::Kind::Show, .adType = adType, .answer = shown});
    if (!shown) return false;
    showing_ = true;
    // Each showing starts unannounced, so the next advance sends its own shown notification.
    announced_ = false;
    placeholder_ = {.adType = adType,
                    .elapsed = 0.0f,
                    .length = adType == kRewardedVideo ? kRewardedSeconds : kInterstitialSeconds};
    return true;
}

void LocalAdsSdk::advance(float realSeconds) {
    if (!showing_) return;
    // As from a real service, the notifications come later, never inside the show call.
    if (!announced_) {
        announced_ = true;
        if (placeholder_.adType == kRewardedVideo) notifyShown();
    }
    // A negative or NaN step counts as zero. One step of 5 seconds or more takes a rewarded video
    // from shown to closed within a single call.
    placeholder_.elapsed += realSeconds > 0.0f ? realSeconds : 0.0f;
    if (placeholder_.elapsed < placeholder_.length) return;
    // Closed before the notifications go out: a listener may ask for the next one at once.
    // The stand-in always has another of each kind ready.
    showing_ = false;
    // The type is tested before the listener runs. If the finished handler shows an interstitial
    // and so overwrites placeholder_, the closed notification for the ended video still follows.
    if (placeholder_.adType == kRewardedVideo) {
        notifyFinished(1.0, "reward");
        notifyClosed(true);
    }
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
