#include "liveops/AchivermentManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Math.h"
#include "engine/Prefs.h"
#include "framework/startup/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/StoredKeys.h"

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
        {stored_keys::TIMES_VICTORY_CAMPAIGN, &A::timesVictoryCampaign, Kind::Count},
        {stored_keys::TIMES_PLAY_ENDLESS, &A::timesPlayEndless, Kind::Count},
        {stored_keys::TIMES_PLAY_PVP, &A::timesPlayPVP, Kind::Count},
        {stored_keys::TIMES_KILLBOSS, &A::timesKillboss, Kind::Count},
        {stored_keys::MAX_STAGE_PASS_ENDLESS, &A::maxStagePassEndless, Kind::Highest},
        {stored_keys::TIMES_PASS_WAVE_CAMPAIGN, &A::timesPassWaveCampaign, Kind::Count},
        {stored_keys::COUT_CHICKEN_KILL, &A::coutChickenKill, Kind::Count},
        {stored_keys::COUT_BOOSTER_USE, &A::coutBoosterUse, Kind::Count},
        {stored_keys::TIMES_UPGRADE_SPACESHIP, &A::timesUpgradeSpaceship, Kind::Count},
        {stored_keys::TIMES_ROLL_LUCKY_SPIN, &A::timesRollLuckySpin, Kind::Count},
        {stored_keys::TIME_JOIN_TOURNAMENT, &A::timeJoinTournament, Kind::Count},
        {stored_keys::TIME_JOIN_EVENT, &A::timeJoinEvent, Kind::Count},
        {stored_keys::TIME_WIN_PVP_CONSECUTIVE, &A::timeWinPVPConsecutive, Kind::Count},
        {stored_keys::OWN_SKIN_SPACESHIP, &A::ownSkinSpaceship, Kind::Recount},
        {stored_keys::OWN_DRONE, &A::ownDrone, Kind::Recount},
        {stored_keys::COLLECT_QUEST_ITEM, &A::collectQuestItem, Kind::Count},
        {stored_keys::PLAY_WORLD_BOSS, &A::playWorldBoss, Kind::Count},
        {stored_keys::GET_FB_FRIEND, &A::getFBFriend, Kind::Count},
        {stored_keys::GET_PVP_RANK_LEVEL, &A::getPVPRankLevel, Kind::Recount},
        {stored_keys::GET_CLAN_POINT, &A::getClanPoint, Kind::Count},
        {stored_keys::DONATE_TO_CLAN, &A::donateToClan, Kind::Count},
        {stored_keys::REWARD_CRYSTAL_ARENA, &A::rewardCrystalArena, Kind::Count},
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
        if (c.kind == Kind::Count) *c.value = engine::SaturatingAdd(*c.value, stored);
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
    // Called on every kill: the counters of a frame share one sync at its end.
    engine::Prefs::BatchRestOfFrame();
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
