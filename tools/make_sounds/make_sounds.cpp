// make_sounds: synthesises the game's sound clips. Every clip of content/assets/clips.json
// gets a WAV file (22050 Hz, mono, 16-bit) exactly as long as the table says, so the engine's
// timing of a clip and what is heard agree. The sound is chosen by words in the clip's "sound"
// entry, else in its name (click, step, door, coin, ...); any other name gets a soft tone of its
// own pitch. A clip marked "loop" (the yard's birds and wind, the music) joins its end to its
// start without a seam; only those may be longer than a few seconds. The output depends on the
// table alone: every run writes the same bytes.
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

// One-pole high-pass (cut-off in Hz).
void highPass(std::vector<double>& s, double cutoff) {
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
    double low = 0.0;
    for (double& x : s) {
        low += a * (x - low);
        x -= low;
    }
}

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A voice: a buzzing glottal pulse at a wandering pitch through two vowel-like resonances, in
// syllables. `base` is the pitch in Hz, `syllables` how many, `fall` how far the pitch drops over
// the clip (a cry falls, a mutter stays level).
void voice(std::vector<double>& s, Noise& noise, double base, int syllables, double fall) {
    const size_t n = s.size();
    const double length = static_cast<double>(n) / kRate;
    double phase = 0.0, f1 = 0.0, f1v = 0.0, f2 = 0.0, f2v = 0.0;
    std::vector<double> formant1(static_cast<size_t>(syllables)), formant2(formant1.size());
    for (int k = 0; k < syllables; ++k) {
        formant1[static_cast<size_t>(k)] = 500.0 + 350.0 * noise.next();
        formant2[static_cast<size_t>(k)] = 1500.0 + 600.0 * noise.next();
    }
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / length;
        const size_t k = std::min(formant1.size() - 1, static_cast<size_t>(u * syllables));
        const double within = u * syllables - static_cast<double>(k);
        const double pitch = base * (1.0 - fall * u) * (1.0 + 0.04 * std::sin(2.0 * kPi * 5.5 * t));
        phase += pitch / kRate;
        const double pulse = (phase - std::floor(phase)) * 2.0 - 1.0 + 0.15 * noise.next();
        // Two resonators (second-order, fixed bandwidth) shaped like vowels.
        const double w1 = 2.0 * kPi * formant1[k] / kRate, w2 = 2.0 * kPi * formant2[k] / kRate;
        f1v += w1 * (pulse - f1) - 0.08 * f1v;
        f1 += w1 * f1v;
        f2v += w2 * (pulse - f2) - 0.12 * f2v;
        f2 += w2 * f2v;
        const double env = std::sin(kPi * std::min(1.0, within * 1.15));
        s[i] = (0.7 * f1 + 0.35 * f2) * env * env;
    }
}

// Soft notes for the music: a sine with a little second harmonic under an attack-release shape.
void note(std::vector<double>& s, double start, double duration, double hz, double gain,
          double attack) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(duration * kRate);
    for (size_t j = 0; j < count && from + j < s.size(); ++j) {
        const double t = static_cast<double>(j) / kRate;
        const double rise = std::min(1.0, t / attack);
        const double fade = std::min(1.0, (duration - t) / 0.25);
        s[from + j] += gain * rise * std::max(0.0, fade) * std::exp(-t * 0.6) *
                       (std::sin(2.0 * kPi * hz * t) + 0.2 * std::sin(4.0 * kPi * hz * t));
    }
}

// A quiet loop of four chords a bar with a slow bass and a plucked tune drawn from the chord
// tones: `chords` are MIDI roots of minor or major triads, `bar` seconds each.
void music(std::vector<double>& s, Noise& noise, const std::vector<std::pair<int, bool>>& chords,
           double bar, double tuneGain) {
    // Bars run on to the end of the buffer: a loop's extra tail begins the progression again,
    // and it is that beginning that is faded over the head.
    const double length = static_cast<double>(s.size()) / kRate;
    const int bars = static_cast<int>(std::ceil(length / bar));
    for (int b = 0; b < bars; ++b) {
        const auto [root, minor] = chords[static_cast<size_t>(b) % chords.size()];
        const double t0 = b * bar;
        const int third = minor ? 3 : 4;
        for (int tone : {0, third, 7}) note(s, t0, bar, midiHz(root + 12 + tone), 0.16, 0.6);
        note(s, t0, bar, midiHz(root), 0.22, 0.05);
        // Eight steps a bar; the tune rests on about half of them.
        const int scale[] = {0, third, 7, 12, 7 + 12 - 5};
        for (int k = 0; k < 8; ++k) {
            if (noise.next() < 0.05) continue;
            const int pick = static_cast<int>((noise.next() + 1.0) * 2.5) % 5;
            note(s, t0 + k * bar / 8.0, bar / 4.0, midiHz(root + 24 + scale[pick]), tuneGain, 0.01);
        }
    }
}

