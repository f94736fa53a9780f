#pragma once
// PvP's requests (codes 2, 3, 23, 58, 65, 66, 69 to 74, 84, 85): the PvP board, the room range a match
// joins, the arena board, the match histories, the privilege to play and the random-ship mode.
// `cp` is the player's combat power; `idx` the room range the server chose (or -1); `msg`,
// `msgCode` and `actionLink` explain a refusal (a text, a localisation key, a link to open).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/BaseMessages.h"
#include "backend/messages/DeviceType.h"
#include "backend/messages/records/PvPRecords.h"

namespace VaskClientLib::Message::Impl {

struct UpdatePvPLeaderboardRequest : BaseRequest {
    UpdatePvPLeaderboardRequest() : BaseRequest(VaskRequestType::UPDATE_PVP_LEADERBOARD) {}
    Nullable<Data::PvPUserScore> score;
    MSGPACK_DEFINE_MAP(type, score);
};
struct UpdatePvPLeaderboardResponse : BaseResponse {};

struct QueryPvPLeaderboardRequest : BaseRequest {
    QueryPvPLeaderboardRequest() : BaseRequest(VaskRequestType::QUERY_PVP_LEADERBOARD) {}
    std::string userId;
    bool global = false;
    PvPBadge badge = PvPBadge::None;
    int32_t size = 0;
    MSGPACK_DEFINE_MAP(type, userId, global, badge, size);
};
struct QueryPvPLeaderboardResponse : BaseResponse {
    Nullable<std::vector<Data::PvPUserScore>> records;
    std::string rank;
    MSGPACK_DEFINE_MAP(status, records, rank);
};

struct StorePvPHistoryRequest : BaseRequest {
    StorePvPHistoryRequest() : BaseRequest(VaskRequestType::STORE_PVP_HISTORY) {}
    Nullable<Data::PvPHistory> record;
    MSGPACK_DEFINE_MAP(type, record);
};
struct StorePvPHistoryResponse : BaseResponse {};

struct ValidatePvPPrivilegeRequest : BaseRequest {
    ValidatePvPPrivilegeRequest() : BaseRequest(VaskRequestType::VALIDATE_PVP_PRIVILEGE) {}
    std::string id;
    Nullable<std::string> opId;  // nil: the client never names an opponent
    MSGPACK_DEFINE_MAP(type, id, opId);
};
struct ValidatePvPPrivilegeResponse : BaseResponse {
    bool ok = false;
    int64_t releaseTime = 0;  // until when a ban lasts
    std::string msg;
    std::string msgCode;
    MSGPACK_DEFINE_MAP(status, ok, releaseTime, msg, msgCode);
};

struct StorePvPUserHistoryRequest : BaseRequest {
    StorePvPUserHistoryRequest() : BaseRequest(VaskRequestType::STORE_PVP_USER_HISTORY) {}
    Nullable<Data::PvPUserHistory> record;
    MSGPACK_DEFINE_MAP(type, record);
};
struct StorePvPUserHistoryResponse : BaseResponse {};

struct ReadPvPUserHistoryRequest : BaseRequest {
    ReadPvPUserHistoryRequest() : BaseRequest(VaskRequestType::READ_PVP_USER_HISTORY) {}
    std::string id;
    int32_t skip = 0;
    int32_t limit = 0;
    MSGPACK_DEFINE_MAP(type, id, skip, limit);
};
struct ReadPvPUserHistoryResponse : BaseResponse {
    Nullable<std::vector<Data::PvPUserHistory>> records;
    int32_t total = 0;
    MSGPACK_DEFINE_MAP(status, records, total);
};

struct ReadPvPRandomInfoRequest : BaseRequest {
    ReadPvPRandomInfoRequest() : BaseRequest(VaskRequestType::READ_PVP_RANDOM_INFO) {}
    MSGPACK_DEFINE_MAP(type);
};
// Whether the random-ship mode exists, whether it is open now, and the milliseconds until it
// closes and until it next opens.
struct ReadPvPRandomInfoResponse : BaseResponse {
    bool enable = false;
    bool ontime = false;
    int64_t tillEndMs = 0;
    int64_t tillNextMs = 0;
    MSGPACK_DEFINE_MAP(status, enable, ontime, tillEndMs, tillNextMs);
};

// The player's own board record with the season: whether seasons exist, whether one runs now,
// when it ends and when the next begins (unlike the random-ship window's spans, these two are
// instants: milliseconds since 1970, UTC), its stages, and how many of them this player has
// claimed in the season.
struct ReadPvPUserScoreRequest : BaseRequest {
    ReadPvPUserScoreRequest() : BaseRequest(VaskRequestType::READ_PVP_USER_SCORE) {}
    std::string id;
    MSGPACK_DEFINE_MAP(type, id);
};
struct ReadPvPUserScoreResponse : BaseResponse {
    Nullable<Data::PvPUserScore> mine;
    bool enable = false;
    bool ontime = false;
    int64_t tillEndMs = 0;
    int64_t tillNextMs = 0;
    Nullable<std::vector<PvPRewardSeasonal>> rewardCfg;
    int32_t claimed = 0;
    MSGPACK_DEFINE_MAP(status, mine, enable, ontime, tillEndMs, tillNextMs, rewardCfg, claimed);
};

// Claims the next stage of the running season; `claimed` is the count after the claim.
// A season stage (kind 0, as a request without `kind` is read), or a rank or progress reward's
// `stage` (kinds of backend/messages/PvPRewards.h).
struct ClaimPvPRewardRequest : BaseRequest {
    ClaimPvPRewardRequest() : BaseRequest(VaskRequestType::CLAIM_PVP_REWARD) {}
    std::string id;
    int32_t kind = 0;
    int32_t stage = 0;
    MSGPACK_DEFINE_MAP(type, id, kind, stage);
};
// `accept`: this claim was paid. For a season stage `claimed` counts the stages paid; for a rank
// or progress reward `stage` is the stage the server holds a claim of (-1: none, not reached),
// `before` says an earlier claim took it, and `amount` is what the stage pays.
struct ClaimPvPRewardResponse : BaseResponse {
    bool accept = false;
    int32_t claimed = 0;
    int32_t stage = -1;
    bool before = false;
    int32_t amount = 0;
    MSGPACK_DEFINE_MAP(status, accept, claimed, stage, before, amount);
};

}  // namespace VaskClientLib::Message::Impl

