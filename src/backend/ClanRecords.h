#pragma once
// Clan records read outside the clan screens. The clan boss and the clan match the run state
// keeps are in profile/ClanRunRecords.h.
#include <cstdint>
#include <string>
#include <utility>

struct UserPvPClan {
    std::string name;
    std::string id;
    int32_t idClan = 0;
    UserPvPClan() = default;
    UserPvPClan(std::string name_, std::string id_, int32_t idClan_)
        : name(std::move(name_)), id(std::move(id_)), idClan(idClan_) {}
};

// An item a clan member may ask the clan for (None: a record that names no item).
enum class ClanAidType : int {
    None = 0,
    CHEST_EPIC = 1,
    CHEST_NORMAL = 2,
    _1_CRYSTAL = 3,
    _10000_GOLD = 4,
    _2000_GOLD = 5,
    BOOSTER_B = 6,
    BOOSTER_SUPER = 7,
    BOOSTER_SHIELD = 8,
    BOOSTER_BOMB = 9,
    BOOSTER_HEART = 10,
    SHIP_4 = 11,
    SHIP_5 = 12,
    SHIP_6 = 13,
    SHIP_7 = 14,
    SHIP_8 = 15,
    SHIP_9 = 16,
    SHIP_10 = 17,
};

struct ClanAid {
    std::string aidId;
    int32_t clanId = 0;
    std::string userId;
    std::string name;
    ClanAidType aidType = ClanAidType::None;
    int64_t time = 0;
    bool approved = false;
    std::string aidedUserId;
    std::string aidedName;
    int64_t aidedTime = 0;
};

struct ClanAidData : ClanAid {};
