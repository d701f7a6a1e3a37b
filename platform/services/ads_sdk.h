#pragma once
// The advertising SDK as the game uses it: interstitials and rewarded videos.
#include <string>
#include <string_view>
#include <vector>

namespace hs {

/// Rewarded-video notifications; a component overrides those it reacts to.
class RewardedVideoListener {
  public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoLoaded(bool /*precache*/) {}
    virtual void onRewardedVideoFailedToLoad() {}
    virtual void onRewardedVideoShowFailed() {}
    virtual void onRewardedVideoShown() {}
    virtual void onRewardedVideoClicked() {}
    virtual void onRewardedVideoClosed(bool /*finished*/) {}
    virtual void onRewardedVideoFinished(double /*amount*/, std::string_view /*name*/) {}
    virtual void onRewardedVideoExpired() {}
};

class AdsSdk {
  public:
    // Ad-type flags; initialisation asks for kInterstitial | kRewardedVideo.
    static constexpr int kInterstitial = 3;
    static constexpr int kRewardedVideo = 128;

    virtual ~AdsSdk() = default;
    /// Switches the SDK's test mode.
    virtual void setTesting(bool testing) = 0;
    /// Whether videos play muted while the device's calls are muted.
    virtual void muteVideosWhenCallsMuted(bool mute) = 0;
    /// Starts loading the given ad types in the background.
    virtual void initialize(std::string_view appKey, int adTypes) = 0;
    /// Later rewarded-video notifications go to `listener` (nullptr for none). The SDK keeps a raw
    /// pointer, so a listener calls clearListener(this) when it is destroyed.
    virtual void setRewardedVideoListener(RewardedVideoListener* listener) = 0;
    /// Forgets `listener` if it is the registered one; another registration is left alone.
    virtual void clearListener(RewardedVideoListener* listener) = 0;
    /// Whether an ad of `adType` can be shown now.
    virtual bool isLoaded(int adType) = 0;
    /// Shows an ad of `adType` if one is loaded; returns at once, whether shown or not.
    virtual bool show(int adType) = 0;

    /// Whether an advertisement covers the screen now. The game's frames stand still meanwhile,
    /// as an app does behind an advertisement's own screen, and only advance it.
    virtual bool covering() const { return false; }
    /// Moves the advertisement on screen on by `realSeconds` of real time.
    virtual void advance(float /*realSeconds*/) {}
};

/// What the local SDK has on screen: a placeholder of the advertisement's length.
struct AdPlaceholder {
    int adType = 0;        // kInterstitial or kRewardedVideo
    float elapsed = 0.0f;  // seconds shown so far
    float length = 0.0f;
    /// Whole seconds still to go, as the rewarded video's countdown shows them.
    int secondsLeft() const;
};

/// One call the game made to the SDK, as the local SDK records it.
struct AdsCall {
    enum class Kind {
        SetTesting,
        MuteVideosWhenCallsMuted,
        Initialize,
        SetRewardedVideoListener,
        IsLoaded,
        Show
    };
    Kind kind = Kind::SetTesting;
    bool flag = false;                          // the argument of setTesting and mute
    int adType = 0;                             // initialize's ad types, isLoaded's and show's
    std::string appKey{};                       // initialize's key
    RewardedVideoListener* listener = nullptr;  // the listener registered
    bool answer = false;                        // what isLoaded or show returned
    bool operator==(const AdsCall&) const = default;
};

/// The SDK on a machine without an advertising service: records the calls in order (the last
/// kMaxRecorded of them, so a long game holds constant memory), reports ads loaded as a setting
/// says, and delivers notifications when told to. Serving, it has both kinds loaded once
/// initialised with a well-formed key and shows placeholders: an interstitial for a moment, a
/// rewarded video for a countdown that ends with the finished notification.
class LocalAdsSdk final : public AdsSdk {
  public:
    static constexpr size_t kMaxRecorded = 256;
    static constexpr float kInterstitialSeconds = 2.0f;
    static constexpr float kRewardedSeconds = 5.0f;
    LocalAdsSdk() { calls_.reserve(kMaxRecorded); }

    /// Whether initialising with a well-formed key loads both kinds (windowed play); off at first,
    /// so tests and headless runs see only what they load themselves.
    void setServing(bool serving) { serving_ = serving; }
    bool serving() const { return serving_; }
    /// The placeholder on screen, or nullptr.
    const AdPlaceholder* placeholder() const { return showing_ ? &placeholder_ : nullptr; }
    bool covering() const override { return showing_; }
    void advance(float realSeconds) override;

    void setTesting(bool testing) override;
    void muteVideosWhenCallsMuted(bool mute) override;
    void initialize(std::string_view appKey, int adTypes) override;
    void setRewardedVideoListener(RewardedVideoListener* listener) override;
    void clearListener(RewardedVideoListener* listener) override;
    bool isLoaded(int adType) override;
    bool show(int adType) override;

    /// Whether ads of `adType` (kInterstitial or kRewardedVideo) count as loaded; none at first.
    void setLoaded(int adType, bool loaded);
    const std::vector<AdsCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    RewardedVideoListener* listener() const { return listener_; }

    // Deliver one notification to the registered listener, if any.
    void notifyLoaded(bool precache);
    void notifyFailedToLoad();
    void notifyShowFailed();
    void notifyShown();
    void notifyClicked();
    void notifyClosed(bool finished);
    void notifyFinished(double amount, std::string_view name);
    void notifyExpired();

  private:
    void record(AdsCall call);
    std::vector<AdsCall> calls_;
    RewardedVideoListener* listener_ = nullptr;
    bool interstitialLoaded_ = false;
    bool rewardedLoaded_ = false;
    bool serving_ = false;
    bool keyWarned_ = false;
    bool showing_ = false;
    bool announced_ = false;  // the shown notification has gone out
    AdPlaceholder placeholder_;
};

/// Whether `key` has the form of an application key: 48 lowercase hexadecimal characters.
bool isWellFormedAppKey(std::string_view key);

/// The current SDK: the one set last, else a process-wide LocalAdsSdk.
AdsSdk& adsSdk();
/// Makes `sdk` the current one (not owned); nullptr goes back to the local one.
void setCurrentAdsSdk(AdsSdk* sdk);

}  // namespace hs
