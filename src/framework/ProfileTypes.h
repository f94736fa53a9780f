#pragma once
// Enumerations of the game-wide state that other subsystems pass around with it.

enum class GamePlayMode {
    Endless = 0,
    PVP = 1,
    Event = 2,
    Campaign = 3,
    Tournament = 4,
    BossCampaign = 5,
    BossWorld = 6,
    ClanBoss = 7,
    Survival = 8,
};

enum class PvPMode { None = 0, PVP2 = 1, PVP4 = 2, PVPTeam = 3, PVPArena = 4, PVPSuper = 5 };

// Combat-power brackets used by tournaments; Range_6 is full-skill PvP.
enum class CPRange { Range_1 = 1, Range_2 = 2, Range_3 = 3, Range_4 = 4, Range_5 = 5, Range_6 = 6 };

// The sale packs the shop can push; numbers are stored under "CurrentSaleItem" + play day.
enum class SalePackType {
    GunPack = 0,
    SupplyPack = 1,
    UltraPack = 2,
    OfferPack = 3,
    DroneTicket = 4,
    FlowShip = 5,
    LaserShip = 6,
    ArrangeShip = 7,
    ThroughShip = 8,
    LegendaryPack = 9,
    X2InappGold = 10,
    KingPack = 11,
    X2InappCrystal = 12,
    PirateKing = 13,
    SuperShip = 14,
    MillionairePack = 15,
    Terminator = 16,
    GoldCardPack = 17,
    CardBronzeDamage = 18,
    CardSilverDamage = 19,
    CardGoldDamage = 20,
    CardBronzePower = 21,
    CardSilverPower = 22,
    CardGoldPower = 23,
    CardBronzeSuper = 24,
    CardSilverSuper = 25,
    CardGoldSuper = 26,
    GoldPack1 = 27,
    GoldPack2 = 28,
};

// What the player lacks most.
enum class GroupGoldCrystal { GOLD_MIN = 0, GOLD_MAX = 1, CRYSTAL = 2 };
