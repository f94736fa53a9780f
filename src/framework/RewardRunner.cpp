#include "framework/RewardRunner.h"

#include <utility>

void RewardRunner::After(float seconds, std::function<void()> step) {
    // Delayed calls of one name do not replace each other, so every step keeps its own.
    RewardRunner::Instance()->Invoke("RewardStep", seconds, std::move(step));
}
