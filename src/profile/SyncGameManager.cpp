#include "profile/SyncGameManager.h"

#include "engine/Log.h"

void SyncGameManager::SaveBatchData() {
    ++batchSaveRequests;
    engine::Log::Info("SyncGameManager: batch cloud save requested");
}
