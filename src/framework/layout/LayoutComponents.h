#pragma once
// Interface elements that size, place, scroll, scale or fade themselves.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class PositionAlign : public engine::Component {
public:
    engine::Ref<PositionAlign> positionAlign;
    bool fromLeft = false;
    float topPadding = 0.0f;
    float rightPadding = 0.0f;
    float leftPadding = 0.0f;
    engine::Ref<engine::RectTransform> parent;
    engine::Ref<engine::RectTransform> myTransform;

    void AlignPosition();
};

// Fits its rect to a reference rect plus padding after each frame's updates.
class ContentScaler : public engine::Component {
public:
    float paddingHeight = 0.0f;
    float paddindWidth = 0.0f;
    engine::Ref<engine::RectTransform> refRectTransform;
    engine::Ref<PositionAlign> positionAlign;
    engine::Ref<engine::RectTransform> myTransform;

    void LateUpdate() override;
};

// Scrolls its content upward by itself, pausing while touched and for a while after.
class ScrollRectMovement : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    float startMoveDelay = 5.0f;
    float touchReturnMoveDelay = 2.0f;
    float autoMoveSpeed = 100.0f;
    float autoMoveDelay = 0.0f;
    bool isAutoMove = false;
    bool isInTouch = false;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Transform> mTransform;
    engine::Ref<engine::Transform> groupTransform;
    float startTranslateTimeControl = 0.0f;
    float topContentMovementHigh = 2500.0f;
    engine::Vector3 initContentPos{};

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
};

// Grows a little while the pointer is over it.
class UIButtonLayout : public engine::Component,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Transform> mTrans;
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};

    void Start() override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
};

// Fades its text out over 100 frames (the colour becomes white as it fades).
class FadeText : public engine::Component {
public:
    engine::Ref<engine::Text> textRef;
    float alpha = 1.0f;

    void Start() override;
    void Update() override;
};
