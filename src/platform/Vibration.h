#pragma once
// The device's vibration motor. This build has none, so requests are recorded instead of felt.
// A device-level switch (SetEnabled) stands for a phone whose vibration is turned off in its
// system settings: requests are then dropped, as the platform would drop them.
#include <cstdint>

namespace platform {

class Vibration {
public:
    // Amplitudes run 1..255 on the platform's scale; outside values are clamped.
    static constexpr int kMinAmplitude = 1;
    static constexpr int kMaxAmplitude = 255;

    // Vibrates for `milliseconds` at `amplitude`; a request of 0 ms or less is ignored.
    static void Vibrate(int64_t milliseconds, int amplitude);
    // Cancels every running vibration of the device.
    static void Cancel();

    static bool enabled();
    static void SetEnabled(bool enabled);

    // What was asked of the motor (tests and the debug overlay read these).
    static int requestCount();
    static int cancelCount();
    static int64_t lastMilliseconds();
    static int lastAmplitude();
    // Whether a vibration would still be running `nowSeconds` into the game (unscaled time).
    static bool isVibrating(double nowSeconds);

    // Back to the defaults: enabled, nothing recorded.
    static void Reset();
};

}  // namespace platform
