#include "bosses/utility/MGVibrator.h"

#include "platform/Vibration.h"
#include "profile/ItemManager.h"

// The player's vibration switch holds for every buzz of the game, a boss's included.
void MGVibrator::Request() {
    if (ItemManager::GetVibrate() == 0) return;
    platform::Vibration::Vibrate(duration * 1000, amplitude);
}

void MGVibrator::Vibrate() {
    StopAllCoroutines();
    // Nothing to feel and nothing to wait for: a zero-length request repeated every frame would
    // only flood the platform.
    if (duration <= 0) return;
    Request();
    // Started only on an active object, where routines can run.
    if (gameObject()->activeInHierarchy()) StartCoroutine(Repeat());
}

engine::Routine MGVibrator::Repeat() {
    while (loop) {
        co_await engine::WaitForSeconds{static_cast<float>(duration)};
        if (!loop || duration <= 0) co_return;
        Request();
    }
}

void MGVibrator::Stop() { platform::Vibration::Cancel(); }

void MGVibrator::OnEnable() {
    if (playOnEnable) Vibrate();
}

void MGVibrator::OnDisable() {
    // The repeat routine stops with the object; a component switched off alone must stop it too.
    StopAllCoroutines();
    if (stopOnDisable) Stop();
}
