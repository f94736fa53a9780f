// The room filters and the random-ship mode on the real server: the daily window read from the
// operators' settings on the server's own clock, the filter each kind of match meets in, and
// the ship handed out inside the window, drawn only from what the player's roster owns.
#include <gtest/gtest.h>
#include <httplib.h>

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GeneralApiServer.h"
#include "backend/messages/PvPMessages.h"
#include "server/backend/WireCodec.h"

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;
using namespace VaskClientLib::Message::Impl::PvPBalance;
using servertest::ClanPeer;

// Drives the balance and random-ship requests of an in-process server as a signed-in player, with
// the server's clock moved by hand so that the daily window can be checked to the millisecond.
// ClockTo picks the hour, Roster builds what the player owns, and a request goes out through the
// player's Send when the typed answer matters or through PostRaw when the HTTP status and the
// refusal's text do. The clock runs on from case to case within a test, so an hour that lies
// behind it is reached on the next day.
constexpr int64_t kHour = 3600;
constexpr int64_t kHourMs = kHour * 1000;
constexpr int64_t kDayMs = 24 * kHourMs;

class PvPTrafficServer : public servertest::GeneralApiServer {
protected:
    // Moves the server's clock forward to `hours` past midnight UTC (the fixture starts at 10:00).
    void ClockTo(double hours) {
        const int64_t now = server.clockUnixSeconds();
        // Unix time gives each day 86400 seconds, so the remainder is the time since midnight UTC
        // and taking it off leaves today's midnight.
        const int64_t day = now - now % (24 * kHour);
        int64_t target = day + static_cast<int64_t>(hours * kHour);
        // The clock is never turned back: an hour already past is taken tomorrow. From 23:00,
        // ClockTo(1) goes forward two hours; an hour equal to the present one moves nothing.
        if (target < now) target += 24 * kHour;
        server.AdvanceClock(target - now);
    }
    // Both arguments work as bit masks counted from 1: bit n-1 of `ships` is ship n, and entry n-1
    // of `skins` holds the skins of ship n in the same way. Without `skins`, all ten entries are 0
    // and no ship owns one.
    static UserShip Roster(int32_t ships, std::vector<int32_t> skins = std::vector<int32_t>(10, 0)) {
        UserShip roster;
        roster.ships = ships;
        roster.skins = std::move(skins);
        roster.power = std::vector<int32_t>(10, 0);
        return roster;
    }
    // The raw answer to a random-traffic request: HTTP status and body.
    std::pair<int, std::string> PostRaw(const ClanPeer& who, const PvPRandomTrafficRequest& request) {
        httplib::Client http(server.url());
        const auto res = http.Post("/api1/as/pack", {{"Authorization", "Bearer " + who.token}},
                                   server::backend::Write(request), "application/json");
        // No answer at all comes back as -1, which matches no HTTP status a test expects.
        return res ? std::pair{res->status, res->body} : std::pair{-1, std::string()};
    }
};

TEST_F(PvPTrafficServer, TheWindowFollowsTheOperatorsDailySpanOnTheServersClock) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        double at;  // hours past midnight UTC
        // `enable` tells whether there is a usable window at all, `ontime` whether the clock
        // stands inside it now.
        bool enable, ontime;
        // The time to the closing is 0 outside the window. The time to the next opening is counted
        // inside it too, and then means the next day's opening; both are 0 when the window is off.
        int64_t tillEndMs, tillNextMs;
    };
    const std::map<std::string, std::string> noon{{"pvp_random_enable", "1"},
                                                  {"pvp_random_open_utc", "12:00"},
                                                  {"pvp_random_close_utc", "14:00"}};
    const std::map<std::string, std::string> overnight{{"pvp_random_open_utc", "22:00"}, {"pvp_random_close_utc", "02:00"}};
    // The opening belongs to the window and the closing does not: 12:00 is on time, 14:00 is not.
    // At 13:30 the closing is half an hour off and the next opening 22.5 hours, a day less an hour
    // and a half. Overnight at 23:00, the closing at 02:00 is 3 hours off and the next 22:00 is 23
    // hours off.
    const Case cases[] = {
        {"unset: before the default noon window", {}, 10, true, false, 0, 2 * kHourMs},
        {"before", noon, 11.5, true, false, 0, kHourMs / 2},
        {"at the opening", noon, 12, true, true, 2 * kHourMs, kDayMs},
        {"inside", noon, 13.5, true, true, kHourMs / 2, kDayMs - 3 * kHourMs / 2},
        {"at the closing", noon, 14, true, false, 0, 22 * kHourMs},
        {"after", noon, 20, true, false, 0, 16 * kHourMs},
        {"over midnight, late side", overnight, 23, true, true, 3 * kHourMs, 23 * kHourMs},
        {"over midnight, early side", overnight, 1, true, true, kHourMs, 21 * kHourMs},
        {"over midnight, closed", overnight, 3, true, false, 0, 19 * kHourMs},
        {"switched off", {{"pvp_random_enable", "0"}}, 13, false, false, 0, 0},
        {"an hour that does not exist", {{"pvp_random_open_utc", "25:00"}}, 13, false, false, 0, 0},
        {"no length", {{"pvp_random_open_utc", "13:00"}, {"pvp_random_close_utc", "13:00"}}, 13, false, false, 0, 0},
    };
    ClanPeer player = Peer("WINDOWREAD");
    for (const Case& c : cases) {
        server.SetRemoteConfig(c.settings);
        ClockTo(c.at);
        const auto info = player.Send<ReadPvPRandomInfoResponse>(ReadPvPRandomInfoRequest{});
        // A window that is off or wrongly set is still a successful read, with status 0 and
        // `enable` false.
        ASSERT_EQ(info.status, 0) << c.name;
        EXPECT_EQ(info.enable, c.enable) << c.name;
        EXPECT_EQ(info.ontime, c.ontime) << c.name;
        EXPECT_EQ(info.tillEndMs, c.tillEndMs) << c.name;
        EXPECT_EQ(info.tillNextMs, c.tillNextMs) << c.name;
    }
}

