#include "liveops/AchivermentManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Prefs.h"
#include "framework/startup/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"

namespace {

enum class Kind {
    Count,    // only ever grows (or is reset) by the callers
    Highest,  // set to a new high
    Recount,  // recounted from the profile
};

struct Counter {
    const char* key;
    int* value;
    Kind kind;
};

// The stored counters, in the order they are written.
const std::array<Counter, 22>& Counters() {
    using A = AchivermentManager;
    static const std::array<Counter, 22> counters{{
        {"timesVictoryCampaign", &A::timesVictoryCampaign, Kind::Count},
        {"timesPlayEndless", &A::timesPlayEndless, Kind::Count},
        {"timesPlayPVP", &A::timesPlayPVP, Kind::Count},
        {"timesKillboss", &A::timesKillboss, Kind::Count},
        {"maxStagePassEndless", &A::maxStagePassEndless, Kind::Highest},
        {"timesPassWaveCampaign", &A::timesPassWaveCampaign, Kind::Count},
        {"coutChickenKill", &A::coutChickenKill, Kind::Count},
        {"coutBoosterUse", &A::coutBoosterUse, Kind::Count},
        {"timesUpgradeSpaceship", &A::timesUpgradeSpaceship, Kind::Count},
        {"timesRollLuckySpin", &A::timesRollLuckySpin, Kind::Count},
        {"timeJoinTournament", &A::timeJoinTournament, Kind::Count},
        {"timeJoinEvent", &A::timeJoinEvent, Kind::Count},
        {"timeWinPVPConsecutive", &A::timeWinPVPConsecutive, Kind::Count},
        {"ownSkinSpaceship", &A::ownSkinSpaceship, Kind::Recount},
        {"ownDrone", &A::ownDrone, Kind::Recount},
        {"collectQuestItem", &A::collectQuestItem, Kind::Count},
        {"playWorldBoss", &A::playWorldBoss, Kind::Count},
        {"getFBFriend", &A::getFBFriend, Kind::Count},
        {"getPVPRankLevel", &A::getPVPRankLevel, Kind::Recount},
        {"getClanPoint", &A::getClanPoint, Kind::Count},
        {"donateToClan", &A::donateToClan, Kind::Count},
        {"rewardCrystalArena", &A::rewardCrystalArena, Kind::Count},
    }};
    return counters;
}

}  // namespace

void AchivermentManager::ResetStatics() {
    ACHIVERMENT_MANAGER_STATICS(VOIDRUSH_STATIC_RESET)
    updates_ = {};
    storedLevelPass_ = {};
    // A fresh world comes with a fresh store: what the counters hold is merged again.
    countersLoaded_ = {};
}

void AchivermentManager::MergeStoredOnce() {
    if (countersLoaded_) return;
    countersLoaded_ = true;
    for (const Counter& c : Counters()) {
        const int stored = engine::Prefs::GetInt(c.key, 0);
        if (c.kind == Kind::Count) *c.value += stored;
        else *c.value = std::max(*c.value, stored);
    }
}

void AchivermentManager::LoadData() {
    for (const Counter& c : Counters()) {
        // The recounted ones are counted again from the profile by their owners.
        if (c.kind == Kind::Recount) continue;
        const int stored = engine::Prefs::GetInt(c.key, 0);
        if (c.kind == Kind::Highest) *c.value = std::max(*c.value, stored);
        else *c.value = stored;
    }
    countersLoaded_ = true;
    LoadCampaignLevel();
}

void AchivermentManager::UpdateData() {
    ++updates_;
    MergeStoredOnce();
    if (!GameContext::Instance()->isTutorial && levelPassCampaignMode != storedLevelPass_) {
        DecodeData::Set(GAMESTATE::LEVEL, levelPassCampaignMode + 1);
        storedLevelPass_ = levelPassCampaignMode;
    }
    for (const Counter& c : Counters()) engine::Prefs::SetInt(c.key, *c.value);
}

void AchivermentManager::LoadCampaignLevel() {
    levelPassCampaignMode = DecodeData::Get(GAMESTATE::LEVEL, 1) - 1;
    storedLevelPass_ = levelPassCampaignMode;
}

void AchivermentManager::PassCampaignLevel() {
    LoadCampaignLevel();
    levelPassCampaignMode += 1;
    UpdateData();
}
