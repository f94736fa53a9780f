/*
 * Supplies ship 1's bullet fans by weapon level, along with the image and damage bonus of its
 * skins. Both fan tables are built once, on first use, and kept in function-local statics, so the
 * spans returned by Fan and EvolveFan stay valid after the call and must not be treated as owned
 * copies.
 */
#include "player/Ship1Pattern.h"

#include <array>
#include <vector>

#include <algorithm>

namespace Ship1Pattern {

namespace {

// Symmetric fans: a centre bullet (when asked) plus a pair at each listed angle.
std::vector<Shot> Symmetric(bool centre, std::initializer_list<float> angles) {
    std::vector<Shot> out;
    if (centre) out.push_back({0.0f, 0.0f, 0.0f});
    // Each angle adds two bullets, so the count is odd only with a centre bullet: {2, 5} without
    // one gives four, at 2, -2, 5 and -5.
    for (float a : angles) {
        out.push_back({0.0f, 0.0f, a});
        out.push_back({0.0f, 0.0f, -a});
    }
    return out;
}

const std::array<std::vector<Shot>, 15>& Fans() {
    // The index is the level. Levels 0 to 13 fire level + 1 bullets; level 14 also fires 14, but
    // spread wider. The first three levels shoot straight ahead and separate their bullets by
    // offset instead of angle.
    static const std::array<std::vector<Shot>, 15> fans = {
        std::vector<Shot>{{0.0f, 0.0f, 0.0f}},
        std::vector<Shot>{{-0.08f, 0.0f, 0.0f}, {0.08f, 0.0f, 0.0f}},
        std::vector<Shot>{{0.0f, 0.1f, 0.0f}, {-0.16f, 0.0f, 0.0f}, {0.16f, 0.0f, 0.0f}},
        Symmetric(false, {2, 5}),
        Symmetric(true, {2.5f, 5}),
        Symmetric(false, {2, 4, 6}),
        Symmetric(true, {2.5f, 5, 7.5f}),
        Symmetric(false, {2, 4, 6, 8}),
        Symmetric(true, {2.5f, 5, 7.5f, 10}),
        Symmetric(false, {2, 4, 6, 8, 10}),
        Symmetric(true, {2.5f, 5, 7.5f, 10, 12.5f}),
        Symmetric(false, {1.5f, 3.5f, 5.5f, 7.5f, 9.5f, 11.5f}),
        Symmetric(true, {1.5f, 3.5f, 5.5f, 7.5f, 9.5f, 11.5f}),
        Symmetric(false, {0.5f, 1.5f, 3.5f, 5.5f, 7.5f, 9.5f, 11.5f}),
        Symmetric(false, {0.5f, 2, 3.5f, 5, 7.5f, 10, 12.5f}),
    };
    return fans;
}

const std::array<std::vector<Shot>, 15>& EvolveFans() {
    static const std::array<std::vector<Shot>, 15> fans = [] {
        std::array<std::vector<Shot>, 15> f;
        // Seven angles allow seven pairs at most, which is why the pair count is capped at 7.
        const std::vector<float> angles{1, 3, 6, 9, 12, 15, 18};
        for (int level = 0; level <= 14; ++level) {
            // Levels 0-3 fire 4 bullets, then two more every second level, 14 at most.
            const int pairs = level <= 3 ? 2 : std::min(7, level / 2 + 1);
            // Angles are taken from the middle outwards, so more pairs widen the fan: level 7 has
            // 7 / 2 + 1 = 4 pairs, at 1, 3, 6 and 9 either side.
            for (int i = 0; i < pairs; ++i) {
                f[static_cast<size_t>(level)].push_back({0.0f, 0.0f, angles[static_cast<size_t>(i)]});
                f[static_cast<size_t>(level)].push_back({0.0f, 0.0f, -angles[static_cast<size_t>(i)]});
            }
        }
        return f;
    }();
    return fans;
}

}  // namespace

std::span<const Shot> Fan(int level) {
    // An unknown level gives an empty span, so a caller that loops over it does nothing.
    if (level < 0 || level > 14) return {};
    return Fans()[static_cast<size_t>(level)];
}

std::span<const Shot> EvolveFan(int level) {
    if (level < 0 || level > 14) return {};
    return EvolveFans()[static_cast<size_t>(level)];
}

int SkinImage(int skin) {
    switch (skin) {
        case 1: return 24;
        case 2: return 25;
        case 3: return 26;
        // Skin 0 and unknown skins share the base image.
        default: return 0;
    }
}

// The bonus is a fraction of the bullet's damage to add on top: 0.25 means a quarter more, 1
// doubles it.
float SkinBonus(int skin) {
    switch (skin) {
        case 1: return 0.25f;
        case 2: return 0.5f;
        case 3: return 1.0f;
        default: return 0.0f;
    }
}

}  // namespace Ship1Pattern
