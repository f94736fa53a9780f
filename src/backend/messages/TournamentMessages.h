#pragma once
// The daily tournament's requests (codes 8 to 13): the day's configuration, entering, a score
// with the standings back, the standings alone, the overall score and the overall top list.
// `league` is the player's tournament league; `date` and `start` are the configuration's texts
// for the day and for one tournament within it; `size` is how many standings to send back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/BaseMessages.h"
#include "backend/messages/records/TournamentRecords.h"
#include "backend/messages/records/RewardRecords.h"

namespace VaskClientLib::Message::Impl::Tournament {

struct ReadTournamentConfigRequest : BaseRequest {
    ReadTournamentConfigRequest() : BaseRequest(VaskRequestType::READ_TOURNAMENT_CONFIG) {}
    std::string date;
    int32_t league = 0;
    int32_t version = 0;
    MSGPACK_DEFINE_MAP(type, date, league, version);
};
struct ReadTournamentConfigResponse : BaseResponse {
    Nullable<Data::TournamentConfig> config;
    int32_t league = 0;
    Nullable<std::vector<Data::TournamentReward>> rankRewards;
    MSGPACK_DEFINE_MAP(status, config, league, rankRewards);
};

struct PlayTournamentRequest : BaseRequest {
    PlayTournamentRequest() : BaseRequest(VaskRequestType::PLAY_TOURNAMENT) {}
    std::string date;
    std::string start;
    int32_t gold = 0;
    int32_t league = 0;
    MSGPACK_DEFINE_MAP(type, date, start, gold, league);
};
struct PlayTournamentResponse : BaseResponse {
    int32_t players = 0;
    int32_t rewards = 0;
    MSGPACK_DEFINE_MAP(status, players, rewards);
};

struct UpdateTopTournamentRequest : BaseRequest {
    UpdateTopTournamentRequest() : BaseRequest(VaskRequestType::UPDATE_TOP_TOURNAMENT) {}
    Nullable<Data::TournamentUserScore> score;
    std::string date;
    std::string start;
    int32_t size = 0;
    int32_t league = 0;
    MSGPACK_DEFINE_MAP(type, score, date, start, size, league);
};
// The status of a result the server refuses because the run cannot have been played: longer than
// the time since its entry, or a wave its run time cannot reach. Nothing is stored then.
inline constexpr int32_t kStatusImplausibleRun = 422;
struct UpdateTopTournamentResponse : BaseResponse {
    Nullable<Data::TournamentDetail> detail;
    MSGPACK_DEFINE_MAP(status, detail);
};

struct ReadTournamentDetailRequest : BaseRequest {
    ReadTournamentDetailRequest() : BaseRequest(VaskRequestType::READ_TOURNAMENT_DETAIL) {}
    std::string date;
    std::string start;
    int32_t size = 0;
    int32_t league = 0;
    MSGPACK_DEFINE_MAP(type, date, start, size, league);
};
struct ReadTournamentDetailResponse : UpdateTopTournamentResponse {};

struct UpdateTopAllTournamentRequest : BaseRequest {
    UpdateTopAllTournamentRequest() : BaseRequest(VaskRequestType::UPDATE_TOP_ALL_TOURNAMENT) {}
    Nullable<Data::TournamentAllScore> score;
    MSGPACK_DEFINE_MAP(type, score);
};
struct UpdateTopAllTournamentResponse : BaseResponse {};

struct ReadTopAllTournamentRequest : BaseRequest {
    ReadTopAllTournamentRequest() : BaseRequest(VaskRequestType::READ_TOP_ALL_TOURNAMENT) {}
    std::string userId;
    int32_t size = 0;
    MSGPACK_DEFINE_MAP(type, userId, size);
};
struct ReadTopAllTournamentResponse : BaseResponse {
    Nullable<std::vector<Data::TournamentAllScore>> records;
    std::string rank;
    MSGPACK_DEFINE_MAP(status, records, rank);
};

}  // namespace VaskClientLib::Message::Impl::Tournament
