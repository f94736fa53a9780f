/*
 * Computes the player's combat power from the stored profile and places it in matchmaking
 * brackets. Tables filled by the constructor turn ships, mini ships, cards and wings into points;
 * levels and ownership come from DecodeData, wings from ItemManager. CalculateTotalCP adds the
 * parts and rounds them, GetPvPRangeByCombat turns a power into a bracket, and GetDevideCPRange
 * orders the five parts of a bracket for the search. Ship indices passed between the methods start
 * at 0, while the stored keys count from 1.
 */
#include "profile/CombatPowerManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "profile/ShipKeys.h"

namespace {

// The index is appended to the base as it stands, so callers pass the 1-based number; a key that
// was never stored reads as 0.
int Stored(const std::string& base, int index) { return DecodeData::Get(fmt::format("{}{}", base, index), 0); }

// A card level outside the tables counts nothing: a damaged store never raises the total.
float CardTable(const std::array<float, 5>& table, int level, const std::string& key) {
    if (level < 0 || level >= static_cast<int>(table.size())) {
        engine::Log::Warning(fmt::format("CombatPower: card level {} of '{}' is outside 0..4; counted as 0", level, key));
        return 0.0f;
    }
    return table[static_cast<size_t>(level)];
}

float Sum(const std::vector<float>& list) {
    float sum = 0.0f;
    for (float v : list) sum += v;
    return sum;
}

// The cast drops the fraction: 123456 becomes 1234.56, then 1234, then 123400.
int RoundDownToHundreds(float x) { return static_cast<int>(x / 100.0f) * 100; }

}  // namespace

// The ship, mini ship and skin tables are indexed by the 0-based ship. The skin tables hold
// percentages, the others points. The card tables are indexed by card level, so their first entry
// must stay 0 for a card not yet owned. The default bracket bounds must ascend, because the
// bracket search stops at the first bound above the power.
CombatPowerManager::CombatPowerManager()
    : unlockedShipCPs{10000, 15000, 15000, 20000, 30000, 40000, 50000, 70000, 100000, 130000},
      unlockedMiniCPs{2000, 4000, 6000, 8000, 10000, 12000, 14000, 16000},
      skins1{60, 50, 50, 50, 40, 30, 25, 20, 15, 15},
      skins2{100, 100, 100, 100, 70, 60, 50, 40, 30, 25},
      skins3{200, 100, 100, 100, 70, 60, 50, 40, 30, 25},
      cardListPref{stored_keys::CARD_SHEILD_TIME, stored_keys::CARD_SUPER_TIME,  stored_keys::CARD_DAMAGE,
                   stored_keys::CARD_POWER,       stored_keys::CARD_SLOW_BULLET, stored_keys::CARD_SLOW_ENEMY,
                   stored_keys::CARD_BOMB_DAME,   stored_keys::CARD_DRONE_TIME,  stored_keys::CARD_QUEST_DROP,
                   stored_keys::CARD_LUCKY_SHIP},
      cardLevelCP{0, 5000, 10000, 15000, 20000},
      powerCardLevelCP{0, 40000, 60000, 80000, 100000},
      damageCardLevelCP{0, 10000, 20000, 30000, 40000},
      wingCP{10000, 15000, 20000, 30000, 35000},
      combatPowerPvPRanges{100000, 200000, 300000, 450000} {}

// Reads one skin slot for all ten ships. The key joins ship and slot without a separator, so slot
// 2 of ship 1 ends in 12 and slot 1 of ship 10 ends in 101.
std::array<int, 10> CombatPowerManager::GetOwnedSkins(int skin) {
    std::array<int, 10> owned{};
    for (int ship = 1; ship <= 10; ++ship) {
        owned[static_cast<size_t>(ship - 1)] = DecodeData::Get(fmt::format("{}{}{}", GAMESTATE::SKIN, ship, skin), 0);
    }
    return owned;
}

// Each part is capped before adding, so a stored 12 and 6 count as 10 + 4 = 14, the highest
// result.
int CombatPowerManager::GetMaxUpgrade(int shipIndex) {
    int ship = shipIndex + 1;
    return std::min(Stored(GAMESTATE::POWER_UP_SHIP, ship), 10) + std::min(Stored(GAMESTATE::LIMIT_POWER, ship), 4);
}

int CombatPowerManager::GetMaxUpgradeMini(int miniShipIndex) {
    return std::min(Stored(GAMESTATE::POWER_MINI_SHIP, miniShipIndex + 1), 10);
}

