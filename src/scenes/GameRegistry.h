#pragma once
// Registers every scene builder and object template of the game. Called once at start-up by the
// executable and by tests that need the game's content (explicit calls, since self-registering
// statics in a static library are dropped by the linker).
#include <string>
#include <vector>

namespace scenes {

void RegisterGame();

// The scene the executable starts in.
const std::string& FirstSceneName();

// The small loading scenes that lead into rounds.
std::vector<std::string> LoadingSceneNames();

}  // namespace scenes
