/*
 * Adds up frame time and turns each full second into one timebonus: a 2.5-second frame counts two
 * and carries 0.5 over.
 */
#include "pvp/TimeController.h"

#include "engine/Time.h"
#include "round/GameManager.h"

void TimeController::Update() {
    if (GameManager::state != GameManager::State::Playing) return;
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->isPvP()) return;
    acc_ += engine::Time::deltaTime();
    while (acc_ >= 1.0f) {
        acc_ -= 1.0f;
        ++timebonus;
    }
}
