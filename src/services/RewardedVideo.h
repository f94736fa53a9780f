#pragma once
// The one way the game asks for a rewarded video. This build has no ad network: no video is
// ever available, so every request tells the player so and grants nothing; the reward runs only
// when the ad mediation (or an ad layer installed as `show`) reports the reward as earned.
#include <functional>

class RewardedVideo {
public:
    // Plays a video and calls its argument once the reward is earned; returns false when no
    // video could be shown. Empty: no ad layer.
    static inline std::function<bool(std::function<void()> onEarned)> show;
    static void ResetStatics() { show = nullptr; }

    // Runs onEarned only for an earned reward. Without a video, shows "msg_video_invalid" in
    // the shared message dialog and returns false.
    static bool Request(std::function<void()> onEarned);
};
