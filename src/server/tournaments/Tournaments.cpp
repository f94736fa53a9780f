/*
 * Serves tournament rounds from schedules kept in the store: players enter a round for a fee, send
 * in a run, read the board, claim rank rewards and read the all-time ranking. Rounds are not
 * stored; each request that names one has it recomputed from the schedule covering its day and
 * matched by start text, so entries, results and claims are keyed by day, start and league. An
 * entry has to come before a result, and a claim pays from results once play is over. Play, Submit
 * and Claim each do their work in one write transaction, so a failing step undoes the whole
 * request. SeedTournaments fills the schedule table first, and only while it is empty.
 */
#include "server/tournaments/Tournaments.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "backend/messages/TournamentMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::tournaments {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl::Tournament;
using backend::RequestContext;
using nlohmann::json;
namespace Data = VaskClientLib::Data;

// Held as 64 bits so that day counts multiplied by it are computed in 64 bits too.
constexpr int64_t kDay = 86400;
// The highest league number: requests name leagues 1 to 5, while 0 is kept for schedules that
// serve every league.
constexpr int kLeagues = 5;

// Answers false for empty text, so a missing field is not read as the number 0.
bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return !text.empty();
}
// Checks neither the characters nor the range: callers run AllDigits first and pass at most four
// digits, which keeps the sum far below an int's limit.
int Number(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

// "yyyy/MM/dd" as the Unix seconds of that day's UTC midnight; none for anything else.
std::optional<int64_t> ParseDay(std::string_view text) {
    // The fixed length and slash positions make the substr calls below stay in range, and force
    // leading zeros: "2024/3/01" is refused.
    if (text.size() != 10 || text[4] != '/' || text[7] != '/') return std::nullopt;
    if (!AllDigits(text.substr(0, 4)) || !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2))) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{Number(text.substr(0, 4))}, month{static_cast<unsigned>(Number(text.substr(5, 2)))},
                              day{static_cast<unsigned>(Number(text.substr(8, 2)))}};
    // Digits alone do not make a date: "2023/02/29" gets this far and is refused here.
    if (!date.ok()) return std::nullopt;
    // sys_days counts whole days since 1970/01/01, so "1970/01/02" gives 1 * 86400 = 86400.
    return sys_days{date}.time_since_epoch().count() * kDay;
}

// The inverse of ParseDay for a UTC midnight. The division drops any seconds past midnight for
// times from 1970 on, so 90000 also gives "1970/01/02".
std::string FormatDay(int64_t dayUnixSeconds) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{dayUnixSeconds / kDay}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

// "HH:MM:SS" within a day, as seconds; none for anything else.
std::optional<int> ParseTimeOfDay(std::string_view text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    if (!AllDigits(text.substr(0, 2)) || !AllDigits(text.substr(3, 2)) || !AllDigits(text.substr(6, 2))) return std::nullopt;
    const int h = Number(text.substr(0, 2)), m = Number(text.substr(3, 2)), s = Number(text.substr(6, 2));
    if (h > 23 || m > 59 || s > 59) return std::nullopt;
    // For example "08:30:15" gives 8 * 3600 + 30 * 60 + 15 = 30615. The largest answer is 86399,
    // so a parsed time stays inside its day.
    return h * 3600 + m * 60 + s;
}

std::string FormatTimeOfDay(int64_t seconds) {
    // Wraps any value into one day; the added day is needed because % keeps the sign of a negative
    // value. So 90000 becomes 3600, written "01:00:00", and -1 becomes 86399, written "23:59:59".
    seconds = ((seconds % kDay) + kDay) % kDay;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    return text;
}

// A run time "MM:SS" (minutes may take more digits on a long run); none for anything else.
std::optional<int> ParseRunTime(std::string_view text) {
    const size_t colon = text.find(':');
    // Two to four minute digits and exactly two second digits: "12:34" and "1000:00" pass, "5:07"
    // does not. The cap on minutes also keeps Number within range.
    if (colon == std::string_view::npos || colon < 2 || colon > 4 || text.size() != colon + 3) return std::nullopt;
    if (!AllDigits(text.substr(0, colon)) || !AllDigits(text.substr(colon + 1))) return std::nullopt;
    const int s = Number(text.substr(colon + 1));
    if (s > 59) return std::nullopt;
    // "12:34" gives 12 * 60 + 34 = 754 seconds.
    return Number(text.substr(0, colon)) * 60 + s;
}


// A schedule as stored: `days` days from `firstDay`, for one league or (0) for all.
struct Schedule {
    // Saved with each result, so a later claim reads its rewards from this schedule by id instead
    // of searching by date again.
    int64_t id = 0;
    int64_t firstDay = 0;
    int days = 0;
    int league = 0;
    Data::TournamentConfig config;  // date left empty: it is the asked day's
    // config.startTime parsed to seconds after midnight, where the day's first round begins.
    int startSeconds = 0;
    // Indexed by rank minus one: the first element is what rank 1 wins.
    std::vector<Data::TournamentReward> rankRewards;
};

