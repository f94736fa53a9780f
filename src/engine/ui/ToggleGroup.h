#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff). Toggles join when
// they are given the group and while they are enabled.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other member off (their callbacks run when sendCallback).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff, turns the first member on when none is; with several on, keeps
    // only the first. Runs on Start.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
