#pragma once
// The facade through which other subsystems start and observe matches. No multiplayer service
// is connected in this build: leaving a room succeeds at once.
#include <functional>
#include <optional>
#include <vector>

#include "framework/Singleton.h"
#include "pvp/PvPTypes.h"

class PvPGameFlowHandler : public TSingleton<PvPGameFlowHandler> {
public:
    void LeaveRoom(std::function<void()> leaveSuccessCallback) {
        if (leaveSuccessCallback) leaveSuccessCallback();
    }
    const std::optional<PvPGameConfig>& Config() const { return config_; }

    // Sends a sync event to the match (3 player data changed, 8 death); kept for the match
    // layer to send once it is connected.
    void FireGameEvent(int code) { firedEvents.push_back(code); }
    std::vector<int> firedEvents;

private:
    std::optional<PvPGameConfig> config_;
};
