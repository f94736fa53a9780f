#pragma once
// The daily tournament on the general API (codes 8 to 13). The server holds the schedules, who
// entered which round, each player's best result per round, the claims and the all-time board,
// and decides from its own clock and tables what a client's claim is worth:
//  - a round exists only as a schedule names it, and its phase comes from the server's clock;
//  - a result needs an entry of that round not yet used by another result, and its wave is at most
//    kMaxWave; the same result sent again changes nothing (a client resends what it could not
//    confirm), and a player keeps one result per round: the best;
//  - a run cannot have lasted longer than the time since its entry, and its wave must be reachable
//    in its run time at the wave sequencer's pace (RunIsPlausible);
//  - the entry fee counted into the prize pool is the schedule's, never the one the client sends;
//  - the all-time score is the sum of the rank scores the server itself pays, once per round, for
//    each player's place in the round's list (the order the device reads its rank from: wave, then
//    who reached it first), so the device and the board agree on tied waves;
//  - a result or a claim names its sender in the body; it must be the session's player.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/TournamentMessages.h"

namespace server {
class Store;
}
namespace server::backend {
class DispatchTable;
}

namespace server::tournaments {

inline constexpr int kMaxWave = 500;
inline constexpr int kMaxDetailSize = 50;
inline constexpr int kMaxAllTimeSize = 100;
inline constexpr int kMaxNicknameBytes = 64;

// Statuses of a refused request; nothing is applied then.
inline constexpr int32_t kStatusBadRequest = 400;   // a malformed date, time, league or score
inline constexpr int32_t kStatusNotEntered = 403;   // a result without an unused entry of its round
inline constexpr int32_t kStatusNoRound = 404;      // no such round, or not in the phase asked for
// A run longer than its entry, or a wave its time cannot reach (the wire's own constant).
inline constexpr int32_t kStatusImplausibleRun = VaskClientLib::Message::Impl::Tournament::kStatusImplausibleRun;
inline constexpr int32_t kStatusStoreFailed = 500;

// The wave sequencer shows every wave's title for 2 seconds before it spawns and waits 1 second
// after a wave is cleared before the next title: no wave, however quickly cleared, takes less.
inline constexpr int kMinSecondsPerWave = 3;
// The run time is whole seconds of the device's round clock and the entry is stamped in whole
// seconds of the server's: the two may differ by this much on an honest run.
inline constexpr int kRunTimeSlackSeconds = 5;
// Whether a run that reached `wave` in `runSeconds` could have been played in the
// `secondsSinceEntry` since its entry.
bool RunIsPlausible(int wave, int runSeconds, int64_t secondsSinceEntry);

void RegisterTournamentHandlers(backend::DispatchTable& table);

// Loads the schedules of `file` (JSON, {"schedules": [...]}) into a database that holds none.
// Each schedule's first day is given relative to the day of `nowUnixSeconds` ("startsInDays"),
// so a fresh server always has a tournament running this week and the next one waiting. False
// with the reason when the file cannot be read or a schedule breaks the rules; nothing is loaded
// then.
bool SeedTournaments(Store& store, const std::string& file, int64_t nowUnixSeconds, std::string& error);

// One round of a schedule's day, in Unix seconds, with its start as the round's name ("HH:MM:SS").
struct RoundTimes {
    std::string start;
    int64_t startAt = 0, rewardAt = 0, endAt = 0;
};
// The rounds of the day starting at `dayUnixSeconds` (UTC midnight).
std::vector<RoundTimes> RoundsOfDay(int64_t dayUnixSeconds, int startSeconds, int numTour, int playMinutes,
                                    int rewardMinutes, int waitMinutes);

}  // namespace server::tournaments
