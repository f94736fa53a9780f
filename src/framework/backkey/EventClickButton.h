#pragma once
// The older world-space button on a collider: grows by a tenth while the pointer is over it and
// runs OnClickButton when a press and release both land on it. The scale always returns to the
// one it had on its first frame.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

class SoundFollow;
namespace engine {
class Transform;
}

class EventClickButton : public engine::Component,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerClickHandler {
public:
    engine::Vector3 saveScale{1.0f, 1.0f, 1.0f};
    engine::Ref<SoundFollow> sound;
    std::string methodName;
    engine::Event<> OnClickButton;
    bool dontScale = false;
    engine::Ref<engine::Transform> mTransform;

    void Awake() override;
    void Start() override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
};
