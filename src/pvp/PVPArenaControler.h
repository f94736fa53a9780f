#pragma once
// The arena run: pay to enter, play one-against-one matches until 12 wins or 3 losses, then claim
// a reward that grows with the wins (and, at 12 wins, with the hearts left). Every screen and the
// match end make a fresh controller, which reads the stored run when it is made.
#include <array>

#include "hangar/BonusType.h"

enum class ArenaState : int { Joinable = 0, InProgess = 1, WinFinish = 2, LoseFinish = 3 };

struct ArenaReward {
    int quality = 0;
    BonusType bonusType = BonusType::Gold;
};

class PVPArenaControler {
public:
    static constexpr int MAX_TOTAL_WIN = 12;
    static constexpr int kHearts = 3;
    static const std::array<ArenaReward, 13> rewards;

    PVPArenaControler();

    ArenaState GetCurrentState() const;
    bool IsReachTargetWin() const { return winCount > MAX_TOTAL_WIN - 1; }
    bool IsLoseArena() const { return remainHeartCount <= 0; }
    // One win per controller, at most 12 in a run.
    void WinArena();
    void LoseArena();
    int GetRemainHeart() const { return remainHeartCount; }
    int GetTotalWin();
    ArenaReward GetCurrentReward() const { return GetReward(winCount, remainHeartCount); }
    static ArenaReward GetReward(int winIndex, int remainHeart);
    void ResetArena();
    // Takes the fee when the crystals cover it. A run already paid for is not paid again: the
    // answer is then true and nothing is taken.
    bool JoinArena();
    // The fee in crystals by combat power.
    static int GetJoinCost();
    // Credits the run's reward (crystals also count toward the arena achievement when asked).
    void CreditCurrentReward(bool countAchievement);
    // Ends the stored run: credits its reward and resets it, once. A run that is not joined
    // (already claimed, or never paid for) has nothing to claim: false, and nothing is paid.
    bool ClaimAndReset(bool countAchievement);

    int winCount = 0;
    int remainHeartCount = kHearts;
    bool winIncresed = false;
};
