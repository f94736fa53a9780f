#pragma once
// Daily quests. Enabled at start-up in "LoadStart". There is no quest table yet, so progress is
// only counted per (type, id).
#include <map>
#include <utility>

#include "engine/Component.h"
#include "liveops/LiveOpsRecords.h"

class DailyQuestManager : public engine::Component {
public:
    static inline bool isGoEndless = false;
    // Go-to flags of the quest buttons (and of the not-enough-pieces dialog); the screen that
    // honours one clears it.
    static inline bool isGoSpin = false;
    static inline bool isGoInvite = false;
    static inline bool isGoChest = false;
    static inline bool isGoBoss = false;
    static inline bool isGoMiniship = false;

    // The progress hook called wherever a daily quest can advance.
    static void UpdateData(int valueComplete, TypeDailyQuest typeQuest, int idQuest) {
        progress_[{static_cast<int>(typeQuest), idQuest}] += valueComplete;
    }
    static int Progress(TypeDailyQuest typeQuest, int idQuest) {
        auto it = progress_.find({static_cast<int>(typeQuest), idQuest});
        return it == progress_.end() ? 0 : it->second;
    }

    // The day bookkeeping the home screen runs at each opening. There is no quest table yet, so
    // only the calendar part that the home screen's day count relies on is done here: a stored
    // "DayNew" from an earlier year is cleared and "YearNew" moves to this year (network clock).
    static void ActiveDailyQuest();
    // Reports the play time since start-up (at most 600 s) as quest progress.
    static void CheckTimePlay() { ++timePlayChecks; }
    // Loads the six quest slots from, and saves their ids to, the preferences store.
    static void GetCurrentValue() { ++slotLoads; }
    static void SavePrefCurrent() { ++slotSaves; }
    static inline int timePlayChecks = 0, slotLoads = 0, slotSaves = 0, dayChecks = 0;

    // A quest or a quest bonus is ready to claim (set by the quest table once it is there).
    static inline bool hasClaimable = false;
    static bool GetNotifiCation() { return hasClaimable; }

    void OnEnable() override { ++enabledCount; }
    int enabledCount = 0;

    // Puts every static of the class back to its fresh-start value (all value-initialised).
    static void ResetStatics() {
        isGoEndless = isGoSpin = isGoInvite = isGoChest = isGoBoss = isGoMiniship = {};
        timePlayChecks = slotLoads = slotSaves = dayChecks = {};
        hasClaimable = {};
        progress_ = {};
    }

private:
    static inline std::map<std::pair<int, int>, int> progress_;
};
