#pragma once
// Vibrates the device while its object is on: `duration` whole seconds at `amplitude`,
// repeated back to back while `loop` is set. It is an effect of the object it sits on, so the
// player's in-game vibration switch does not silence it; the device's own setting does.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

class MGVibrator : public engine::Component {
public:
    int64_t duration = 1;  // seconds
    int amplitude = 40;    // light, on the platform's 1..255 scale
    bool playOnEnable = true;
    bool stopOnDisable = true;
    bool loop = true;

    void Vibrate();
    // Cancels every running vibration of the device, not only this one's.
    void Stop();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Repeat();
    void Request();
};
