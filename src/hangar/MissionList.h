#pragma once
// The level select's mission lists: one item per ship mission and per drone mission. An item
// opens its mission's popup once the player's campaign level is past the item's requirement.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// A ship and skin mission: its stars say which of the two pages were won.
class UILevelSpecialItem : public engine::Component {
public:
    int level = 1;         // mission 1..10
    int levelRequire = 0;  // the campaign level that must be exceeded
    engine::Ref<engine::Button> btnLevel;
    engine::Ref<engine::GameObject> star, star2;
    void OnEnable() override { Refresh(); }
    void Refresh();
    void ClickLevel();
};

// A drone mission: its star says all three modes were won.
class UILevelSpecialDrone : public engine::Component {
public:
    int level = 1;  // mission 1..8
    int levelRequire = 0;
    engine::Ref<engine::Button> btnLevel;
    engine::Ref<engine::GameObject> star;
    void OnEnable() override { Refresh(); }
    void Refresh();
    void ClickLevel();
};

namespace hangar {

// The campaign level each mission's item asks the player to pass first.
int ShipMissionLevelRequire(int mission);
int DroneMissionLevelRequire(int mission);
// Both lists under `parent`: "ShipMissions/Mission<n>" and "DroneMissions/Mission<n>", each
// item with its button "Btn" and its stars.
void BuildMissionLists(engine::GameObject& parent);

}  // namespace hangar
