/*
 * Plain data passed between the competition screens and their requests, with numbers starting at
 * zero, flags at false and strings empty. Apart from the comparison hook of the user base type,
 * nothing here computes anything.
 */
#pragma once
// Leaderboard, event and world-boss records.
#include <cstdint>
#include <string>

class UserBase {
public:
    virtual ~UserBase() = default;
    // The default treats any two records as equal; an order exists only where a derived type
    // overrides this.
    virtual int CompareTo(const UserBase* /*other*/) const { return 0; }
};

class User : public UserBase {
public:
    std::string n;
    int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;
    float winRate = 0.0f;
    std::string k;
    std::string idCountry;
    int32_t timeSpan = 0;
    int32_t pvpPoint = 0;
    int64_t listSpaceShip = 0;
    int64_t listCard = 0;
    int32_t listMiniShip = 0;
    int32_t vip = 0;
    std::string clanName;
    int32_t clanAvatar = 0;
    int32_t clanAvatarVip = 0;
    int32_t weight = 0;
};

struct EventInfo {
    int32_t id = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
    bool enable = false;
};

struct EventGame {
    int32_t a = 0;
    std::string b;
    std::string c;
    int32_t d = 0;
    int32_t e = 0;
};

struct WorldBossConfig {
    int32_t id = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
    // The world-boss lobby shows its first boss for 0 and its second for any other value.
    int32_t bossType = 0;
    int64_t startHp = 0;
    // Drawn as a share of startHp; the lobby shows an empty bar when startHp is 0.
    int64_t currHp = 0;
    bool dead = false;
    int32_t userCount = 0;
    std::string description;
    std::string luckyUser;
};

struct WorldBossUser {
    std::string id;
    std::string name;
    int32_t bossId = 0;
    int64_t damage = 0;
    int64_t totalDamage = 0;
};

// One tournament wave: the hit points of every enemy of the wave and of its boss (0: no boss).
struct TourLevelInfo {
    std::string levelName;
    float enemyHP = 0.0f;
    float bossHP = 0.0f;
};
