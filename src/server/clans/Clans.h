#pragma once
// Clans and mail on the clan endpoint. The server is the authority the game only asks: the caller
// is the session's player (never an id of the body), a player belongs to at most one clan, the
// leader-only operations check the caller's role and the member-only ones the membership, and
// every amount (donated clan gold, points, sign-in, the award ladder, expansion prices) comes from
// the tables below, not from the request. Mail senders are stamped from the session; only system
// mail carries items, and each player claims them once.
#include <array>
#include <cstdint>
#include <string>

namespace server {
class Store;
}
namespace server::backend {
class DispatchTable;
}

namespace server::clans {

// The server's tables.
inline constexpr int kStartSize = 20;            // member places of a new clan
inline constexpr int kMaxSize = 50;              // no place is sold beyond it
inline constexpr int kDonationsPerDay = 1;       // per member
inline constexpr int kDonationPoints = 100;      // member and clan points per donation
inline constexpr int kAttendPoints = 100;        // member and clan points per daily sign-in
inline constexpr int kLastDonationDay = 27;      // donations and sign-ins stop after this day of the month
inline constexpr int kMaxPendingRequests = 5;    // join requests one player may have open
inline constexpr int64_t kRejoinWaitSeconds = 24 * 3600;  // after leaving or being kicked
// How long a withdrawn join request is kept, so that a device whose answer was lost, asking the
// same withdrawal again at its next clan read, is answered as done before with the fee recorded.
inline constexpr int64_t kWithdrawalKeptSeconds = 30 * 24 * 3600;
inline constexpr int kMaxPage = 50;
inline constexpr int kMailPerHour = 10;
// Points still accepted per source (ClanPointSupply order); the weekly quests' cap is per week,
// every other per day.
inline constexpr std::array<int, 6> kContributionCaps{600, 4400, 600, 1000, 4000, 1000};
// The award ladder: the member points each tier needs and the member clan gold it adds.
inline constexpr std::array<int, 10> kLadderPoints{1000, 2000, 5000, 10000, 20000, 30000, 40000, 50000, 70000, 90000};
inline constexpr std::array<int, 10> kLadderClanGold{0, 0, 0, 0, 0, 50, 100, 200, 500, 1000};

// The clan gold a donation of `gold` brings (a crystal is sent as 20000 gold); 0 for an amount no
// donation step gives.
int DonationClanGold(int64_t gold);
// The clan gold one more place costs at `maxSize` places; 0 when no more can be bought.
int ExpandCost(int maxSize);

void RegisterClanHandlers(backend::DispatchTable& table);
// Code 1002: a chat channel's clan history (ChannelHistory.cpp).
void RegisterChannelHistoryHandlers(backend::DispatchTable& table);

// Loads the first-start clans, members and system mail of `file` (JSON) when the database holds
// no clan yet; a database with clans is left as it is. False with the reason for a file that
// cannot be read or breaks the tables' rules; nothing is loaded then.
bool SeedClans(Store& store, const std::string& file, int64_t nowUnixSeconds, std::string& error);

}  // namespace server::clans
