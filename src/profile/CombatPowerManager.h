#pragma once
// Combat power: one number that sums up the player's hangar, computed from the stored profile
// each time it is asked (create a fresh instance per computation), and the brackets that
// matchmaking and tournaments cut it into.
#include <array>
#include <string>
#include <vector>

class CombatPowerManager {
public:
    CombatPowerManager();

    std::array<int, 10> unlockedShipCPs;
    std::array<int, 8> unlockedMiniCPs;
    std::array<float, 10> skins1;
    std::array<float, 10> skins2;
    std::array<float, 10> skins3;
    std::array<std::string, 10> cardListPref;
    std::array<float, 5> cardLevelCP;
    std::array<float, 5> powerCardLevelCP;
    std::array<float, 5> damageCardLevelCP;
    std::array<float, 5> wingCP;
    std::vector<float> combatPowerPvPRanges;

    int CalculateTotalCP();
    int CalculateShipCP(int shipIndex);
    std::vector<float> CalculateAllShipCP();
    std::vector<float> CalculateAllMiniShipCP();
    std::vector<float> CalculateAllCardCP();
    float TotalAllCardCP();
    float GetWingCP();
    static float GetMaxShipCP(const std::vector<float>& list);
    static float SumAverageAllCP(const std::vector<float>& list);
    static float SumAverageAllMiniCP(const std::vector<float>& list);
    std::array<int, 10> GetOwnedSkins(int skin);
    int GetMaxUpgrade(int shipIndex);
    int GetMaxUpgradeMini(int miniShipIndex);
    float CalculateShipCP(int shipIndex, int ownedSkin1Index, int ownedSkin2Index, int ownedSkin3Index);
    float CalculateMiniShipCP(int miniShipIndex);

    // 1-based position of the first bound cp is below, or bounds + 1; empty bounds mean the
    // default ones.
    int GetPvPRangeByCombat(int cp, const std::vector<float>& CPRanges);
    int GetPvPRangeByCombat(const std::vector<float>& CPRanges);
    // The matchmaking search order of the sub-bracket codes within bracket `range`.
    std::vector<int> GetDevideCPRange(const std::vector<float>& CPRanges, int range);
};
