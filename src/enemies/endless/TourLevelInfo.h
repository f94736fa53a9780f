#pragma once
// The record of a tournament wave the tournament generator draws and the enemies' spawner reads.
// The leaderboard row is profile/LeaderboardUser.h; the records the backend sends are in
// backend/messages/records/.
#include <cstdint>
#include <string>

// One tournament wave: the hit points of every enemy of the wave and of its boss (0: no boss).
struct TourLevelInfo {
    std::string levelName;
    float enemyHP = 0.0f;
    float bossHP = 0.0f;
};
