#pragma once
// The pieces of the boss hazards that are spawned or instantiated by name: the attracting mine
// (taken from the pool), the electro matrix's node, the special bullets and their burst, and
// the walls bouncing bullets turn on.

class Registrar;
namespace engine {
class GameObject;
}

namespace boss_hazard_templates {
inline constexpr const char* kAttractMine = "MGBoss/AttractMine";
inline constexpr const char* kElectroNode = "MGBoss/ElectroNode";
// The emitters' enemy bullet with a bounce probe, one that bursts into a ring, and the burst.
inline constexpr const char* kBounceBullet = "MGBoss/BounceBullet";
inline constexpr const char* kBurstBullet = "MGBoss/BurstBullet";
inline constexpr const char* kBulletBurst = "MGBoss/BulletBurst";
// The layer of the walls bouncing bullets probe for, and the wall name they answer to.
inline constexpr int kBounceWallLayer = 13;
inline constexpr const char* kBounceWall = "BoxReflect";

// Trigger walls named "BoxReflect" just inside the play area's sides, under `parent`.
void AddBounceWalls(engine::GameObject& parent, float halfWidth);
}  // namespace boss_hazard_templates

void RegisterBossHazardTemplates(Registrar&);