namespace VaskClientLib::Message::Impl::PvPBalance {

struct PvPBalanceTrafficRequest : BaseRequest {
    PvPBalanceTrafficRequest() : BaseRequest(VaskRequestType::PVP_BALANCE_TRAFFIC) {}
    std::string id;
    int32_t cp = 0;
    int32_t mode = 0;  // a PVPType number
    int32_t bet = 0;
    BetType betType = BetType::Gold;
    int32_t winCount = 0;
    int32_t loseCount = 0;
    std::string lang;
    int32_t pvpPoint = 0;
    int32_t photonVersion = 0;
    Data::DeviceType platform = Data::DeviceType::ANDROID;
    MSGPACK_DEFINE_MAP(type, id, cp, mode, bet, betType, winCount, loseCount, lang, pvpPoint, photonVersion, platform);
};
struct PvPBalanceTrafficResponse : BaseResponse {
    int32_t idx = 0;
    std::string msg;
    std::string msgCode;
    std::string actionLink;
    MSGPACK_DEFINE_MAP(status, idx, msg, msgCode, actionLink);
};

struct PvPArenaMatchingRequest : BaseRequest {
    PvPArenaMatchingRequest() : BaseRequest(VaskRequestType::PVP_ARENA_MATCHING) {}
    std::string id;
    int32_t win = 0;
    int32_t lose = 0;
    int32_t cp = 0;
    MSGPACK_DEFINE_MAP(type, id, win, lose, cp);
};
struct PvPArenaMatchingResponse : PvPBalanceTrafficResponse {};

struct PushPvPArenaRequest : BaseRequest {
    PushPvPArenaRequest() : BaseRequest(VaskRequestType::PUSH_PVP_ARENA) {}
    Nullable<Data::PvPArenaRecord> record;
    MSGPACK_DEFINE_MAP(type, record);
};
struct PushPvPArenaResponse : BaseResponse {};

struct ReadTopPvPArenaRequest : BaseRequest {
    ReadTopPvPArenaRequest() : BaseRequest(VaskRequestType::READ_TOP_PVP_ARENA) {}
    std::string userId;
    int32_t size = 0;
    MSGPACK_DEFINE_MAP(type, userId, size);
};
struct ReadTopPvPArenaResponse : BaseResponse {
    Nullable<std::vector<Data::PvPArenaRecord>> records;
    std::string rank;
    MSGPACK_DEFINE_MAP(status, records, rank);
};

}  // namespace VaskClientLib::Message::Impl::PvPBalance

namespace VaskClientLib::Message::Impl {

struct PvPRandomTrafficRequest : BaseRequest {
    PvPRandomTrafficRequest() : BaseRequest(VaskRequestType::PVP_RANDOM_TRAFFIC) {}
    Nullable<UserShip> data;
    MSGPACK_DEFINE_MAP(type, data);
};
struct PvPRandomTrafficResponse : PvPBalance::PvPBalanceTrafficResponse {
    int32_t shipId = 0;
    int32_t skinId = 0;
    MSGPACK_DEFINE_MAP(status, idx, msg, msgCode, actionLink, shipId, skinId);
};

}  // namespace VaskClientLib::Message::Impl
