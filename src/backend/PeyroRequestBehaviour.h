#pragma once
// The backend request registry, as far as the hangar screens use it. No clan server is reached
// from this build: a contribution is only recorded, and its answer never comes.
#include <string>

#include "profile/GAMESTATE.h"

enum class ClanPointSupply : int { DailyQuest = 0, WeeklyQuest = 1, Tournament = 2, PvP = 3, BossWorld = 4, Event = 5 };

class PeyroRequestBehaviour {
public:
    // Sends the clan-point contribution; nothing without a user id.
    static void ContributeClanPoint(ClanPointSupply supply, int point) {
        if (GAMESTATE::user_id.empty()) return;
        lastSupply = supply;
        lastPoint = point;
        ++contributions;
    }
    static inline ClanPointSupply lastSupply = ClanPointSupply::DailyQuest;
    static inline int lastPoint = 0;
    static inline int contributions = 0;
    // Puts the record of the last contribution back to a fresh start (all value-initialised).
    static void ResetStatics() {
        lastSupply = {};
        lastPoint = {};
        contributions = {};
    }
};
