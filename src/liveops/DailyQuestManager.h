#pragma once
// Daily quests: six slots (campaign, boss, endless, PvP, other, social), each with one quest of
// its id range chosen per play day from the shipped quest table, its progress and its claim
// state. Rounds and screens report what happened through UpdateData; the quest screen pays the
// claims. The day change itself is found by the home screen, which calls ActiveDailyQuest.
#include <array>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "framework/StaticState.h"
#include "framework/time/DateTime.h"
#include "liveops/LiveOpsRecords.h"

class DailyQuestManager : public engine::Component {
public:
    static constexpr int kSlots = 6;
    // The most minutes quest 32 can count (play time since start-up).
    static constexpr int kPlayTimeCapSeconds = 600;
    static constexpr int kPlayTimeQuest = 32;

    // One entry per static: X(type, name, fresh-start value) (framework/StaticState.h).
#define DAILY_QUEST_MANAGER_STATICS(X) \
    X(int, campain_Quest, 0)           \
    X(int, campain_Value, 0)           \
    X(int, boss_Quest, 0)              \
    X(int, boss_Value, 0)              \
    X(int, endless_Quest, 0)           \
    X(int, endless_Value, 0)           \
    X(int, pvp_Quest, 0)               \
    X(int, pvp_Value, 0)               \
    X(int, other_Quest, 0)             \
    X(int, other_Value, 0)             \
    X(int, social_Quest, 0)            \
    X(int, social_Value, 0)            \
    X(int, countPVPWin, 0)             \
    X(bool, isGoSpin, false)           \
    X(bool, isGoBoss, false)           \
    X(bool, isGoEndless, false)        \
    X(bool, isGoInvite, false)         \
    X(bool, isGoVideo, false)          \
    X(bool, isGoChest, false)          \
    X(bool, isGoMiniship, false)       \
    X(bool, isGoChat, false)           \
    X(bool, isGoBossWorld, false)      \
    X(bool, timePlaySet, false)        \
    X(DateTime, timePlay, )
    DAILY_QUEST_MANAGER_STATICS(VOIDRUSH_STATIC_MEMBER)
    static void ResetStatics();

    // Slot k's (1..6) quest id and progress; slots outside 1..6 have none.
    static int& QuestId(int slot);
    static int& Value(int slot);
    // The progress of quest `idQuest` while it is the slot's quest, else 0.
    static int Progress(TypeDailyQuest typeQuest, int idQuest);
    // The slot's stored state: 0 in progress, 1 claimable, 2 claimed.
    static int ClaimState(int slot);

    // The progress hook: counts `valueComplete` for `idQuest` while it is its slot's quest and
    // the slot is not done yet (quest 32 is set, in seconds, rather than added).
    static void UpdateData(int valueComplete, TypeDailyQuest typeQuest, int idQuest);
    // The day check, once the home screen has stored a day ("DayNew" non-zero).
    static void ActiveDailyQuest();
    static void StartCheck();
    // Draws a new set of six quests by the slots' rules.
    static void StartNew();
    // The first play day's fixed set.
    static void SetListDefaultQuest();
    static void GetCurrentValue();
    static void SavePrefCurrent();
    // Something on the quest screen can be claimed (a quest or a completion milestone).
    static bool GetNotifiCation();
    // A social quest may be offered (its page not opened yet, the clan quests by clan state).
    static bool CheckQuest(int idQuest);
    static void SetAnalyticQuest();
    // Quest 32: the play time since start-up, at most ten minutes.
    static void SetTimePlay();
    static void CheckTimePlay();

    void Start() override;
    int countPlay = 0;

private:
    static void ClearSet();
    engine::Routine TakePlayStart();
};