// `name` picks the sound; `clip` (the clip's own name) seeds its noise, so clips of one sound
// differ from each other.
std::vector<double> synthesise(const std::string& clip, const std::string& name, double length, bool loop) {
    // A loop is made longer and its tail faded into its head, so the join is seamless.
    const double overlap = loop ? std::min(1.0, length / 4.0) : 0.0;
    const size_t n = static_cast<size_t>(std::lround((length + overlap) * kRate));
    std::vector<double> s(n, 0.0);
    Noise noise(clip);
    auto at = [](size_t i) { return static_cast<double>(i) / kRate; };
    if (has(name, "bird")) {
        // A faint leafy bed and chirps: short quick sweeps, alone or in runs, at random times.
        for (size_t i = 0; i < n; ++i) s[i] = 0.04 * noise.next();
        lowPass(s, 1200.0);
        double t = 0.3;
        while (t < length + overlap - 0.5) {
            const int chirps = 1 + static_cast<int>((noise.next() + 1.0) * 2.0);
            const double top = 2600.0 + 1400.0 * noise.next();
            for (int c = 0; c < chirps; ++c) {
                const double d = 0.06 + 0.04 * noise.next();
                const size_t from = static_cast<size_t>(t * kRate);
                double phase = 0.0;
                for (size_t j = 0; j < static_cast<size_t>(d * kRate) && from + j < n; ++j) {
                    const double u = static_cast<double>(j) / (d * kRate);
                    phase += 2.0 * kPi * top * (1.0 - 0.35 * u + 0.2 * std::sin(kPi * u)) / kRate;
                    s[from + j] += 0.5 * std::sin(phase) * std::sin(kPi * u);
                }
                t += d + 0.03 + 0.03 * (noise.next() + 1.0);
            }
            t += 0.4 + 0.9 * (noise.next() + 1.0);
        }
    } else if (has(name, "wind")) {
        // Low rushing noise, swelling and easing in slow gusts.
        for (size_t i = 0; i < n; ++i) s[i] = noise.next();
        lowPass(s, 500.0);
        lowPass(s, 700.0);
        const double g1 = 0.11 + 0.03 * noise.next(), g2 = 0.31 + 0.05 * noise.next();
        for (size_t i = 0; i < n; ++i)
            s[i] *= 0.55 + 0.3 * std::sin(2.0 * kPi * g1 * at(i)) + 0.15 * std::sin(2.0 * kPi * g2 * at(i));
    } else if (has(name, "menu_music")) {
        music(s, noise, {{57, true}, {53, false}, {48, false}, {55, false}}, 2.0, 0.07);
    } else if (has(name, "music")) {
        music(s, noise, {{48, false}, {57, true}, {53, false}, {55, false}, {48, false}, {52, true}, {53, false}, {55, false}},
              2.5, 0.06);
    } else if (has(name, "pickup")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            const double f = t < length * 0.45 ? 660.0 : 990.0;
            s[i] = sine(f, t) * std::exp(-std::fmod(t, length * 0.45) * 18.0);
        }
    } else if (has(name, "throw") || has(name, "whoosh")) {
        for (size_t i = 0; i < n; ++i) s[i] = noise.next() * std::pow(std::sin(kPi * at(i) / length), 2.0);
        lowPass(s, 1800.0);
        highPass(s, 300.0);
    } else if (has(name, "shot") || has(name, "bang")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            s[i] = noise.next() * std::exp(-t * 30.0) + 0.9 * sine(80.0 * std::exp(-t * 4.0) + 40.0, t) * std::exp(-t * 12.0);
        }
        lowPass(s, 5000.0);
    } else if (has(name, "empty") || has(name, "dry")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            s[i] = 0.6 * noise.next() * std::exp(-t * 300.0) + sine(3400.0, t) * std::exp(-t * 90.0);
        }
    } else if (has(name, "unlock") || has(name, "latch")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            const double t2 = std::max(0.0, t - length * 0.45);
            s[i] = sine(2600.0, t) * std::exp(-t * 80.0) + (t2 > 0.0 ? sine(1900.0, t2) * std::exp(-t2 * 60.0) : 0.0) +
                   0.3 * noise.next() * (std::exp(-t * 250.0) + (t2 > 0.0 ? std::exp(-t2 * 250.0) : 0.0));
        }
    } else if (has(name, "close") || has(name, "slam") || has(name, "knock") || has(name, "thud")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            s[i] = sine(90.0 + 40.0 * std::exp(-t * 30.0), t) * std::exp(-t * 18.0) + 0.4 * noise.next() * std::exp(-t * 60.0);
        }
        lowPass(s, 1200.0);
    } else if (has(name, "beep") || has(name, "key_press")) {
        for (size_t i = 0; i < n; ++i) s[i] = (sine(1320.0, at(i)) > 0.0 ? 0.5 : -0.5) * std::exp(-at(i) * 6.0);
        lowPass(s, 4000.0);
    } else if (has(name, "fanfare")) {
        const double notes[] = {60, 64, 67, 72};
        const double step = length / 6.0;
        for (int k = 0; k < 4; ++k) note(s, k * step, k == 3 ? length - 3 * step : step * 1.1, midiHz(notes[k]), 0.5, 0.01);
        for (double tone : {60.0, 64.0, 67.0}) note(s, 3 * step, length - 3 * step, midiHz(tone), 0.25, 0.02);
    } else if (has(name, "sting")) {
        // Three falling notes in a minor key, the last held over a low drone.
        const double notes[] = {67, 63, 58};
        const double step = length / 5.0;
        for (int k = 0; k < 3; ++k) note(s, k * step, k == 2 ? length - 2 * step : step, midiHz(notes[k]), 0.5, 0.01);
        note(s, 0.0, length, midiHz(34), 0.4, 0.2);
    } else if (has(name, "chop") || has(name, "axe")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            s[i] = noise.next() * std::exp(-t * 45.0) + 0.8 * sine(180.0, t) * std::exp(-t * 25.0);
        }
        lowPass(s, 2500.0);
    } else if (has(name, "bucket") || has(name, "well")) {
        // A chain's rattle, then water.
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            const double u = t / length;
            const double rattle = std::fmod(t, 0.045) < 0.006 ? noise.next() : 0.0;
            s[i] = u < 0.55 ? 0.7 * rattle : 0.5 * noise.next() * std::exp(-(u - 0.55) * 6.0);
        }
        lowPass(s, 2200.0);
    } else if (has(name, "knead") || has(name, "squelch") || has(name, "dough")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            const double pulse = std::pow(std::max(0.0, std::sin(2.0 * kPi * 3.0 * t)), 3.0);
            s[i] = noise.next() * pulse;
        }
        lowPass(s, 450.0);
        lowPass(s, 600.0);
    } else if (has(name, "rustle") || has(name, "shake") || has(name, "bush")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            s[i] = noise.next() * (0.5 + 0.5 * std::sin(2.0 * kPi * 11.0 * t)) * std::sin(kPi * t / length);
        }
        highPass(s, 1500.0);
        lowPass(s, 6000.0);
    } else if (has(name, "refuse") || has(name, "nomoney")) {
        for (size_t i = 0; i < n; ++i) {
            const double t = at(i);
            const double f = t < length * 0.5 ? 392.0 : 311.1;
            s[i] = (sine(f, t) + 0.4 * sine(2.0 * f, t)) * std::exp(-std::fmod(t, length * 0.5) * 7.0);
        }
    } else if (has(name, "grunt") || has(name, "mutter")) {
        voice(s, noise, 95.0 + 40.0 * (noise.next() + 1.0), 1 + static_cast<int>(length * 3.0), 0.1);
    } else if (has(name, "cry") || has(name, "ouch") || has(name, "pain")) {
        voice(s, noise, 200.0 + 60.0 * (noise.next() + 1.0), 1, 0.45);
    } else if (has(name, "remark") || has(name, "talk") || has(name, "line")) {
        voice(s, noise, 150.0 + 50.0 * (noise.next() + 1.0), 2 + static_cast<int>(length * 3.5), 0.15);
    } else if (has(name, "click") || has(name, "button") || has(name, "tap")) {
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
    if (loop) {
        // The tail fades out over the head as the head fades in: sound at the end continues into
        // the start, so the loop has no seam.
        const size_t keep = static_cast<size_t>(std::lround(length * kRate));
        const size_t x = n - keep;
        for (size_t i = 0; i < x; ++i) {
            const double w = static_cast<double>(i) / static_cast<double>(x);
            s[i] = s[i] * std::sqrt(w) + s[keep + i] * std::sqrt(1.0 - w);
        }
        s.resize(keep);
        double peak = 0.0;
        for (double x2 : s) peak = std::max(peak, std::fabs(x2));
        if (peak > 0.0)
            for (double& v : s) v *= 0.7 / peak;
        return s;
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
        const bool loop = clip.value("loop", false);
        const std::string sound = clip.value("sound", name);
        if (file.empty() || length <= 0.0) {
            std::fprintf(stderr, "%s: clip \"%s\" needs a file and a length above 0\n",
                         table.string().c_str(), name.c_str());
            ++failures;
            continue;
        }
        if (length > (loop ? 40.0 : 3.0))
            std::fprintf(stderr,
                         "warning: clip \"%s\" is %.2f s long; clips are meant to be short\n",
                         name.c_str(), length);
        const std::filesystem::path out = content / file;
        std::filesystem::create_directories(out.parent_path());
        if (!writeWav(out, synthesise(name, sound, std::min(length, 40.0), loop))) {
            std::fprintf(stderr, "%s: cannot write\n", out.string().c_str());
            ++failures;
            continue;
        }
        std::printf("%s: %s, %.3f s\n", out.string().c_str(), name.c_str(), length);
    }
    return failures ? 1 : 0;
}
