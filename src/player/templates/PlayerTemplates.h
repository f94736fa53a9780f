#pragma once
// The ship and player-bullet templates: "Player/Ship" (the round's ship with its controller,
// state, ten ship models, eight drones and the shield bubbles) and "BullPlayer" (the pooled
// bullet with its alternative colliders).
namespace player_templates {

inline constexpr const char* kShip = "Player/Ship";
inline constexpr const char* kBullet = "BullPlayer";
// Number of alternative colliders a bullet carries (set-ups enable one by index).
inline constexpr int kBulletColliders = 16;
// The physics layer of the player's bullets: they never touch one another, so the contact
// search skips those pairs (a full volley is well over a hundred bullets).
inline constexpr int kBulletLayer = 8;
// The ship and its protective parts (skill balls, wings, shields): never a target of the ship's
// own rays and sweeps.
inline constexpr int kPlayerLayer = 10;
// What the ship's and the drones' rays and target sweeps hit: enemies and rocks (the default
// layer), not enemy bullets.
inline constexpr int kTargetMask = 1 << 0;

}  // namespace player_templates

// Also sets the bullets' layer in the collision matrix, which a world reset clears: call it
// again after one.
void RegisterPlayerTemplates();