// Keeps one element for each tier, empty tiers included, because the position is the rank. The
// at() and get() calls throw on a missing or wrongly typed field; SeedTournaments checks both
// fields before it stores the text.
std::vector<Data::TournamentReward> RewardsFromJson(const json& tiers) {
    std::vector<Data::TournamentReward> out;
    for (const json& tier : tiers) {
        Data::TournamentReward reward;
        for (const json& r : tier) {
            reward.rewards.push_back({static_cast<Data::RewardType>(r.at("rewardType").get<int>()), r.at("amount").get<float>()});
        }
        out.push_back(std::move(reward));
    }
    return out;
}

// The schedule that covers `day` for `league`; a league's own schedule wins over one for all.
std::optional<Schedule> ScheduleFor(db::Connection& db, int64_t day, int league) {
    // The league column here is either 0 or the asked league, so descending order puts the
    // league's own schedule first; among equals the one that began latest wins. The end is
    // exclusive: a schedule of 3 days from day D covers D, D+1 and D+2.
    db::Statement find(db,
                   "SELECT id, first_day, days, league, req, bonus_type, num_tour, start_time, play_dur, reward_dur,"
                   " wait_dur, rank_rewards FROM tournament_schedules WHERE first_day <= ?1 AND ?1 < first_day + days * 86400"
                   " AND league IN (0, ?2) ORDER BY league DESC, first_day DESC LIMIT 1");
    find.Int(1, day);
    find.Int(2, league);
    if (find.Step() != db::kRow) return std::nullopt;
    Schedule s;
    s.id = find.ColumnInt(0);
    s.firstDay = find.ColumnInt(1);
    s.days = static_cast<int>(find.ColumnInt(2));
    s.league = static_cast<int>(find.ColumnInt(3));
    s.config.req = static_cast<int32_t>(find.ColumnInt(4));
    s.config.bonusType = find.ColumnText(5).value_or("");
    s.config.numTour = static_cast<int32_t>(find.ColumnInt(6));
    s.config.startTime = find.ColumnText(7).value_or("");
    s.config.playDur = static_cast<int32_t>(find.ColumnInt(8));
    s.config.rewardDur = static_cast<int32_t>(find.ColumnInt(9));
    s.config.waitDur = static_cast<int32_t>(find.ColumnInt(10));
    // A start time that does not parse counts as midnight.
    s.startSeconds = ParseTimeOfDay(s.config.startTime).value_or(0);
    // With exceptions turned off, broken text parses to a discarded value, which is not an array,
    // so the schedule is still answered, with no rank rewards.
    const json tiers = json::parse(find.ColumnText(11).value_or("[]"), nullptr, false);
    if (tiers.is_array()) s.rankRewards = RewardsFromJson(tiers);
    return s;
}

// One round as a request names it, with the schedule it belongs to.
struct FoundRound {
    Schedule schedule;
    // The UTC midnight of the round's day. Together with times.start and the league it is the key
    // of the entries, results and claims.
    int64_t day = 0;
    RoundTimes times;
};

// Answers nothing alike for an unreadable date, a league outside 1 to 5, a day without a schedule
// and a start that no round has. It does not look at the clock: callers compare the round's times
// with now themselves.
std::optional<FoundRound> FindRound(db::Connection& db, const std::string& date, const std::string& start, int league) {
    const std::optional<int64_t> day = ParseDay(date);
    if (!day || league < 1 || league > kLeagues) return std::nullopt;
    std::optional<Schedule> schedule = ScheduleFor(db, *day, league);
    if (!schedule) return std::nullopt;
    for (const RoundTimes& round : RoundsOfDay(*day, schedule->startSeconds, schedule->config.numTour,
                                               schedule->config.playDur, schedule->config.rewardDur, schedule->config.waitDur)) {
        // The start is compared as text, so it must be written just as FormatTimeOfDay writes it,
        // "08:00:00". Moving the schedule out is fine inside the loop, since the list of rounds
        // was built before the first pass and the function returns at once.
        if (round.start == start) return FoundRound{std::move(*schedule), *day, round};
    }
    return std::nullopt;
}

// Players entered and the prize pool (the schedule's fee per entry) of a round.
std::pair<int32_t, int32_t> EntrantsAndPool(db::Connection& db, const FoundRound& round, int league) {
    // A player may hold several entries in one round: each adds its fee, but the player counts
    // once. Two entries at a fee of 50 by one player give 1 player and a pool of 100.
    db::Statement count(db, "SELECT count(DISTINCT player_id), coalesce(sum(fee), 0) FROM tournament_entries"
                        " WHERE day = ?1 AND start = ?2 AND league = ?3");
    count.Int(1, round.day);
    count.Text(2, round.times.start);
    count.Int(3, league);
    if (count.Step() != db::kRow) return {0, 0};
    // The sum is 64 bits wide and is capped, so a huge pool stays at INT32_MAX instead of wrapping
    // to a negative number.
    return {static_cast<int32_t>(count.ColumnInt(0)), static_cast<int32_t>(std::min<int64_t>(count.ColumnInt(1), INT32_MAX))};
}

