#pragma once
// Ship 1's fans: where each bullet of a shot starts (offset from the nose, one unit above the
// ship) and how far it turns (degrees, positive to the left).
#include <span>

namespace Ship1Pattern {

struct Shot {
    float dx = 0.0f;
    float dy = 0.0f;
    float angle = 0.0f;
};

// The bullets of one normal shot at level 0..14 (empty for other levels).
std::span<const Shot> Fan(int level);
// The bullets of one evolve shot at level 0..14 (empty for other levels).
std::span<const Shot> EvolveFan(int level);

inline constexpr float kBaseDamage = 1.0f, kBaseSpeed = 14.0f;
inline constexpr float kSuperDamage = 2.0f, kSuperSpeed = 16.0f;
inline constexpr float kEvolveDamageMult = 1.3f, kEvolveSpeed = 16.8f;

// Image number and damage bonus (a share of the base damage) of ship 1's skin; skins outside
// 1..3 count as none.
int SkinImage(int skin);
float SkinBonus(int skin);

}  // namespace Ship1Pattern
