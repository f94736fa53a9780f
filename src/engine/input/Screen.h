#pragma once
// The display as the game sees it. Headless it is a portrait phone of 1080 x 1920 pixels;
// tests change it with SetResolution and SetSafeArea. World::Reset restores the defaults.
#include "engine/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 420.0f;

    static int width();
    static int height();
    // Non-positive sizes are logged and ignored.
    static void SetResolution(int width, int height, bool fullScreen = true);
    static bool fullScreen();
    static float dpi();
    static void SetDpi(float dpi);

    // The part of the screen not covered by notches and rounded corners, in pixels from the
    // bottom-left; the whole screen unless set.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea();

    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    static void Reset();
};

}  // namespace engine
