#pragma once
// Small records and enumerations that travel with enemies: the level data's enemy record, the
// forced drop kinds and the elements of trails and death bombs.
#include <string>

#include "player/PlayerTypes.h"

// A forced drop kind given by the level data.
enum class DropBonusEnemy : int { normal = 0, bullet = 1, super = 2 };

// The names of the elements build the pooled death-bomb names ("ElemDBomb_" + name).

inline const char* ElementTypeName(ElementType e) {
    switch (e) {
        case ElementType::Fire: return "Fire";
        case ElementType::Ice: return "Ice";
        case ElementType::Electric: return "Electric";
        case ElementType::Oil: return "Oil";
        default: return "None";
    }
}

// Pickup kinds shared by enemies, rocks and the round: 0..9 a ship of that type.
inline constexpr int kBonusPowerUp = 10;
inline constexpr int kBonusSuper = 11;

// One enemy of the level data, as the level-data reader fills it.
struct EnemyObject {
    int hp = 0;
    bool dropBonus = false;
    int percentBonus = 0;
    int dropType = 0;
    int pointForDie = 0;
    bool boss = false;
    float speedBullet = 0.0f;
    float delayStartFire = 0.0f;
    bool isFire = false;
    bool isFireBomb = false;
    bool isLoop = false;
    float timeLoop = 0.0f;
    int typeEnemy = 0;
    bool isShield = false;
    float timeDelayShield = 0.0f;
    bool isFrozenAttack = false;
    int dropBonusEnemy = 0;
    int elemTrailType = 0;
    int elemDBombType = 0;

    void SetInfo(int hp_, int percentDrop, int point, float delayFireStart, float speedBullet_, bool isFire_,
                 bool isLoop_, float timeLoop_, int type, bool isShield_, float timeDelayShield_,
                 bool isFrozenAttack_) {
        hp = hp_;
        percentBonus = percentDrop;
        pointForDie = point;
        delayStartFire = delayFireStart;
        speedBullet = speedBullet_;
        isFire = isFire_;
        isLoop = isLoop_;
        timeLoop = timeLoop_;
        typeEnemy = type;
        isShield = isShield_;
        timeDelayShield = timeDelayShield_;
        isFrozenAttack = isFrozenAttack_;
        dropBonus = true;
    }
};
