#pragma once
// The random-ship PvP mode; acts once per run.
#include <cstdint>

#include "framework/Singleton.h"

class PVPRandomModeController : public TSingleton<PVPRandomModeController> {
public:
    void Init(bool isOnline, int64_t remainTime) {
        if (inited_) return;
        inited_ = true;
        isOnline_ = isOnline;
        remainTime_ = remainTime;
    }
    bool IsInitialize() const { return inited_; }
    bool isOnline() const { return isOnline_; }
    int64_t remainTime() const { return remainTime_; }

private:
    bool inited_ = false;
    bool isOnline_ = false;
    int64_t remainTime_ = 0;
};
