#pragma once
// The upgrade scene ("Upgrade") and the popups it opens.
namespace engine {
class GameObject;
}

namespace hangar {

engine::GameObject* BuildUpgradeScene();
void RegisterUpgradeTemplates();

}  // namespace hangar