// Only the highest owned skin raises the base, but every owned skin then adds its percentage of
// that raised base. Ship 0 with skins 1 and 2 and five upgrades: base 10000 + 20000 = 30000,
// upgrades add 15000, the skins add 60% (18000) and 100% (30000), giving 93000.
float CombatPowerManager::CalculateShipCP(int shipIndex, int ownedSkin1Index, int ownedSkin2Index, int ownedSkin3Index) {
    if (shipIndex < 0 || shipIndex >= static_cast<int>(unlockedShipCPs.size())) return 0.0f;
    // A ship that is not owned still counts a flat 10000, whatever its skins and upgrades; only an
    // index outside the table gives 0.
    if (DecodeData::Get(ship_keys::OwnedKey(shipIndex + 1), 0) != 1) return 10000.0f;
    auto i = static_cast<size_t>(shipIndex);
    bool s1 = ownedSkin1Index == 1, s2 = ownedSkin2Index == 1, s3 = ownedSkin3Index == 1;
    int b = unlockedShipCPs[i];
    if (s3) {
        b += 30000;
    } else if (s2) {
        b += 20000;
    } else if (s1) {
        b += 10000;
    }
    int u = GetMaxUpgrade(shipIndex);
    float cp = static_cast<float>(b) + static_cast<float>(u * b) * 0.1f;
    if (s1) cp += static_cast<float>(b) * skins1[i] / 100.0f;
    if (s2) cp += static_cast<float>(b) * skins2[i] / 100.0f;
    if (s3) cp += static_cast<float>(b) * skins3[i] / 100.0f;
    return cp;
}

std::vector<float> CombatPowerManager::CalculateAllShipCP() {
    auto skin1 = GetOwnedSkins(1), skin2 = GetOwnedSkins(2), skin3 = GetOwnedSkins(3);
    std::vector<float> all(10);
    for (size_t i = 0; i < all.size(); ++i) all[i] = CalculateShipCP(static_cast<int>(i), skin1[i], skin2[i], skin3[i]);
    return all;
}

// Each upgrade adds a tenth of the base, so the last mini ship at level 10 gives 16000 + 16000 =
// 32000. Unlike a ship, one that is not owned gives 0.
float CombatPowerManager::CalculateMiniShipCP(int miniShipIndex) {
    if (miniShipIndex < 0 || miniShipIndex >= static_cast<int>(unlockedMiniCPs.size())) return 0.0f;
    if (Stored(GAMESTATE::MINI_SHIP, miniShipIndex + 1) != 1) return 0.0f;
    int m = unlockedMiniCPs[static_cast<size_t>(miniShipIndex)];
    return static_cast<float>(m) + static_cast<float>(GetMaxUpgradeMini(miniShipIndex) * m) * 0.1f;
}

std::vector<float> CombatPowerManager::CalculateAllMiniShipCP() {
    std::vector<float> all(unlockedMiniCPs.size());
    for (size_t j = 0; j < all.size(); ++j) all[j] = CalculateMiniShipCP(static_cast<int>(j));
    return all;
}

std::vector<float> CombatPowerManager::CalculateAllCardCP() {
    std::vector<float> all;
    all.reserve(cardListPref.size());
    for (const std::string& key : cardListPref) {
        int level = DecodeData::Get(key, 0);
        // The table is chosen by comparing key texts, so the stored_keys and GAMESTATE constants
        // for these two cards must be equal; otherwise the card would be counted by the ordinary
        // table.
        const auto& table = key == GAMESTATE::CARD_POWER    ? powerCardLevelCP
                            : key == GAMESTATE::CARD_DAMAGE ? damageCardLevelCP
                                                            : cardLevelCP;
        all.push_back(CardTable(table, level, key));
    }
    return all;
}

float CombatPowerManager::TotalAllCardCP() { return Sum(CalculateAllCardCP()); }

// Wings do not add up: the loop runs upwards and each owned wing replaces the one before, so the
// highest owned wing counts. Wing 2 uses entry 0. With five entries in wingCP, MAX_WING must not
// exceed 6 unless the table grows too.
float CombatPowerManager::GetWingCP() {
    float cp = 0.0f;
    for (int w = 2; w <= SyncDataUtil::MAX_WING; ++w) {
        if (ItemManager::GetSuperWing(w) == 1) cp = wingCP[static_cast<size_t>(w - 2)];
    }
    return cp;
}

float CombatPowerManager::GetMaxShipCP(const std::vector<float>& list) {
    return list.empty() ? 0.0f : *std::max_element(list.begin(), list.end());
}
// The divisor is the fixed number of ships, not the length of the list.
float CombatPowerManager::SumAverageAllCP(const std::vector<float>& list) { return Sum(list) / 10.0f; }
float CombatPowerManager::SumAverageAllMiniCP(const std::vector<float>& list) { return Sum(list); }

int CombatPowerManager::CalculateTotalCP() {
    // A developer override of the whole computation.
    if (engine::Prefs::HasKey(stored_keys::CHEAT_CP)) return engine::Prefs::GetInt(stored_keys::CHEAT_CP);
    // The first ship is counted on its own, again in the average, and a third time when it is also
    // the strongest. A profile that owns nothing has ten ships at 10000, so the total is 10000 +
    // 10000 + 10000 = 30000.
    std::vector<float> ships = CalculateAllShipCP();
    float x = ships[0] + GetMaxShipCP(ships) + SumAverageAllCP(ships) + TotalAllCardCP() +
              SumAverageAllMiniCP(CalculateAllMiniShipCP()) + GetWingCP();
    return RoundDownToHundreds(x);
}

