#pragma once
// Registers the object templates of the enemies that are released without any set-up and act
// by their template alone, and the effects they carry:
//   "EnemyBomb"       the falling bomb: glides into view, drops to a random height, blinks its
//                     shield (a "ShieldEnemy" trigger) and bursts into a ring of "EnemyBombShard"
//   "EnemyBombShard"  the burst's bullet, an "Ebull" trigger that downs the ship
//   "EnemyLucky"      the lucky enemy: glides in, sways, flees after its time, pays the lucky
//                     pickup when shot
//   "MG/ElemTrail_<element>"  the particle trail of each element (Fire, Ice, Electric, Oil)
// Called by RegisterEnemyTemplates; safe to call more than once.
void RegisterBombLuckyTemplates();
