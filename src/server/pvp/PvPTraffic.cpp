#include "server/pvp/PvPTraffic.h"

#include <bit>
#include <charconv>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "backend/messages/PvPMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/config/RemoteConfig.h"

namespace server::pvp {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;
using namespace VaskClientLib::Message::Impl::PvPBalance;
using backend::Answer;
using backend::RequestContext;

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr int64_t kDefaultOpenMs = 12LL * 60 * 60 * 1000;
constexpr int64_t kDefaultCloseMs = 14LL * 60 * 60 * 1000;
// A ship number is a bit of a 32-bit mask, so no roster lists more ships than that.
constexpr std::size_t kMaxRosterEntries = 32;

// "HH:MM" as milliseconds into the day.
std::optional<int64_t> ParseTimeOfDay(std::string_view text) {
    int hours = -1, minutes = -1;
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    const auto h = std::from_chars(text.data(), text.data() + 2, hours);
    const auto m = std::from_chars(text.data() + 3, text.data() + 5, minutes);
    if (h.ptr != text.data() + 2 || m.ptr != text.data() + 5 || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        return std::nullopt;
    }
    return (hours * 60LL + minutes) * 60 * 1000;
}

int64_t Mod(int64_t a, int64_t m) { return ((a % m) + m) % m; }

// The room filter each kind of match meets in: the one the game falls back to itself when no
// answer comes, so players with and without an answer still find each other.
int32_t RoomFilterFor(int32_t mode) {
    switch (static_cast<PVPType>(mode)) {
        case PVPType::PvP1vs1: return 1011;
        case PVPType::PvP1vs3: return 1012;
        case PVPType::PvP2vs2: return 1013;
        default: return 1015;
    }
}

// The room filter of the random-ship mode's matches, apart from the quick-play filters
// (1011..1015) and from the ship numbers a game falls back to when this server does not answer.
constexpr int32_t kRandomShipRoomFilter = 1016;

// One set bit of `mask`, drawn uniformly; its number counts from 1. `mask` is not 0.
int32_t DrawBit(uint32_t mask) {
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, std::popcount(mask) - 1);
    for (int skip = pick(random);; mask &= mask - 1) {
        if (skip-- == 0) return std::countr_zero(mask) + 1;
    }
}

PvPBalanceTrafficResponse BalanceTraffic(const PvPBalanceTrafficRequest& request, const RequestContext&) {
    PvPBalanceTrafficResponse response;
    response.idx = RoomFilterFor(request.mode);
    return response;
}

ReadPvPRandomInfoResponse RandomInfo(const ReadPvPRandomInfoRequest&, const RequestContext& context) {
    const RandomShipWindow window = ReadRandomShipWindow(context.store, context.clock.NowUnixSeconds());
    ReadPvPRandomInfoResponse response;
    response.enable = window.enable;
    response.ontime = window.ontime;
    response.tillEndMs = window.tillEndMs;
    response.tillNextMs = window.tillNextMs;
    return response;
}

// The ship and skin come only from what the roster owns; the room filter is the ship's number,
// as the game uses when it has to draw a ship itself.
Answer RandomTraffic(const RequestContext& context) {
    PvPRandomTrafficRequest request;
    std::string error;
    if (!backend::Read(context.body, request, error)) return Answer::Refused(400, error);
    if (!ReadRandomShipWindow(context.store, context.clock.NowUnixSeconds()).ontime) {
        BaseResponse closed;
        closed.status = kStatusNotAvailable;
        return Answer::Message(backend::Write(closed));
    }
    if (!request.data) return Answer::Refused(400, "the request carries no ship roster");
    const UserShip& roster = *request.data;
    if (roster.ships == 0) return Answer::Refused(400, "the ship roster owns no ship");
    if (roster.skins.size() > kMaxRosterEntries || roster.power.size() > kMaxRosterEntries) {
        return Answer::Refused(400, "the ship roster lists more than 32 ships");
    }
    PvPRandomTrafficResponse response;
    response.shipId = DrawBit(static_cast<uint32_t>(roster.ships));
    const std::size_t entry = static_cast<std::size_t>(response.shipId - 1);
    const uint32_t skins = entry < roster.skins.size() ? static_cast<uint32_t>(roster.skins[entry]) : 0;
    response.skinId = skins == 0 ? 0 : DrawBit(skins);
    // Every random-ship match of a size meets in one room filter, whatever ship each player was
    // handed: a filter per ship would keep players of different ships apart and leave both waiting.
    response.idx = kRandomShipRoomFilter;
    return Answer::Message(backend::Write(response));
}

}  // namespace

RandomShipWindow ReadRandomShipWindow(Store& store, int64_t nowUnixSeconds) {
    const config::Values values = config::All(store);
    const auto text = [&](const char* key) -> std::optional<std::string> {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
    RandomShipWindow window;
    const auto enable = text("pvp_random_enable");
    if (enable && (*enable == "0" || *enable == "false")) return window;
    const auto openText = text("pvp_random_open_utc");
    const auto closeText = text("pvp_random_close_utc");
    const auto open = openText ? ParseTimeOfDay(*openText) : std::optional<int64_t>(kDefaultOpenMs);
    const auto close = closeText ? ParseTimeOfDay(*closeText) : std::optional<int64_t>(kDefaultCloseMs);
    // A window the operators wrote wrongly, or one of no length, is no window at all.
    if (!open || !close || *open == *close) return window;

    window.enable = true;
    const int64_t now = Mod(nowUnixSeconds, kDayMs / 1000) * 1000;
    const int64_t sinceOpen = Mod(now - *open, kDayMs);
    const int64_t length = Mod(*close - *open, kDayMs);
    window.ontime = sinceOpen < length;
    window.tillEndMs = window.ontime ? length - sinceOpen : 0;
    window.tillNextMs = kDayMs - sinceOpen;  // the next opening is always ahead, a day at most
    return window;
}

void RegisterPvPTrafficHandlers(backend::DispatchTable& table) {
    table.Add(backend::Endpoint::General, backend::Typed<PvPBalanceTrafficRequest, PvPBalanceTrafficResponse>(
                                              VaskRequestType::PVP_BALANCE_TRAFFIC, {}, BalanceTraffic));
    table.Add(backend::Endpoint::General, backend::Typed<ReadPvPRandomInfoRequest, ReadPvPRandomInfoResponse>(
                                              VaskRequestType::READ_PVP_RANDOM_INFO, {}, RandomInfo));
    backend::Route traffic;
    traffic.code = static_cast<int32_t>(VaskRequestType::PVP_RANDOM_TRAFFIC);
    traffic.handler = RandomTraffic;
    table.Add(backend::Endpoint::General, std::move(traffic));
}

}  // namespace server::pvp
