/*
 * Holds the member toggles and reads from each one's isOn which are on; no selection is stored
 * here. Toggle::Set calls NotifyToggleOn, and the changes made here lead back into Toggle::Set,
 * which asks AnyTogglesOn and allowSwitchOff. Value callbacks can therefore run in the middle of a
 * loop.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    // SetGroup and OnEnable can both register the same toggle; one entry is kept.
    for (const auto& t : toggles_) {
        if (t.get() == toggle) return;
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle is gone are dropped in the same pass.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // By index over a snapshot of the size: callbacks may join or leave toggles.
    const size_t count = toggles_.size();
    for (size_t i = 0; i < count && i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        if (!t || t == toggle) continue;
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_) {
        if (t && t->isOn()) out.push_back(t.get());
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const auto& t : toggles_) {
        if (t && t->isOn()) return t.get();
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // Lifted for the loop: otherwise the last toggle on, told to go off, would find no other on
    // and set itself back to true.
    allowSwitchOff_ = true;
    const size_t count = toggles_.size();
    for (size_t i = 0; i < count && i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        if (!t) continue;
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff_ && !AnyTogglesOn()) {
        for (const auto& t : toggles_) {
            if (t) {
                t->SetIsOn(true);
                // Leaving at once matters: the callback may have changed the list, which would
                // invalidate this loop's iterator.
                break;
            }
        }
    }
    // More than one on (set up that way, or joined while on): the first one stays.
    Toggle* first = GetFirstActiveToggle();
    const size_t count = toggles_.size();
    for (size_t i = 0; i < count && i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        // The first is still on, so the others can go off without tripping the last-one-on rule.
        if (t && t != first && t->isOn()) t->SetIsOn(false);
    }
}

}  // namespace engine
