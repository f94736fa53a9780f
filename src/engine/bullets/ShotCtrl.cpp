/*
 * Plays the shot list from one coroutine, which StartShotRoutine launches and StopShotRoutine
 * ends. The shooting_ flag links them: it blocks a second start while a sequence runs.
 */
#include "engine/bullets/ShotCtrl.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/BulletTimer.h"

namespace engine::bullets {

void ShotCtrl::Awake() { BulletTimer::EnsureHooked(); }

void ShotCtrl::OnEnable() {
    if (startOnEnable) StartShotRoutine(startDelay);
}

// A flag left set would make StartShotRoutine return early at the next enable.
void ShotCtrl::OnDisable() { shooting_ = false; }

void ShotCtrl::StartShotRoutine(float delay) {
    if (shooting_) return;
    if (shotList.empty()) {
        Log::Warning("ShotCtrl '" + name() + "': the shot list is empty");
        return;
    }
    if (!gameObject()->activeInHierarchy()) return;
    routine_ = StartCoroutine(ShotRoutine(delay));
}

void ShotCtrl::StopShotRoutine() {
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
    shooting_ = false;
}

Routine ShotCtrl::ShotRoutine(float delay) {
    shooting_ = true;
    // Waits are counted here frame by frame rather than against a deadline, so that the pause
    // flag can hold them.
    for (float elapsed = 0.0f; elapsed + static_cast<float>(Time::kWaitSlack) < delay;) {
        co_await NextFrame{};
        if (!pauseShot) elapsed += BulletTimer::deltaTime();
    }
    do {
        // Rebuilt for each pass, so entries added during a pass are first played in the next one.
        order_.resize(shotList.size());
        for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
        if (atRandom) {
            // Fisher-Yates shuffle from the back; passing i + 1 lets an entry draw its own slot
            // and stay put.
            for (int i = static_cast<int>(order_.size()) - 1; i > 0; --i) {
                const int j = Random::Range(0, i + 1);
                std::swap(order_[static_cast<size_t>(i)], order_[static_cast<size_t>(j)]);
            }
        }
        bool yielded = false;
        for (size_t k = 0; k < order_.size(); ++k) {
            while (pauseShot) {
                co_await NextFrame{};
                yielded = true;
            }
            // The list may have been edited during a wait.
            const size_t index = static_cast<size_t>(order_[k]);
            // An index past a shortened list is skipped without a wait.
            if (index >= shotList.size()) continue;
            // Copied, since the list can change before afterDelay is read below; a reference could
            // dangle.
            const ShotInfo info = shotList[index];
            if (BaseShot* shot = info.shotObj.get(); shot && shot->gameObject()->activeInHierarchy()) shot->Shot();
            // Fixed once per entry: afterDelay 2 with multipliers 0.5 and 1 waits 1 second, and
            // later multiplier changes count from the next entry.
            const float wait = info.afterDelay * shotDelayMult * bossShotDelayMult;
            for (float elapsed = 0.0f; elapsed + static_cast<float>(Time::kWaitSlack) < wait;) {
                co_await NextFrame{};
                yielded = true;
                if (!pauseShot) elapsed += BulletTimer::deltaTime();
            }
        }
        // A pass without any wait would otherwise loop forever inside one frame.
        if (loop && !yielded) co_await NextFrame{};
    } while (loop);
    shooting_ = false;
}

}  // namespace engine::bullets
