#pragma once
// Hands the gameplay folders the calls they make into the screens and modes above them (the
// quests, achievements and reward popup of live-ops, the PvP match, the developer panel). Every
// start passes through it: the game's registration and the test fixtures' engine reset.
namespace scenes {

void RegisterGameplayHooks();

}  // namespace scenes
