#pragma once
// The gold price of a revive, by game mode. Stateless: make one with no arguments and ask it.
#include <functional>
#include <optional>

class ReviveGold {
public:
    // Campaign (and boss-mode) levels: a base by level band plus 1000 per difficulty step.
    int CampainReviveGold(int level, int difficultLevelCampaign) const;
    // Endless runs by the saved milestone (stage).
    int EndlessReviveGold(int stage) const;
    // Event levels.
    int EventReviveGold(int level) const;

    // The allowed revives of one round: 2 up to VIP 4, 3 for VIP 5..11, 4 from VIP 12, and one
    // more while a campaign boss is on screen.
    static int Allowance(int vip, bool campaignBossOnScreen);
    // The share (in percent) of the gold button's chance that remains at `wave` when a video
    // revive competes with it; the stored gold decides how fast it falls.
    static int GoldButtonChance(int wave, int storedGold);
    static int OffsetReduce(int storedGold);

    // The tournament's entry requirement, the gold price of a revive in a tournament run. Set by
    // the tournament client once its configuration is read; empty or no value: unknown.
    static inline std::function<std::optional<int>()> tournamentRequirement;
    static void ResetStatics() { tournamentRequirement = nullptr; }
};
