#pragma once
// Runs an event when something that passes its filters enters its 2D trigger.
#include <functional>
#include <string>

#include "engine/Component.h"

class MGTriggerBox : public engine::Component {
public:
    // An empty filter lets everything through.
    std::string triggerTag;
    std::string triggerName;
    std::function<void()> onTriggered;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
