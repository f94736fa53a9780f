#pragma once
// PvP as the backend sees it: the match kinds and stakes, the boards, the match histories and
// the ships a player brings to the random-ship mode. Member names are the wire keys.
#include <cstdint>
#include <string>
#include <vector>

#include <msgpack.hpp>

enum class PVPType : int {
    PvP1vs1 = 1,
    PvP1vs1Super = 2,
    PvP1vs3 = 3,
    PvP1vs3Super = 4,
    PvP2vs2 = 5,
    PvP2vs2Super = 6,
    PVPArena = 7,
    PvP1vs1Chat = 8,
    PvP1vs1Clan = 9,
    PVP1vs1Random = 10,
    PVP1vs3Random = 11,
    PVP1vs1ClanTour = 12,
};

enum class BetType : int { Gold = 0, Crystal = 1 };

enum class PvPBadge : int { None = 0, Bronze = 1, Silver = 2, Gold = 3, Platinum = 4, Diamond = 5 };

MSGPACK_ADD_ENUM(PVPType);
MSGPACK_ADD_ENUM(BetType);
MSGPACK_ADD_ENUM(PvPBadge);

// The member's name, as logs and texts write it; a value without a member is its number.
std::string PVPTypeName(PVPType type);
std::string PvPBadgeName(PvPBadge badge);

// The league points at which each of the 16 league levels (0 to 15) begins; the season's
// stage k (1 to 15) is reached at the points of level k. The game and the server share it.
inline constexpr int32_t kPvPLeaguePoints[16] = {0,     50,    100,   200,   500,   1000,  2000,  4000,
                                                  7000,  10000, 15000, 20000, 30000, 50000, 70000, 100000};
inline constexpr int32_t kPvPSeasonStages = 15;

enum class PvPRewardType : int {
    GOLD = 0,
    CRYSTAL = 1,
    ITEM_SHIELD = 2,
    ITEM_BOMB = 3,
    ITEM_HEART = 4,
    NORMAL_CHEST = 5,
    EPIC_CHEST = 6,
    TICKET = 7,
    PIECE = 8,
    SKIN_SHIP23 = 9,
    SKIN_SHIP33 = 10,
    SKIN_SHIP43 = 11,
    SKIN_SHIP53 = 12,
    SKIN_SHIP63 = 13,
    SKIN_SHIP73 = 14,
    SKIN_SHIP83 = 15,
    SKIN_SHIP93 = 16,
    SKIN_SHIP103 = 17,
    WING_PVP = 18,
    ITEM_BULLET = 19,
    ITEM_SUPER = 20,
    CARD_BRONZE_SLOW_ENEMY = 21,
    CARD_SILVER_DRONE_TIME = 22,
    CARD_GOLD_SHIELD = 23,
};
MSGPACK_ADD_ENUM(PvPRewardType);

struct PvPReward {
    PvPRewardType rewardType = PvPRewardType::GOLD;
    int32_t amount = 0;
    MSGPACK_DEFINE_MAP(rewardType, amount);
};

// One season stage: the league points it needs and what it pays.
struct PvPRewardSeasonal {
    int32_t point = 0;
    std::vector<PvPReward> rewards;
    MSGPACK_DEFINE_MAP(point, rewards);
};

struct UserShip {
    std::string userId;
    int32_t ships = 0;  // bit mask of owned ships
    std::vector<int32_t> skins;
    std::vector<int32_t> power;
    MSGPACK_DEFINE_MAP(userId, ships, skins, power);
};

namespace VaskClientLib::Data {

struct PvPArenaRecord {
    std::string id;
    std::string nickname;
    std::string userId;
    int32_t win = 0;
    int32_t lose = 0;
    int64_t timestamp = 0;
    std::string countryCode;
    MSGPACK_DEFINE_MAP(id, nickname, userId, win, lose, timestamp, countryCode);
};

// One match result as the device that played it stores it.
struct PvPHistory {
    std::string id;
    std::string opId;
    int32_t bet = 0;
    BetType betType = BetType::Gold;
    int32_t playTime = 0;
    bool win = false;
    int64_t timestamp = 0;

