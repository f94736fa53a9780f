/*
 * Rebuilds a weighted list of owned ships for each draw, picks one by where a random number falls
 * along the summed weights, and then applies the refusals. The weights depend on
 * GAMESTATE::turnPercentDropSpaceShip, which an accepted draw raises, so one draw can change the
 * odds of the next.
 */
#include "round/RandomBonusManager.h"

#include <cmath>

#include "engine/Random.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "services/CrossAdsManager.h"

// Exactly ten flags are kept, padded with "not owned", because BuildLists indexes all ten without
// a size check.
RandomBonusManager::RandomBonusManager(std::vector<int> unlockedShips) : mUnlockedShips(std::move(unlockedShips)) {
    mUnlockedShips.resize(10, 0);
}

float RandomBonusManager::GetShipPercentConfig(int index) {
    if (index < 0 || index >= 10) return 0.0f;
    const GameManager* gm = GameManager::Instance.get();
    const Table* table = &randomShipPercentages;
    // Only endless and PvP rounds step through the three numbered tables. After three accepted
    // draws, or in another mode, the default table applies.
    if (gm && (gm->endless || gm->isPvP())) {
        switch (GAMESTATE::turnPercentDropSpaceShip) {
            case 0: table = &randomShipPercentages1; break;
            case 1: table = &randomShipPercentages2; break;
            case 2: table = &randomShipPercentages3; break;
            default: break;
        }
    }
    return (*table)[static_cast<size_t>(index)];
}

int RandomBonusManager::ShipLimit() {
    const auto& config = VASKPlugins::CrossAdsManager::config;
    if (!config) return kDefaultShipLimit;
    return config->bonusShipLimitMax < kMinShipLimit ? kMinShipLimit : config->bonusShipLimitMax;
}

void RandomBonusManager::BuildLists() {
    mSortedShipList.clear();
    mOwnedShipList.clear();
    mTotalPercent = 0.0f;
    int highest = 0;
    for (int n = 10; n >= 1; --n) {
        if (mUnlockedShips[static_cast<size_t>(n - 1)] != 0) {
            highest = n;
            break;
        }
    }
    // With no ship owned both lists stay empty, which GetRandomShip turns into -1.
    if (highest == 0) return;
    for (int n = highest; n >= 1; --n) {
        BonusShipInfo info;
        info.id = n;
        if (n == highest) {
            info.isOwned = true;
            info.percentBonus = std::floor(GetShipPercentConfig(n - 1)) * GAMESTATE::percentLuckyShip;
        } else {
            info.isOwned = mUnlockedShips[static_cast<size_t>(n - 1)] != 0;
            info.percentBonus = GetShipPercentConfig(n - 1);
        }
        mSortedShipList.push_back(info);
    }
    // A ship the player cannot fly passes its chance on evenly to the ships below it.
    const size_t count = mSortedShipList.size();
    // Must run from the highest ship down, so that weight received from above is included when an
    // unowned ship passes its own on. With ships 3 and 1 owned at weight 100 each, ship 2 hands
    // its 100 to ship 1, which ends at 200 of 300. An unowned ship 1 has nobody below it, and its
    // weight drops out.
    for (size_t i = 0; i < count; ++i) {
        const BonusShipInfo& e = mSortedShipList[i];
        const size_t after = count - (i + 1);
        if (e.isOwned || after == 0) continue;
        const float share = e.percentBonus / static_cast<float>(after);
        for (size_t j = i + 1; j < count; ++j) mSortedShipList[j].percentBonus += share;
    }
    for (size_t i = 1; i < count; ++i) {
        if (mSortedShipList[i].isOwned) mOwnedShipList.push_back(mSortedShipList[i]);
    }
    // The highest ship, which is always owned, goes last and so takes the upper end of the draw
    // range.
    mOwnedShipList.push_back(mSortedShipList.front());
    for (const BonusShipInfo& e : mOwnedShipList) mTotalPercent += e.percentBonus;
    for (BonusShipInfo& e : mOwnedShipList) e.percent = mTotalPercent > 0.0f ? e.percentBonus / mTotalPercent * 100.0f : 0.0f;
}

int RandomBonusManager::GetRandomShip(int currentShip) {
    BuildLists();
    if (mOwnedShipList.empty()) return -1;
    const float r = engine::Random::Range(1.0f, mTotalPercent - 1.0f);
    int drawn = -1;
    float from = 0.0f;
    for (const BonusShipInfo& e : mOwnedShipList) {
        const float to = from + e.percentBonus;
        // Ranges share their ends; the later ship takes a boundary.
        if (r >= from && r <= to) drawn = e.id;
        from = to;
    }
    if (drawn < 0 || drawn == currentShip) return -1;
    // The limit is checked after the draw without trying another ship, so a ship at its limit
    // still uses up its share of the odds. No refusal advances turnPercentDropSpaceShip.
    if (GAMESTATE::turnDropSpaceShip[static_cast<size_t>(drawn - 1)] >= ShipLimit()) return -1;
    GAMESTATE::turnPercentDropSpaceShip += 1;
    return drawn;
}
