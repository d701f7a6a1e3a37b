#include "presentation/audio_output.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/scene/assets.h"
#include "platform/services/ads_sdk.h"
#include "platform/services/log.h"

namespace hs {

namespace {
// Pitch is approximated by playing a resampled copy; steps of 5 % keep the copies few.
constexpr float kPitchStep = 0.05f;

// Whether there is anything to play sound on: a sound server's socket or an ALSA playback device.
// Where there is none, SDL's ALSA backend would let the ALSA library print a screenful of errors
// on its way to failing, so the dummy driver is taken at once. A driver the user names in
// SDL_AUDIODRIVER is always tried.
bool soundDeviceLikely() {
    namespace fs = std::filesystem;
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && run[0] == '/') {
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (fs::exists(fs::path(run) / socket, ec)) return true;
    }
    for (const auto& e : fs::directory_iterator("/dev/snd", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

bool startMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

AudioOutput::AudioOutput() {
    seen_.reserve(256);
    chunks_.reserve(64);
}

AudioOutput::~AudioOutput() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open() {
    if (open_) return true;
    const bool device = soundDeviceLikely();
    open_ = device && startMixer();
    if (!open_) {
        const std::string problem =
            device ? std::string(SDL_GetError()) : "no sound server and no ALSA playback device";
        // No sound card (a server, a container): the dummy driver still consumes the mix.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = startMixer();
        if (open_)
            log::info("no sound device ({}); sound goes to SDL's dummy driver", problem);
        else
            log::warn("no sound at all: {}", SDL_GetError());
    }
    if (!open_) return false;
    Mix_AllocateChannels(kChannels);
    int n = 0;
    Mix_QuerySpec(&frequency_, &format_, &n);
    channels_ = n;
    return true;
}

const char* AudioOutput::driver() const {
    return open_ ? SDL_GetCurrentAudioDriver() : "none";
}

void AudioOutput::setPaused(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

int AudioOutput::playingChannels() const {
    return open_ ? Mix_Playing(-1) : 0;
}

int AudioOutput::channelOf(const AudioSource& s) const {
    auto it = seen_.find(s.slotIndex());
    if (it == seen_.end() || it->second.generation != s.slotGeneration()) return -1;
    const int ch = it->second.channel;
    return ch >= 0 && Mix_Playing(ch) ? ch : -1;
}

Mix_Chunk* AudioOutput::chunkFor(const AudioClip& clip, float pitch) {
    if (clip.file.empty()) return nullptr;
    const float p = std::clamp(std::round(std::fabs(pitch) / kPitchStep) * kPitchStep, 0.25f, 4.0f);
    const int step = static_cast<int>(std::lround(p / kPitchStep));
    std::string key = clip.file;
    if (step != 20) {
        key += '@';
        key += std::to_string(step);
    }
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second.chunk;
    Chunk& c = chunks_[key];
    if (step == 20) {
        const std::string path = assets::contentDir() + "/" + clip.file;
        c.chunk = Mix_LoadWAV(path.c_str());
        if (!c.chunk) log::warn("{}: cannot play the clip ({})", path, Mix_GetError());
        return c.chunk;
    }
    Mix_Chunk* base = chunkFor(clip, 1.0f);
    if (!base || format_ != AUDIO_S16SYS || channels_ <= 0) return base;
    // Linear resampling of the mixer's own sample format: shorter and higher, or longer and lower.
    const auto* src = reinterpret_cast<const int16_t*>(base->abuf);
    const size_t frames = base->alen / (sizeof(int16_t) * static_cast<size_t>(channels_));
    const size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / p);
    Chunk& out = chunks_[key];  // the recursive call may have rehashed
    out.data.resize(outFrames * static_cast<size_t>(channels_) * sizeof(int16_t));
    auto* dst = reinterpret_cast<int16_t*>(out.data.data());
    for (size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * p;
        const size_t i = static_cast<size_t>(at);
        const double t = at - static_cast<double>(i);
        for (int ch = 0; ch < channels_; ++ch) {
            const size_t a =
                std::min(i, frames - 1) * static_cast<size_t>(channels_) + static_cast<size_t>(ch);
            const size_t b = std::min(i + 1, frames - 1) * static_cast<size_t>(channels_) +
                             static_cast<size_t>(ch);
            dst[f * static_cast<size_t>(channels_) + static_cast<size_t>(ch)] =
                static_cast<int16_t>(src[a] + (src[b] - src[a]) * t);
        }
    }
    out.chunk = Mix_QuickLoad_RAW(out.data.data(), static_cast<Uint32>(out.data.size()));
    return out.chunk;
}

int AudioOutput::play(const AudioSource& s, const AudioClip& clip, bool loop) {
    Mix_Chunk* chunk = chunkFor(clip, s.pitch);
    if (!chunk) return -1;
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1;
    uses_[static_cast<size_t>(ch)] = ChannelUse{s.slotIndex(), s.slotGeneration()};
    return ch;
}

void AudioOutput::stop(Seen& seen, uint32_t slot) {
    if (seen.channel < 0) return;
    ChannelUse& u = uses_[static_cast<size_t>(seen.channel)];
    // The channel may have finished and been given to another source since.
    if (u.slot == slot && u.generation == seen.generation) {
        Mix_HaltChannel(seen.channel);
        u = ChannelUse{};
    }
    seen.channel = -1;
}

void AudioOutput::update(const World& w) {
    if (!open_) return;
    ++frame_;
    // An advertisement on screen has the sound to itself, as it has the screen.
    const float global = adsSdk().covering() ? 0.0f : std::clamp(audio::globalVolume(), 0.0f, 1.0f);
    for (Component* c : w.componentsOf(classInfoOf<AudioSource>())) {
        const auto& s = *static_cast<const AudioSource*>(c);
        const uint32_t slot = s.slotIndex();
        auto [it, fresh] = seen_.try_emplace(slot);
        Seen& seen = it->second;
        if (!fresh && seen.generation != s.slotGeneration()) {
            stop(seen, slot);
            fresh = true;
        }
        if (fresh) {
            // A source that is already playing when first seen (play on awake) starts now.
            seen = Seen{};
            seen.generation = s.slotGeneration();
            seen.serial = s.isPlaying() ? s.playSerial() - 1 : s.playSerial();
            seen.oneShotSerial = s.oneShotSerial();
        }
        seen.frame = frame_;
        const bool live = s.isActiveAndEnabled();
        const bool playing = live && s.isPlaying();
        if (playing && seen.serial != s.playSerial() && s.clip) {
            stop(seen, slot);
            seen.channel = play(s, *s.clip.get(), s.loop);
        } else if (!playing && seen.channel >= 0) {
            stop(seen, slot);
        }
        seen.serial = s.playSerial();
        const int volume =
            static_cast<int>(std::clamp(s.volume, 0.0f, 1.0f) * global * MIX_MAX_VOLUME);
        if (live && seen.oneShotSerial != s.oneShotSerial() && s.lastOneShot()) {
            if (Mix_Chunk* chunk = chunkFor(*s.lastOneShot().get(), s.pitch)) {
                const int ch = Mix_PlayChannel(-1, chunk, 0);
                if (ch >= 0) Mix_Volume(ch, volume);
                if (ch >= 0 && ch < kChannels) uses_[static_cast<size_t>(ch)] = ChannelUse{};
            }
        }
        seen.oneShotSerial = s.oneShotSerial();
        if (seen.channel >= 0) Mix_Volume(seen.channel, volume);
    }
    // Sources that are gone stop sounding, and are forgotten.
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.frame != frame_) {
            stop(it->second, it->first);
            it = seen_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hs
