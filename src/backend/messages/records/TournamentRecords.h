#pragma once
// The daily tournament as the backend sends it: the day's configuration and the standings.
#include <cstdint>
#include <string>
#include <vector>

#include <msgpack.hpp>

namespace VaskClientLib::Data {

// A day of tournament cycles: `numTour` cycles from `date` `startTime`, each a play phase, a
// reward phase and a wait (durations in minutes).
struct TournamentConfig {
    std::vector<int32_t> level;
    int32_t req = 0;
    std::string bonusType;
    std::string date;
    int32_t numTour = 0;
    std::string startTime;
    int32_t playDur = 0;
    int32_t rewardDur = 0;
    int32_t waitDur = 0;
    MSGPACK_DEFINE_MAP(level, req, bonusType, date, numTour, startTime, playDur, rewardDur, waitDur);
};

// One entry of one tournament's board.
struct TournamentUserScore {
    std::string id;
    std::string nickname;
    int32_t wave = 0;
    std::string maTime;
    MSGPACK_DEFINE_MAP(id, nickname, wave, maTime);
};

struct TournamentDetail {
    std::vector<TournamentUserScore> records;
    int32_t players = 0;
    int32_t rewards = 0;
    MSGPACK_DEFINE_MAP(records, players, rewards);
};

// One entry of the all-time tournament board.
struct TournamentAllScore {
    std::string id;
    std::string nickname;
    int32_t score = 0;
    std::string userId;
    std::string countryCode;
    MSGPACK_DEFINE_MAP(id, nickname, score, userId, countryCode);
};

}  // namespace VaskClientLib::Data
