#pragma once
// The realtime database's "Control" node; non-zero means on.
#include <cstdint>

struct ControlFirebaseDatabase {
    int32_t isEvent = 0;
    int32_t isListGive = 0;
    int32_t isMessage = 0;
    int32_t isGiveForAllUser = 0;
    int32_t isGiveByCheck = 0;
    int32_t isLiveOps = 0;
    int32_t isBossMode = 0;
    int32_t isBestSale = 0;
    int32_t isUseDataDecode = 0;
    int32_t isClan = 0;
};
