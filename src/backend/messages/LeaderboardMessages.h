#pragma once
// The global, country and friends leaderboards (codes 4, 5, 50, 29) and a player's profile card
// (18). `id` is the asking player's id; `global` picks the world board over the country board
// of `idCountry`; `rank` is the asking player's place as text and `mine` their own record;
// `fId` lists the social-network ids of the player's friends.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/messages/BaseMessages.h"
#include "backend/messages/records/LeaderboardRecords.h"

namespace VaskClientLib::Message::Impl {

struct UpdateLeaderboardRequest : BaseRequest {
    UpdateLeaderboardRequest() : BaseRequest(VaskRequestType::UPDATE_LEADERBOARD) {}
    // Writes the record's country to the debug log, as the board's sender traces it.
    explicit UpdateLeaderboardRequest(Data::UserScore record);
    Nullable<Data::UserScore> score;
    MSGPACK_DEFINE_MAP(type, score);
};
struct UpdateLeaderboardResponse : BaseResponse {};

struct QueryLeaderboardRequest : BaseRequest {
    QueryLeaderboardRequest() : BaseRequest(VaskRequestType::QUERY_LEADERBOARD) {}
    std::string id;
    bool global = false;
    std::string idCountry;
    int32_t size = 0;
    MSGPACK_DEFINE_MAP(type, id, global, idCountry, size);
};
struct QueryLeaderboardResponse : BaseResponse {
    Nullable<std::vector<Data::UserScore>> records;
    std::string rank;
    Nullable<Data::UserScore> mine;
    MSGPACK_DEFINE_MAP(status, records, rank, mine);
};

struct QueryLeaderboardFriendRequest : BaseRequest {
    QueryLeaderboardFriendRequest() : BaseRequest(VaskRequestType::QUERY_LEADERBOARD_FRIEND) {}
    std::string id;
    Nullable<std::vector<std::string>> fId;
    MSGPACK_DEFINE_MAP(type, id, fId);
};

struct ReadTopEndlessRequest : BaseRequest {
    ReadTopEndlessRequest() : BaseRequest(VaskRequestType::READ_TOP_ENDLESS) {}
    std::string id;
    int32_t size = 0;
    MSGPACK_DEFINE_MAP(type, id, size);
};
struct ReadTopEndlessResponse : QueryLeaderboardResponse {};

struct GetUserScoreRequest : BaseRequest {
    GetUserScoreRequest() : BaseRequest(VaskRequestType::GET_USER_SCORE) {}
    std::string id;
    MSGPACK_DEFINE_MAP(type, id);
};
struct GetUserScoreResponse : BaseResponse {
    Nullable<Data::UserScore> user;
    std::string rankGlobal;
    std::string rankCountry;
    MSGPACK_DEFINE_MAP(status, user, rankGlobal, rankCountry);
};

}  // namespace VaskClientLib::Message::Impl
