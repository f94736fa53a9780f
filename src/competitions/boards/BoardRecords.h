#pragma once
// Records of the older boards: a row of the endless-mode board the realtime database keeps, and
// the row of the first board version (nothing builds one today; its profile snapshot is kept
// with it).
#include <cstdint>
#include <string>

#include <vector>

#include "profile/cloudsave/gamstate.h"


struct UserEndless {
    std::string id;  // the player's social id
    std::string name;
    int32_t score = 0;      // highest wave * 100,000 - seconds taken + 10,000
    int32_t hightWave = 0;  // highest wave reached
    int32_t Second = 0;     // seconds the run took
    std::string idCountry;
};

// The endless board as last read (the realtime database's reader fills it when it lands).
struct EndlessBoard {
    static inline std::vector<UserEndless> ENDLESS;
    static void ResetStatics() { ENDLESS.clear(); }
};

struct ListLD {
    int32_t score = 0;
    std::string username;
    int32_t sumstart = 0;  // total stars
    int32_t highwave = 0;
    std::string id;
    int32_t level = 0;
    gamstate profile;
};
