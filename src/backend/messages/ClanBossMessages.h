#pragma once
// The clan boss on the clan endpoint: its record, a member's standing and the six messages that
// read it, join a fight, push a fight's damage, rank the members, list the fighters and move the
// daily hour. Times are milliseconds since 1970-01-01 00:00 UTC.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/ClanMessages.h"

namespace Clan {

// The boss of the player's clan: its daily window and the hit points of each part.
struct ClanBossInfo {
    Nullable<std::string> bossId;
    int32_t clanId = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
    int32_t bossType = 0;
    std::vector<int64_t> startHp;
    std::vector<int64_t> currHp;
    MSGPACK_DEFINE_MAP(bossId, clanId, beginTime, endTime, bossType, startHp, currHp);
};

// One member's standing in the clan boss.
struct TopClanBossRecord {
    Nullable<std::string> userId;
    Nullable<std::string> name;
    int32_t clanId = 0;
    int64_t score = 0;
    MSGPACK_DEFINE_MAP(userId, name, clanId, score);
};


struct ReadClanBossConfigRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadClanBossConfigRequest, READ_CLAN_BOSS_CONFIG)
    MSGPACK_DEFINE_MAP(type, userId);
};
struct ReadClanBossConfigResponse : ClanBaseResponse {
    Nullable<ClanBossInfo> boss;
    Nullable<TopClanBossRecord> record;
    int32_t remainFree = 0;
    MSGPACK_DEFINE_MAP(status, boss, record, remainFree);
};

struct ReadClanBossUserActiveRequest : ClanBaseRequest {
    int32_t clanId = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadClanBossUserActiveRequest, READ_CLAN_BOSS_USER_ACTIVE)
    MSGPACK_DEFINE_MAP(type, clanId);
};
struct ReadClanBossUserActiveResponse : ClanBaseResponse {
    Nullable<std::vector<TopClanBossRecord>> records;
    MSGPACK_DEFINE_MAP(status, records);
};

struct JoinClanBossRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> name;
    int32_t clanId = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(JoinClanBossRequest, JOIN_CLAN_BOSS)
    MSGPACK_DEFINE_MAP(type, userId, name, clanId);
};
struct JoinClanBossResponse : ReadClanBossUserActiveResponse {
    MSGPACK_DEFINE_MAP(status, records);
};

struct DamageClanBossRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    Nullable<std::string> name;
    Nullable<std::string> bossId;
    std::vector<int64_t> damage;
    VOIDRUSH_CLAN_REQUEST_CTOR(DamageClanBossRequest, DAMAGE_CLAN_BOSS)
    MSGPACK_DEFINE_MAP(type, userId, name, bossId, damage);
};
struct DamageClanBossResponse : ReadClanBossConfigResponse {
    MSGPACK_DEFINE_MAP(status, boss, record, remainFree);
};

struct ReadTopClanBossRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t clanId = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ReadTopClanBossRequest, READ_TOP_CLAN_BOSS)
    MSGPACK_DEFINE_MAP(type, userId, clanId);
};
struct ReadTopClanBossResponse : ClanBaseResponse {
    Nullable<std::vector<TopClanBossRecord>> records;
    Nullable<std::string> rank;
    MSGPACK_DEFINE_MAP(status, records, rank);
};

// `hour`: the opening hour in UTC+7, 0..23.
struct ModifyClanBossRequest : ClanBaseRequest {
    Nullable<std::string> userId;
    int32_t hour = 0;
    VOIDRUSH_CLAN_REQUEST_CTOR(ModifyClanBossRequest, MODIFY_CLAN_BOSS)
    MSGPACK_DEFINE_MAP(type, userId, hour);
};
struct ModifyClanBossResponse : ReadClanBossConfigResponse {
    MSGPACK_DEFINE_MAP(status, boss, record, remainFree);
};

}  // namespace Clan
