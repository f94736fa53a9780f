#pragma once
// The in-round item panel with the bomb and shield buttons (completed with subsystem 6).
#include "framework/Singleton.h"

class ItemInGamePlay : public Singleton<ItemInGamePlay> {
public:
    bool isShown = false;
    // Marks the panel shown; the buttons themselves only show while the time scale is not 1.
    void ShowItem() {
        isShown = true;
        ++showCount;
    }
    void HiddenItem() { isShown = false; }
    int showCount = 0;
};
