#pragma once
// The PvP rewards the server records once per player: the rank rewards of the ranking screen
// (one per league level passed) and the progress rewards of the reward popup (one per league
// level reached), beside the season's stages. One table for the game (which shows and grants
// them) and the server (which checks the player's points reach them and pays each once), so the
// two never disagree on what a stage is worth.
#include <array>
#include <cstddef>
#include <cstdint>

#include "backend/messages/PvPStake.h"

namespace pvp_rewards {

// What a claim of CLAIM_PVP_REWARD asks for (a claim that names none is a season stage's).
inline constexpr int32_t kSeason = 0;
inline constexpr int32_t kRank = 1;      // stage 1-14: the reward of league level stage + 1
inline constexpr int32_t kProgress = 2;  // stage 0-14: the reward of league level stage + 1
inline constexpr int32_t kStages = 15;

// The amount of each rank reward: gold for stages 1-4, crystals for 5-8, normal chests for
// 9-11, epic chests for 12-14 (stage 0 pays nothing).
inline constexpr std::array<int32_t, kStages> kRankAmounts{0, 1000, 2000, 4000, 8000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// The amount of each progress reward: gold for stages 0-3, a crystal for 4, 5 and 7, chests for
// 8 and 10-13; the unlocks (a ship skin, the super wing) count 0.
inline constexpr std::array<int32_t, kStages> kProgressAmounts{1000, 2000, 4000, 8000, 1, 1, 0, 1, 1, 0, 2, 1, 2, 3, 0};

inline bool ValidStage(int32_t kind, int32_t stage) {
    if (kind == kRank) return stage >= 1 && stage < kStages;
    if (kind == kProgress) return stage >= 0 && stage < kStages;
    return false;
}

// Whether `points` reach the stage: both kinds pay stage s from league level s + 1 on.
inline bool Reached(int32_t kind, int32_t stage, int64_t points) {
    return ValidStage(kind, stage) && pvpstake::LeagueLevel(points) >= stage + 1;
}

inline int32_t Amount(int32_t kind, int32_t stage) {
    if (!ValidStage(kind, stage)) return 0;
    const auto s = static_cast<std::size_t>(stage);
    return kind == kRank ? kRankAmounts[s] : kProgressAmounts[s];
}

}  // namespace pvp_rewards
