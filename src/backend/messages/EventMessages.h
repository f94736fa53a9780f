#pragma once
// The world boss's requests (codes 14 to 17) and the limited-time event's (19 to 22, 220).
// `id` is the player's id, `eventId` the event's, `bossId` the boss's; `size` how many entries
// of a top list to send back; `rank` the player's own place as text; `timestamp` milliseconds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/BaseMessages.h"
#include "backend/messages/records/EventRecords.h"
#include "backend/messages/records/RewardRecords.h"

namespace VaskClientLib::Message::Impl::WorldBoss {

struct ReadWorldBossConfigRequest : BaseRequest {
    ReadWorldBossConfigRequest() : BaseRequest(VaskRequestType::READ_WORLD_BOSS_CONFIG) {}
    int64_t timestamp = 0;
    MSGPACK_DEFINE_MAP(type, timestamp);
};
struct ReadWorldBossConfigResponse : BaseResponse {
    Nullable<WorldBossConfig> boss;
    MSGPACK_DEFINE_MAP(status, boss);
};

// `left`: the player leaves the boss fight. With `buyPrice` above 0 the join also buys a turn for
// that much gold, once per `buyId` (the device's id of the purchase, the same when it asks again
// after an answer it never heard). An older device sends neither and only joins.
struct JoinWorldBossRequest : BaseRequest {
    JoinWorldBossRequest() : BaseRequest(VaskRequestType::JOIN_WORLD_BOSS) {}
    int32_t bossId = 0;
    bool left = false;
    int32_t buyPrice = 0;
    std::string buyId;
    MSGPACK_DEFINE_MAP(type, bossId, left, buyPrice, buyId);
};
// `boughtPrice`: the gold the server recorded for the turn bought by this join (0 for a plain
// join, or when the player still holds a turn bought earlier and not yet played). The device
// takes exactly this much, on this answer.
struct JoinWorldBossResponse : ReadWorldBossConfigResponse {
    int32_t boughtPrice = 0;
    MSGPACK_DEFINE_MAP(status, boss, boughtPrice);
};

struct ReadTopWorldBossRequest : BaseRequest {
    ReadTopWorldBossRequest() : BaseRequest(VaskRequestType::READ_TOP_WORLD_BOSS) {}
    std::string id;
    int32_t bossId = 0;
    int32_t size = 0;
    MSGPACK_DEFINE_MAP(type, id, bossId, size);
};
struct ReadTopWorldBossResponse : BaseResponse {
    Nullable<std::vector<WorldBossUser>> records;
    std::string rank;
    MSGPACK_DEFINE_MAP(status, records, rank);
};

struct DamageWorldBossRequest : BaseRequest {
    DamageWorldBossRequest() : BaseRequest(VaskRequestType::DAMAGE_WORLD_BOSS) {}
    Nullable<WorldBossUser> user;
    int32_t size = 0;
    MSGPACK_DEFINE_MAP(type, user, size);
};
struct DamageWorldBossResponse : ReadTopWorldBossResponse {
    Nullable<WorldBossConfig> boss;
    MSGPACK_DEFINE_MAP(status, records, rank, boss);
};

}  // namespace VaskClientLib::Message::Impl::WorldBoss

namespace VaskClientLib::Message::Impl::Event {

struct GetTopEventRequest : BaseRequest {
    GetTopEventRequest() : BaseRequest(VaskRequestType::GET_TOP_EVENT) {}
    std::string id;
    int32_t eventId = 0;
    int32_t size = 0;
    MSGPACK_DEFINE_MAP(type, id, eventId, size);
};
struct GetTopEventResponse : BaseResponse {
    Nullable<std::vector<EventGame>> records;
    std::string rank;
    MSGPACK_DEFINE_MAP(status, records, rank);
};

// `version`: the client's data version.
struct GetEventInfoRequest : BaseRequest {
    GetEventInfoRequest() : BaseRequest(VaskRequestType::GET_EVENT_INFO) {}
    std::string id;
    int32_t eventId = 0;
    int32_t size = 0;
    int64_t timestamp = 0;
    int32_t version = 0;
    MSGPACK_DEFINE_MAP(type, id, eventId, size, timestamp, version);
};
struct GetEventInfoResponse : GetTopEventResponse {
    Nullable<EventInfo> info;
    Nullable<std::vector<Data::EventAward>> rankRewards;
    MSGPACK_DEFINE_MAP(status, records, rank, info, rankRewards);
};

struct PushEventRequest : BaseRequest {
    PushEventRequest() : BaseRequest(VaskRequestType::PUSH_EVENT) {}
    int32_t eventId = 0;
    Nullable<EventGame> evt;
    MSGPACK_DEFINE_MAP(type, eventId, evt);
};
struct PushEventResponse : BaseResponse {};

struct GetAwardEventRequest : BaseRequest {
    GetAwardEventRequest() : BaseRequest(VaskRequestType::GET_AWARD_EVENT) {}
    std::string id;
    int32_t eventId = 0;
    int32_t size = 0;
    MSGPACK_DEFINE_MAP(type, id, eventId, size);
};
struct GetAwardEventResponse : BaseResponse {
    Nullable<Data::EventAward> award;
    MSGPACK_DEFINE_MAP(status, award);
};

struct ClaimAwardEventRequest : BaseRequest {
    ClaimAwardEventRequest() : BaseRequest(VaskRequestType::CLAIM_AWARD_EVENT) {}
    std::string id;
    int32_t eventId = 0;
    MSGPACK_DEFINE_MAP(type, id, eventId);
};
struct ClaimAwardEventResponse : BaseResponse {};

}  // namespace VaskClientLib::Message::Impl::Event
