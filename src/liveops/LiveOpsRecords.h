#pragma once
// Live-ops records. The live-ops and rental packs, the best sale and the message of the day
// travel in backend answers and are defined with the other backend records.
#include "backend/messages/records/ContentRecords.h"

enum class TypeDailyQuest : int { CAMPAIN = 1, BOSS = 2, ENDLESS = 3, PVP = 4, OTHER = 5, SOCIAL = 6 };
