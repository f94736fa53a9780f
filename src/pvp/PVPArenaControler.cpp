/*
 * Keeps an arena run as two stored counts, wins and hearts, plus a stored joined flag, and derives
 * the run's state, fee and payout from them. Joining takes the fee and raises the flag; a match's
 * end moves a count and stores it at once. Claiming reads the counts again, pays, then clears the
 * run.
 */
#include "pvp/PVPArenaControler.h"

#include <algorithm>

#include "engine/Prefs.h"
#include "liveops/AchivermentManager.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"

const std::array<ArenaReward, 13> PVPArenaControler::rewards = {{
    {1000, BonusType::Gold}, {2000, BonusType::Gold}, {3000, BonusType::Gold}, {5000, BonusType::Gold},
    {7000, BonusType::Gold}, {10000, BonusType::Gold}, {1, BonusType::Crystal}, {2, BonusType::Crystal},
    {3, BonusType::Crystal}, {4, BonusType::Crystal}, {5, BonusType::Crystal}, {7, BonusType::Crystal},
    {20, BonusType::Crystal},
}};

PVPArenaControler::PVPArenaControler()
    : winCount(ItemManager::GetArenaWin()), remainHeartCount(ItemManager::GetArenaRemainHeart()) {}

ArenaState PVPArenaControler::GetCurrentState() const {
    // The flag is looked at first, since a run that was never joined still has counts.
    if (engine::Prefs::GetInt(stored_keys::JOIN_ARENA, 0) == 0) return ArenaState::Joinable;
    if (IsReachTargetWin()) return ArenaState::WinFinish;
    if (IsLoseArena()) return ArenaState::LoseFinish;
    return ArenaState::InProgess;
}

void PVPArenaControler::WinArena() {
    // A match end that is reported twice to the same controller counts once; the next win needs a
    // new controller.
    if (winIncresed) return;
    winIncresed = true;
    winCount = std::min(winCount + 1, MAX_TOTAL_WIN);
    ItemManager::SetArenaWin(winCount);
}

void PVPArenaControler::LoseArena() {
    remainHeartCount = std::max(remainHeartCount - 1, 0);
    ItemManager::SetArenaRemainHeart(remainHeartCount);
}

int PVPArenaControler::GetTotalWin() {
    winCount = std::min(winCount, MAX_TOTAL_WIN);
    return winCount;
}

ArenaReward PVPArenaControler::GetReward(int winIndex, int remainHeart) {
    ArenaReward reward = rewards[static_cast<size_t>(std::clamp(winIndex, 0, MAX_TOTAL_WIN))];
    // With 12 wins the table's 20 crystals stand for full hearts; 2 hearts left pay 12 and 1 pays
    // 10.
    if (winIndex >= MAX_TOTAL_WIN) reward.quality = remainHeart == 2 ? 12 : remainHeart == 1 ? 10 : 20;
    return reward;
}

void PVPArenaControler::ResetArena() {
    winCount = 0;
    remainHeartCount = kHearts;
    ItemManager::SetArenaWin(0);
    ItemManager::SetArenaRemainHeart(kHearts);
    engine::Prefs::SetInt(stored_keys::JOIN_ARENA, 0);
}

bool PVPArenaControler::JoinArena() {
    if (engine::Prefs::GetInt(stored_keys::JOIN_ARENA, 0) != 0) return true;
    const int fee = GetJoinCost();
    // Nothing is taken and the run stays unjoined when the crystals fall short.
    if (!GoldInapp::CheckCrystal(fee)) return false;
    GoldInapp::UpdateCrystal(-fee, SpendCrystal::PvPArena);
    engine::Prefs::SetInt(stored_keys::JOIN_ARENA, 1);
    return true;
}

int PVPArenaControler::GetJoinCost() {
    const int cp = ItemManager::combatPower;
    // Each bound belongs to the dearer step: 59999 costs 1 crystal, 60000 costs 2.
    if (cp < 60000) return 1;
    if (cp < 200000) return 2;
    if (cp < 300000) return 3;
    if (cp < 400000) return 4;
    return 5;
}

void PVPArenaControler::CreditCurrentReward(bool countAchievement) {
    const ArenaReward reward = GetCurrentReward();
    if (reward.bonusType == BonusType::Crystal) {
        GoldInapp::UpdateCrystal(reward.quality, CollectCrystal::PvPArena);
        if (countAchievement) {
            AchivermentManager::rewardCrystalArena += reward.quality;
            AchivermentManager::UpdateData();
        }
    } else {
        GoldInapp::UpdateGold(reward.quality, CollectGold::PvPArena);
    }
}

bool PVPArenaControler::ClaimAndReset(bool countAchievement) {
    if (engine::Prefs::GetInt(stored_keys::JOIN_ARENA, 0) == 0) return false;
    // The stored run, as it stands now: another screen may have moved it since this one was made.
    winCount = ItemManager::GetArenaWin();
    remainHeartCount = ItemManager::GetArenaRemainHeart();
    // The reward is worked out from the counts, so it must be credited before the reset clears
    // them; the reset also drops the joined flag, which makes a second claim return false.
    CreditCurrentReward(countAchievement);
    ResetArena();
    return true;
}
