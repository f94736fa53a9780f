#pragma once
// The general leaderboard entry. Its short member names are the wire keys; the long names are
// those of the full constructor and the text form.
#include <cstdint>
#include <string>
#include <utility>

#include <msgpack.hpp>

namespace VaskClientLib::Data {

struct UserScore {
    std::string n;        // username
    int32_t a = 0;        // score
    int32_t b = 0;        // highwave: the best endless result
    int32_t c = 0;        // campaign level
    int32_t d = 0;        // sumstar: total stars
    int32_t e = 0;        // combat power
    int32_t f = 0;        // limit
    int32_t g = 0;        // power
    int32_t h = 0;        // space
    float winRate = 0.0f; // PvP win rate
    std::string k;        // the user's id
    std::string idCountry;
    int32_t timeSpan = 0;
    int32_t pvpPoint = 0;
    // Owned ships, one decimal digit per ship type 1 to 10, ship 1 first: 0 not owned, 1 owned,
    // 2 to 4 owned with skin 1 to 3.
    int64_t listSpaceShip = 0;
    // Eleven card levels as decimal digits, most significant first.
    int64_t listCard = 0;
    // Drone levels, one decimal digit per drone, drone 1 first.
    int32_t listMiniShip = 0;
    int32_t vip = 0;
    std::string clanName;
    int32_t clanAvatar = 0;
    int32_t clanAvatarVip = 0;
    int32_t weight = 0;

    UserScore() = default;
    // The clan members and `weight` stay at their defaults.
    UserScore(std::string username, int32_t score, int32_t highwave, int32_t level, int32_t sumstar,
              int32_t powercombat, int32_t limit, int32_t power, int32_t space, float winRate_,
              std::string currentid, std::string idCountry_, int32_t timeSpan_, int32_t pvpPoint_,
              int64_t listSpaceShip_, int64_t listCard_, int32_t listMiniShip_, int32_t vip_)
        : n(std::move(username)), a(score), b(highwave), c(level), d(sumstar), e(powercombat), f(limit), g(power),
          h(space), winRate(winRate_), k(std::move(currentid)), idCountry(std::move(idCountry_)),
          timeSpan(timeSpan_), pvpPoint(pvpPoint_), listSpaceShip(listSpaceShip_), listCard(listCard_),
          listMiniShip(listMiniShip_), vip(vip_) {}

    void SetId(std::string id) { k = std::move(id); }
    const std::string& GetId() const { return k; }

    // Without the win rate, the clan members and the weight.
    std::string ToString() const {
        return "UserScore [username=" + n + ", score=" + std::to_string(a) + ", highwave=" + std::to_string(b) +
               ", level=" + std::to_string(c) + ", sumstar=" + std::to_string(d) +
               ", powercombat=" + std::to_string(e) + ", limit=" + std::to_string(f) +
               ", power=" + std::to_string(g) + ", space=" + std::to_string(h) + ", id=" + k +
               ", idCountry=" + idCountry + ", timeSpan=" + std::to_string(timeSpan) +
               ", pvpPoint=" + std::to_string(pvpPoint) + ", listSpaceShip=" + std::to_string(listSpaceShip) +
               ", listCard=" + std::to_string(listCard) + ", listMiniShip=" + std::to_string(listMiniShip) +
               ", vip=" + std::to_string(vip) + "]";
    }

    MSGPACK_DEFINE_MAP(n, a, b, c, d, e, f, g, h, winRate, k, idCountry, timeSpan, pvpPoint, listSpaceShip, listCard,
                       listMiniShip, vip, clanName, clanAvatar, clanAvatarVip, weight);
};

}  // namespace VaskClientLib::Data
