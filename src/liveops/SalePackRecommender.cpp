/*
 * Scores the candidate sale packs from the stored campaign level and the ships owned, then draws
 * one with the scores as weights. A draw first runs CalculateTotalViewScore, in which each entry
 * rewrites its own viewScore, and then walks the same list, so the walk relies on the scores that
 * pass left behind. Level and ships are read from DecodeData at each scoring, a missing value
 * counting as level 0 or not owned.
 */
#include "liveops/SalePackRecommender.h"

#include <climits>

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "hangar/UpgradeWP.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"

namespace {

constexpr SalePackType kCandidates[] = {
    SalePackType::ArrangeShip,      SalePackType::LegendaryPack,    SalePackType::FlowShip,
    SalePackType::GunPack,          SalePackType::KingPack,         SalePackType::LaserShip,
    SalePackType::MillionairePack,  SalePackType::OfferPack,        SalePackType::PirateKing,
    SalePackType::SuperShip,        SalePackType::SupplyPack,       SalePackType::Terminator,
    SalePackType::ThroughShip,      SalePackType::DroneTicket,      SalePackType::UltraPack,
    SalePackType::X2InappCrystal,   SalePackType::GoldCardPack,     SalePackType::CardBronzeDamage,
    SalePackType::CardBronzePower,  SalePackType::CardSilverSuper,  SalePackType::GoldPack1,
    SalePackType::GoldPack2,
};

struct ShipPackRule {
    SalePackType pack;
    int outgrownAtLevel;
    int ship;  // owning a ship above this one outgrows the pack
};
// A row zeroes its pack at the given level or once a ship above the given one is owned: FlowShip
// goes at level 20, or with any of ships 4 to 10. INT_MAX in effect leaves Terminator to the ship
// test alone (ship 9 or 10).
constexpr ShipPackRule kShipPacks[] = {
    {SalePackType::FlowShip, 20, 3},   {SalePackType::LaserShip, 30, 4},  {SalePackType::ArrangeShip, 40, 5},
    {SalePackType::ThroughShip, 50, 6}, {SalePackType::PirateKing, 81, 7}, {SalePackType::Terminator, INT_MAX, 8},
};

bool Owns(int ship) { return DecodeData::Get(UpgradeWP::GetSpaceShipPrefsNew(ship), 0) == 1; }
int Level() { return DecodeData::Get(GAMESTATE::LEVEL, 0); }

}  // namespace

bool SalePackInfo::OwnedStrongerShip(int shipIndex) {
    for (int ship = shipIndex + 1; ship <= 10; ++ship) {
        if (Owns(ship)) return true;
    }
    return false;
}

bool SalePackInfo::OwnedShip(int shipIndex) { return Owns(shipIndex + 1); }

bool SalePackInfo::DoubleGoldBought() { return engine::Prefs::GetInt(stored_keys::DOUBLE_GOLD, 0) == 1; }

int SalePackInfo::CalculateViewScore(int /*level*/) {
    const int level = Level();
    switch (packType) {
        case SalePackType::GunPack:
            // Ship 7 alone gives 10 - 8 = 2; ships 6 and 7 give -2, raised to 0 because a negative
            // weight would shrink the total and move the walk backwards.
            viewScore = defaultViewScore - (Owns(4) ? 1 : 0) - (Owns(5) ? 2 : 0) - (Owns(6) ? 4 : 0) - (Owns(7) ? 8 : 0);
            if (viewScore < 0) viewScore = 0;
            break;
        case SalePackType::SuperShip:
            viewScore = 10 - (Owns(8) ? 4 : 0) - (Owns(9) ? 8 : 0);
            if (viewScore < 0) viewScore = 0;
            break;
        case SalePackType::UltraPack:
            if (OwnedStrongerShip(7)) viewScore = 5;
            // Tested second so that ship 7 wins: with ships 7 and 8 the score is first 5, then 0.
            if (Owns(7)) viewScore = 0;
            break;
        // Kept at 0 here so that the sum in CalculateTotalViewScore covers the other packs only;
        // its real weight is filled in there.
        case SalePackType::X2InappCrystal: viewScore = 0; break;
        default:
            // A ship pack leaves the offer once its level is reached or a stronger ship is owned.
            for (const ShipPackRule& rule : kShipPacks) {
                if (rule.pack == packType && (level >= rule.outgrownAtLevel || OwnedStrongerShip(rule.ship))) viewScore = 0;
            }
            break;
    }
    return viewScore;
}

float SalePackInfo::CalculatePercentage(int totalViewScore) const {
    if (totalViewScore == 0) return 0.0f;
    // A total of -1 is a special case that skips the division: a score of 10 gives -1000.
    if (totalViewScore == -1) return static_cast<float>(viewScore * -100);
    return static_cast<float>(viewScore * 100 / totalViewScore);
}

SalePackRecommender::SalePackRecommender() {
    for (SalePackType type : kCandidates) listPacks.emplace_back(type);
}

void SalePackRecommender::SetBuyDoubleGoldState() { engine::Prefs::SetInt(stored_keys::DOUBLE_GOLD, 1); }

int SalePackRecommender::CalculateTotalViewScore(int currentLevel) {
    int sum = 0;
    for (SalePackInfo& info : listPacks) sum += info.CalculateViewScore(currentLevel);
    // The x2 crystal pack weighs a twelfth of the rest, rounded down. With the other 21 packs at
    // 10 the sum is 210, its share 17 and the answer 227, which equals the stored scores added up,
    // as the weighted walk needs.
    for (SalePackInfo& info : listPacks) {
        if (info.packType == SalePackType::X2InappCrystal) info.viewScore = sum / 12;
    }
    return sum + sum / 12;
}

bool SalePackRecommender::IsPackSaled(int packIndex) {
    for (SalePackInfo& info : listPacks) {
        // Rescoring also overwrites the entry's viewScore. A pack number outside the list falls
        // through to false.
        if (static_cast<int>(info.packType) == packIndex) return info.CalculateViewScore(Level()) == 0;
    }
    return false;
}

SalePackType SalePackRecommender::GetRecommendSalePack() {
    const int total = CalculateTotalViewScore(Level());
    const int r = total > 0 ? engine::Random::Range(0, total) : 0;
    float a = 0.0f;
    for (const SalePackInfo& info : listPacks) {
        const float b = a + static_cast<float>(info.viewScore);
        // Each pack owns the draws above a, up to and including b. With two leading scores of 10,
        // a draw of 10 picks the first pack and 11 the second; a score of 0 makes a equal b, so
        // such a pack cannot match.
        if (a < static_cast<float>(r) && static_cast<float>(r) <= b) return info.packType;
        a = b;
    }
    return listPacks.back().packType;
}
