#pragma once
// The limited-time event and the shared world boss as the backend keeps them, and the result
// codes of the event answers. Member names are the wire keys.
#include <cstdint>
#include <string>

#include <msgpack.hpp>

namespace VaskClientLib::Data {
// Status values of the event answers; the award read tells HAD_REWARDED apart.
// NO_TURN_LEFT: a world-boss report from a player who holds no turn on the server.
enum class EventStt : int {
    OK = 0,
    DATA_INVALID = -1,
    TIME_OUT_OF_RANGE = -2,
    HAD_REWARDED = 403,
    REWARD_NOT_FOUND = 404,
    NO_TURN_LEFT = 429
};
}  // namespace VaskClientLib::Data
MSGPACK_ADD_ENUM(VaskClientLib::Data::EventStt);

struct EventInfo {
    int32_t id = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
    bool enable = false;
    MSGPACK_DEFINE_MAP(id, beginTime, endTime, enable);
};

// One player's event entry.
struct EventGame {
    int32_t a = 0;
    std::string b;
    std::string c;
    int32_t d = 0;
    int32_t e = 0;
    MSGPACK_DEFINE_MAP(a, b, c, d, e);
};

struct WorldBossConfig {
    int32_t id = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
    int32_t bossType = 0;
    int64_t startHp = 0;
    int64_t currHp = 0;
    bool dead = false;
    int32_t userCount = 0;
    std::string description;
    std::string luckyUser;
    MSGPACK_DEFINE_MAP(id, beginTime, endTime, bossType, startHp, currHp, dead, userCount, description, luckyUser);
};

struct WorldBossUser {
    std::string id;
    std::string name;
    int32_t bossId = 0;
    int64_t damage = 0;
    int64_t totalDamage = 0;
    MSGPACK_DEFINE_MAP(id, name, bossId, damage, totalDamage);
};
