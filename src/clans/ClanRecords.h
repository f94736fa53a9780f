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

enum class ClanAidType : int { None = 0 };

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