// Builds the board a client sees for a round: the totals from EntrantsAndPool and the best runs,
// at most `size` of them.
Data::TournamentDetail Detail(db::Connection& db, const FoundRound& round, int league, int size) {
    Data::TournamentDetail detail;
    std::tie(detail.players, detail.rewards) = EntrantsAndPool(db, round, league);
    // Equal waves are ordered by who got there first, then by player id. Claim ranks by the same
    // three keys; change one and the place shown would no longer be the place paid.
    db::Statement top(db, "SELECT player_id, nickname, wave, ma_time FROM tournament_results"
                      " WHERE day = ?1 AND start = ?2 AND league = ?3 ORDER BY wave DESC, reached_at, player_id LIMIT ?4");
    top.Int(1, round.day);
    top.Text(2, round.times.start);
    top.Int(3, league);
    // A size of zero or less still answers one record, and kMaxDetailSize bounds what one request
    // can make the store read.
    top.Int(4, std::clamp(size, 1, kMaxDetailSize));
    while (top.Step() == db::kRow) {
        detail.records.push_back({top.ColumnText(0).value_or(""), top.ColumnText(1).value_or(""),
                                  static_cast<int32_t>(top.ColumnInt(2)), top.ColumnText(3).value_or("")});
    }
    return detail;
}

// Runs `work` in one write transaction; false (and nothing kept) when the store fails.
template <class Work>
bool InTransaction(const RequestContext& context, Work&& work) {
    // `work` answers false only for a store failure. A refusal such as a closed round sets its
    // status and answers true, which commits with nothing written. The writer's lock is held
    // throughout, so `work` must not call WithDb again.
    return context.store.WithDb([&](db::Connection& db) {
        if (!db.Begin()) return false;
        // A commit that fails falls through to the rollback as well, so the writer is not left
        // inside an open transaction for its next user.
        if (work(db) && db.Commit()) return true;
        db.Rollback();
        return false;
    });
}

ReadTournamentConfigResponse ReadConfig(const ReadTournamentConfigRequest& request, const RequestContext& context) {
    ReadTournamentConfigResponse response;
    response.league = request.league;
    const std::optional<int64_t> day = ParseDay(request.date);
    if (!day || request.league < 1 || request.league > kLeagues) {
        response.status = kStatusBadRequest;
        return response;
    }
    context.store.WithDb([&](db::Connection& db) {
        // When no schedule covers the day, the config and rewards keep their defaults and the
        // status is left alone: that is not treated as an error.
        if (std::optional<Schedule> schedule = ScheduleFor(db, *day, request.league)) {
            // The stored schedule spans several days and has no date of its own, so the asked day
            // is filled in here.
            schedule->config.date = FormatDay(*day);
            response.config = schedule->config;
            response.rankRewards = schedule->rankRewards;
        }
        return true;
    });
    return response;
}

PlayTournamentResponse Play(const PlayTournamentRequest& request, const RequestContext& context) {
    PlayTournamentResponse response;
    // Read once, before the transaction, so the check of the round's times and the stored entry
    // time use the same moment.
    const int64_t now = context.clock.NowUnixSeconds();
    const bool ok = InTransaction(context, [&](db::Connection& db) {
        const std::optional<FoundRound> round = FindRound(db, request.date, request.start, request.league);
        // Entering is open from the start to the end of play, both seconds included; the reward
        // phase after it takes results but no new entries.
        if (!round || now < round->times.startAt || now > round->times.rewardAt) {
            response.status = kStatusNoRound;
            return true;
        }
        db::Statement entry(db, "INSERT INTO tournament_entries (player_id, day, start, league, fee, entered_at)"
                            " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        entry.Text(1, context.playerId);
        entry.Int(2, round->day);
        entry.Text(3, round->times.start);
        entry.Int(4, request.league);
        // The fee is copied into the entry, and the prize pool is the sum of these copies rather
        // than a figure worked out from the schedule.
        entry.Int(5, round->schedule.config.req);
        entry.Int(6, now);
        if (entry.Step() != db::kDone) return false;
        response.fee = round->schedule.config.req;
        // Read after the insert in the same transaction, so the totals answered already include
        // this entry.
        std::tie(response.players, response.rewards) = EntrantsAndPool(db, *round, request.league);
        return true;
    });
    // The work may have filled in the fee and totals before the failure; starting from an empty
    // response keeps figures that were rolled back out of the answer.
    if (!ok) response = PlayTournamentResponse{}, response.status = kStatusStoreFailed;
    return response;
}

}  // namespace

// Bounds a run from both sides: it cannot be longer than the time since the entry plus
// kRunTimeSlackSeconds, nor too short for its wave. Wave 5 needs at least 4 * kMinSecondsPerWave
// seconds, while waves 0 and 1 need none. The multiplication is done in 64 bits so that a large
// wave cannot overflow.
bool RunIsPlausible(int wave, int runSeconds, int64_t secondsSinceEntry) {
    if (runSeconds > secondsSinceEntry + kRunTimeSlackSeconds) return false;
    // The first wave is on screen once the run starts; each later one needs a full pause.
    return static_cast<int64_t>(std::max(wave - 1, 0)) * kMinSecondsPerWave <= runSeconds;
}

