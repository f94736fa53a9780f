#pragma once
// The survival waiting room (completed with the survival arena).
#include "framework/Singleton.h"

class SurvivalRoomManager : public Singleton<SurvivalRoomManager> {
public:
    void OnClickLeaveRoom() { ++leaveClicks; }
    int leaveClicks = 0;
};
