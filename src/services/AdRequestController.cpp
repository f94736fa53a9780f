/*
 * Failures only add up until the next IsShouldRequest call, which may close the gate; a timer or a
 * success reopens it.
 */
#include "services/AdRequestController.h"

namespace {
constexpr const char* kWait = "WaitForNextRequest";
}

void AdRequestController::ResetProgress() {
    waitForNextRequestPassed = true;
    failedLevel = 1;
    consecutiveRequeetFaildCounter = 0;
}

void AdRequestController::OnRequestSuccess() {
    // Left running, the timer would later wipe the failure count of a new run.
    CancelInvoke(kWait);
    ResetProgress();
}

int AdRequestController::GetMaxTryRequest(int level) {
    switch (level) {
        case 1: return 5;
        case 2: return 4;
        case 3: return 3;
        default: return 2;
    }
}

float AdRequestController::GetDelayMinutesForNextRequest(int level) {
    switch (level) {
        case 1: return 120.0f;
        case 2: return 300.0f;
        case 3: return 600.0f;
        default: return 900.0f;
    }
}

bool AdRequestController::IsShouldRequest() {
    if (!waitForNextRequestPassed) return false;
    // At level 1, counts 0 to 5 pass and 6 starts the 120-second wait.
    if (consecutiveRequeetFaildCounter <= GetMaxTryRequest(failedLevel)) return true;
    waitForNextRequestPassed = false;
    // The delay is read before the level rises, or the first wait would be 300 seconds.
    Invoke(kWait, GetDelayMinutesForNextRequest(failedLevel), [this] { WaitEnded(); });
    IncreaseFailedLevel();
    return false;
}

void AdRequestController::WaitEnded() {
    consecutiveRequeetFaildCounter = 0;
    // Set before the event, so a handler that asks at once gets true; the level stays raised.
    waitForNextRequestPassed = true;
    if (TryRequestEvent) TryRequestEvent();
}
