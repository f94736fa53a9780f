// The clan market and the clan shop on the server: a member's paid re-draws of the day, the
// clan-gold packs the market credits to the clan, and the member's own clan gold that the shop
// spends, never below zero.
#include "server/clans/ClanMarket.h"

#include <algorithm>
#include <optional>

#include "backend/messages/ClanMarketMessages.h"
#include "backend/messages/ClanStatus.h"
#include "server/backend/Dispatch.h"
#include "server/clans/ClanRoute.h"
#include "server/clans/ClanStore.h"
#include "server/clock/ServerClock.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::clans {

namespace {

using namespace Clan;
using backend::RequestContext;

// Serves the market's daily counters and the spending of clan gold. Re-draws and gold packs are
// counted per player and UTC day in clan_market_days, which DayOf reads and Count adds to. Reroll
// and BuyGold read the counts, compare them with the day's limit and only then add to them. The
// two are linked, since each re-draw counted by Reroll raises the number of packs BuyGold allows
// that day. Consume stands apart and touches only the member's own gold in clan_members.
constexpr int32_t Ok = 0;
int32_t S(ClanStt status) { return static_cast<int32_t>(status); }

struct Day {
    int rerolls = 0;
    int goldBuys = 0;
};

// No row means nothing was used that day, so the zeros of Day are the right answer. A new day
// therefore needs no reset; it simply has no row yet.
Day DayOf(db::Connection& db, const std::string& player, int64_t day) {
    Day d;
    Stmt s(db, "SELECT rerolls, gold_buys FROM clan_market_days WHERE player_id = ?1 AND day = ?2");
    s.Text(1, player);
    s.Int(2, day);
    if (s.Step() == db::kRow) {
        d.rerolls = static_cast<int>(s.ColumnInt(0));
        d.goldBuys = static_cast<int>(s.ColumnInt(1));
    }
    return d;
}

// The two numbers are added to the stored ones and do not replace them: (1, 0) counts a re-draw,
// (0, 1) a pack. The first call of a day inserts them as they are.
void Count(db::Connection& db, const std::string& player, int64_t day, int rerolls, int goldBuys) {
    Stmt s(db,
           "INSERT INTO clan_market_days (player_id, day, rerolls, gold_buys) VALUES (?1, ?2, ?3, ?4)"
           " ON CONFLICT (player_id, day) DO UPDATE SET rerolls = clan_market_days.rerolls + ?3, gold_buys = clan_market_days.gold_buys + ?4");
    s.Text(1, player);
    s.Int(2, day);
    s.Int(3, rerolls);
    s.Int(4, goldBuys);
    Done(db, s);
}

// Days change at midnight UTC, whatever the player's own time zone.
int64_t Today(const RequestContext& context) { return context.clock.NowUnixSeconds() / 86400; }

GetClanMarketInfoResponse Info(const GetClanMarketInfoRequest&, const RequestContext& context) {
    return AnswerMemberRead<GetClanMarketInfoResponse>(context.store, context.playerId, [&](db::Connection& db, GetClanMarketInfoResponse& response,
                                                                                          const Member&) {
        // Clamped at 0, so a count above the limit, say after kMarketRerollsPerDay was lowered,
        // does not show as negative.
        response.rerollRemain = std::max(0, kMarketRerollsPerDay - DayOf(db, context.playerId, Today(context)).rerolls);
        return Ok;
    });
}

RerollClanMarketResponse Reroll(const RerollClanMarketRequest&, const RequestContext& context) {
    return AnswerMember<RerollClanMarketResponse>(context.store, context.playerId, [&](db::Connection& db, RerollClanMarketResponse& response,
                                                                                     const Member&) {
        const int64_t today = Today(context);
        const int used = DayOf(db, context.playerId, today).rerolls;
        if (used >= kMarketRerollsPerDay) return S(ClanStt::REACHED_LIMIT);
        Count(db, context.playerId, today, 1, 0);
        // used was read before Count, so the re-draw just made is taken off here: with 1 used
        // before, 3 - 1 - 1 = 1 is left.
        response.rerollRemain = kMarketRerollsPerDay - used - 1;
        return Ok;
    });
}

// One clan-gold pack per draw: the day's draws and paid re-draws bound how many are credited.
BuyGoldClanMarketResponse BuyGold(const BuyGoldClanMarketRequest& request, const RequestContext& context) {
    // Only the exact pack sizes pass, so the amount credited below is one of the table's and not a
    // number of the device's choosing.
    if (std::find(kMarketClanGoldPacks.begin(), kMarketClanGoldPacks.end(), request.amount) == kMarketClanGoldPacks.end()) {
        return Refused<BuyGoldClanMarketResponse>(S(ClanStt::INVALID_PARAM));
    }
    return AnswerMember<BuyGoldClanMarketResponse>(context.store, context.playerId, [&](db::Connection& db, BuyGoldClanMarketResponse& response,
                                                                                      const Member& member) {
        const Member* m = &member;
        const int64_t today = Today(context);
        const Day d = DayOf(db, m->player, today);
        // With one re-draw today 3 + 1 = 4 packs are allowed; after 2 earlier buys this one leaves
        // 4 - 2 - 1 = 1.
        const int allowed = kMarketDrawsPerDay + d.rerolls;
        if (d.goldBuys >= allowed) return S(ClanStt::REACHED_LIMIT);
        Count(db, m->player, today, 0, 1);
        AddToClan(db, m->clan, 0, request.amount, 0);
        response.successAmount = request.amount;
        response.remainAmount = allowed - d.goldBuys - 1;
        return Ok;
    });
}

// The shop's goods are the device's; the member's clan gold is the server's and never goes below
// zero.
ConsumeClanGoldResponse Consume(const ConsumeClanGoldRequest& request, const RequestContext& context) {
    // A price below 1 has to be refused here: subtracting a negative price would add gold.
    if (request.price < 1 || request.price > kMaxShopPrice) return Refused<ConsumeClanGoldResponse>(S(ClanStt::INVALID_PARAM));
    return AnswerMember<ConsumeClanGoldResponse>(context.store, context.playerId, [&](db::Connection& db, ConsumeClanGoldResponse&, const Member&) {
        // Check and subtraction are one statement, so no other spending can come between them.
        // With 30 gold and a price of 40 no row matches, the gold stays 30 and Changes() is 0,
        // which is answered as NOT_ENOUGH_GOLD.
        Stmt s(db, "UPDATE clan_members SET gold = gold - ?2 WHERE player_id = ?1 AND gold >= ?2");
        s.Text(1, context.playerId);
        s.Int(2, request.price);
        Done(db, s);
        return db.Changes() == 1 ? Ok : S(ClanStt::NOT_ENOUGH_GOLD);
    });
}

}  // namespace

// Connects the four market and shop requests with their handlers on the Clan endpoint.
void RegisterClanMarketHandlers(backend::DispatchTable& table) {
    using backend::Endpoint;
    table.Add(Endpoint::Clan, Op<GetClanMarketInfoRequest, GetClanMarketInfoResponse>(ClanRequestType::GET_CLAN_MARKET_INFO, Info));
    table.Add(Endpoint::Clan, Op<RerollClanMarketRequest, RerollClanMarketResponse>(ClanRequestType::REROLL_CLAN_MARKET, Reroll));
    table.Add(Endpoint::Clan, Op<BuyGoldClanMarketRequest, BuyGoldClanMarketResponse>(ClanRequestType::BUY_GOLD_CLAN_MARKET, BuyGold));
    table.Add(Endpoint::Clan, Op<ConsumeClanGoldRequest, ConsumeClanGoldResponse>(ClanRequestType::CONSUME_CLAN_GOLD, Consume));
}

}  // namespace server::clans
