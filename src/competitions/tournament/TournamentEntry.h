#pragma once
// Where the player entered the tournament's screens from: their close button and the back key
// lead back there (home, or the level select's tab).
#include <string>

#include "framework/SceneNames.h"

namespace tournament_entry {

inline std::string enteredFrom = scene_names::kChoseLevel;

}  // namespace tournament_entry
