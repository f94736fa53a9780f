#include "liveops/AchivermentManager.h"
#include "liveops/LoadDataJson.h"

// Both loaders report on the frame after they are enabled, once; a later re-enable reports
// nothing new since their data is already there.

void AchivermentManager::OnEnable() {
    if (!loaded_) loading_ = true;
}

void AchivermentManager::Update() {
    if (!loading_) return;
    loading_ = false;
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
    loaded_ = true;
    LoadDoneEvent.Invoke();
}
