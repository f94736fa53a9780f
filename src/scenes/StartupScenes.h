#pragma once
// The start-up scenes: the first loading bar, the start-up loader that wakes every manager, and
// the small loading scenes that lead into rounds.
#include <vector>

#include "scenes/shell/startup/LoadingController.h"

class Registrar;

namespace scenes {

struct LoadingScene {
    const char* name;
    bool LoadingController::*flag;  // nullptr: the campaign level
};
const std::vector<LoadingScene>& LoadingScenes();

void RegisterStartupScenes(Registrar& registrar);

}  // namespace scenes
