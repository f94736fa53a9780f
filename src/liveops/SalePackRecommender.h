#pragma once
// Which sale pack to offer: a weighted draw over the candidate packs, each weighted by a view
// score that falls to 0 once the player has outgrown the pack (a ship pack once that ship or a
// stronger one is owned, a beginner ship pack past a campaign level).
#include <vector>

#include "framework/Singleton.h"
#include "framework/ProfileTypes.h"

// One candidate and its scoring rule.
class SalePackInfo {
public:
    explicit SalePackInfo(SalePackType type) : packType(type) {}
    SalePackType packType;
    int defaultViewScore = 10;
    // Rewritten by CalculateViewScore; a rule that does not assign it keeps its last value.
    int viewScore = 10;

    // Recomputes the score from the stored level and owned ships (the argument is not read).
    int CalculateViewScore(int level);
    // The candidate's share of `totalViewScore` in percent.
    float CalculatePercentage(int totalViewScore) const;
    // Owns one of the ships above `shipIndex` (ships 1 to 10).
    static bool OwnedStrongerShip(int shipIndex);
    // Owns ship `shipIndex` + 1.
    static bool OwnedShip(int shipIndex);
    static bool DoubleGoldBought();
};

class SalePackRecommender : public Singleton<SalePackRecommender> {
public:
    SalePackRecommender();
    // The 22 candidates, in the order of the weighted walk.
    std::vector<SalePackInfo> listPacks;

    // A pack drawn with the view scores as weights; a draw of 0 gives the last candidate.
    SalePackType GetRecommendSalePack();
    // Recomputes every score and answers the total weight.
    int CalculateTotalViewScore(int currentLevel);
    // A candidate of that pack exists and is no longer offered (its fresh score is 0).
    bool IsPackSaled(int packIndex);
    static void SetBuyDoubleGoldState();
};
