#pragma once
// What the pilot's errands share: how long a person looks at a screen before acting, how long a
// screen may keep it waiting, and which scenes are a match.
#include <string>

namespace pilot {

// How long a person takes to look at a new screen before tapping.
inline constexpr double kLookSeconds = 1.0;
// A screen that never lets the pilot on is a fault worth reporting, not a reason to hang.
inline constexpr double kStuckSeconds = 60.0;

// The scenes of a one-against-one match: the hub's and the arena's, and the clan tournament's.
bool IsMatchScene(const std::string& scene);

}  // namespace pilot
