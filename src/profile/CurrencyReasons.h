/*
 * Defines four separate sets of reasons, for gold and crystals gained and spent, and the functions
 * that name them. The numbers index the name tables behind ToString, so they must stay dense from
 * 0 and in step with those tables.
 */
#pragma once
// Reason codes passed with every gold and crystal change. The member names are sent to
// analytics as text, so ToString must give them exactly as written here.

enum class CollectGold {
    Campaign = 0, Chest = 1, PvP = 2, Tournament = 3, IAP = 4, VIPreward = 5, VIPdailyreward = 6,
    Spin = 7, DailyQuest = 8, InviteFriends = 9, DailyGift = 10, LoginFB = 11, GilfCode = 12,
    Event = 13, BossWorld = 14, BossReward = 15, Subscription = 16, SpecialMode = 17,
    WeekyQuest = 18, Endless = 19, PVPReward = 20, WatchVideoInShop = 21, WatchVideoBonus = 22,
    WatchVideoX2 = 23, RefundJoinClan = 24, ShopClan = 25, ClanReward = 26, PvPArena = 27,
    ShopExchange = 28, PvPClan = 29, Cho = 30, Inbox = 31, LuckyBonus = 32, DroneMission = 33,
    DailyGiftX2 = 34, WeekyQuestX2 = 35, DailyQuestX2 = 36, SpinX2 = 37, PVPRewardSeason = 38,
    Grateful = 39, DailyVideoReward = 40, NotEnoughGold = 41, SpinEndgame = 42, PVPSurvival = 43,
};

// Numbers are local to each enumeration: PvP is 1 here, 2 in CollectGold and 0 in SpendCrystal, so
// a bare number means nothing without its type.
enum class SpendGold {
    UpgradeSpaceship = 0, PvP = 1, Tournament = 2, Spin = 3, ItemInGame = 4, Relife = 5, Card = 6,
    Ship = 7, Subscription = 8, BossWorld = 9, UpgradeMiniShip = 10, JoinClan = 11,
    CreateClan = 12, PvPArena = 13, DonateClan = 14, ChangeAvatar = 15, PvPClan = 16, Cho = 17,
    ClanMarket = 18, Survival = 19,
};

// Spelling also differs between the sets: number 6 is VIPdailyReward here and VIPdailyreward in
// CollectGold. Analytics sees these as different texts, so keep the case when copying a name.
enum class CollectCrystal {
    Achievement = 0, PvP = 1, BossDrop = 2, Chest = 3, IAP = 4, VIPreward = 5, VIPdailyReward = 6,
    DailyQuest = 7, InviteFriends = 8, DailyGift = 9, GiftCode = 10, Event = 11, Tourament = 12,
    Subscription = 13, BossReward = 14, VideoReward = 15, BossWorld = 16, SpecialMode = 17,
    WeekyQuest = 18, Spin = 19, PVPReward = 20, Endless = 21, ShopClan = 22, ClanReward = 23,
    PvPArena = 24, PvPClan = 25, Cho = 26, ClanMarket = 27, Inbox = 28, LuckyBonus = 29,
    DroneMission = 30, DailyGiftX2 = 31, WeekyQuestX2 = 32, DailyQuestX2 = 33, SpinX2 = 34,
    PVPRewardSeason = 35, Grateful = 36, DailyVideoReward = 37, SpinEndgame = 38, PVPSurvival = 39,
};

// A new reason belongs at the end, here as 24; renumbering existing members would break the match
// with their names.
enum class SpendCrystal {
    PvP = 0, BuyChest = 1, Spin = 2, BuyShip = 3, SpaceSkin = 4, Card = 5, RentSpaceship = 6,
    Tournament = 7, LiveOps = 8, Rent = 9, Relife = 10, UpdateSpaceShip = 11, Endless = 12,
    PvPArena = 13, DonateClan = 14, CreateClan = 15, ChangeAvatar = 16, PlayClanBoss = 17,
    ExchangeGold = 18, ExchangeItem = 19, PvPClan = 20, Cho = 21, ClanMarket = 22,
    NotEnoughGold = 23,
};

// The member's name; a number outside the enumeration gives its decimal text.
const char* ToString(CollectGold value);
// The overload is picked by the enumeration type, and a plain integer does not convert to one.
// Names last for the whole run, but the text of an unknown number only until the next such call
// for the same enumeration on the same thread.
const char* ToString(SpendGold value);
const char* ToString(CollectCrystal value);
const char* ToString(SpendCrystal value);
