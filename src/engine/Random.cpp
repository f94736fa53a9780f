#include "engine/Random.h"

#include "engine/Log.h"

namespace engine {

void RandomStream::SetState(const RandomState& s) {
    if (s == RandomState{}) {
        Log::Error("Random: refusing an all-zero state (the generator would only return 0)");
        return;
    }
    state_ = s;
}

int RandomStream::MapRange(uint32_t bits, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift rather than modulo: no division, and the top bits (the better ones) decide.
    const uint64_t offset = (static_cast<uint64_t>(bits) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(offset));
}

float RandomStream::MapUnit(uint32_t bits) {
    // 23 bits over 2^23 - 1 so that 1 itself is reachable.
    return static_cast<float>(bits >> 9) / 8388607.0f;
}

float RandomStream::MapRange(uint32_t bits, float minInclusive, float maxInclusive) {
    const float t = MapUnit(bits);
    // This form gives exactly min at t = 0 and exactly max at t = 1, unlike min + (max - min) * t.
    return minInclusive * (1.0f - t) + maxInclusive * t;
}

Vector2 RandomStream::insideUnitCircle() {
    const float angle = value() * 2.0f * Mathf::PI;
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
