#pragma once
// How often the window shows a frame: the frame-rate target and vertical sync. Game code sets
// them at any time; presentation reads them every frame. Headless runs ignore them.
namespace hs {

class DisplaySettings {
  public:
    static constexpr int kUnlimited = -1;
    static constexpr int kMaxVSyncCount = 4;

    /// Frames per second the window aims at while vertical sync is off; 0 or less (kUnlimited)
    /// runs as fast as it can. Default 60.
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    /// Display refreshes per shown frame: 0 turns vertical sync off (the frame-rate target
    /// paces instead), 1 waits for every refresh. Clamped to 0..kMaxVSyncCount. Default 1.
    static int vSyncCount();
    static void setVSyncCount(int count);
};

/// Seconds to wait after a frame that took `frameSeconds`, so that frames come 1/target apart;
/// 0 while vertical sync paces the frames, without a target, or when the frame ran long.
double framePacingDelay(int targetFrameRate, int vSyncCount, double frameSeconds);

}  // namespace hs
