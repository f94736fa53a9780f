/*
 * Turns currency reason codes into the text sent to analytics. Each enumeration has a table of
 * names in the order of its numbers, and the four ToString overloads pass their value and table to
 * the shared lookup NameOf. A new member needs its name at the same position in the table, since
 * nothing here checks the two against each other.
 */
#include "profile/CurrencyReasons.h"

#include <cstdio>
#include <cstddef>

namespace {

// Indexed by the member's number; the enumerations are dense from 0.
constexpr const char* kCollectGoldNames[] = {
    "Campaign", "Chest", "PvP", "Tournament", "IAP", "VIPreward", "VIPdailyreward", "Spin",
    "DailyQuest", "InviteFriends", "DailyGift", "LoginFB", "GilfCode", "Event", "BossWorld",
    "BossReward", "Subscription", "SpecialMode", "WeekyQuest", "Endless", "PVPReward",
    "WatchVideoInShop", "WatchVideoBonus", "WatchVideoX2", "RefundJoinClan", "ShopClan",
    "ClanReward", "PvPArena", "ShopExchange", "PvPClan", "Cho", "Inbox", "LuckyBonus",
    "DroneMission", "DailyGiftX2", "WeekyQuestX2", "DailyQuestX2", "SpinX2", "PVPRewardSeason",
    "Grateful", "DailyVideoReward", "NotEnoughGold", "SpinEndgame", "PVPSurvival",
};

// A name inserted in the middle would shift all later ones, and those reasons would be reported
// under their neighbour's name.
constexpr const char* kSpendGoldNames[] = {
    "UpgradeSpaceship", "PvP", "Tournament", "Spin", "ItemInGame", "Relife", "Card", "Ship",
    "Subscription", "BossWorld", "UpgradeMiniShip", "JoinClan", "CreateClan", "PvPArena",
    "DonateClan", "ChangeAvatar", "PvPClan", "Cho", "ClanMarket", "Survival",
};

constexpr const char* kCollectCrystalNames[] = {
    "Achievement", "PvP", "BossDrop", "Chest", "IAP", "VIPreward", "VIPdailyReward", "DailyQuest",
    "InviteFriends", "DailyGift", "GiftCode", "Event", "Tourament", "Subscription", "BossReward",
    "VideoReward", "BossWorld", "SpecialMode", "WeekyQuest", "Spin", "PVPReward", "Endless",
    "ShopClan", "ClanReward", "PvPArena", "PvPClan", "Cho", "ClanMarket", "Inbox", "LuckyBonus",
    "DroneMission", "DailyGiftX2", "WeekyQuestX2", "DailyQuestX2", "SpinX2", "PVPRewardSeason",
    "Grateful", "DailyVideoReward", "SpinEndgame", "PVPSurvival",
};

constexpr const char* kSpendCrystalNames[] = {
    "PvP", "BuyChest", "Spin", "BuyShip", "SpaceSkin", "Card", "RentSpaceship", "Tournament",
    "LiveOps", "Rent", "Relife", "UpdateSpaceShip", "Endless", "PvPArena", "DonateClan",
    "CreateClan", "ChangeAvatar", "PlayClanBoss", "ExchangeGold", "ExchangeItem", "PvPClan",
    "Cho", "ClanMarket", "NotEnoughGold",
};

// N is deduced from the table, so the bound follows its length. A negative number converts to a
// huge size_t, fails the bound check and is printed as decimal text, for example -1.
template <class E, size_t N>
const char* NameOf(E value, const char* const (&names)[N]) {
    auto index = static_cast<size_t>(value);
    if (index < N) return names[index];
    // A number outside the enumeration still reaches analytics as something readable.
    static thread_local char buffer[16];
    // The longest int text, -2147483648, takes 12 bytes with its terminator. The buffer belongs to
    // one enumeration and one thread; the next number printed there overwrites it, so a caller
    // that keeps the text must copy it.
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    return buffer;
}

}  // namespace

const char* ToString(CollectGold value) { return NameOf(value, kCollectGoldNames); }
const char* ToString(SpendGold value) { return NameOf(value, kSpendGoldNames); }
const char* ToString(CollectCrystal value) { return NameOf(value, kCollectCrystalNames); }
const char* ToString(SpendCrystal value) { return NameOf(value, kSpendCrystalNames); }
