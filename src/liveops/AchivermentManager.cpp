/*
 * Holds the counters behind the achievement goals, decides when a goal's next tier can be claimed,
 * and pays it out. Other code raises the static counters in memory and calls UpdateData to write
 * them; LoadData reads them back and recounts what can be derived from the profile. A claim check
 * joins three things by goal index: the value from DataPerform, the target from the tier table,
 * and the number of tiers already claimed in Prefs. Those three orders must stay in step.
 */
#include "liveops/AchivermentManager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "services/AnalysticManager.h"
#include "engine/Prefs.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "competitions/PVPPointCalculator.h"

namespace {

// Decides how a stored value meets the one in memory: a Count is added or replaced, a Highest
// keeps the larger, and LoadData leaves a Recount alone.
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
    // The array size must match the rows. A spare entry would have a null value pointer, which the
    // load and write loops dereference.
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
    totalStarCampain = levelComplete3Star = 0;
}

// Covers an UpdateData that comes before LoadData, when memory holds only new gains and writing
// them would wipe the stored totals. A Count of 3 over a stored 40 becomes 43, while a Highest of
// 9 over a stored 12 becomes 12. The flag stops a second call from adding the 40 again.
void AchivermentManager::MergeStoredOnce() {
    if (countersLoaded_) return;
    countersLoaded_ = true;
    for (const Counter& c : Counters()) {
        const int stored = engine::Prefs::GetInt(c.key, 0);
        if (c.kind == Kind::Count) *c.value = engine::SaturatingAdd(*c.value, stored);
        else *c.value = std::max(*c.value, stored);
    }
}

// Stored counts replace those in memory, so gains that have not gone through UpdateData are
// dropped here.
void AchivermentManager::LoadData() {
    for (const Counter& c : Counters()) {
        // The recounted ones are counted again from the profile by their owners.
        if (c.kind == Kind::Recount) continue;
        const int stored = engine::Prefs::GetInt(c.key, 0);
        if (c.kind == Kind::Highest) *c.value = std::max(*c.value, stored);
        else *c.value = stored;
    }
    // Without this the next UpdateData would add the stored counts to themselves, turning 40 into
    // 80.
    countersLoaded_ = true;
    LoadCampaignLevel();
    UpdateCampaignStar();
    UpdateOwnSkin();
    UpdateOwnDrone();
    CheckLevelPVPRank();
    LoadTierTable();
}

void AchivermentManager::UpdateData() {
    // Called on every kill: the counters of a frame share one sync at its end.
    engine::Prefs::BatchRestOfFrame();
    ++updates_;
    MergeStoredOnce();
    // The level is written only when it changed. During the tutorial the stored mark is left as it
    // was, so the difference is still seen by a later call.
    if (!GameContext::Instance()->isTutorial && levelPassCampaignMode != storedLevelPass_) {
        DecodeData::Set(GAMESTATE::LEVEL, levelPassCampaignMode + 1);
        storedLevelPass_ = levelPassCampaignMode;
    }
    for (const Counter& c : Counters()) engine::Prefs::SetInt(c.key, *c.value);
}

// The profile stores the level to play, one above the last level passed: a stored 5 means 4
// passed, and a new profile gives 0.
void AchivermentManager::LoadCampaignLevel() {
    levelPassCampaignMode = DecodeData::Get(GAMESTATE::LEVEL, 1) - 1;
    storedLevelPass_ = levelPassCampaignMode;
}

// Rereads the profile first, so the step starts from the stored level whatever memory held: a
// stored 5 loads as 4, becomes 5 and is written as 6.
void AchivermentManager::PassCampaignLevel() {
    LoadCampaignLevel();
    levelPassCampaignMode += 1;
    UpdateData();
}

// Reads rows of title, crystals and target separated by tabs. Rows are found by position, so a bad
// one, even a blank line in the middle, ends the parse: skipping it would shift the tiers of the
// goals after it.
std::vector<AchivermentManager::Tier> AchivermentManager::ParseTiers(const std::string& text) {
    std::vector<Tier> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        // A closing newline leaves one empty piece at the end of the text, which is not an error.
        // Empty text ends here too, with no rows.
        if (line.empty() && start > text.size()) break;
        std::array<std::string, 3> cols;
        size_t c = 0, from = 0;
        for (; c < 3; ++c) {
            const size_t tab = line.find('\t', from);
            cols[c] = line.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        int crystal = 0, target = 0;
        // Two tabs make c at least 2, and columns past the third are ignored. The target must be
        // positive, since a target of 0 would be met by an untouched counter.
        const bool ok = c >= 2 && !cols[0].empty() && std::sscanf(cols[1].c_str(), "%d", &crystal) == 1 &&
                        std::sscanf(cols[2].c_str(), "%d", &target) == 1 && target > 0;
        if (!ok) {
            engine::Log::Error("AchivermentManager: tier row " + std::to_string(out.size() + 1) +
                               " needs a title, a crystal count and a positive target");
            break;
        }
        out.push_back({cols[0], crystal, target});
    }
    return out;
}

void AchivermentManager::LoadTierTable() {
    // Set before loading, so a missing table is not retried on each Tiers call; only LoadData
    // reads it again.
    tiersLoaded_ = true;
    auto text = engine::Resources::LoadText(kTierTablePath);
    tiers_ = text ? ParseTiers(*text) : std::vector<Tier>{};
    if (tiers_.size() < static_cast<size_t>(kGoals * kTiers)) {
        engine::Log::Error("AchivermentManager: the tier table has " + std::to_string(tiers_.size()) + " of " +
                           std::to_string(kGoals * kTiers) + " rows; the goals without rows cannot be claimed");
    }
}

