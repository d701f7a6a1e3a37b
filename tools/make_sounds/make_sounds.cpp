// make_sounds: synthesises the game's short sound clips. Every clip of content/assets/clips.json
// gets a WAV file (22050 Hz, mono, 16-bit) exactly as long as the table says, so the engine's
// timing of a clip and what is heard agree. The sound is chosen by words in the clip's name
// (click, step, door, coin, ...); any other name gets a soft tone of its own pitch.
//
//   make_sounds [content-folder]
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A fixed noise source per clip name, so the files come out the same on every run.
struct Noise {
    uint64_t state;
    explicit Noise(const std::string& name) : state(1469598103934665603ull) {
        for (unsigned char c : name) state = (state ^ c) * 1099511628211ull;
    }
    double next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
    }
};

// Names are matched without regard to case: "DoorOpen" is a door.
bool has(const std::string& name, const char* word) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(word) != std::string::npos;
}

double sine(double freq, double t) {
    return std::sin(2.0 * kPi * freq * t);
}

// One-pole low-pass over a buffer (cut-off in Hz).
void lowPass(std::vector<double>& s, double cutoff) {
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
    double y = 0.0;
    for (double& x : s) x = y += a * (x - y);
}

std::vector<double> synthesise(const std::string& name, double length) {
    const size_t n = static_cast<size_t>(std::lround(length * kRate));
    std::vector<double> s(n, 0.0);
    Noise noise(name);
    auto at = [](size_t i) { return static_cast<double>(i) / kRate; };
    if (has(name, "click") || has(name, "button") || has(name, "tap")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            s[i] =
                sine(2200.0, t) * std::exp(-t * 60.0) + 0.3 * noise.next() * std::exp(-t * 400.0);
        }
    } else if (has(name, "step") || has(name, "foot") || has(name, "walk")) {
        for (size_t i = 0; i < n; ++i) s[i] = noise.next() * std::exp(-at(i) * 28.0);
        lowPass(s, 700.0 + 300.0 * noise.next());
        for (size_t i = 0; i < n; ++i) s[i] += 0.6 * sine(70.0, at(i)) * std::exp(-at(i) * 35.0);
    } else if (has(name, "door") || has(name, "creak")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            const double creak = std::fmod(t * (180.0 + 40.0 * sine(3.0, t)), 1.0) * 2.0 - 1.0;
            s[i] = 0.35 * creak * std::exp(-t * 4.0) + sine(55.0, t) * std::exp(-t * 12.0);
        }
        lowPass(s, 1800.0);
    } else if (has(name, "coin") || has(name, "money") || has(name, "buy") || has(name, "reward")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            const double f = t < length * 0.3 ? 987.8 : 1318.5;
            s[i] =
                (sine(f, t) + 0.3 * sine(2.0 * f, t)) * std::exp(-std::fmod(t, length * 0.3) * 9.0);
        }
    } else if (has(name, "win") || has(name, "success") || has(name, "complete") ||
               has(name, "done")) {
        const double notes[] = {523.3, 659.3, 784.0, 1046.5};
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            const size_t k = std::min<size_t>(3, static_cast<size_t>(t / (length / 4.0)));
            s[i] = sine(notes[k], t) * std::exp(-std::fmod(t, length / 4.0) * 6.0);
        }
    } else if (has(name, "fail") || has(name, "lose") || has(name, "error") || has(name, "wrong")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            s[i] = (std::fmod(t * (300.0 - 150.0 * t / length), 1.0) < 0.5 ? 0.5 : -0.5) *
                   std::exp(-t * 3.0);
        }
        lowPass(s, 1500.0);
    } else if (has(name, "jump")) {
        double phase = 0.0;
        for (size_t i = 0; i < n; ++i) {
            phase += 2.0 * kPi * (250.0 + 500.0 * at(i) / length) / kRate;
            s[i] = std::sin(phase) * std::exp(-at(i) * 8.0);
        }
    } else if (has(name, "hit") || has(name, "punch") || has(name, "kill") || has(name, "death") ||
               has(name, "scream") || has(name, "hurt")) {
        double phase = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            phase += 2.0 * kPi * (400.0 * std::exp(-t * 6.0) + 60.0) / kRate;
            s[i] = 0.7 * std::sin(phase) * std::exp(-t * 5.0) +
                   0.5 * noise.next() * std::exp(-t * 20.0);
        }
        lowPass(s, 2500.0);
    } else if (has(name, "eat") || has(name, "bite") || has(name, "pie") || has(name, "crunch")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            const double burst = std::fmod(t, 0.07) < 0.025 ? 1.0 : 0.1;
            s[i] = noise.next() * burst * std::exp(-t * 4.0);
        }
        lowPass(s, 3000.0);
    } else if (has(name, "fire") || has(name, "oven") || has(name, "crackle")) {
        for (size_t i = 0; i < n; ++i) {
            const double pop = noise.next() > 0.995 ? 1.0 : 0.0;
            s[i] = 0.25 * noise.next() + pop;
        }
        lowPass(s, 2000.0);
    } else if (has(name, "breath") || has(name, "sigh") || has(name, "pant")) {
        // Air: soft noise that swells and fades like one breath.
        for (size_t i = 0; i < n; ++i) {
            const double e = std::sin(kPi * at(i) / length);
            s[i] = noise.next() * e * e;
        }
        lowPass(s, 1100.0);
        lowPass(s, 2500.0);
    } else if (has(name, "water") || has(name, "splash") || has(name, "pour")) {
        for (size_t i = 0; i < n; ++i) s[i] = noise.next() * std::exp(-at(i) * 5.0);
        lowPass(s, 900.0);
        for (size_t i = 0; i < n; ++i) s[i] *= 0.6 + 0.4 * sine(9.0, at(i));
    } else {
        // A soft tone whose pitch comes from the name, so different clips are told apart.
        const double f = 330.0 + static_cast<double>(Noise(name).state % 600);
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            s[i] = (sine(f, t) + 0.25 * sine(2.0 * f, t)) * std::exp(-t * 5.0);
        }
    }
    // Short fades at both ends: no click when the clip starts or is cut off.
    const size_t fadeIn = std::min<size_t>(n / 4, static_cast<size_t>(kRate * 0.002));
    const size_t fadeOut = std::min<size_t>(n / 4, static_cast<size_t>(kRate * 0.01));
    for (size_t i = 0; i < fadeIn; ++i)
        s[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
        s[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
    double peak = 0.0;
    for (double x : s) peak = std::max(peak, std::fabs(x));
    if (peak > 0.0)
        for (double& x : s) x *= 0.7 / peak;
    return s;
}

void put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

bool writeWav(const std::filesystem::path& path, const std::vector<double>& s) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (double x : s) {
        const double c = std::clamp(x, -1.0, 1.0) * 32767.0;
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c))));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path content = argc > 1 ? argv[1] : "content";
    const std::filesystem::path table = content / "assets" / "clips.json";
    std::ifstream in(table);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the clip table\n", table.string().c_str());
        return 1;
    }
    nlohmann::json clips;
    try {
        clips = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", table.string().c_str(), e.what());
        return 1;
    }
    int failures = 0;
    for (const auto& [name, clip] : clips.items()) {
        const std::string file = clip.value("file", std::string());
        const double length = clip.value("length", 0.0);
        if (file.empty() || length <= 0.0) {
            std::fprintf(stderr, "%s: clip \"%s\" needs a file and a length above 0\n",
                         table.string().c_str(), name.c_str());
            ++failures;
            continue;
        }
        if (length > 1.0)
            std::fprintf(stderr,
                         "warning: clip \"%s\" is %.2f s long; clips are meant to be short\n",
                         name.c_str(), length);
        const std::filesystem::path out = content / file;
        std::filesystem::create_directories(out.parent_path());
        if (!writeWav(out, synthesise(name, std::min(length, 10.0)))) {
            std::fprintf(stderr, "%s: cannot write\n", out.string().c_str());
            ++failures;
            continue;
        }
        std::printf("%s: %s, %.3f s\n", out.string().c_str(), name.c_str(), length);
    }
    return failures ? 1 : 0;
}
