#pragma once
// The ship and player-bullet templates: "Player/Ship" (the round's ship with its controller,
// state, ten ship models, eight drones and the shield bubbles) and "BullPlayer" (the pooled
// bullet with its alternative colliders).
namespace player_templates {

inline constexpr const char* kShip = "Player/Ship";
inline constexpr const char* kBullet = "BullPlayer";
// Number of alternative colliders a bullet carries (set-ups enable one by index).
inline constexpr int kBulletColliders = 16;

}  // namespace player_templates

void RegisterPlayerTemplates();
