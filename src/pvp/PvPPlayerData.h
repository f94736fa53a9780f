#pragma once
// One player in a match as every client publishes it, and the codes of the sync protocol. The
// record travels as a property table under short keys (CreateData writes them in one fixed order,
// Parse reads them back). A peer's values are bounded on receipt, so a hostile table cannot push
// a count, a percentage or a text beyond what the screens and rules expect.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pvp/PropTable.h"

enum class PvPSyncDataCode : int {
    None = 0,
    LevelData = 1,
    RoomDataChange = 2,
    GameDataChange = 3,
    LoadGamePlayCompleted = 4,
    LoadRoomCompleted = 5,
    ResetState = 6,
    WinOnReachTargetFirst = 7,
    Death = 8,
    StartCountDown = 9,
    StopCountDown = 10,
    RequestReplay = 11,
    EndGamePlayersData = 12,
    ResetLoadRoomCompleted = 13,
};

struct PvPPlayerData {
    std::string id;  // the player's PvP id
    bool isDefeat = false;
    float matchTime = 0.0f;  // seconds since the match started
    int32_t teamId = 0;
    int32_t localPosIndex = 0;  // not sent
    int32_t pvpPoint = 0;
    bool isReplay = false;
    std::string name;
    int32_t cp = 0;
    int32_t winPercent = 0;
    int32_t ownedShip = 0;
    std::optional<std::vector<int32_t>> unlockedShips;  // random-ship mode only
    int32_t shipSkill = 0;
    std::optional<std::vector<int32_t>> unlockedSkins;  // read when present, never written
    std::string countryCode;
    int32_t wave = 0;
    int32_t life = 0;
    int32_t waveTime = 0;
    int32_t vip = 0;
    int32_t chatCode = 0;
    bool chatAfterMacth = false;
    bool replayAfterMath = false;
    std::string chatSenderID;
    int32_t arenaWin = 0;
    int32_t arenaRemainHeart = 0;
    bool isLocalPlayer = false;  // not sent
    bool isSuperWingPVP = false;
    int32_t clanAvatar = 0;
    int32_t clanAvatarVip = 0;
    std::string clanName;
    int32_t winPoint = 0;

    // The 28 keys in their fixed order; texts and the ship list are written even when empty/null.
    static PropTable CreateData(const PvPPlayerData& data);
    // The inverse, with every value bounded to its range.
    static PvPPlayerData Parse(const PropTable& table);
    // Sorting order: the higher combat power first; at equal power the ids in reverse text order.
    // A missing record (nullptr) gives 1.
    int CompareTo(const PvPPlayerData* other) const;
};
