#pragma once
// The builders of the hangar's scenes ("Home", "ChoseLevel"); the hangar's registration
// registers them.
namespace engine {
class GameObject;
}

namespace hangar {

engine::GameObject* BuildHomeScene();
engine::GameObject* BuildChooseLevelScene();

}  // namespace hangar