// Power for playing one given ship: that ship replaces the three ship terms of the total, while
// cards, mini ships and wing count in full. The CHEAT_CP override is not consulted here.
int CombatPowerManager::CalculateShipCP(int shipIndex) {
    std::vector<float> ships = CalculateAllShipCP();
    if (shipIndex < 0 || shipIndex >= static_cast<int>(ships.size())) {
        engine::Log::Warning(fmt::format("CombatPower: no ship index {}", shipIndex));
        return 0;
    }
    float x = ships[static_cast<size_t>(shipIndex)] + TotalAllCardCP() + SumAverageAllMiniCP(CalculateAllMiniShipCP()) +
              GetWingCP();
    return RoundDownToHundreds(x);
}

// A power equal to a bound belongs to the bracket above it. With the default bounds 99900 gives 1,
// 100000 gives 2 and 450000 gives 5.
int CombatPowerManager::GetPvPRangeByCombat(int cp, const std::vector<float>& CPRanges) {
    const std::vector<float>& bounds = CPRanges.empty() ? combatPowerPvPRanges : CPRanges;
    for (size_t i = 0; i < bounds.size(); ++i) {
        if (static_cast<float>(cp) < bounds[i]) return static_cast<int>(i) + 1;
    }
    return static_cast<int>(bounds.size()) + 1;
}

int CombatPowerManager::GetPvPRangeByCombat(const std::vector<float>& CPRanges) {
    return GetPvPRangeByCombat(CalculateTotalCP(), CPRanges);
}

std::vector<int> CombatPowerManager::GetDevideCPRange(const std::vector<float>& CPRanges, int range) {
    // The parentheses matter: they build 10000 entries of code 0, where braces would build a list
    // of two numbers.
    if (ItemManager::isPvpFullSkill) return std::vector<int>(10000, 0);
    const std::vector<float>& bounds = CPRanges.empty() ? combatPowerPvPRanges : CPRanges;
    int count = static_cast<int>(bounds.size());
    if (range < 1 || range > count + 1) {
        engine::Log::Error(fmt::format("CombatPower: bracket {} does not exist (1..{})", range, count + 1));
        return {};
    }
    float cp = static_cast<float>(CalculateTotalCP());
    float s, d;
    // The first bracket has no lower bound, so its parts are measured from 30000: with the default
    // bounds each is (100000 - 30000) / 5 = 14000 wide.
    if (range == 1) {
        s = 30000.0f;
        d = (bounds[0] - 30000.0f) / 5.0f;
    } else if (range - 1 == count) {
        // The top bracket has no upper bound to divide by, so its parts are a fixed 10000 wide and
        // the last one is open-ended.
        s = bounds[static_cast<size_t>(range - 2)];
        d = 10000.0f;
    } else {
        s = bounds[static_cast<size_t>(range - 2)];
        d = (bounds[static_cast<size_t>(range - 1)] - s) / 5.0f;
    }
    std::array<float, 5> t{};
    for (int k = 0; k < 5; ++k) t[static_cast<size_t>(k)] = s + d * static_cast<float>(k);
    // In bracket 2 with the default bounds the parts start at 100000, 120000, 140000, 160000 and
    // 180000, and their codes are 1, 21, 22, 23 and 24. A power of 130000 yields 21 first, then 1
    // and 22 in either order, then 23 and 24.
    std::array<int, 5> c{range - 1, range * 10 + 1, range * 10 + 2, range * 10 + 3, range * 10 + 4};

    // Two equally near sub-brackets are searched in a fair random order.
    auto pair = [](int a, int b) {
        // The upper limit must be exclusive for integers, so that the draw is 0 or 1.
        int first = engine::Random::Range(0, 2);
        return first == 0 ? std::array<int, 2>{a, b} : std::array<int, 2>{b, a};
    };
    if (cp >= t[0] && cp < t[1]) return {c[0], c[1], c[2], c[3], c[4]};
    if (cp >= t[1] && cp < t[2]) {
        auto p = pair(c[0], c[2]);
        return {c[1], p[0], p[1], c[3], c[4]};
    }
    if (cp >= t[2] && cp < t[3]) {
        auto near = pair(c[1], c[3]);
        auto far = pair(c[0], c[4]);
        return {c[2], near[0], near[1], far[0], far[1]};
    }
    if (cp >= t[3] && cp < t[4]) {
        auto p = pair(c[2], c[4]);
        return {c[3], p[0], p[1], c[1], c[0]};
    }
    return {c[4], c[3], c[2], c[1], c[0]};
}
