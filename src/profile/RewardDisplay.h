#pragma once
// What the profile shows through the reward popup, which stands with the live-ops screens and
// hands these down at start-up. Each does nothing while no reward popup is in the scene.
#include "framework/Hook.h"

namespace reward_display {

// The gold-received animation for `gold` (only the animation when `onlyAnim`).
inline Hook<void(int gold, bool onlyAnim)> showGold{"reward_display::showGold"};
// A haptic pulse of `volume`.
inline Hook<void(int volume)> vibrate{"reward_display::vibrate"};

}  // namespace reward_display
