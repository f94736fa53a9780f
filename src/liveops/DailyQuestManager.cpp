#include "liveops/DailyQuestManager.h"

#include "engine/Prefs.h"
#include "profile/ItemManager.h"

void DailyQuestManager::ActiveDailyQuest() {
    ++dayChecks;
    const int dayNew = engine::Prefs::GetInt("DayNew", 0);
    if (dayNew == 0) return;
    const int year = ItemManager::Now().Year();
    // A new year starts the day count afresh: the home screen then only stores today.
    if (engine::Prefs::GetInt("YearNew", 0) < year) {
        engine::Prefs::SetInt("DayNew", 0);
        engine::Prefs::SetInt("YearNew", year);
    }
}