const std::vector<AchivermentManager::Tier>& AchivermentManager::Tiers() {
    if (!tiersLoaded_) LoadTierTable();
    return tiers_;
}

// The position is the goal index, shared with the table rows and the claimed keys, so moving an
// entry would give a goal another's progress. The entries -1, -2 and -3 are not counts: the sign
// tells IsClaimable to look up boss stars instead.
std::array<int, AchivermentManager::kGoals> AchivermentManager::DataPerform() {
    return {levelPassCampaignMode, -1, -2, -3, timesVictoryCampaign, timesPlayEndless, timesPlayPVP,
            maxStagePassEndless, timesPassWaveCampaign, coutChickenKill, timesKillboss, coutBoosterUse,
            timesUpgradeSpaceship, timesRollLuckySpin, totalStarCampain, levelComplete3Star, timeJoinTournament,
            timeJoinEvent, timeWinPVPConsecutive, ownSkinSpaceship, ownDrone, collectQuestItem, playWorldBoss,
            getFBFriend, getPVPRankLevel, getClanPoint, donateToClan, rewardCrystalArena};
}

void AchivermentManager::UpdateCampaignStar() {
    int specials = 0;
    for (int level = 0; level <= 10; ++level) {
        specials += ItemManager::GetPassLevelSpecial(level) + ItemManager::GetPassSkinSpecial(level);
    }
    for (int drone = 1; drone <= 10; ++drone) {
        if (ItemManager::GetPassDroneSpecial(drone) > 2) ++specials;
    }
    int total = 0, three = 0;
    const int level = DecodeData::Get(GAMESTATE::LEVEL, 1);
    for (int j = 1; j <= level; ++j) {
        // A level with no stored stars counts as 1, so three levels holding 3, nothing and 3 give
        // a total of 7 and two three-star levels.
        const int stars = DecodeData::Get(GAMESTATE::PASS_CAMPAIGN + std::to_string(j), 1);
        total = engine::SaturatingAdd(total, stars);
        if (stars == 3) ++three;
    }
    totalStarCampain = engine::SaturatingAdd(total, specials);
    levelComplete3Star = three;
}

int AchivermentManager::CheckSkinShip(int typeShip) {
    int owned = 0;
    for (int skin = 1; skin <= 4; ++skin) {
        // The skin is always one digit, so the joined numbers cannot collide: ship 10 with skin 1
        // ends in 101.
        if (DecodeData::Get(GAMESTATE::SKIN + std::to_string(typeShip) + std::to_string(skin), 0) == 1) ++owned;
    }
    return owned;
}

void AchivermentManager::UpdateOwnSkin() {
    int owned = 0;
    for (int ship = 1; ship <= 10; ++ship) owned += CheckSkinShip(ship);
    ownSkinSpaceship = owned;
}

void AchivermentManager::UpdateOwnDrone() {
    int owned = 0;
    for (int drone = 1; drone <= 7; ++drone) {
        if (ItemManager::GetMiniShip(drone) == 1) ++owned;
    }
    ownDrone = owned;
}

void AchivermentManager::CheckLevelPVPRank() {
    getPVPRankLevel = PVPPointCalculator::GetLevelPvP(DecodeData::Get(GAMESTATE::PVP_POINT, 0));
}

// The count is also the index of the next tier to claim. Clamping keeps a stray stored value from
// pointing into another goal's rows.
int AchivermentManager::TiersClaimed(int goal) {
    return std::clamp(engine::Prefs::GetInt(stored_keys::ARCHIVERMENT + std::to_string(goal), 0), 0, kTiers);
}

bool AchivermentManager::IsClaimable(int goal) {
    if (goal < 0 || goal >= kGoals) return false;
    const int tier = TiersClaimed(goal);
    if (tier >= kTiers) return false;
    const auto& rows = Tiers();
    const size_t row = static_cast<size_t>(goal * kTiers + tier);
    if (row >= rows.size()) return false;
    const int target = rows[row].target;
    const int value = DataPerform()[static_cast<size_t>(goal)];
    // The boss-star goals ask for 1, 2 or 3 stars on the boss level the target names. The list
    // and both badges use this one key rule, so they always agree.
    if (value < 0) {
        // For goal 2 the value is -2, so with a target of 3 the key ends in 12 and must hold at
        // least 2 stars.
        return engine::Prefs::GetInt(stored_keys::STAR_BOSS + std::to_string(target * 4), 0) >= -value;
    }
    return value >= target;
}

// Only the campaign stars are recounted here; the other goals are judged by what memory holds.
bool AchivermentManager::AnyClaimable() {
    UpdateCampaignStar();
    for (int goal = 0; goal < kGoals; ++goal) {
        if (IsClaimable(goal)) return true;
    }
    return false;
}

// Claims one tier per call and returns the crystals paid, or 0 if the goal cannot be claimed. The
// check also proves the row index is in range.
int AchivermentManager::ClaimTier(int goal) {
    if (!IsClaimable(goal)) return 0;
    const int tier = TiersClaimed(goal);
    const Tier& row = Tiers()[static_cast<size_t>(goal * kTiers + tier)];
    // Recorded before paying, so the same tier no longer counts as claimable once the crystals are
    // added.
    engine::Prefs::SetInt(stored_keys::ARCHIVERMENT + std::to_string(goal), tier + 1);
    // From vip 6 on, each claim pays one extra crystal: a row of 10 gives 11.
    const int reward = row.crystal + (ItemManager::vip >= 6 ? 1 : 0);
    GoldInapp::UpdateCrystal(reward, CollectCrystal::Achievement);
    AnalysticManager::Instance()->LogEvent(
        "Achievement", {{"Type", stored_keys::ARCHIVERMENT + std::to_string(goal)}, {"Time", std::to_string(tier + 1)}});
    return reward;
}
