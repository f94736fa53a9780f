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
