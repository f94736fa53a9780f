/*
 * Holds the simulated display settings in one record that the static accessors read and change.
 * Its first use registers a world reset hook, which puts a default record back.
 */
#include "engine/input/Screen.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    bool fullScreen = true;
    float dpi = Screen::kDefaultDpi;
    // Empty means the whole screen; safeArea() then derives the rectangle from the current size.
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& S() {
    static ScreenState s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { Screen::Reset(); });
    }
    return s;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
bool Screen::fullScreen() { return S().fullScreen; }
float Screen::dpi() { return S().dpi; }
ScreenOrientation Screen::orientation() { return S().orientation; }
int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
void Screen::SetSleepTimeout(int timeout) { S().sleepTimeout = timeout; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // A bad size rejects the whole call, so the fullScreen flag is not changed either.
    if (width <= 0 || height <= 0) {
        Log::Error("Screen.SetResolution: bad size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    S().width = width;
    S().height = height;
    S().fullScreen = fullScreen;
}

void Screen::SetDpi(float dpi) {
    // Zero, negative and NaN values are dropped without a log entry.
    if (dpi > 0.0f) S().dpi = dpi;
}

Rect Screen::safeArea() {
    const ScreenState& s = S();
    // An area that was set is returned as it is, even after a resolution change; ResetSafeArea
    // makes it follow the size again.
    return s.safeArea ? *s.safeArea : Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSafeArea(const Rect& area) {
    // Written as a negated test so that NaN sizes are refused too; zero sizes pass.
    if (!(area.width >= 0.0f && area.height >= 0.0f)) {
        Log::Error("Screen.SetSafeArea: negative size");
        return;
    }
    S().safeArea = area;
}

void Screen::ResetSafeArea() { S().safeArea.reset(); }

void Screen::Reset() { S() = ScreenState{}; }

}  // namespace engine