    // A result of this device against `optId`; play time and timestamp stay 0. Defined by the
    // game, which knows the device's id.
    static PvPHistory Parse(const std::string& optId, BetType betType, int32_t bet, bool win);

    MSGPACK_DEFINE_MAP(id, opId, bet, betType, playTime, win, timestamp);
};

// A player's match entry with all opponents; the op* lists run in the order of `opIds`.
struct PvPUserHistory {
    std::string id;
    std::string name;
    std::vector<std::string> opIds;
    std::vector<std::string> opNames;
    int32_t bet = 0;
    BetType betType = BetType::Gold;
    int32_t playTime = 0;
    bool win = false;
    int64_t timestamp = 0;
    std::string pvpId;
    std::vector<std::string> winIds;
    PVPType pvpType = PVPType::PvP1vs1;
    int32_t cp = 0;
    int32_t bestSpaceShip = 0;
    std::string countryCode;
    std::vector<int32_t> opCp;
    std::vector<int32_t> opBestSpaceShip;
    std::vector<std::string> opCountryCode;
    int32_t change = 0;
    MSGPACK_DEFINE_MAP(id, name, opIds, opNames, bet, betType, playTime, win, timestamp, pvpId, winIds, pvpType, cp,
                       bestSpaceShip, countryCode, opCp, opBestSpaceShip, opCountryCode, change);
};

// An entry of the PvP leaderboard.
struct PvPUserScore {
    std::string id;
    std::string nickname;
    std::string userId;
    int32_t pvpPoint = 0;
    int32_t stars = 0;
    int32_t rank = 0;
    PvPBadge badge = PvPBadge::None;

    std::string ToString() const;

    MSGPACK_DEFINE_MAP(id, nickname, userId, pvpPoint, stars, rank, badge);
};

}  // namespace VaskClientLib::Data

inline std::string PVPTypeName(PVPType type) {
    switch (type) {
        case PVPType::PvP1vs1: return "PvP1vs1";
        case PVPType::PvP1vs1Super: return "PvP1vs1Super";
        case PVPType::PvP1vs3: return "PvP1vs3";
        case PVPType::PvP1vs3Super: return "PvP1vs3Super";
        case PVPType::PvP2vs2: return "PvP2vs2";
        case PVPType::PvP2vs2Super: return "PvP2vs2Super";
        case PVPType::PVPArena: return "PVPArena";
        case PVPType::PvP1vs1Chat: return "PvP1vs1Chat";
        case PVPType::PvP1vs1Clan: return "PvP1vs1Clan";
        case PVPType::PVP1vs1Random: return "PVP1vs1Random";
        case PVPType::PVP1vs3Random: return "PVP1vs3Random";
        case PVPType::PVP1vs1ClanTour: return "PVP1vs1ClanTour";
    }
    return std::to_string(static_cast<int>(type));
}

inline std::string PvPBadgeName(PvPBadge badge) {
    switch (badge) {
        case PvPBadge::None: return "None";
        case PvPBadge::Bronze: return "Bronze";
        case PvPBadge::Silver: return "Silver";
        case PvPBadge::Gold: return "Gold";
        case PvPBadge::Platinum: return "Platinum";
        case PvPBadge::Diamond: return "Diamond";
    }
    return std::to_string(static_cast<int>(badge));
}

inline std::string VaskClientLib::Data::PvPUserScore::ToString() const {
    return "PvPUserScore [id=" + id + ", nickname=" + nickname + ", userId=" + userId +
           ", pvpPoint=" + std::to_string(pvpPoint) + ", stars=" + std::to_string(stars) +
           ", rank=" + std::to_string(rank) + ", badge=" + PvPBadgeName(badge) + "]";
}
