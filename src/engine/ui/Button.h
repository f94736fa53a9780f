#pragma once
// A control that runs onClick when tapped while usable.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // What a completed tap calls (left button only).
    void OnPointerClick(PointerEventData& data) override;
    // Runs onClick if the button is active and interactable; returns whether it did.
    bool Press();
    // How many times onClick has run through Press.
    int pressCount() const { return pressCount_; }
    // Whether some button's onClick is running now: what happens inside answers a tap.
    static bool HandlingTap() { return tapDepth_ > 0; }

private:
    int pressCount_ = 0;
    static inline int tapDepth_ = 0;
};

}  // namespace engine
