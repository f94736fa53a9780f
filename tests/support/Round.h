#pragma once
// Pieces the game-side tests build their rounds from, so that a fixture says which pieces it
// wants rather than how each is made: the shared pool, the main camera, round controllers,
// stand-in templates, the ship from its template, an enemy set up from its record, player
// bullets delivered to what they hit, the test pilot that kills everything, and losing the ship.
#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Pool;
}  // namespace engine
class BulletController;
class Enemy;
class GameManager;
class Stone;
struct EnemyObject;

namespace testsupport {

// The object pool "Pools" the game's spawns go through, on its own object.
engine::Pool* MakePool();
// The main camera over the play area, ten units in front of it.
engine::GameObject* MakeMainCamera();

// A round controller that runs its own frames; it becomes the current round.
GameManager* PlayingRound(const char* objectName = "GM");
// A round controller whose own frames never run: the test calls what it needs.
GameManager* IdleRound(const char* objectName = "GM");

// Empty templates under each name not registered yet (effects and pickups a test does not look at).
void RegisterStandIns(std::initializer_list<const char*> names);

// The player's ship from its template (the player templates must be registered).
engine::GameObject* ShipFromTemplate(const engine::Vector3& at = {});

// Sets a pooled enemy up from its record, the way the wave spawner does.
void ApplyRecord(Enemy& e, const EnemyObject& record);

// A player bullet (tag "bull", kinematic trigger) placed on `at`, its controller off so that it
// stays there; it touches what is there at the next physics step.
BulletController* PlayerBullet(const engine::Vector3& at, float dmg, int kind = 0);
// A player bullet far from everything, delivered at once to the target's trigger handler.
BulletController* ShootAt(Enemy* e, float dmg, int kind = 0);
BulletController* ShootAt(Stone* s, float dmg, int kind = 0);

// A pilot that wins, for StepUntil's each-frame call: while the round plays, every live enemy and
// rock destroyed and a modular boss's reachable modules shot, ten times a second. It never
// dodges, so it keeps the ship shielded (the round's own shield items switch the flag off).
std::function<void()> WinningPilot();

// The test pilot: a laser-strength hit on every live enemy and rock. Enemies whose object is
// named `removeNamed` (a test's own stand-in enemies) are removed instead.
void KillEverything(std::string_view removeNamed = {});

// An enemy bullet on the ship; the round controller's next frame runs the game over.
void LoseShip(engine::GameObject* ship);

// The round's ship holds its fire (and stays where it is) from now on: a ship fires on its own,
// so a test that watches enemies or a boss live through their patterns keeps it quiet.
void HoldFire();

}  // namespace testsupport
