// The limited-time event: its timing, the players' entries and top list, and the rank rewards.
#include <array>
#include <optional>
#include <string>

#include "backend/messages/EventMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/events/EventQueries.h"
#include "server/events/EventRegistration.h"
#include "server/events/Events.h"
#include "server/store/Store.h"

namespace server::events {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl::Event;
using VaskClientLib::Data::EventStt;
using VaskClientLib::Data::Reward;
using VaskClientLib::Data::RewardType;

// Counted in bytes, so a name in a multi-byte script reaches the limit with fewer characters.
constexpr size_t kMaxName = 64;

int32_t S(EventStt status) { return static_cast<int32_t>(status); }
// The clock gives whole seconds, so every time taken here is a multiple of 1000 ms.
int64_t NowMs(const backend::RequestContext& context) { return context.clock.NowUnixSeconds() * 1000; }

// The window includes its begin and excludes its end. With begin 1000 and end 5000, the event runs
// from 1000 to 4999 and has ended at 5000, so at no moment can it both take entries and pay
// rewards.
struct StoredEvent {
    EventInfo info;
    bool running(int64_t nowMs) const { return info.beginTime <= nowMs && nowMs < info.endTime; }
    bool ended(int64_t nowMs) const { return nowMs >= info.endTime; }
};

// Columns are read by position, so each query passed here must select id, begin_ms, end_ms, enable
// in that order. Without a row the result is nullopt.
std::optional<StoredEvent> ReadEvent(db::Statement& statement) {
    if (statement.Step() != db::kRow) return std::nullopt;
    StoredEvent event;
    event.info.id = static_cast<int32_t>(statement.ColumnInt(0));
    event.info.beginTime = statement.ColumnInt(1);
    event.info.endTime = statement.ColumnInt(2);
    event.info.enable = statement.ColumnInt(3) != 0;
    return event;
}

// The event a client is told about: the latest one already announced, else the next to come.
std::optional<StoredEvent> CurrentEvent(db::Connection& db, int64_t nowMs) {
    // An event counts as announced 24 hours (86400000 ms) before it begins: one beginning at hour
    // 100 is found from hour 76. The latest begin wins, so a newly announced event replaces one
    // still running, and an ended event stays current until the next is announced.
    db::Statement announced(db, "SELECT id, begin_ms, end_ms, enable FROM events WHERE begin_ms - ?1 <= ?2"
                            " ORDER BY begin_ms DESC LIMIT 1");
    announced.Int(1, kAnnounceMs);
    announced.Int(2, nowMs);
    if (auto event = ReadEvent(announced)) return event;
    // Reached when no event is announced yet, so the earliest begin is the next to come.
    db::Statement next(db, "SELECT id, begin_ms, end_ms, enable FROM events ORDER BY begin_ms LIMIT 1");
    return ReadEvent(next);
}

std::optional<StoredEvent> EventById(db::Connection& db, int32_t id) {
    db::Statement statement(db, "SELECT id, begin_ms, end_ms, enable FROM events WHERE id = ?1");
    statement.Int(1, id);
    return ReadEvent(statement);
}

// Sizes below 1 become 1, so 0 or a negative number still yields one row; with a high of 50, 500
// becomes 50.
int32_t Clamp(int32_t size, int32_t high) { return size < 1 ? 1 : (size > high ? high : size); }

// The top `size` entries, best first; equal scores keep the order they were reached in.
std::vector<EventGame> Top(db::Connection& db, int32_t eventId, int32_t size) {
    std::vector<EventGame> records;
    db::Statement top(db, "SELECT score, name, player_id, level, coins FROM event_entries WHERE event_id = ?1"
                      " ORDER BY score DESC, at_ms LIMIT ?2");
    top.Int(1, eventId);
    top.Int(2, Clamp(size, kMaxTopSize));
    while (top.Step() == db::kRow) {
        EventGame entry;
        entry.a = static_cast<int32_t>(top.ColumnInt(0));
        entry.b = top.ColumnText(1).value_or("");
        entry.c = top.ColumnText(2).value_or("");
        entry.d = static_cast<int32_t>(top.ColumnInt(3));
        entry.e = static_cast<int32_t>(top.ColumnInt(4));
        records.push_back(std::move(entry));
    }
    return records;
}

// The player's place in the event (ties share a place): one more than the entries that scored
// more, counted on the score index; 0 without an entry.
int Rank(db::Connection& db, int32_t eventId, const std::string& playerId) {
    // The outer row is the player's own entry, so a player without one gets no row rather than
    // rank 1. Scores 500, 400, 400, 300 give ranks 1, 2, 2, 4.
    db::Statement rank(db, "SELECT (SELECT COUNT(*) FROM event_entries WHERE event_id = ?1 AND score > me.score) + 1"
                       " FROM event_entries AS me WHERE me.event_id = ?1 AND me.player_id = ?2");
    rank.Int(1, eventId);
    rank.Text(2, playerId);
    return rank.Step() == db::kRow ? static_cast<int>(rank.ColumnInt(0)) : 0;
}

// An unranked player is told an empty text, not "0".
std::string RankOrEmpty(int rank) { return rank > 0 ? std::to_string(rank) : std::string(); }

std::vector<VaskClientLib::Data::EventAward> RankRewards() {
    std::vector<VaskClientLib::Data::EventAward> rewards;
    for (int rank = 1; rank <= kRewardedRanks; ++rank) rewards.push_back(AwardOf(rank));
    return rewards;
}

// The current event may be yet to begin or already ended; its list and rank are given all the
// same. TIME_OUT_OF_RANGE is the answer when no event is found at all.
GetEventInfoResponse Info(const GetEventInfoRequest& request, const backend::RequestContext& context) {
    GetEventInfoResponse response;
    context.store.WithDb([&](db::Connection& db) {
        const auto event = CurrentEvent(db, NowMs(context));
        if (!event) {
            response.status = S(EventStt::TIME_OUT_OF_RANGE);
            return;
        }
        response.info = event->info;
        response.records = Top(db, event->info.id, request.size);
        response.rank = RankOrEmpty(Rank(db, event->info.id, context.playerId));
        response.rankRewards = RankRewards();
    });
    return response;
}

// Asks only that the event exists, so the boards of past events can still be read.
GetTopEventResponse TopList(const GetTopEventRequest& request, const backend::RequestContext& context) {
    GetTopEventResponse response;
    context.store.WithDb([&](db::Connection& db) {
        if (!EventById(db, request.eventId)) {
            response.status = S(EventStt::DATA_INVALID);
            return;
        }
        response.records = Top(db, request.eventId, request.size);
        response.rank = RankOrEmpty(Rank(db, request.eventId, context.playerId));
    });
    return response;
}

// An entry counts only while its event runs, with a level and coins the event can give; the
// score is computed here, and a player's best score is the one kept.
PushEventResponse Push(const PushEventRequest& request, const backend::RequestContext& context) {
    PushEventResponse response;
    // The entry is optional, so its presence is tested before its fields are read. Level 0 and
    // zero coins are accepted, as are the upper limits themselves.
    if (!request.evt || request.evt->d < 0 || request.evt->d > kMaxEventLevel || request.evt->e < 0 ||
        request.evt->e > kMaxEventCoins || request.evt->b.size() > kMaxName) {
        response.status = S(EventStt::DATA_INVALID);
        return response;
    }
    const EventGame& entry = *request.evt;
    // Widened before the multiplication. Level 5 with 1234 coins scores 500001234. Coins stop at
    // 10000000, below one level's 100000000, so a higher level beats any coins; the largest score,
    // 2110000000, still fits the 32 bits that Top narrows it to.
    const int64_t score = static_cast<int64_t>(entry.d) * 100000000 + entry.e;
    // Read once, so the time that passes the window check is also the time stored with the entry.
    const int64_t now = NowMs(context);
    context.store.WithDb([&](db::Connection& db) {
        const auto event = EventById(db, request.eventId);
        if (!event || !event->running(now)) {
            response.status = S(EventStt::TIME_OUT_OF_RANGE);
            return;
        }
        // One row per event and player. The WHERE lets only a strictly higher score replace it,
        // name included; an equal score keeps the earlier at_ms and with it the earlier place in
        // the list.
        db::Statement upsert(db, "INSERT INTO event_entries (event_id, player_id, name, level, coins, score, at_ms)"
                             " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (event_id, player_id) DO UPDATE SET"
                             " name = excluded.name, level = excluded.level, coins = excluded.coins,"
                             " score = excluded.score, at_ms = excluded.at_ms WHERE excluded.score > event_entries.score");
        upsert.Int(1, request.eventId);
        // The row goes under the request context's player id; the id inside the entry is not used.
        upsert.Text(2, context.playerId);
        upsert.Text(3, entry.b);
        upsert.Int(4, entry.d);
        upsert.Int(5, entry.e);
        upsert.Int(6, score);
        upsert.Int(7, now);
        // A lower score that changes nothing also ends in kDone, so the player gets no error for
        // it.
        if (upsert.Step() != db::kDone) response.status = S(EventStt::DATA_INVALID);
    });
    return response;
}

// What the player's rank in an ended event pays: REWARD_NOT_FOUND before the end, without an
// entry or beyond the rewarded ranks; HAD_REWARDED once claimed.
int32_t AwardStatus(db::Connection& db, int32_t eventId, const std::string& playerId, int64_t nowMs, int& rank) {
    // Needs an ended event because Push can then no longer move the ranks. The checks run from
    // event to rank to claim, so HAD_REWARDED is told only to a player whose rank is paid. `rank`
    // may be set on a refusal too; callers use it only with OK.
    const auto event = EventById(db, eventId);
    if (!event || !event->ended(nowMs)) return S(EventStt::REWARD_NOT_FOUND);
    rank = Rank(db, eventId, playerId);
    if (rank < 1 || rank > kRewardedRanks) return S(EventStt::REWARD_NOT_FOUND);
    db::Statement claimed(db, "SELECT 1 FROM event_claims WHERE event_id = ?1 AND player_id = ?2");
    claimed.Int(1, eventId);
    claimed.Text(2, playerId);
    if (claimed.Step() == db::kRow) return S(EventStt::HAD_REWARDED);
    return S(EventStt::OK);
}

// Reads only: it shows what Claim would record and can be asked repeatedly until then.
GetAwardEventResponse Award(const GetAwardEventRequest& request, const backend::RequestContext& context) {
    GetAwardEventResponse response;
    context.store.WithDb([&](db::Connection& db) {
        int rank = 0;
        response.status = AwardStatus(db, request.eventId, context.playerId, NowMs(context), rank);
        if (response.status == S(EventStt::OK)) response.award = AwardOf(rank);
    });
    return response;
}

// The claim is recorded once, in the same transaction that checks it.
ClaimAwardEventResponse Claim(const ClaimAwardEventRequest& request, const backend::RequestContext& context) {
    // Only the status is set here; the amounts are told by Award. AwardStatus is run again inside
    // the transaction, so an earlier answer from Award is not relied on.
    ClaimAwardEventResponse response;
    const int64_t now = NowMs(context);
    context.store.WithDb([&](db::Connection& db) {
        InTransaction(db, [&] {
            int rank = 0;
            response.status = AwardStatus(db, request.eventId, context.playerId, now, rank);
            // A refusal has written nothing, so the transaction may end normally; false is kept
            // for a failed insert, which is rolled back.
            if (response.status != S(EventStt::OK)) return true;
            db::Statement insert(db, "INSERT INTO event_claims (event_id, player_id, at_ms) VALUES (?1, ?2, ?3)");
            insert.Int(1, request.eventId);
            insert.Text(2, context.playerId);
            insert.Int(3, now);
            if (insert.Step() == db::kDone) return true;
            response.status = S(EventStt::DATA_INVALID);
            return false;
        });
    });
    return response;
}

// Index is rank - 1, and neighbouring ranks may pay the same: 11 and 12 both give 5000 gold and 5
// crystals. The array's size comes from kRewardedRanks, and a row left out would be filled with
// zeros without a compile error.
constexpr std::array<RankReward, kRewardedRanks> kRankRewards{{
    {100000, 100}, {50000, 50}, {30000, 30}, {20000, 20}, {15000, 15}, {10000, 10}, {9000, 9},
    {8000, 8},     {7000, 7},   {6000, 6},   {5000, 5},   {5000, 5},   {4000, 4},   {4000, 4},
    {3000, 3},     {3000, 3},   {2000, 2},   {2000, 2},   {1000, 1},   {1000, 1},
}};

}  // namespace

