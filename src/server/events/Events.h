#pragma once
// The limited-time event, the shared world boss, the player boards and profile records on the
// general API. The server ranks and pays from its own tables: every amount a client reports is
// checked against them (event level and coins within range, the score computed here; a boss
// turn's damage within the boss's cap and the hit points left; a player record's board weight
// computed here), each damage report counts once, and each rank reward is claimed once.
#include <cstdint>
#include <optional>
#include <string>

namespace server {
class Store;
}
namespace server::backend {
class DispatchTable;
}

namespace server::events {

// The event's tables.
inline constexpr int kMaxEventLevel = 21;          // 20 levels, and 21 once the last is beaten
inline constexpr int kMaxEventCoins = 10000000;    // level × 10^8 + coins must stay a 32-bit score
inline constexpr int kRewardedRanks = 20;
inline constexpr int kMaxTopSize = 50;
inline constexpr int64_t kAnnounceMs = 24LL * 3600 * 1000;  // an event is told a day before it starts
// The rank rewards (gold, crystals), index = rank - 1.
struct RankReward {
    int gold;
    int crystal;
};
const RankReward& EventRankReward(int rank);

// The world boss's tables.
inline constexpr int kMaxBossTopSize = 20;
// A player's turns on one boss. The device holds 3 (5 from VIP level 11) and regains one every
// 30 (15) minutes below that; the server cannot read the device's encoded VIP level, so it
// allows every player the VIP cap and pace. On top of those the device grants one video turn per
// boss and sells a turn for gold when none is left, which restarts its turn clock: the server
// counts that bought turn as the one the clock was counting to, so at most one per regain period.
// The device buys it here first (a join with a price) and takes the gold on the answer, by the
// price recorded; a device that does not ask (an older one) still gets the period's bought turn
// when it reports.
inline constexpr int kBossTurnCap = 5;
inline constexpr int64_t kBossTurnRegainMs = 15LL * 60 * 1000;
inline constexpr size_t kMaxPurchaseId = 64;
// A bought turn costs this much gold a whole minute the device's turn clock has left to run (at
// least one minute's), unless the boss's live-ops data names its own; the clock runs 30 minutes at
// its slowest, so a price above 30 minutes' is none the device asks.
inline constexpr int64_t kBossTurnGoldPerMinute = 1000;
inline constexpr int64_t kBossTurnLongestWaitMinutes = 30;
// The price recorded for a turn asked at `asked` gold: one the rule gives (whole minutes' worth,
// from one minute's to the longest wait's), else nullopt. The device shows and takes the price by
// its own turn clock, which the server does not see; it sees only that the price is one of these.
std::optional<int64_t> BossTurnPrice(int64_t asked, int64_t goldPerMinute);
struct BossTurns {
    int64_t turns = kBossTurnCap;
    int64_t regainAtMs = 0;  // when the next turn comes back; 0 while the turns are full
    bool videoUsed = false;
    int64_t boughtAtMs = -1;  // when the last bought turn was taken; -1 none
    std::string boughtId;     // the device's id of the last purchase; empty before any
    int64_t boughtPrice = 0;  // the gold recorded for it
    bool boughtHeld = false;  // bought and not played yet
};
// Spends one turn of `t` for a report at `nowMs` (first adding the turns regained since): a
// bought turn not played yet, else a held turn, else the boss's video turn, else the period's
// bought turn. False, with `t` unchanged, when the player has none of them.
bool SpendBossTurn(BossTurns& t, int64_t nowMs);
// What a purchase of a turn for gold comes to.
enum class BossPurchase {
    Bought,      // recorded now, at the price asked
    Again,       // this purchase was recorded before: the same price, recorded then
    StillHeld,   // a turn bought earlier is not played yet: that one is played, for nothing more
    Refused,     // this period's bought turn is taken
};
// Records the purchase `id` at `price` gold at `nowMs` in `t` (unchanged unless Bought); the
// price to take is then `t.boughtPrice` for Bought and Again, and 0 for StillHeld.
BossPurchase BuyBossTurn(BossTurns& t, const std::string& id, int64_t price, int64_t nowMs);

// The boards.
inline constexpr int kMaxBoardSize = 100;
inline constexpr int kMaxFriendIds = 100;
inline constexpr int kMaxCampaignLevel = 160;
inline constexpr int kStarsPerLevel = 3;
// A board entry's weight: campaign level, then stars, then the endless result (its lowest four
// digits place it within equal stars).
int32_t BoardWeight(int32_t level, int32_t stars, int32_t endless);

void RegisterEventHandlers(backend::DispatchTable& table);
// Fills the players' boards' place index from the stored records (the server does it at start;
// the first board read would otherwise), and, with a board feed, follows the other servers'
// board writes from then on.
void LoadLeaderboardPlaces(Store& store);
// Fills it again from the records, for rows written past the board's own routes (benchmarks and
// tests that arrange a board in the store).
void ReloadLeaderboardPlaces(Store& store);

// Loads the first-start event and world boss of `file` (JSON), timed from `nowUnixSeconds`, into
// a database that holds neither yet. False with the reason for a file that cannot be read or
// breaks the tables' rules; nothing is loaded then.
bool SeedEvents(Store& store, const std::string& file, int64_t nowUnixSeconds, std::string& error);

}  // namespace server::events
