#pragma once
// An on/off control. A tap flips it; in a group, turning one on turns the others off and the
// last one on cannot be turned off unless the group allows it (onValueChanged still reports
// the attempt with true, as players' taps on the open tab are expected to).
#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Leaves the old group and joins the new one (null: none).
    void SetGroup(ToggleGroup* group);

    // The checkmark a renderer shows while the toggle is on.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(bool value, bool sendCallback);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

}  // namespace engine
