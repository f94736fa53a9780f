#pragma once
// Registers the object templates of the ordinary enemies and their projectiles:
//   "EnemyNew"   the wave enemy (Enemy + EnemyFly, box trigger 0.8 x 0.8)
//   "EnemySquid" the squid enemy (no look change or entry animation, never fires ordinary shots)
//   "EnemyGun"   the teleporting gun enemy (EnemyGunCtr with a three-bullet aimed volley)
//   "MiniEnemy"  the mini enemy a mini-boss releases (dives at once)
//   "EnemyTeleShooting" the teleporting shooter (TeleShootingEnemy)
//   "EnemyPupple" the wandering enemy that locks on for a laser or a volley (EnemyPupple, its
//                 animation events relayed by PupbleEneAnimCtr)
//   "BullEnemy", "BombEnemy" the ordinary shots; "EnemyShotBullet" the emitters' bullet
//   "EnemyChilledEffect", "EnemyBurnedEffect", "EnemyInjExpEffect", "EnemyEmpEffect" the
//   status visuals that follow an enemy.
// Also names the physics layer "Enemy" that enemy bullets sit on.
// Safe to call more than once.
void RegisterEnemyTemplates();

inline constexpr const char* kTeleShootingEnemy = "EnemyTeleShooting";
inline constexpr const char* kPuppleEnemy = "EnemyPupple";

// The physics layer named "Enemy".
inline constexpr int kEnemyLayer = 9;