namespace {

// Records a run for a round the player has entered. The run's form is checked before the
// transaction; then, in order, the round's times, a repeat of the held result, an unused entry and
// the run's plausibility, and each refusal leaves the store unchanged.
UpdateTopTournamentResponse Submit(const UpdateTopTournamentRequest& request, const RequestContext& context) {
    UpdateTopTournamentResponse response;
    const std::optional<int> runSeconds = request.score ? ParseRunTime(request.score->maTime) : std::nullopt;
    // The null check comes first because the later tests read through request.score; ParseRunTime
    // is skipped for a missing score in the same way.
    if (!request.score || !runSeconds || request.score->wave < 0 || request.score->wave > kMaxWave ||
        request.score->nickname.size() > kMaxNicknameBytes) {
        response.status = kStatusBadRequest;
        return response;
    }
    const Data::TournamentUserScore& score = *request.score;
    const int64_t now = context.clock.NowUnixSeconds();
    const bool ok = InTransaction(context, [&](db::Connection& db) {
        const std::optional<FoundRound> round = FindRound(db, request.date, request.start, request.league);
        // A result may arrive during the reward phase: the run was cut off when play ended, or
        // the device kept it until it could be sent.
        if (!round || now < round->times.startAt || now > round->times.endAt) {
            response.status = kStatusNoRound;
            return true;
        }
        db::Statement held(db, "SELECT wave, run_seconds FROM tournament_results"
                           " WHERE player_id = ?1 AND day = ?2 AND start = ?3 AND league = ?4");
        held.Text(1, context.playerId);
        held.Int(2, round->day);
        held.Text(3, round->times.start);
        held.Int(4, request.league);
        const bool hasResult = held.Step() == db::kRow;
        const int64_t heldWave = hasResult ? held.ColumnInt(0) : -1;
        const int64_t heldSeconds = hasResult ? held.ColumnInt(1) : -1;
        // The same wave and time as the held result is taken as the same run sent twice: it skips
        // the entry and the write, and gets the current board as its answer. With wave 12 and 754
        // seconds held, another wave 12 at "12:34" ends here instead of using up a second entry.
        const bool resent = hasResult && heldWave == score.wave && heldSeconds == *runSeconds;
        if (!resent) {
            // The oldest unused entry is taken first. Its entered_at is also the start of the time
            // the run is measured against.
            db::Statement entry(db, "SELECT id, entered_at FROM tournament_entries WHERE player_id = ?1 AND day = ?2 AND start = ?3"
                                " AND league = ?4 AND used = 0 AND entered_at <= ?5 ORDER BY id LIMIT 1");
            entry.Text(1, context.playerId);
            entry.Int(2, round->day);
            entry.Text(3, round->times.start);
            entry.Int(4, request.league);
            entry.Int(5, round->times.rewardAt);
            if (entry.Step() != db::kRow) {
                response.status = kStatusNotEntered;
                return true;
            }
            // A run is played after its entry: it cannot have lasted longer than the time since,
            // and every wave takes the sequencer's own pauses, so its wave must be reachable in it.
            if (!RunIsPlausible(score.wave, *runSeconds, now - entry.ColumnInt(1))) {
                response.status = kStatusImplausibleRun;
                return true;
            }
            // One entry buys one result, even when the run turns out no better than the held one.
            // The mark and the result share the transaction, so an entry is not used up by a write
            // that failed. An implausible run returned above, and its entry stays unused.
            db::Statement use(db, "UPDATE tournament_entries SET used = 1 WHERE id = ?1");
            use.Int(1, entry.ColumnInt(0));
            if (use.Step() != db::kDone) return false;
            // The best run of the round stays: a higher wave, or the same wave held for longer.
            const bool better = !hasResult || score.wave > heldWave || (score.wave == heldWave && *runSeconds > heldSeconds);
            if (better) {
                // One row per player and round. schedule_id and reward_at are stored so that Claim
                // can tell when the round is due and what it pays without recomputing rounds; on a
                // conflict they keep their first values and only the run itself is replaced.
                db::Statement keep(db, "INSERT INTO tournament_results (player_id, day, start, league, schedule_id, reward_at,"
                                   " nickname, wave, ma_time, run_seconds, reached_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9,"
                                   " ?10, ?11) ON CONFLICT (player_id, day, start, league) DO UPDATE SET nickname = ?7,"
                                   " wave = ?8, ma_time = ?9, run_seconds = ?10, reached_at = ?11");
                keep.Text(1, context.playerId);
                keep.Int(2, round->day);
                keep.Text(3, round->times.start);
                keep.Int(4, request.league);
                keep.Int(5, round->schedule.id);
                keep.Int(6, round->times.rewardAt);
                keep.Text(7, score.nickname);
                keep.Int(8, score.wave);
                keep.Text(9, score.maTime);
                keep.Int(10, *runSeconds);
                keep.Int(11, now);
                if (keep.Step() != db::kDone) return false;
            }
        }
        // Reached by a resent run too, and read after any write above, so the board includes the
        // run just kept.
        response.detail = Detail(db, *round, request.league, request.size);
        return true;
    });
    if (!ok) response = UpdateTopTournamentResponse{}, response.status = kStatusStoreFailed;
    return response;
}

// Unlike Play and Submit it sets no limits of time: any round of a schedule can be read, before,
// during or after play.
ReadTournamentDetailResponse ReadDetail(const ReadTournamentDetailRequest& request, const RequestContext& context) {
    ReadTournamentDetailResponse response;
    context.store.WithDb([&](db::Connection& db) {
        const std::optional<FoundRound> round = FindRound(db, request.date, request.start, request.league);
        if (!round) {
            response.status = kStatusNoRound;
            return true;
        }
        response.detail = Detail(db, *round, request.league, request.size);
        return true;
    });
    return response;
}

// The rank score a round pays its rank `rank` (1-based): the tier's SCORE reward, 0 past the tiers.
int32_t RankScore(const std::vector<Data::TournamentReward>& tiers, int64_t rank) {
    // Ranks are 1-based and the list 0-based: with 3 tiers, rank 3 reads element 2 and rank 4 pays
    // 0.
    if (rank < 1 || rank > static_cast<int64_t>(tiers.size())) return 0;
    float amount = 0.0f;
    for (const Data::Reward& r : tiers[static_cast<size_t>(rank - 1)].rewards) {
        if (r.rewardType == Data::RewardType::SCORE) amount = r.amount;
    }
    // The fraction is cut off, so 12.9 pays 12.
    return amount > 0.0f ? static_cast<int32_t>(amount) : 0;
}

// The prize of the caller's claimed place in one round, from what the server holds: the place
// recorded with the claim, the round's schedule (its tier and currency) and the fees its entries
// paid. Nothing when the round has no claim of the caller's, or its place wins no prize.
void RecordedPrize(db::Connection& db, const std::string& player, int64_t day, const std::string& start, int64_t league,
                   bool paidNow, UpdateTopAllTournamentResponse& response) {
    // Claim calls this after its inserts, in the same transaction, so a claim made a moment ago is
    // found as well as an older one. The join to the result gives the schedule, which the claim
    // row does not hold.
    db::Statement claim(db, "SELECT c.rank, r.schedule_id FROM tournament_claims c JOIN tournament_results r ON"
                        " r.player_id = c.player_id AND r.day = c.day AND r.start = c.start AND r.league = c.league"
                        " WHERE c.player_id = ?1 AND c.day = ?2 AND c.start = ?3 AND c.league = ?4");
    claim.Text(1, player);
    claim.Int(2, day);
    claim.Text(3, start);
    claim.Int(4, league);
    if (claim.Step() != db::kRow) return;
    const int64_t rank = claim.ColumnInt(0);
    db::Statement schedule(db, "SELECT rank_rewards, bonus_type FROM tournament_schedules WHERE id = ?1");
    schedule.Int(1, claim.ColumnInt(1));
    if (schedule.Step() != db::kRow) return;
    const json parsed = json::parse(schedule.ColumnText(0).value_or("[]"), nullptr, false);
    const std::vector<Data::TournamentReward> tiers = parsed.is_array() ? RewardsFromJson(parsed) : std::vector<Data::TournamentReward>{};
    const std::string bonusType = schedule.ColumnText(1).value_or("");
    // Set before the tier is looked up, so a place below the last tier still learns its rank and
    // that the claim was made, with the prize and chests left at their defaults.
    response.prizeState = paidNow ? kPrizePaidNow
                                  : kPrizePaidBefore;
    response.rank = static_cast<int32_t>(rank);
    response.bonusType = bonusType;
    if (rank < 1 || rank > static_cast<int64_t>(tiers.size())) return;
    // Sums the fees of every entry in the round, including those of players who sent no result.
    db::Statement pool(db, "SELECT coalesce(sum(fee), 0) FROM tournament_entries WHERE day = ?1 AND start = ?2 AND league = ?3");
    pool.Int(1, day);
    pool.Text(2, start);
    pool.Int(3, league);
    const int32_t fees = pool.Step() == db::kRow ? static_cast<int32_t>(std::min<int64_t>(pool.ColumnInt(0), INT32_MAX)) : 0;
    for (const Data::Reward& r : tiers[static_cast<size_t>(rank - 1)].rewards) {
        switch (r.rewardType) {
            case Data::RewardType::PERCENT_GOLD:
                // The amount is the tier's share of the pool; the last argument tells RankPrize
                // whether the currency is gold.
                response.prize = RankPrize(fees, r.amount, bonusType == "Gold");
                break;
            case Data::RewardType::NORMAL_CHEST:
            case Data::RewardType::EPIC_CHEST:
            case Data::RewardType::CRYSTAL:
                // Chests and crystals share one pair of fields, so the last such reward in a tier
                // is the one answered. A PERCENT_GOLD prize has its own field and can stand beside
                // it.
                response.chestType = static_cast<int32_t>(r.rewardType);
                response.chests = static_cast<int32_t>(r.amount);
                break;
            default: break;
        }
    }
}

// Pays the caller's rank score of every round whose play is over and which it has not been paid
// for, then records its board name. Paid rounds are recorded, so each pays once.
UpdateTopAllTournamentResponse Claim(const UpdateTopAllTournamentRequest& request, const RequestContext& context) {
    UpdateTopAllTournamentResponse response;
    if (!request.score || request.score->nickname.size() > kMaxNicknameBytes || request.score->userId.size() > 128 ||
        request.score->countryCode.size() > 8) {
        response.status = kStatusBadRequest;
        return response;
    }
    const int64_t now = context.clock.NowUnixSeconds();
    const bool ok = InTransaction(context, [&](db::Connection& db) {
        struct Unpaid {
            int64_t day;
            std::string start;
            int64_t league, scheduleId, rank;
        };
        // The due rounds are collected first and the query is closed at the end of its block,
        // because the loop below inserts into tournament_claims, the table the query reads.
        std::vector<Unpaid> unpaid;
        {
            // Places are numbered over all players inside the subquery and the caller is picked
            // outside it; with the filter inside, each caller would be alone and get rank 1.
            // ROW_NUMBER gives no shared places, so two players never claim the same rank from one
            // reading.
            db::Statement find(db,
                           "SELECT day, start, league, schedule_id, rank FROM (SELECT player_id, day, start, league,"
                           " schedule_id, reward_at, ROW_NUMBER() OVER (PARTITION BY day, start, league ORDER BY wave DESC,"
                           " reached_at, player_id) AS rank"
                           " FROM tournament_results) AS ranked WHERE player_id = ?1 AND reward_at <= ?2 AND NOT EXISTS"
                           " (SELECT 1 FROM tournament_claims c WHERE c.player_id = ranked.player_id AND c.day = ranked.day"
                           " AND c.start = ranked.start AND c.league = ranked.league)");
            find.Text(1, context.playerId);
            find.Int(2, now);
            while (find.Step() == db::kRow) {
                unpaid.push_back({find.ColumnInt(0), find.ColumnText(1).value_or(""), find.ColumnInt(2), find.ColumnInt(3),
                                  find.ColumnInt(4)});
            }
        }
        // The round the device asks the prize of, and whether this claim is the one that pays it.
        bool asked = false;
        int64_t askedDay = 0;
        // A missing or unreadable date does not refuse the claim: the due rounds are still paid,
        // only no prize is reported.
        if (!request.date.empty()) {
            if (const std::optional<int64_t> day = ParseDay(request.date)) {
                asked = true;
                askedDay = *day;
            }
        }
        bool askedPaidNow = false;
        for (const Unpaid& u : unpaid) {
            // Being in the unpaid list means this request pays it. An asked round that is not in
            // the list leaves the flag false, and RecordedPrize then reports an earlier claim, if
            // there is one.
            if (asked && u.day == askedDay && u.start == request.start && u.league == request.league) askedPaidNow = true;
            std::vector<Data::TournamentReward> tiers;
            db::Statement schedule(db, "SELECT rank_rewards FROM tournament_schedules WHERE id = ?1");
            schedule.Int(1, u.scheduleId);
            if (schedule.Step() == db::kRow) {
                const json parsed = json::parse(schedule.ColumnText(0).value_or("[]"), nullptr, false);
                if (parsed.is_array()) tiers = RewardsFromJson(parsed);
            }
            // Written even when the score is 0 or the schedule is gone, so the round is not looked
            // at again. The rank is stored as it stood at this moment, and later reports of the
            // prize use that number.
            db::Statement pay(db, "INSERT INTO tournament_claims (player_id, day, start, league, rank, score, claimed_at)"
                              " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
            pay.Text(1, context.playerId);
            pay.Int(2, u.day);
            pay.Text(3, u.start);
            pay.Int(4, u.league);
            pay.Int(5, u.rank);
            pay.Int(6, RankScore(tiers, u.rank));
            pay.Int(7, now);
            // One failed insert rolls back every claim of this request, so the rounds stay unpaid
            // and can be claimed again.
            if (pay.Step() != db::kDone) return false;
        }
        // Runs even when no round was due: the all-time board is built from this table, so a
        // player appears on it from the first claim request, with 0 points if nothing was paid.
        db::Statement name(db, "INSERT INTO tournament_players (player_id, nickname, user_id, country_code) VALUES (?1, ?2, ?3, ?4)"
                           " ON CONFLICT (player_id) DO UPDATE SET nickname = ?2, user_id = ?3, country_code = ?4");
        name.Text(1, context.playerId);
        name.Text(2, request.score->nickname);
        name.Text(3, request.score->userId);
        name.Text(4, request.score->countryCode);
        if (name.Step() != db::kDone) return false;
        if (asked) RecordedPrize(db, context.playerId, askedDay, request.start, request.league, askedPaidNow, response);
        return true;
    });
    if (!ok) {
        // Nothing was kept: nothing is said to be paid.
        response = UpdateTopAllTournamentResponse{};
        response.status = kStatusStoreFailed;
    }
    return response;
}

// The shared head of both all-time queries. The coalesce turns the missing sum of a player without
// claims into 0. RANK lets equal scores share a place: 50, 50 and 30 are ranked 1, 1 and 3. The
// trailing space separates it from the SELECT added behind it.
constexpr const char* kAllTimeRanked =
    "WITH totals AS (SELECT p.player_id, p.nickname, p.user_id, p.country_code, coalesce((SELECT sum(score) FROM"
    " tournament_claims c WHERE c.player_id = p.player_id), 0) AS score FROM tournament_players p),"
    " ranked AS (SELECT *, RANK() OVER (ORDER BY score DESC) AS rank FROM totals) ";

ReadTopAllTournamentResponse ReadAllTime(const ReadTopAllTournamentRequest& request, const RequestContext& context) {
    ReadTopAllTournamentResponse response;
    context.store.WithDb([&](db::Connection& db) {
        std::vector<Data::TournamentAllScore> records;
        // player_id settles the order of equal scores, so the cut made by LIMIT falls in the same
        // place each time.
        db::Statement top(db, (std::string(kAllTimeRanked) +
                           "SELECT player_id, nickname, score, user_id, country_code FROM ranked ORDER BY score DESC,"
                           " player_id LIMIT ?1").c_str());
        top.Int(1, std::clamp<int64_t>(request.size, 1, kMaxAllTimeSize));
        while (top.Step() == db::kRow) {
            records.push_back({top.ColumnText(0).value_or(""), top.ColumnText(1).value_or(""),
                               static_cast<int32_t>(std::min<int64_t>(top.ColumnInt(2), INT32_MAX)),
                               top.ColumnText(3).value_or(""), top.ColumnText(4).value_or("")});
        }
        response.records = std::move(records);
        // The rank is always the caller's own, whatever id the body names.
        db::Statement own(db, (std::string(kAllTimeRanked) + "SELECT rank FROM ranked WHERE player_id = ?1").c_str());
        own.Text(1, context.playerId);
        // A caller who has not yet claimed is not on the board, and the rank keeps its default.
        if (own.Step() == db::kRow) response.rank = std::to_string(own.ColumnInt(0));
        return true;
    });
    return response;
}

}  // namespace

// Lays rounds end to end: play, then rewards, then the wait before the next. From 28800
// ("08:00:00") with 30, 5 and 25 minutes, play ends at 30600, the round at 30900, and the next
// starts at 32400 ("09:00:00"). A count of zero or less gives an empty list.
std::vector<RoundTimes> RoundsOfDay(int64_t dayUnixSeconds, int startSeconds, int numTour, int playMinutes,
                                    int rewardMinutes, int waitMinutes) {
    std::vector<RoundTimes> rounds;
    int64_t t = dayUnixSeconds + startSeconds;
    for (int i = 0; i < numTour; ++i) {
        RoundTimes r;
        // Written relative to the day, and a round past midnight would wrap round to a small hour;
        // SeedTournaments refuses schedules that get that far.
        r.start = FormatTimeOfDay(t - dayUnixSeconds);
        r.startAt = t;
        r.rewardAt = t + int64_t{playMinutes} * 60;
        r.endAt = r.rewardAt + int64_t{rewardMinutes} * 60;
        t = r.endAt + int64_t{waitMinutes} * 60;
        rounds.push_back(std::move(r));
    }
    return rounds;
}

// The handlers above are local to this source file, so this table is how requests reach them. Each
// row ties a request type to the request and response types its handler is written for.
void RegisterTournamentHandlers(backend::DispatchTable& table) {
    using backend::Endpoint;
    using backend::Typed;
    table.Add(Endpoint::General, Typed<ReadTournamentConfigRequest, ReadTournamentConfigResponse>(
                                     VaskRequestType::READ_TOURNAMENT_CONFIG, {}, ReadConfig));
    table.Add(Endpoint::General,
              Typed<PlayTournamentRequest, PlayTournamentResponse>(VaskRequestType::PLAY_TOURNAMENT, {}, Play));
    table.Add(Endpoint::General, Typed<UpdateTopTournamentRequest, UpdateTopTournamentResponse>(
                                     VaskRequestType::UPDATE_TOP_TOURNAMENT, {"score.id"}, Submit));
    table.Add(Endpoint::General, Typed<ReadTournamentDetailRequest, ReadTournamentDetailResponse>(
                                     VaskRequestType::READ_TOURNAMENT_DETAIL, {}, ReadDetail));
    table.Add(Endpoint::General, Typed<UpdateTopAllTournamentRequest, UpdateTopAllTournamentResponse>(
                                     VaskRequestType::UPDATE_TOP_ALL_TOURNAMENT, {"score.id"}, Claim));
    table.Add(Endpoint::General, Typed<ReadTopAllTournamentRequest, ReadTopAllTournamentResponse>(
                                     VaskRequestType::READ_TOP_ALL_TOURNAMENT, {}, ReadAllTime));
}

// Checks the whole file before touching the store, so a bad schedule stores none of the others and
// `error` names the first one at fault. The check also runs when schedules are already stored, so
// an unreadable file fails even then.
bool SeedTournaments(Store& store, const std::string& file, int64_t nowUnixSeconds, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const json root = json::parse(text.str(), nullptr, false);
    if (!root.is_object() || !root.contains("schedules") || !root.at("schedules").is_array()) {
        error = file + ": not an object with a \"schedules\" list";
        return false;
    }
    struct Row {
        int64_t firstDay;
        int days, league, req, numTour, play, reward, wait;
        std::string bonusType, startTime, rankRewards;
    };
    std::vector<Row> rows;
    // Rounds down to UTC midnight: 200000 - 27200 = 172800. The double remainder makes it round
    // down for negative times as well.
    const int64_t today = nowUnixSeconds - ((nowUnixSeconds % kDay) + kDay) % kDay;
    int index = 0;
    for (const json& s : root.at("schedules")) {
        const std::string where = file + ": schedule " + std::to_string(index++) + ": ";
        // Tests the value as 64 bits before narrowing it to int, so an oversized number is refused
        // instead of wrapping into the range. It throws, and the catch below turns that into
        // `error`.
        auto integer = [&](const char* key, int low, int high) {
            if (!s.is_object() || !s.contains(key) || !s.at(key).is_number_integer() || s.at(key).get<int64_t>() < low ||
                s.at(key).get<int64_t>() > high) {
                throw std::invalid_argument(where + key + " must be an integer from " + std::to_string(low) + " to " +
                                            std::to_string(high));
            }
            return s.at(key).get<int>();
        };
        try {
            Row row{};
            // Counted from the day of seeding, -1 being yesterday. What is stored is a fixed date,
            // which later starts do not move. Being the first field read, it also refuses an entry
            // that is not an object before the reads below.
            row.firstDay = today + int64_t{integer("startsInDays", -366, 366)} * kDay;
            row.days = integer("days", 1, 366);
            row.league = s.contains("league") ? integer("league", 0, kLeagues) : 0;
            row.req = integer("req", 0, 1000000);
            row.numTour = integer("numTour", 1, 96);
            row.play = integer("playDur", 1, 1440);
            row.reward = integer("rewardDur", 1, 1440);
            row.wait = integer("waitDur", 0, 1440);
            // value() gives the empty text when the key is absent and throws when it holds
            // something other than text; either way the schedule is refused.
            row.bonusType = s.value("bonusType", "");
            if (row.bonusType != "Gold" && row.bonusType != "Crystal") throw std::invalid_argument(where + "bonusType must be Gold or Crystal");
            row.startTime = s.value("startTime", "");
            const std::optional<int> start = ParseTimeOfDay(row.startTime);
            if (!start) throw std::invalid_argument(where + "startTime must be HH:MM:SS");
            // A round that runs past midnight would never be in play on its own day.
            const auto rounds = RoundsOfDay(0, *start, row.numTour, row.play, row.reward, row.wait);
            // The rounds were laid out from day 0, so endAt is seconds after midnight. Ending
            // exactly at midnight is refused too: 23:00:00 with 50 and 10 minutes gives 82800 +
            // 3600 = 86400. back() is valid because numTour is at least 1.
            if (rounds.back().endAt >= kDay) throw std::invalid_argument(where + "its last round ends after midnight");
            // A missing list becomes a null value, which the array test below refuses along with
            // an empty list.
            const json& tiers = s.contains("rankRewards") ? s.at("rankRewards") : json();
            if (!tiers.is_array() || tiers.empty()) throw std::invalid_argument(where + "rankRewards must be a list of ranks");
            for (const json& tier : tiers) {
                if (!tier.is_array()) throw std::invalid_argument(where + "each rank is a list of rewards");
                for (const json& r : tier) {
                    // The order matters: each at() runs only after contains() has found the key,
                    // and the range only after the type. An empty tier passes, as a rank that wins
                    // nothing.
                    if (!r.is_object() || !r.contains("rewardType") || !r.at("rewardType").is_number_integer() ||
                        r.at("rewardType").get<int>() < 0 || r.at("rewardType").get<int>() > 5 || !r.contains("amount") ||
                        !r.at("amount").is_number() || r.at("amount").get<double>() < 0) {
                        throw std::invalid_argument(where + "a reward needs a rewardType 0-5 and an amount of 0 or more");
                    }
                }
            }
            // Stored as text in the form RewardsFromJson reads back when a config is read or a
            // claim is paid.
            row.rankRewards = tiers.dump();
            rows.push_back(std::move(row));
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
    return store.WithDb([&](db::Connection& db) {
        db::Statement count(db, "SELECT count(*) FROM tournament_schedules");
        if (count.Step() != db::kRow) return false;
        // Any stored schedule counts as seeded: the call succeeds and the file's contents are not
        // merged, so later edits to the file change nothing.
        if (count.ColumnInt(0) > 0) return true;
        if (!db.Begin()) return false;
        for (const Row& row : rows) {
            db::Statement insert(db, "INSERT INTO tournament_schedules (first_day, days, league, req, bonus_type, num_tour,"
                                 " start_time, play_dur, reward_dur, wait_dur, rank_rewards) VALUES (?1, ?2, ?3, ?4, ?5, ?6,"
                                 " ?7, ?8, ?9, ?10, ?11)");
            insert.Int(1, row.firstDay);
            insert.Int(2, row.days);
            insert.Int(3, row.league);
            insert.Int(4, row.req);
            insert.Text(5, row.bonusType);
            insert.Int(6, row.numTour);
            insert.Text(7, row.startTime);
            insert.Int(8, row.play);
            insert.Int(9, row.reward);
            insert.Int(10, row.wait);
            insert.Text(11, row.rankRewards);
            if (insert.Step() != db::kDone) {
                error = std::string("cannot seed the tournaments: ") + db.Error();
                // Undoes the rows already inserted; a partly filled table would count as seeded at
                // the next start and stay incomplete.
                db.Rollback();
                return false;
            }
        }
        return db.Commit();
    });
}

}  // namespace server::tournaments
