#pragma once
// One player's row on a leaderboard or in the friends list, as the backend sends it.
#include <cstdint>
#include <string>

class UserBase {
public:
    virtual ~UserBase() = default;
    virtual int CompareTo(const UserBase* /*other*/) const { return 0; }
};

class User : public UserBase {
public:
    std::string n;
    int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;
    float winRate = 0.0f;
    std::string k;
    std::string idCountry;
    int32_t timeSpan = 0;
    int32_t pvpPoint = 0;
    int64_t listSpaceShip = 0;
    int64_t listCard = 0;
    int32_t listMiniShip = 0;
    int32_t vip = 0;
    std::string clanName;
    int32_t clanAvatar = 0;
    int32_t clanAvatarVip = 0;
    int32_t weight = 0;
};
