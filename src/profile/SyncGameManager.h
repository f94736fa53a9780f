#pragma once
// The cloud-save coordinator. Only the operations the profile tick starts exist so far.
#include "framework/Singleton.h"

struct SGConst {
    static constexpr int ONLINE_SYNC_DURATION_IN_SECONDS = 1800;
};

class SyncGameManager : public Singleton<SyncGameManager> {
public:
    // Starts a batch cloud save of the whole profile.
    void SaveBatchData();
    // The one-time cloud-save version check after a reinstall. The cloud save is not reached
    // from this build, so there is nothing to compare; the call is counted.
    void SyncOnReinstall() { ++reinstallChecks; }
    inline static int reinstallChecks = 0;
    // Times SaveBatchData was asked for in this run (observed by tests and tools).
    inline static int batchSaveRequests = 0;

    // Puts both counters back to a fresh start.
    static void ResetStatics() { reinstallChecks = batchSaveRequests = {}; }
};
