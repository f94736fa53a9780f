#pragma once
// Runs the later steps of a reward or a payment on a host that survives scene changes, so a grant
// started from a screen (a result screen, a quest panel) finishes even if that screen closes or
// the scene changes before it ends. What a step shows on its screen it does only if the screen
// is still there; what it credits it credits regardless.
#include <functional>

#include "framework/Singleton.h"

class RewardRunner : public TSingleton<RewardRunner> {
public:
    // Runs `step` once, `seconds` of game time from now.
    static void After(float seconds, std::function<void()> step);
};
