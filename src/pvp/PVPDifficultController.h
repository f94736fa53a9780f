#pragma once
// The hidden handicap: a win point that grows with consecutive wins and drops with losses; before
// a match the player with the higher win point gets tougher enemies and slower ship drops, in
// proportion to the gap. Nothing of it is shown.
#include <array>
#include <vector>

#include "framework/Singleton.h"

class PVPDifficultController : public TSingleton<PVPDifficultController> {
public:
    static constexpr std::array<int, 10> addOnWinPVP2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static constexpr std::array<int, 10> addOnWinPVP4 = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
    static constexpr int subOnLose = 10;
    static constexpr int kMaxWinPoint = 100;

    int winCountPvP2 = 0;
    int winCountPvP4 = 0;
    int winPoint = 0;
    int minWinPoint = -50;
    int minWinPointWithWonUser = -100;

    void Awake() override;
    void OnApplicationQuit() override;

    int WinPoint() const { return winPoint; }
    void Win(bool pvp2);
    void Lose(bool pvp2);
    float GetBonusHPPercentage(int optWinPoint) const;
    float GetBonusHPPercentage(const std::vector<int>& optWinPoints) const;
    float GetBonusCooldownShipDuration(int optWinPoint) const;
    float GetBonusCooldownShipDuration(const std::vector<int>& optWinPoints) const;

    int GetWinPoint() const;
    int GetWinCount(bool pvp2) const;
    void SaveWinCount(bool pvp2) const;
    void SaveWinPoint() const;

private:
    // The opponents' mean win point, or nothing when any is above the own.
    bool MeanBelowOwn(const std::vector<int>& points, int& mean) const;
};
