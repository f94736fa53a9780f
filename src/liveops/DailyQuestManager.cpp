/*
 * Keeps six daily quest slots: picks a quest id for each, counts progress on it and marks the slot
 * claimable once the quest table's requirement is met. Ids and progress live in statics, while
 * claim states are read straight from preferences. StartCheck either reloads the stored set or
 * makes a new one, and UpdateData then takes the reports and stores progress as it goes. The ids
 * of a new set stay in memory until SavePrefCurrent writes them.
 */
#include "liveops/DailyQuestManager.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "framework/backkey/EventBackButton.h"
#include "hangar/HomeController.h"
#include "liveops/LoadDataJson.h"
#include "liveops/UIDailyQuest.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"

namespace {

namespace k = stored_keys;

std::string SlotKey(const char* base, int slot) { return base + std::to_string(slot); }

// Each slot's id range; the draws below apply the slots' own substitutions on top.
struct SlotRange {
    int first, last;
};
// Both ends can be drawn, and index 0 belongs to slot 1.
constexpr SlotRange kSlotRanges[DailyQuestManager::kSlots] = {{1, 7}, {8, 14}, {15, 20}, {21, 27}, {28, 33}, {34, 45}};
// The first play day's set, slot by slot.
constexpr int kDefaultSet[DailyQuestManager::kSlots] = {1, 8, 16, 22, 29, 37};

// Social quests that stop being offered once their page was opened from the quest screen.
struct OpenedPage {
    int quest;
    const char* key;
};
constexpr OpenedPage kOpenedPages[] = {
    {34, k::LIKE_FACEBOOK_FANPAGE}, {45, k::FOLLOW_TWITTER}, {41, k::JOIN_FACEBOOK_GROUP},
    {42, k::SUBCRIBE_YOUTUBE},      {43, k::RATE_GAME_STORE},
};

int Draw(int first, int last) { return engine::Random::Range(first, last + 1); }
bool InClan() { return !engine::Prefs::GetString(k::CLAN_NAME, "").empty(); }
constexpr int kWorldBossQuest = 12, kClanPointQuest = 13, kBossModeQuest = 10;

}  // namespace

void DailyQuestManager::ResetStatics() { DAILY_QUEST_MANAGER_STATICS(VOIDRUSH_STATIC_RESET) }

int& DailyQuestManager::QuestId(int slot) {
    // Zeroed on every bad slot, so a value written through an earlier returned reference does not
    // reach the next caller.
    static int none = 0;
    switch (slot) {
        case 1: return campain_Quest;
        case 2: return boss_Quest;
        case 3: return endless_Quest;
        case 4: return pvp_Quest;
        case 5: return other_Quest;
        case 6: return social_Quest;
        default: none = 0; return none;
    }
}

int& DailyQuestManager::Value(int slot) {
    static int none = 0;
    switch (slot) {
        case 1: return campain_Value;
        case 2: return boss_Value;
        case 3: return endless_Value;
        case 4: return pvp_Value;
        case 5: return other_Value;
        case 6: return social_Value;
        default: none = 0; return none;
    }
}

int DailyQuestManager::Progress(TypeDailyQuest typeQuest, int idQuest) {
    const int slot = static_cast<int>(typeQuest);
    // An empty slot holds id 0, so 0 is refused explicitly; otherwise it would match that slot.
    if (slot < 1 || slot > kSlots || QuestId(slot) != idQuest || idQuest == 0) return 0;
    return Value(slot);
}

int DailyQuestManager::ClaimState(int slot) {
    return engine::Prefs::GetInt(SlotKey(k::PREF_CLAIM_ITEM_QUEST, slot), 0);
}

