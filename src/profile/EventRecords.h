/*
 * Plain data records for events and the world boss, whose numbers and flags start at zero or
 * false, so a fresh record is disabled and has no time window.
 */
#pragma once
// The event and world-boss records the run state keeps between screens.
#include <cstdint>
#include <string>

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
    int32_t bossType = 0;
    // Hit points and damage are 64-bit, since they may exceed 2147483647.
    int64_t startHp = 0;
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
