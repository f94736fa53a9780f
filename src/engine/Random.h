#pragma once
// Deterministic random numbers. Gameplay draws come from the one seeded stream behind `Random`,
// so a run replays from its seed (or a saved state); effects that must not disturb gameplay
// draw from their own `RandomStream`. The generator is our own xorshift128 and the mappings to
// ranges are written out here, so a seed gives the same numbers with every compiler and
// standard library.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

struct RandomState {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend constexpr bool operator==(const RandomState&, const RandomState&) = default;
};

class RandomStream {
public:
    static constexpr uint32_t DefaultSeed = 0x5EEDu;

    constexpr explicit RandomStream(uint32_t seed = DefaultSeed) { InitState(seed); }

    constexpr void InitState(uint32_t seed) {
        // splitmix64 spreads nearby seeds (1, 2, 3...) over unrelated states.
        uint64_t z = seed;
        uint32_t words[4] = {};
        for (uint32_t& w : words) {
            z += 0x9E3779B97F4A7C15ull;
            uint64_t v = z;
            v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
            v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
            v ^= v >> 31;
            w = static_cast<uint32_t>(v >> 32);
        }
        state_ = {words[0], words[1], words[2], words[3]};
        if (state_ == RandomState{}) state_.s0 = 1;  // xorshift never leaves the all-zero state
    }
    RandomState state() const { return state_; }
    // An all-zero state is rejected (logged), keeping the current one.
    void SetState(const RandomState& s);

    // The raw 32-bit draw that every other draw is made from (one each, in call order).
    constexpr uint32_t NextUInt() {
        uint32_t t = state_.s0 ^ (state_.s0 << 11);
        state_.s0 = state_.s1;
        state_.s1 = state_.s2;
        state_.s2 = state_.s3;
        state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
        return state_.s3;
    }

    // [minInclusive, maxExclusive); returns minInclusive when the range is empty or reversed.
    int Range(int minInclusive, int maxExclusive) { return MapRange(NextUInt(), minInclusive, maxExclusive); }
    // [minInclusive, maxInclusive]: both ends can come up.
    float Range(float minInclusive, float maxInclusive) { return MapRange(NextUInt(), minInclusive, maxInclusive); }
    // [0, 1], both ends included.
    float value() { return MapUnit(NextUInt()); }
    // Uniform over the unit disc; two draws (angle, then radius).
    Vector2 insideUnitCircle();

    // How one raw draw becomes a value; public so the end points can be checked directly.
    static int MapRange(uint32_t bits, int minInclusive, int maxExclusive);
    static float MapUnit(uint32_t bits);
    static float MapRange(uint32_t bits, float minInclusive, float maxInclusive);

private:
    RandomState state_;
};

// The gameplay stream. The app seeds it once per run; tests seed it themselves.
class Random {
public:
    static void InitState(uint32_t seed) { stream_.InitState(seed); }
    static RandomState state() { return stream_.state(); }
    static void SetState(const RandomState& s) { stream_.SetState(s); }
    static int Range(int minInclusive, int maxExclusive) { return stream_.Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return stream_.Range(minInclusive, maxInclusive); }
    static float value() { return stream_.value(); }
    static Vector2 insideUnitCircle() { return stream_.insideUnitCircle(); }
    static RandomStream& stream() { return stream_; }

private:
    static inline RandomStream stream_{};
};

}  // namespace engine
