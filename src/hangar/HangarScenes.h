#pragma once
// The hangar's scenes ("Home", "ChoseLevel") and popup templates (the loadout and the offers
// the home screen opens). Called by the game registry after the shell's templates.
namespace engine {
class GameObject;
}

namespace hangar {

void RegisterHangarScenes();
engine::GameObject* BuildHomeScene();
engine::GameObject* BuildChooseLevelScene();

}  // namespace hangar
