/*
 * Carries one enemy's flight settings as plain values from the spawner to EnemyFly, whose StartFly
 * overload takes the whole record. The method here fills only the path, hit, jump, chase and
 * endless values; squid, move-around, swap, second-path, teleport and appearance settings are
 * written straight to the fields and otherwise keep their defaults.
 */
#pragma once
// The path record of one enemy, built by the wave spawner from the level data.
#include <utility>
#include <vector>

#include "engine/Math.h"

struct EnemyFlyObject {
    std::vector<engine::Vector3> paths;
    bool loopPath = false;
    bool isCuver = false;
    float durationMove = 0.0f;
    bool hitTofly = false;
    // Base length of a jump at the player, before slow and difficulty change it.
    float durationHit = 0.0f;
    bool jumpToChar = false;
    float delayJump = 0.0f;
    bool moveToChar = false;
    float durationMoveToChar = 0.0f;
    bool newType = false;
    float delayTimeStart = 0.0f;
    // EndMoveLocal only tests whether this is above 0; the wait comes from a separate delay.
    float flyEndless = 0.0f;
    bool isSquidMove = false;
    float timeDelayMoveSquid = 0.0f;
    float durationSquidMove = 0.0f;
    float durationBetweentSquidMove = 0.0f;
    bool isMoveRound = false;
    bool isLoopMoveAroud = false;
    float delayStartMoveAround = 0.0f;
    float delayNextMoveAround = 0.0f;
    float nextSwad = 1.0f;
    bool isSwapped = false;
    bool swapping = false;
    bool isMoveType2 = false;
    float durationNextPointV2 = 1.0f;
    float durationTransit = 1.0f;
    float durationMove2 = 2.0f;
    float speedMove2 = 2.0f;
    std::vector<engine::Vector3> pathsV2;
    bool isSwappedEnemy = false;
    float durationSwap = 0.0f;
    // With 0 here the slot walk returns before its first step.
    int totalPointSwapp = 0;
    std::vector<int> pathsPointSwap;
    int idSwapp = 0;
    bool isTeleEnemy = false;
    float timeBetwenMove = 0.0f;
    float durationMoveTele = 0.0f;
    int isNewApear = 0;

    void StartFly(std::vector<engine::Vector3> paths_, bool loopPath_, bool isCuver_, float durationMove_,
                  bool hitTofly_, float durationHit_, bool jumpToChar_, float delayJump_, bool moveToChar_,
                  float durationMoveToChar_, bool newType_, float delayTimeStart_, float flyEndless_) {
        // Taken by value and moved, so a caller that hands over its vector pays for no copy of the
        // points.
        paths = std::move(paths_);
        loopPath = loopPath_;
        isCuver = isCuver_;
        durationMove = durationMove_;
        hitTofly = hitTofly_;
        durationHit = durationHit_;
        jumpToChar = jumpToChar_;
        delayJump = delayJump_;
        moveToChar = moveToChar_;
        durationMoveToChar = durationMoveToChar_;
        newType = newType_;
        delayTimeStart = delayTimeStart_;
        flyEndless = flyEndless_;
    }
};
