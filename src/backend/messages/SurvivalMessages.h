#pragma once
// The survival arena's exchange with the server. On the general API (codes 4000, 4001): the range
// a player's points place it in, and whether the arena is open. On the clan endpoint (codes 4002
// to 4005): join a room of a range, report the wave every few seconds (and the death once),
// leave. The server referees the room from its own clock and answers each report with the room's
// state.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/ClanMessages.h"

enum class RoomStatus : int { WAITING = 0, PLAYING = 1, FINISHED = 2 };
MSGPACK_ADD_ENUM(RoomStatus);

namespace Clan {

struct PvPSurvivalTrafficRequest : VaskClientLib::Message::BaseRequest {
    PvPSurvivalTrafficRequest() : BaseRequest(VaskClientLib::Message::VaskRequestType::PVP_SURVIVAL_TRAFFIC) {}
    std::string id;
    int32_t point = 0;
    MSGPACK_DEFINE_MAP(type, id, point);
};
struct PvPSurvivalTrafficResponse : VaskClientLib::Message::BaseResponse {
    int32_t rangeId = 0;
    MSGPACK_DEFINE_MAP(status, rangeId);
};

// `tillEndMs` is how long the open arena stays open, `tillNextMs` how long until it next opens.
struct ReadPvPSurvivalInfoRequest : VaskClientLib::Message::BaseRequest {
    ReadPvPSurvivalInfoRequest() : BaseRequest(VaskClientLib::Message::VaskRequestType::READ_PVP_SURVIVAL_INFO) {}
    std::string id;
    MSGPACK_DEFINE_MAP(type, id);
};
struct ReadPvPSurvivalInfoResponse : VaskClientLib::Message::BaseResponse {
    bool enable = false;
    bool ontime = false;
    int64_t tillEndMs = 0;
    int64_t tillNextMs = 0;
    MSGPACK_DEFINE_MAP(status, enable, ontime, tillEndMs, tillNextMs);
};

struct PvPSurvivalUser {
    std::string id;
    std::string name;
    int32_t wave = 0;
    bool dead = false;
    MSGPACK_DEFINE_MAP(id, name, wave, dead);
};

struct PvPSurvivalTrap {
    std::string id;
    std::string name;
    int32_t trapId = 0;
    MSGPACK_DEFINE_MAP(id, name, trapId);
};

// Times are milliseconds since 1970, UTC. `users` lists the alive first (most waves first), the
// leader at the top; `restrictWave` is the wave every player must have passed by `restrictTime`.
struct PvPSurvivalRoom {
    std::string roomId;
    RoomStatus roomStatus = RoomStatus::WAITING;
    int64_t beginTime = 0;
    Nullable<std::vector<PvPSurvivalUser>> users;
    int32_t alive = 0;
    Nullable<std::vector<int32_t>> trapWaves;
    int32_t restrictWave = 0;
    int64_t restrictTime = 0;
    std::string dataLevel;
    int64_t warningTime = 0;
    MSGPACK_DEFINE_MAP(roomId, roomStatus, beginTime, users, alive, trapWaves, restrictWave, restrictTime, dataLevel, warningTime);
};

struct JoinPvPSurvivalRequest : ClanBaseRequest {
    JoinPvPSurvivalRequest() : ClanBaseRequest(ClanRequestType::JOIN_PVP_SURVIVAL) {}
    std::string id;
    std::string name;
    int32_t rangeId = 0;
    std::string dataLevel;
    MSGPACK_DEFINE_MAP(type, id, name, rangeId, dataLevel);
};
struct JoinPvPSurvivalResponse : ClanBaseResponse {
    Nullable<PvPSurvivalRoom> room;
    int32_t point = 0;
    int32_t maxUser = 0;
    int32_t minUser = 0;
    int64_t maxWaitTimeMs = 0;
    int64_t estBeginTime = 0;
    MSGPACK_DEFINE_MAP(status, room, point, maxUser, minUser, maxWaitTimeMs, estBeginTime);
};

struct PushDataPvPSurvivalRequest : ClanBaseRequest {
    PushDataPvPSurvivalRequest() : ClanBaseRequest(ClanRequestType::PUSH_DATA_PVP_SURVIVAL) {}
    Nullable<PvPSurvivalUser> data;
    std::string roomId;
    MSGPACK_DEFINE_MAP(type, data, roomId);
};
struct PushDataPvPSurvivalResponse : ClanBaseResponse {
    Nullable<PvPSurvivalRoom> room;
    Nullable<PvPSurvivalTrap> trap;
    MSGPACK_DEFINE_MAP(status, room, trap);
};

struct LeavePvPSurvivalRequest : ClanBaseRequest {
    LeavePvPSurvivalRequest() : ClanBaseRequest(ClanRequestType::LEAVE_PVP_SURVIVAL) {}
    std::string id;
    std::string roomId;
    MSGPACK_DEFINE_MAP(type, id, roomId);
};
struct LeavePvPSurvivalResponse : ClanBaseResponse {};

struct TrapPvPSurvivalRequest : ClanBaseRequest {
    TrapPvPSurvivalRequest() : ClanBaseRequest(ClanRequestType::TRAP_PVP_SURVIVAL) {}
    Nullable<PvPSurvivalTrap> trap;
    std::string roomId;
    MSGPACK_DEFINE_MAP(type, trap, roomId);
};
struct TrapPvPSurvivalResponse : ClanBaseResponse {};

}  // namespace Clan
