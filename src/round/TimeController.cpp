#include "round/TimeController.h"

#include <charconv>

#include "engine/Time.h"
#include "round/GameManager.h"

void TimeController::Update() {
    if (GameManager::state != GameManager::State::Playing) return;
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->isPvP()) return;
    // The remainder past each whole second carries over, so the clock keeps pace with the round
    // whatever the frame length.
    acc_ += engine::Time::deltaTime();
    while (acc_ >= 1.0f) {
        acc_ -= 1.0f;
        TimeUp();
    }
}

void TimeController::UpdatePvPRemainTime(const std::string& remainTime) {
    int value = 0;
    const auto [end, ec] = std::from_chars(remainTime.data(), remainTime.data() + remainTime.size(), value);
    if (ec != std::errc() || end != remainTime.data() + remainTime.size()) return;
    timebonus = value;
    if (value > matchTime) matchTime = value;
}