void DailyQuestManager::UpdateData(int valueComplete, TypeDailyQuest typeQuest, int idQuest) {
    const int slot = static_cast<int>(typeQuest);
    if (slot < 1 || slot > kSlots) return;
    if (QuestId(slot) != idQuest || idQuest == 0) return;
    // Once the slot is claimable or claimed, its progress stays frozen here until ClearSet puts
    // the state back to 0.
    if (ClaimState(slot) > 0) return;
    int& value = Value(slot);
    // Saturating: a stored progress edited near the top of the range must not wrap.
    value = idQuest == kPlayTimeQuest ? valueComplete : engine::SaturatingAdd(value, valueComplete);
    const DailyQuest* row = LoadDataJson::Quest(idQuest);
    // Quest 32 is kept in seconds but its requirement is in minutes: 599 seconds measures 9, 600
    // measures 10.
    const int measured = idQuest == kPlayTimeQuest ? value / 60 : value;
    // Without a table row progress is still counted, but the slot cannot become claimable.
    if (row && measured >= row->require) {
        engine::Prefs::SetInt(SlotKey(k::PREF_CLAIM_ITEM_QUEST, slot), 1);
        if (typeQuest == TypeDailyQuest::OTHER) {
            EventBackButton* back = EventBackButton::Existing();
            if (back && back->type == 0) {
                if (HomeController* home = HomeController::Existing()) home->CheckNotifiQuest();
            }
        }
        if (typeQuest == TypeDailyQuest::SOCIAL) {
            if (UIDailyQuest* screen = UIDailyQuest::instance.get()) screen->LoadDataToUI();
        }
    }
    // A report of zero can still make the quest claimable above, but it writes no progress.
    if (valueComplete != 0) engine::Prefs::SetInt(SlotKey(k::PREF_ITEM_QUEST_PROGRESS, slot), value);
}

void DailyQuestManager::ActiveDailyQuest() {
    if (engine::Prefs::GetInt(k::DAY_NEW, 0) != 0) StartCheck();
}

void DailyQuestManager::StartCheck() {
    const int year = ItemManager::Now().Year();
    const int storedYear = engine::Prefs::GetInt(k::YEAR_NEW, 0);
    if (year == storedYear) {
        if (engine::Prefs::GetInt(k::IS_NEW_DAILY_QUEST1, 0) != 0) GetCurrentValue();
        else if (ItemManager::GetDayTotalPlay() != 0) StartNew();
        else SetListDefaultQuest();
    } else if (storedYear < year) {
        // With the stored day at 0, ActiveDailyQuest does nothing until a non-zero day is stored
        // again.
        engine::Prefs::SetInt(k::DAY_NEW, 0);
        engine::Prefs::SetInt(k::YEAR_NEW, year);
        StartNew();
    } else {
        // The clock reads a year before the stored one (set back): keep the stored set rather
        // than leaving the slots empty for the home screen's save to write over it.
        GetCurrentValue();
    }
}

// The claim states have to go together with the ids: a leftover 1 or 2 would make UpdateData
// ignore the slot's new quest. The stored ids are not touched here.
void DailyQuestManager::ClearSet() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        QuestId(slot) = 0;
        Value(slot) = 0;
        engine::Prefs::SetInt(SlotKey(k::PREF_ITEM_QUEST_PROGRESS, slot), 0);
        engine::Prefs::SetInt(SlotKey(k::PREF_CLAIM_ITEM_QUEST, slot), 0);
    }
    for (int step : {1, 3, 5}) engine::Prefs::SetInt(SlotKey(k::PREF_CLAIM_DAILY_QUEST, step), 0);
}

void DailyQuestManager::StartNew() {
    ClearSet();
    campain_Quest = Draw(kSlotRanges[0].first, kSlotRanges[0].last);

    int boss = Draw(kSlotRanges[1].first, kSlotRanges[1].last);
    // While isBossWorld is set, quest 12 replaces the draw if the boss has at least 1 HP; below
    // that the draw stands. Otherwise a drawn 12 is drawn again until one of the other six ids in
    // 8 to 14 comes up.
    if (GAMESTATE::isBossWorld) {
        if (GAMESTATE::bossWorld.currHp >= 1) boss = kWorldBossQuest;
    } else if (boss == kWorldBossQuest) {
        do {
            boss = Draw(kSlotRanges[1].first, kSlotRanges[1].last);
        } while (boss == kWorldBossQuest);
        // A redrawn clan-points quest needs a clan and days left in the month to contribute.
        if (boss == kClanPointQuest && (!InClan() || DateTime::DeviceNow().Day() >= 28)) boss = kBossModeQuest;
    }
    boss_Quest = boss;

    const bool allMilestones = EndlessLevelGenerator::GetSaveMileStone() > EndlessLevelGenerator::kStages;
    // With a saved milestone above kStages quest 15 drops out, leaving 16 to 20.
    endless_Quest = Draw(allMilestones ? 16 : kSlotRanges[2].first, kSlotRanges[2].last);
    pvp_Quest = Draw(kSlotRanges[3].first, kSlotRanges[3].last);

    int other = Draw(kSlotRanges[4].first, kSlotRanges[4].last);
    // A fixed replacement rather than a new draw, so the id stays within 28 to 33. When
    // CheckMaxUpgradeDrone is true, drawing 31 or 33 both end as 31.
    if (other == 33 && ItemManager::CheckMaxUpgradeDrone()) other = 31;
    if (other == 29 && ItemManager::CheckMaxUpgradeShip()) other = 28;
    other_Quest = other;

    int social = 0;
    // The loop can finish in any state, because 35, 36, 37, 40 and 44 carry no condition in
    // CheckQuest.
    do {
        social = Draw(kSlotRanges[5].first, kSlotRanges[5].last);
    } while (!CheckQuest(social));
    social_Quest = social;

    SetAnalyticQuest();
    engine::Prefs::SetInt(k::IS_NEW_DAILY_QUEST1, 1);
}

