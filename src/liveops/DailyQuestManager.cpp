#include "liveops/DailyQuestManager.h"

#include "engine/Prefs.h"
#include "profile/ItemManager.h"
#include "profile/StoredKeys.h"

void DailyQuestManager::ActiveDailyQuest() {
    ++dayChecks;
    const int dayNew = engine::Prefs::GetInt(stored_keys::DAY_NEW, 0);
    if (dayNew == 0) return;
    const int year = ItemManager::Now().Year();
    // A new year starts the day count afresh: the home screen then only stores today.
    if (engine::Prefs::GetInt(stored_keys::YEAR_NEW, 0) < year) {
        engine::Prefs::SetInt(stored_keys::DAY_NEW, 0);
        engine::Prefs::SetInt(stored_keys::YEAR_NEW, year);
    }
}
