// Boss crystal drops: a chance by difficulty and a per-boss lifetime cap counted in the
// preferences "CrystalDrop..." against SyncDataUtil::maxValueCr.
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "enemies/banners/WaveDisplay.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundWidgets.h"

namespace {

int Caps() { return static_cast<int>(SyncDataUtil::maxValueCr.size()); }

// A boss's crystal chance by tier: a drop roll (0..99) above the tier's highest passing roll
// drops nothing. Other tiers always pass the roll.
struct TierChance {
    int tier;
    int highestRoll;
};
constexpr TierChance kCrystalChanceByTier[] = {{1, 19}, {2, 29}, {3, 39}};

bool ChanceFails(int tier, int roll) {
    for (const TierChance& c : kCrystalChanceByTier) {
        if (c.tier == tier) return roll > c.highestRoll;
    }
    return false;
}

// Endless bosses come every four levels; boss q = idBoss / 4 reads cap entry q + shift of the
// first band that reaches it. One late boss has its own entry at the end of the table.
struct CapEntryBand {
    int lastBoss;
    int shift;
};
constexpr CapEntryBand kEndlessCapBands[] = {{17, -1}, {30, -2}};
constexpr int kEndlessCapShiftBeyond = -1;
constexpr int kEndlessOwnEntryBoss = 18;
constexpr int kEndlessOwnEntry = 29;

int CurrentWave() { return LevelManager::Instance()->GetWave(); }

}  // namespace

int GameManager::EndlessCrystalCapEntry(int idBoss) {
    const int q = idBoss / 4;
    if (q == kEndlessOwnEntryBoss) return kEndlessOwnEntry;
    for (const CapEntryBand& b : kEndlessCapBands) {
        if (q <= b.lastBoss) return q + b.shift;
    }
    return q + kEndlessCapShiftBeyond;
}

std::string GameManager::CrystalDropKey() const {
    if (bossCampaign) return stored_keys::CRYSTAL_DROP + std::to_string(difficultLevelBoss) + std::to_string(levelScene);
    if (multiPlayer) {
        return stored_keys::CRYSTAL_DROP + std::to_string(NameBossView::typeBossNow) + std::to_string(CurrentWave() / 5 * 4);
    }
    if (endless) return stored_keys::CRYSTAL_DROP + std::to_string(1) + std::to_string(LevelManager::idBossEndless);
    if (fourPvP) {
        return stored_keys::CRYSTAL_DROP + std::to_string(NameBossView::typeBossNow) + std::to_string(NameBossView::levelBossNow * 4);
    }
    return stored_keys::CRYSTAL_DROP + std::to_string(difficultLevelCampaign + 1) + std::to_string(levelScene);
}

int GameManager::CrystalCapEntry() const {
    if (multiPlayer) return CurrentWave() / 5 - 1;
    if (endless) return EndlessCrystalCapEntry(LevelManager::idBossEndless);
    if (fourPvP) return NameBossView::levelBossNow - 1;
    return levelScene / 4 - 1;
}

bool GameManager::CheckDropCrystal() const {
    const auto capAt = [](int entry) {
        return entry >= 0 && entry < Caps() ? SyncDataUtil::maxValueCr[static_cast<size_t>(entry)] : -1;
    };
    const int counter = engine::Prefs::GetInt(CrystalDropKey(), 0);
    if (isClanBoss) return false;
    if (bossCampaign) {
        if (ChanceFails(difficultLevelBoss, percentDrop)) return false;
        if (levelScene % 4 != 0 || levelScene / 4 > Caps()) return true;
        return counter < capAt(CrystalCapEntry());
    }
    // The PvP rules compare the campaign progress with the boss's tier, as the rule reads.
    const auto pvpRule = [&] {
        const int t = NameBossView::typeBossNow;
        if (ChanceFails(t, percentDrop)) return false;
        const int cap = capAt(CrystalCapEntry());
        if (cap < 0 || counter >= cap) return false;
        return DecodeData::Get(GAMESTATE::LEVEL, 0) >= t;
    };
    if (multiPlayer) return pvpRule();
    if (endless) {
        if (difficultLevelCampaign == 1 && percentDrop > 29) return false;
        const int cap = capAt(CrystalCapEntry());
        if (cap < 0 || counter >= cap) return false;
        return DecodeData::Get(GAMESTATE::LEVEL, 0) >= LevelManager::idBossEndless;
    }
    if (fourPvP) return pvpRule();
    if (ChanceFails(difficultLevelCampaign + 1, percentDrop)) return false;
    if (levelScene % 4 != 0) return true;
    // The cap table may be shorter than the boss count; a boss past its end has no cap left.
    const int cap = capAt(CrystalCapEntry());
    return cap >= 0 && counter < cap;
}

void GameManager::DropCrystal() {
    if (GameContext::Instance()->isTutorial || levelScene == 0) return;
    if (CheckDropCrystal()) {
        DropCrystalView::Instance()->Show();
        GoldInapp::UpdateCrystal(1, CollectCrystal::BossDrop);
        const std::string key = CrystalDropKey();
        engine::Prefs::AddInt(key, 1);
    }
    percentDrop = engine::Random::Range(0, 100);
}
