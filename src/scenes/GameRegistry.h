#pragma once
// Registers every scene builder, object template, popup and back-key action of the game, one
// subsystem after another. Called at start-up by the executable and by tests that need the
// game's content (explicit calls, since self-registering statics in a static library are dropped
// by the linker); calling it again after a world reset is safe.
#include <string>
#include <vector>

namespace scenes {

void RegisterGame();

// The scene the executable starts in.
const std::string& FirstSceneName();

// The small loading scenes that lead into rounds.
std::vector<std::string> LoadingSceneNames();

}  // namespace scenes
