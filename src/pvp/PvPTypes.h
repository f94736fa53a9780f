#pragma once
// PvP constants and the records the profile and rounds read. The match kinds, stakes, badges
// and ship lists travel to the backend and are defined with its records.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/records/PvPRecords.h"

struct PvPConst {
    static constexpr int32_t intVersion = 25;
};

// The configuration of a PvP match flow.
struct PvPGameConfig {
    int pvpType = 0;
};

// The survival join answer kept in the context (its members arrive with the survival arena).
struct JoinPvPSurvivalResponse {
    int32_t status = 0;
};