void DailyQuestManager::SetListDefaultQuest() {
    ClearSet();
    for (int slot = 1; slot <= kSlots; ++slot) QuestId(slot) = kDefaultSet[slot - 1];
    SetAnalyticQuest();
    engine::Prefs::SetInt(k::IS_NEW_DAILY_QUEST1, 1);
}

bool DailyQuestManager::CheckQuest(int idQuest) {
    for (const OpenedPage& page : kOpenedPages) {
        if (page.quest == idQuest && engine::Prefs::GetInt(page.key, 0) == 1) return false;
    }
    // Quests 39 and 38 need opposite clan states, so at most one of them is on offer at a time.
    if (idQuest == 39) return InClan();
    if (idQuest == 38) return !InClan() && DecodeData::Get(GAMESTATE::LEVEL, 1) >= 20;
    return true;
}

void DailyQuestManager::GetCurrentValue() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        QuestId(slot) = engine::Prefs::GetInt(SlotKey(k::PREF_ITEM_QUEST_ID, slot), 0);
        Value(slot) = engine::Prefs::GetInt(SlotKey(k::PREF_ITEM_QUEST_PROGRESS, slot), 0);
    }
}

// Stores ids only; UpdateData and ClearSet store the progress. Called before a set is loaded or
// made, it would write zeros over the stored ids.
void DailyQuestManager::SavePrefCurrent() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        engine::Prefs::SetInt(SlotKey(k::PREF_ITEM_QUEST_ID, slot), QuestId(slot));
    }
}

bool DailyQuestManager::GetNotifiCation() {
    int claimed = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int state = ClaimState(slot);
        if (state == 1) return true;
        if (state > 1) ++claimed;
    }
    // The milestones open at 1, 3 and 5 claimed quests and are tested in that order. With four
    // claimed and milestones 1 and 3 taken, the answer is false, as the last one needs a fifth
    // claim.
    if (claimed == 0) return false;
    auto milestoneOpen = [](int step) {
        return engine::Prefs::GetInt(SlotKey(k::PREF_CLAIM_DAILY_QUEST, step), 0) == 0;
    };
    if (milestoneOpen(1)) return true;
    if (claimed < 3) return false;
    if (milestoneOpen(3)) return true;
    if (claimed < 5) return false;
    return milestoneOpen(5);
}

void DailyQuestManager::SetAnalyticQuest() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        AnalysticManager::Instance()->LogEvent("DailyTask", {{"Taskid", std::to_string(QuestId(slot))}});
    }
}

void DailyQuestManager::SetTimePlay() {
    timePlay = ItemManager::Now();
    timePlaySet = true;
}

void DailyQuestManager::CheckTimePlay() {
    // Before the start of play is taken there is nothing to measure from (it would read as the
    // whole ten minutes at once).
    if (!timePlaySet) return;
    const double seconds = (ItemManager::Now() - timePlay).TotalSeconds();
    // A clock set back gives negative seconds, which count as 0. Clamping before the cast also
    // keeps the double within int range.
    const int counted = static_cast<int>(std::clamp(seconds, 0.0, static_cast<double>(kPlayTimeCapSeconds)));
    // Passes the whole time since the start, not the time since the last call, because UpdateData
    // overwrites quest 32's value: calls at 90 and 150 seconds leave 150.
    UpdateData(counted, TypeDailyQuest::OTHER, kPlayTimeQuest);
}

void DailyQuestManager::Start() {
    if (!timePlaySet) StartCoroutine(TakePlayStart());
}

engine::Routine DailyQuestManager::TakePlayStart() {
    co_await engine::WaitForSeconds{2.0f};
    // Checked again after the wait, since SetTimePlay may have run in those two seconds and its
    // earlier start must be kept.
    if (!timePlaySet) SetTimePlay();
}
