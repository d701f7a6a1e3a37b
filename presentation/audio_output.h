#pragma once
// Sound through SDL2_mixer: the clips of the world's audio sources, started when a source plays
// (again), stopped when it stops, at its volume times the global volume and roughly its pitch.
#include <SDL2/SDL_mixer.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace hs {

class AudioOutput {
  public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Opens the sound device; without one, SDL's dummy driver keeps the timing silently.
    /// False only when not even that works (then update does nothing).
    bool open();
    bool isOpen() const { return open_; }
    const char* driver() const;
    /// Brings the channels in line with the world's audio sources (after the frame step).
    void update(const World& world);
    /// Holds every channel (the game went to the background) or lets them go on.
    void setPaused(bool paused);
    /// Channels playing now.
    int playingChannels() const;
    /// The mixer channel a source's current play sounds on, or -1.
    int channelOf(const AudioSource& s) const;

  private:
    static constexpr int kChannels = 32;
    struct Seen {
        uint32_t generation = 0;
        uint32_t serial = 0;
        uint32_t oneShotSerial = 0;
        int channel = -1;  // the channel of its current play, while it is ours
        uint64_t frame = 0;
    };
    struct ChannelUse {
        uint32_t slot = 0;  // the source playing on it (0: none)
        uint32_t generation = 0;
    };
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> data;  // samples of a re-pitched copy (Mix_QuickLoad_RAW keeps none)
    };
    Mix_Chunk* chunkFor(const AudioClip& clip, float pitch);
    int play(const AudioSource& s, const AudioClip& clip, bool loop);
    void stop(Seen& seen, uint32_t slot);

    bool open_ = false;
    int frequency_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<uint32_t, Seen> seen_;
    std::array<ChannelUse, kChannels> uses_{};
    std::unordered_map<std::string, Chunk> chunks_;  // by clip file and pitch step
};

}  // namespace hs
