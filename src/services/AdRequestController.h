#pragma once
// Back-off for ad requests: a run of failed requests makes the next requests wait (2, 5, 10,
// then 15 minutes), each wait longer than the last, until a request succeeds.
#include <functional>

#include "engine/Component.h"

class AdRequestController : public engine::Component {
public:
    int failedLevel = 1;
    int consecutiveRequeetFaildCounter = 0;
    bool waitForNextRequestPassed = true;
    // Raised when a back-off wait ends.
    std::function<void()> TryRequestEvent;

    void Awake() override { ResetProgress(); }
    void ResetProgress();
    // Stops a running wait, then resets.
    void OnRequestSuccess();
    void OnRequestFailed() { ++consecutiveRequeetFaildCounter; }
    // False during a wait; past the level's allowance it starts the level's wait, raises the
    // level and answers false.
    bool IsShouldRequest();
    // Requests allowed at a level before the wait (levels outside 1..3 read the last row).
    static int GetMaxTryRequest(int failedLevel);
    // The wait of a level in seconds (the name is historical).
    static float GetDelayMinutesForNextRequest(int failedLevel);
    void IncreaseFailedLevel() { ++failedLevel; }

private:
    void WaitEnded();
};