// Both possible results are static, so the returned reference stays valid. Rank 0 and rank 21 give
// zero gold and crystals.
const RankReward& EventRankReward(int rank) {
    static constexpr RankReward none{0, 0};
    return rank >= 1 && rank <= kRewardedRanks ? kRankRewards[static_cast<size_t>(rank - 1)] : none;
}

// The list holds gold first, then crystals, even when both are zero. The amounts are small enough
// for a float to hold exactly.
VaskClientLib::Data::EventAward AwardOf(int rank) {
    VaskClientLib::Data::EventAward award;
    const RankReward& reward = EventRankReward(rank);
    award.rewards = std::vector<Reward>{Reward{RewardType::GOLD, static_cast<float>(reward.gold)},
                                        Reward{RewardType::CRYSTAL, static_cast<float>(reward.crystal)}};
    return award;
}

// Ties each request type to its handler on the general endpoint; a new handler of this board needs
// its own line here to be reached.
void RegisterEventBoardHandlers(backend::DispatchTable& table) {
    using backend::Endpoint;
    using backend::Typed;
    table.Add(Endpoint::General, Typed<GetEventInfoRequest, GetEventInfoResponse>(VaskRequestType::GET_EVENT_INFO, {"id"}, Info));
    table.Add(Endpoint::General, Typed<GetTopEventRequest, GetTopEventResponse>(VaskRequestType::GET_TOP_EVENT, {"id"}, TopList));
    table.Add(Endpoint::General, Typed<PushEventRequest, PushEventResponse>(VaskRequestType::PUSH_EVENT, {"evt.c"}, Push));
    table.Add(Endpoint::General, Typed<GetAwardEventRequest, GetAwardEventResponse>(VaskRequestType::GET_AWARD_EVENT, {"id"}, Award));
    table.Add(Endpoint::General, Typed<ClaimAwardEventRequest, ClaimAwardEventResponse>(VaskRequestType::CLAIM_AWARD_EVENT, {"id"}, Claim));
}

}  // namespace server::events
