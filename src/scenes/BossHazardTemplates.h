#pragma once
// The pieces of the boss hazards that are spawned or instantiated by name: the attracting mine
// (taken from the pool), the electro matrix's node, the special bullets and their burst, and
// the walls bouncing bullets turn on.

#include <vector>

class Registrar;
namespace engine {
class GameObject;
}

class MGPongGame;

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
std::vector<engine::GameObject*> AddBounceWalls(engine::GameObject& parent, float halfWidth);

// The pong game: its ball, the player bullets of the boss's-goal burst, and the ship's front
// shield (its paddle, solid only while engaged).
inline constexpr const char* kPongBall = "MGBoss/PongBall";
inline constexpr const char* kPongPlayerBullet = "MGBoss/PongPlayerBullet";
inline constexpr const char* kFrontShield = "MG/FrontShield";
// The ball's layer: it meets the walls, goals and paddles and nothing of the ship's or enemies'.
inline constexpr int kPongLayer = 0;
inline constexpr float kPongWallX = 3.95f;
inline constexpr float kEnemyGoalY = 6.2f;
inline constexpr float kPlayerGoalY = -8.2f;
// The field under `parent`: side walls, the boss's goal at the top and the player's at the
// bottom, all solid, and the field's pong game. Returns the game.
MGPongGame* AddPongField(engine::GameObject& parent);
// A receiver of the boss's "StartGame" event that starts the scene's pong game.
void AddPongStarter(engine::GameObject& g);
}  // namespace boss_hazard_templates

void RegisterBossHazardTemplates(Registrar&);
