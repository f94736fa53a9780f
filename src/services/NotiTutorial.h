#pragma once
// A hint marker (an arrow with a glow) beside a feature the player has not seen yet: shown while
// the preference named by keyCheckActive is 0 (or missing), hidden once the feature marks itself
// seen. It looks again twice a second while it is enabled, so the marker goes as soon as the
// preference changes.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

class NotiTutorial : public engine::Component {
public:
    static constexpr float kCheckSeconds = 0.5f;

    std::string keyCheckActive;
    engine::Ref<engine::GameObject> arrow, ojLight;

    void OnEnable() override;
    void OnDisable() override;
    void CheckNoti();

private:
    engine::Routine CheckLater();
    engine::Coroutine checking_{};
    bool running_ = false;
};
