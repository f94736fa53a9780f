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
    int32_t fee = 0;  // the entry fee the server recorded with this entry (the schedule's)
    MSGPACK_DEFINE_MAP(status, players, rewards, fee);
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

// The claim: pays the caller's rank scores of every finished round and names its board record.
// `date`, `start` and `league` name the round whose prize the device asks for (empty `date`:
// none, as a device that pays no prize through the server sends it).
struct UpdateTopAllTournamentRequest : BaseRequest {
    UpdateTopAllTournamentRequest() : BaseRequest(VaskRequestType::UPDATE_TOP_ALL_TOURNAMENT) {}
    Nullable<Data::TournamentAllScore> score;
    std::string date;
    std::string start;
    int32_t league = 0;
    MSGPACK_DEFINE_MAP(type, score, date, start, league);
};
// What the server recorded for the round a claim names: paid by this claim, paid by an earlier
// one, or nothing to pay (no place in its rewards, its play not over, no such round).
inline constexpr int32_t kPrizeNone = 0;
inline constexpr int32_t kPrizePaidNow = 1;
inline constexpr int32_t kPrizePaidBefore = 2;
struct UpdateTopAllTournamentResponse : BaseResponse {
    int32_t prizeState = kPrizeNone;
    int32_t rank = 0;        // the caller's place in the round, 1-based
    int32_t prize = 0;       // its share of the pool, in `bonusType`'s currency
    std::string bonusType;   // "Gold", else crystals
    int32_t chestType = 0;   // the tier's chest kind: 0 normal, 1 epic, 2 crystals
    int32_t chests = 0;
    MSGPACK_DEFINE_MAP(status, prizeState, rank, prize, bonusType, chestType, chests);
};

// A rank's share of a round's pool of entry fees, as the device shows it and the server pays it:
// `percent` of the pool with the fraction cut off, and a gold prize cut to its leading figure
// (below 2,000 to hundreds, below 20,000 to thousands, below 200,000 to ten thousands, else to
// hundred thousands).
inline int32_t RankPrize(int32_t pool, float percent, bool gold) {
    const float share = static_cast<float>(pool) * (percent / 100.0f);
    const int32_t prize = static_cast<int32_t>(share);
    if (!gold) return prize;
    const int32_t step = prize < 2000 ? 100 : prize < 20000 ? 1000 : prize < 200000 ? 10000 : 100000;
    return prize / step * step;
}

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
