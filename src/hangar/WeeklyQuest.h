#pragma once
// The weekly item quest as both the level select and the loadout show and claim it: the chain
// of twelve quests, the wait before the next one and the reward. Both screens work on the same
// stored quest state, so a quest claimed on one is claimed on the other.
#include <functional>
#include <string>

#include "framework/time/DateTime.h"

struct WeekyQuest;

namespace hangar {

class WeeklyQuest {
public:
    // The quest now shown (1..12), its record (null for a stored number outside the list) and
    // the items collected for it.
    static int Current();
    static const WeekyQuest* Record(int quest);
    static int Progress();
    // Time left before the next quest can be worked on (0 or less: it can be now).
    static TimeSpan Waiting();

    // Whether the doubled reward may be offered: never with VIP, never for quests 7 to 12,
    // otherwise on a coin flip.
    static bool CheckShowButtonX2Reward(int quest);
    // Grants quest q's reward (drone tickets, and gold or crystals for 11 and 12) once and
    // shows it on the reward popup.
    static void ShowRewardWeekyQuest(int quest, bool isX2Reward);

    struct Claimed {
        int quest = 0;
        bool offeredX2 = false;   // the reward popup now offers the doubled reward
        bool restWaits = false;   // the next quest waits out the running minimum time
    };
    // Claims the current quest: pays it, may offer the doubled reward (`afterVideo` runs once
    // the video was watched), resets the progress and moves on to the next quest with its wait.
    // Returns quest 0 and changes nothing when the current quest is not finished.
    static Claimed Claim(const std::string& x2Where, std::function<void(int quest)> afterVideo);

    // "hh:mm:ss" of a span (negative spans read as zero).
    static std::string Clock(TimeSpan span);
};

}  // namespace hangar
