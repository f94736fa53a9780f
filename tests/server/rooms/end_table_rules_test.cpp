// The match rules the rooms hold an end-of-match table to, on tables as the game packs them and on
// the room's own clock: a win follows from the match (others out, a lead, the last wave, a
// count-down or the match clock run out), and a death is final until the match is over.
#include <gtest/gtest.h>

#include <msgpack.hpp>
#include <string>
#include <utility>
#include <vector>

#include "server/rooms/EndTableCheck.h"

namespace {

namespace r = server::rooms;

// Packs player tables by hand and puts them to CheckEndTable and RevivalRefusal, which answer an
// empty string for yes and a reason for no. Pack writes one of these records, Table wraps it with
// a code and, for an end table, with both sides' records, and History feeds earlier tables to a
// MatchHistory at given times. Times are plain numbers counted from a match start of 0, so no real
// clock takes part and a case can stand at any moment of the match.
struct Rec {
    std::string id;
    int wave = 0;
    bool defeated = false;
    int team = 0;
};

void Pack(msgpack::packer<msgpack::sbuffer>& pk, const Rec& rec) {
    // Only announces the number of pairs: it has to match the keys written below, or whatever is
    // packed next is read as part of this record.
    pk.pack_map(4);
    pk.pack("q");
    pk.pack(rec.defeated);
    pk.pack("aa");
    pk.pack(rec.wave);
    pk.pack("ad");
    pk.pack(rec.id);
    pk.pack("al");
    pk.pack(rec.team);
}

// A player table: code "c", record "g" and, for code 12, the end table "am" (the sender's side
// first as "win1".., then the others as "lose1"..).
std::string Table(int code, const Rec& g, const std::vector<Rec>& winners = {}, const std::vector<Rec>& losers = {}) {
    msgpack::sbuffer out;
    msgpack::packer<msgpack::sbuffer> pk(out);
    // The third pair is `am`, which only an end table carries.
    pk.pack_map(code == r::kEndTableCode ? 3 : 2);
    pk.pack("c");
    pk.pack(code);
    pk.pack("g");
    Pack(pk, g);
    if (code == r::kEndTableCode) {
        pk.pack("am");
        // One entry for each player of both sides; the two loops below write exactly that many.
        pk.pack_map(static_cast<uint32_t>(winners.size() + losers.size()));
        for (size_t i = 0; i < winners.size(); ++i) {
            // Names count from 1, so the first winner is `win1`.
            pk.pack("win" + std::to_string(i + 1));
            Pack(pk, winners[i]);
        }
        for (size_t i = 0; i < losers.size(); ++i) {
            pk.pack("lose" + std::to_string(i + 1));
            Pack(pk, losers[i]);
        }
    }
    // Built with the length, because packed data holds zero bytes (a wave of 0 is one) and would
    // be cut off there as a C string.
    return std::string(out.data(), out.size());
}

// Milliseconds in a second, so that cases can give their times in seconds.
constexpr int64_t kS = 1000;

// The match as the room saw it: started at 0 with 48 waves; `tables` relayed in order at their
// times.
r::MatchHistory History(const std::vector<std::pair<int64_t, std::string>>& tables) {
    r::MatchHistory h;
    h.startedAtMs = 0;
    // Noted in the order given, so callers list the tables from the earliest to the latest.
    for (const auto& [at, table] : tables) h.Note(table, at);
    return h;
}

TEST(EndTableRules, EveryPlayerForHimselfWinsOnlyByARuleOfTheMatch) {
    const Rec death{"opp", 15, true};
    struct Case {
        const char* what;
        Rec me, opponent;
        bool opponentLeft;
        std::vector<std::pair<int64_t, std::string>> seen;  // relayed before, besides the last tables
        int64_t nowMs;
        bool allowed;
    };
    // The cases stand in pairs on both sides of a limit. A lead of 20 to 14 wins at 40 seconds but
    // not at 20, and 19 to 14 doesn't win even at 100. A count-down begun at 100 seconds still
    // runs at 130 and is over at 146. A lead of one wave wins at 300 seconds, when the match clock
    // is out, but not at 200.
    const Case cases[] = {
        {"both alive on wave 1", {"me", 1}, {"opp", 1}, false, {}, 10 * kS, false},
        {"the opponent is defeated", {"me", 16}, death, false, {}, 10 * kS, true},
        {"the opponent left the room", {"me", 3}, {"opp", 2}, true, {}, 10 * kS, true},
        {"6 waves ahead after 30 seconds", {"me", 20}, {"opp", 14}, false, {}, 40 * kS, true},
        {"6 waves ahead before 30 seconds", {"me", 20}, {"opp", 14}, false, {}, 20 * kS, false},
        {"5 waves ahead", {"me", 19}, {"opp", 14}, false, {}, 100 * kS, false},
        {"on the last wave", {"me", 48}, {"opp", 47}, false, {}, 60 * kS, true},
        {"dead ahead, the count-down not yet over", {"me", 20, true}, {"opp", 15}, false,
         {{100 * kS, Table(r::kStartCountDownCode, {"me", 20, true})}}, 130 * kS, false},
        {"dead ahead, the count-down over", {"me", 20, true}, {"opp", 15}, false,
         {{100 * kS, Table(r::kStartCountDownCode, {"me", 20, true})}}, 146 * kS, true},
        {"ahead when the match clock ran out", {"me", 10}, {"opp", 9}, false, {}, 300 * kS, true},
        {"ahead before the match clock ran out", {"me", 10}, {"opp", 9}, false, {}, 200 * kS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sender always names himself the winner; whether he may is what the check decides.
        const std::string mine = Table(r::kEndTableCode, c.me, {c.me}, {c.opponent});
        const std::string theirs = Table(3, c.opponent);
        auto seen = c.seen;
        // The opponent's last table goes in one millisecond before the claim, later than anything
        // in `seen`, so the history stays in time order.
        seen.emplace_back(c.nowMs - 1, theirs);
        const r::MatchHistory h = History(seen);
        // A player who left has no table among the others; the check gets his last record through
        // `departed`.
        const std::vector<std::string> others = c.opponentLeft ? std::vector<std::string>{} : std::vector<std::string>{theirs};
        std::vector<std::string> departed;
        if (c.opponentLeft) {
            msgpack::sbuffer g;
            msgpack::packer<msgpack::sbuffer> pk(g);
            Pack(pk, c.opponent);
            // Only the bare record is handed over here, without the code and the map around it
            // that a table has.
            departed.emplace_back(g.data(), g.size());
        }
        const std::string why = r::CheckEndTable(mine, others, departed, h, c.nowMs);
        EXPECT_EQ(why.empty(), c.allowed) << why;
    }
}

TEST(EndTableRules, TwoAgainstTwoWinsOnlyByARuleOfTheMatch) {
    struct Case {
        const char* what;
        // The first of `ours` sends the end table and the second is the mate.
        std::vector<Rec> ours, theirs;
        bool theyLeft;
        int64_t nowMs;
        bool allowed;
    };
    // Sides are compared by the sum of their waves. With the others out, 9+8 against 7+9 wins, 17
    // to 16, while 5+5 against 16 doesn't. 10+6 against 5+5 is 6 ahead and wins at 20 seconds
    // already, where a player on his own is refused. If both opponents have left, even 4 against
    // 18 wins. At the end of the clock 12 beats 11, and 10 doesn't.
    const Case cases[] = {
        {"all playing, level", {{"me", 5, false, 1}, {"mate", 5, false, 1}}, {{"o1", 5, false, 2}, {"o2", 5, false, 2}}, false,
         20 * kS, false},
        {"the other side out while ours leads", {{"me", 9, false, 1}, {"mate", 8, true, 1}},
         {{"o1", 7, true, 2}, {"o2", 9, true, 2}}, false, 20 * kS, true},
        {"the other side out while it leads", {{"me", 5, false, 1}, {"mate", 5, true, 1}},
         {{"o1", 7, true, 2}, {"o2", 9, true, 2}}, false, 20 * kS, false},
        {"6 waves ahead in total", {{"me", 10, false, 1}, {"mate", 6, false, 1}}, {{"o1", 5, false, 2}, {"o2", 5, false, 2}},
         false, 20 * kS, true},
        {"both opponents left, behind", {{"me", 2, false, 1}, {"mate", 2, false, 1}}, {{"o1", 9, false, 2}, {"o2", 9, false, 2}},
         true, 20 * kS, true},
        {"the clock ran out while ours leads", {{"me", 6, false, 1}, {"mate", 6, false, 1}},
         {{"o1", 6, false, 2}, {"o2", 5, false, 2}}, false, 300 * kS, true},
        {"the clock ran out while theirs leads", {{"me", 5, false, 1}, {"mate", 5, false, 1}},
         {{"o1", 6, false, 2}, {"o2", 5, false, 2}}, false, 300 * kS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string mine = Table(r::kEndTableCode, c.ours[0], c.ours, c.theirs);
        std::vector<std::pair<int64_t, std::string>> seen;
        // The mate is present in each case, so his table is there whether or not the opponents
        // left.
        std::vector<std::string> others{Table(3, c.ours[1])}, departed;
        for (const Rec& t : c.theirs) {
            // The history gets both opponents' tables even if they left, as the room saw them
            // before that.
            seen.emplace_back(c.nowMs - 1, Table(3, t));
            if (!c.theyLeft) {
                others.push_back(Table(3, t));
                continue;
            }
            msgpack::sbuffer g;
            msgpack::packer<msgpack::sbuffer> pk(g);
            Pack(pk, t);
            departed.emplace_back(g.data(), g.size());
        }
        const std::string why = r::CheckEndTable(mine, others, departed, History(seen), c.nowMs);
        EXPECT_EQ(why.empty(), c.allowed) << why;
    }
}

TEST(EndTableRules, ADeathIsFinalUntilTheMatchIsOver) {
    // One player is recorded dead at wave 9 and the other alive at wave 12, both at 5 seconds.
    r::MatchHistory h = History({{5 * kS, Table(8, {"dead", 9, true})}, {5 * kS, Table(3, {"alive", 12})}});
    const std::vector<std::string> present{"dead", "alive"};
    EXPECT_NE(h.RevivalRefusal(Table(3, {"dead", 40}), present, 10 * kS), "") << "alive again";
    // Still marked defeated, but at wave 40 where the death was at 9: a dead player's wave may not
    // grow.
    EXPECT_NE(h.RevivalRefusal(Table(3, {"dead", 40, true}), present, 10 * kS), "") << "further on after death";
    EXPECT_EQ(h.RevivalRefusal(Table(3, {"dead", 9, true}), present, 10 * kS), "") << "published dead again";
    EXPECT_EQ(h.RevivalRefusal(Table(3, {"alive", 13}), present, 10 * kS), "");
    // The same fresh record of wave 0 is fine here only because 300 seconds have passed.
    EXPECT_EQ(h.RevivalRefusal(Table(11, {"dead", 0}), present, 300 * kS), "") << "the match clock is over";
    // The dead player's own table cannot name it the winner from a later wave.
    const std::string claim = Table(r::kEndTableCode, {"dead", 40}, {{"dead", 40}}, {{"alive", 12}});
    // The reason names wave 9 from the history and not the 40 the table claims, so the death on
    // record decides, although the claim is well ahead of the opponent's 12.
    EXPECT_NE(r::CheckEndTable(claim, {Table(3, {"alive", 12})}, {}, h, 10 * kS).find("died at wave 9"), std::string::npos);

    r::MatchHistory ended = h;
    // Set on a copy, with the time still at 10 seconds, so that the flag alone is what lets the
    // record through.
    ended.ended = true;
    EXPECT_EQ(ended.RevivalRefusal(Table(11, {"dead", 0}), present, 10 * kS), "") << "a rematch's fresh record";
    // Here the flag isn't set by the test: both present players being dead is enough to let a
    // fresh record in.
    r::MatchHistory allDead = History({{5 * kS, Table(8, {"dead", 9, true})}, {6 * kS, Table(8, {"alive", 12, true})}});
    EXPECT_EQ(allDead.RevivalRefusal(Table(11, {"dead", 0}), present, 10 * kS), "") << "everyone is out";
}

}  // namespace