TEST_F(PvPTrafficServer, EachKindOfMatchMeetsInTheFilterTheGameWouldFallBackTo) {
    ClanPeer player = Peer("BALANCEONE");
    // Both clan modes meet in the same filter, 1015; the other three have one each.
    const std::pair<PVPType, int32_t> cases[] = {
        {PVPType::PvP1vs1, 1011}, {PVPType::PvP1vs3, 1012}, {PVPType::PvP2vs2, 1013},
        {PVPType::PvP1vs1Clan, 1015}, {PVPType::PVP1vs1ClanTour, 1015},
    };
    for (const auto& [mode, filter] : cases) {
        PvPBalanceTrafficRequest request;
        // The same value goes with each mode, so only the mode can account for a different filter.
        request.cp = 50000;
        request.mode = static_cast<int32_t>(mode);
        const auto answer = player.Send<PvPBalanceTrafficResponse>(request);
        ASSERT_EQ(answer.status, 0) << static_cast<int>(mode);
        EXPECT_EQ(answer.idx, filter) << static_cast<int>(mode);
        // The three texts are joined so that one comparison catches a message in any of them.
        EXPECT_EQ(answer.msg + answer.msgCode + answer.actionLink, "") << "no refusal to show";
    }
}

TEST_F(PvPTrafficServer, InsideTheWindowTheShipAndSkinComeOnlyFromWhatTheRosterOwns) {
    // This test sets no window of its own, so half past twelve has to lie inside the default one.
    ClockTo(12.5);
    ClanPeer player = Peer("RANDOMSHIP");
    // Ships 1, 2 and 5; ship 2 owns skin 2, ship 5 skins 1 and 3, ship 1 none.
    std::vector<int32_t> skins(10, 0);
    // Entry 1 is ship 2, and bit 1 is skin 2.
    skins[1] = 0b10;
    // Entry 4 is ship 5, and bits 0 and 2 are skins 1 and 3.
    skins[4] = 0b101;
    PvPRandomTrafficRequest request;
    request.data = Roster(0b10011, skins);
    std::map<int32_t, std::set<int32_t>> seen;
    // Enough draws for each outcome to turn up. With ships and skins drawn evenly, the rarest pair
    // (ship 5 with one of its two skins) has a chance of 1 in 6, so missing it 300 times running
    // is out of the question.
    for (int i = 0; i < 300; ++i) {
        const auto answer = player.Send<PvPRandomTrafficResponse>(request);
        ASSERT_EQ(answer.status, 0);
        EXPECT_EQ(answer.idx, 1016) << "every random-ship player meets in one filter, whatever its ship";
        seen[answer.shipId].insert(answer.skinId);
    }
    // Comparing the whole map fails both on a ship or skin not owned and on an owned one never
    // drawn. A ship without skins is handed out with skin 0.
    const std::map<int32_t, std::set<int32_t>> expected{{1, {0}}, {2, {2}}, {5, {1, 3}}};
    EXPECT_EQ(seen, expected);

    // The highest ship a mask can hold, with no skins listed for it.
    request.data = Roster(INT32_MIN, {});
    // INT32_MIN has only its top bit set, so the mask is negative and yet owns exactly ship 32.
    // The empty skin list has no entry for that ship, which must read as skin 0.
    const auto top = player.Send<PvPRandomTrafficResponse>(request);
    ASSERT_EQ(top.status, 0);
    EXPECT_EQ(top.shipId, 32);
    EXPECT_EQ(top.skinId, 0);
}

TEST_F(PvPTrafficServer, ABadRosterIsRefusedWithItsReasonAndOutsideTheWindowNothingIsHandedOut) {
    // Inside the default window, so that a refusal can only come from the roster.
    ClockTo(13);
    ClanPeer player = Peer("BADROSTERS");
    struct Case {
        const char* name;
        std::optional<UserShip> roster;
        const char* reason;
    };
    // The last roster does own ship 1, so what refuses it is the list: 33 entries where a 32-bit
    // mask has room for 32 ships.
    const Case cases[] = {
        {"no roster", std::nullopt, "no ship roster"},
        {"no ship owned", Roster(0), "owns no ship"},
        {"more entries than ships", Roster(1, std::vector<int32_t>(33, 1)), "more than 32 ships"},
    };
    for (const Case& c : cases) {
        PvPRandomTrafficRequest request;
        // With no roster in the case, the request's `data` is left as constructed.
        if (c.roster) request.data = *c.roster;
        const auto [status, body] = PostRaw(player, request);
        EXPECT_EQ(status, 400) << c.name;
        EXPECT_NE(body.find(c.reason), std::string::npos) << c.name << ": " << body;
    }

    ClockTo(15);
    PvPRandomTrafficRequest good;
    good.data = Roster(0b111);
    // Being closed is an ordinary answer, HTTP 200 with a status in the body, unlike the 400 for a
    // bad roster. The roster here is a good one, so only the hour can be the reason.
    const auto closed = player.Send<BaseResponse>(good);
    EXPECT_EQ(player.httpStatus, 200);
    EXPECT_EQ(closed.status, kStatusNotAvailable);
}

}  // namespace
