#pragma once
// The ship's numbers: weapon-level caps, shot delays per ship type and level, the per-level
// damage tables of the fire patterns and the level rules that several callers share. Kept as
// plain tables so that each can be checked entry by entry.
#include <array>

namespace PlayerTables {

// Weapon levels run 0..13; 14 is handed to the fire patterns in super mode only.
inline constexpr int kMaxWeaponLevel = 13;
inline constexpr int kSuperLevel = 14;
inline constexpr int kLevelCount = 15;
inline constexpr int kShipTypes = 10;

using LevelTable = std::array<float, kLevelCount>;

inline constexpr LevelTable dmgLaze{2.178f, 4.356f, 6.534f, 8.712f, 10.89f, 13.068f, 15.246f, 17.424f,
                                    19.602f, 21.78f, 23.958f, 26.136f, 28.314f, 30.492f, 45.375f};
inline constexpr LevelTable dmgSubShip5{0, 0, 4.5f, 5, 5.4f, 5.8f, 6.3f, 6.7f, 7.2f, 7.6f, 8.1f, 8.5f, 8.9f, 9.3f, 15};
inline constexpr LevelTable bullet9SubDuration{5, 4.9f, 4.8f, 4.7f, 4.6f, 4.5f, 4.4f, 4.3f,
                                               4.2f, 4.1f, 4, 3.8f, 3.7f, 3.6f, 3.5f};
inline constexpr LevelTable bullet9SubArmDuration{4, 3.8f, 3.6f, 3.4f, 3.2f, 3, 2.8f, 2.6f,
                                                  2.4f, 2.2f, 2, 1.8f, 1.6f, 1.4f, 1};
inline constexpr LevelTable bullet9RocketDamage{3, 3.3f, 3.6f, 3.9f, 4.2f, 4.5f, 4.8f, 5.1f,
                                                5.4f, 5.7f, 6, 6.3f, 6.6f, 6.9f, 7.2f};
inline constexpr LevelTable bullet9MainDamage{2.05f, 4.39f, 5.76f, 9.28f, 13.09f, 14.57f, 17.05f, 19.49f,
                                              23.08f, 24.12f, 26.34f, 26.8f, 31.76f, 36.72f, 47.13f};
inline constexpr LevelTable bullet9MainDamageForEnemy{1.364f, 2.893f, 4.037f, 5.995f, 8.14f, 9.9f, 11.33f, 13.096f,
                                                      14.81f, 16.52f, 17.413f, 18.59f, 21.67f, 24.75f, 31.834f};
inline constexpr LevelTable dmgBullet10{2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 27.5f, 30, 32.5f, 35, 50};
inline constexpr LevelTable dmgLaze10{2.4f, 4.8f, 7.2f, 9.6f, 12, 14.4f, 16.8f, 19.2f,
                                      21.6f, 24, 26.4f, 28.8f, 31.2f, 33.6f, 50};
inline constexpr std::array<int, kLevelCount> maxSubBullet{4, 4, 4, 6, 6, 6, 8, 8, 8, 8, 10, 10, 10, 12, 14};

// Burn strength factor per ship type, read by enemies that a burning hit sets on fire.
inline constexpr std::array<float, kShipTypes> valueShip{1, 1.2f, 1.2f, 1.3f, 1.4f, 1.5f, 1.7f, 2, 2.5f, 3};

inline constexpr int UPGRADE_DAMAGE_PERCENTAGE = 9;
inline constexpr float MAIN_DAMAGE_DECREASE_RATIO = 0.55f;
inline constexpr float DECREASE_DAMAGE_AFTER_HIT_ENEMY = 30.0f;

// A level index clamped into the tables above, so no caller can read past them.
int ClampLevel(int level);
// The entry of a per-level table for any level (clamped).
float At(const LevelTable& table, int level);

// Seconds between shots of ship type `type` at weapon level `level` (clamped to 0..13).
float ShotDelay(int type, int level, bool super, bool evolveActive);

// The level cap of ship type 0..9: the stored limit (0..4) of ship type + 1, plus 9. Stored
// values outside 0..4 count as 0, so the cap stays within 9..13.
int Cap(int type);

// Level after a lost life: (L + 1) / 2 - 1 for L + 1 > 1, else 0.
int LevelAfterLostLife(int level);

}  // namespace PlayerTables
