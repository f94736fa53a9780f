#pragma once
// The campaign round scene "Level": the object pool, the camera, the round screen, the banners,
// the traps (off), the round clock, the player ship and the round controller, which loads the
// level of GameManager::levelScene at its first frame.
namespace game_round {

void BuildLevelScene();

}  // namespace game_round
