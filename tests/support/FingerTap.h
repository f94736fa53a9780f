#pragma once
// A tap as a finger makes it: it lands on whatever is drawn on top at the middle of the button
// (a loading panel over the screen, a popup over its screen), not on the button regardless, as
// engine::Tap does. Used to check that a screen that waits takes no taps.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerTap.h"

namespace testsupport {

// Taps the middle of `button` as drawn now. True when the touch reached the button itself and
// its onClick ran; false when it did not run: something else is on top there (and takes the
// touch; it is not pressed here), or the button is not drawn or not usable.
inline bool FingerTap(engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy()) return false;
    engine::GameObject* target = button->gameObject();
    engine::FrameDrawer drawer;
    for (const auto& t : drawer.Touchables()) {
        if (t.object != target) continue;
        const engine::Vector2 middle{t.bounds.x + t.bounds.width * 0.5f, t.bounds.y + t.bounds.height * 0.5f};
        engine::GameObject* hit = drawer.ElementAt(middle);
        if (!hit) return false;
        // Whatever covers it takes the touch (a waiting panel keeps it).
        if (hit != target && !hit->transform()->IsChildOf(target->transform())) return false;
        const int before = button->pressCount();
        engine::Tap(target);
        return button->pressCount() > before;
    }
    return false;
}

}  // namespace testsupport
