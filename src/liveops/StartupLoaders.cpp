#include "enemies/endless/EndlessLevelGenerator.h"
#include "engine/Prefs.h"
#include "liveops/AchivermentManager.h"
#include "framework/StoredKeys.h"
#include "liveops/LoadDataJson.h"

// Both loaders report on the frame after they are enabled, once; a later re-enable reports
// nothing new since their data is already there.

void AchivermentManager::OnEnable() {
    if (!loaded_) loading_ = true;
}

void AchivermentManager::Update() {
    if (!loading_) return;
    loading_ = false;
    // The first start of this build takes the endless milestone already reached.
    if (engine::Prefs::GetInt(stored_keys::FIRST_GET_STAGE, 0) == 0) {
        maxStagePassEndless = EndlessLevelGenerator::GetSaveMileStone() - 1;
        engine::Prefs::SetInt(stored_keys::FIRST_GET_STAGE, 1);
    }
    // The counters of earlier runs are read at start-up, so that what a round adds is counted
    // on top of them from its first kill.
    LoadData();
    loaded_ = true;
    LoadDoneEvent.Invoke();
}

void LoadDataJson::OnEnable() {
    if (!loaded_) loading_ = true;
}

void LoadDataJson::Update() {
    if (!loading_) return;
    loading_ = false;
    // Start-up goes on whatever the table holds: a bad table is logged and leaves fewer quests.
    LoadDataDailyQuest();
    loaded_ = true;
    LoadDoneEvent.Invoke();
}
