#pragma once
// The engine's random source: PCG32 (O'Neill's XSH-RR output on a 64-bit LCG state), so that a
// seed gives the same sequence on every machine and compiler. Nothing here uses the standard
// distributions, whose results differ between standard libraries.
#include <cstdint>

namespace hs {

class Random {
  public:
    /// Seeded with 0 until seed() is called.
    Random() { seed(0); }
    explicit Random(uint64_t s) { seed(s); }

    /// Restarts the sequence; the same seed always gives the same draws.
    void seed(uint64_t s);
    /// The next raw 32 bits.
    uint32_t next();

    /// A whole number from a to b - 1, each equally likely; a when a == b (drawing nothing). When
    /// a > b the range is mirrored: b + 1 to a.
    int range(int a, int b);
    /// A number from a to b, both ends included; a when a == b; a > b works the same way round.
    float range(float a, float b);
    /// A number from 0 to 1, both ends included.
    float value();

    /// The mapping behind value(): 0 -> 0.0f, 2^24 - 1 -> 1.0f, evenly spaced between.
    static float unitFromBits(uint32_t bits24);
    /// A seed taken from the machine's entropy, for runs that are not replays.
    static uint64_t entropySeed();

  private:
    // Draws below n (n > 0) without modulo bias (Lemire's multiply-and-reject).
    uint32_t below(uint32_t n);

    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

/// The process-wide source game code draws from: the one set last, else a default-seeded one.
Random& rng();
/// Makes `source` the current one (not owned); nullptr goes back to the process-wide default.
void setCurrentRng(Random* source);
/// Starts the process-wide default source over, as seeded with 0. The last world to go calls it,
/// so a world drawing from the default source plays the same whatever worlds lived before it.
void restartDefaultRng();

}  // namespace hs
