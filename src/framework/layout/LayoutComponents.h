#pragma once
// Interface elements that size and place themselves.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class RectTransform;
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
