#pragma once
// Components that adapt interface layouts to the screen's shape, judged by the aspect ratio
// height / width: above 1.8 canvases match width, at 2.1 or more the screen counts as a notched
// tall phone (ItemManager::isIphoneX), below 1.4 as a tablet.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class CanvasScaler;
class RectTransform;
class Text;
class Button;
class Image;
class Animator;
class Transform;
}  // namespace engine

// Height / width of the screen in pixels.
float ScreenAspectRatio();

class FitScreenManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::CanvasScaler>> listCanvas;
    bool isScaleIpad = false;
    std::vector<int> listScale;
    engine::Ref<engine::Transform> bgHome;
    engine::Vector3 scale34{9.7f, 17.24f, 1.0f};
    engine::Vector3 scale169{7.2f, 12.83f, 1.0f};
    engine::Vector3 scaleSelect{};

    void Start() override;
};

class SetUIForIphoneX : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> rectTrans;
    std::vector<engine::Ref<engine::RectTransform>> rectTrans2;
    std::vector<engine::Ref<engine::RectTransform>> rectGridTrans;
    std::vector<engine::Ref<engine::RectTransform>> rectGridTrans2;
    engine::Vector3 posDown{};

    void Start() override;
};

