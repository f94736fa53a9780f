#pragma once
// The speech bubble beside the ship that names a lucky pickup's reward for 3 s.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIShipTalk : public engine::Component {
public:
    static constexpr float kShowSeconds = 3.0f;
    static inline engine::Ref<UIShipTalk> instance;

    engine::Ref<engine::GameObject> popupTalk;
    engine::Ref<engine::Text> txtValueLucky;
    engine::Ref<engine::Image> imgIconLucky;
    std::vector<engine::SpriteRef> sprLucky;  // by reward kind

    void Awake() override;
    void ShowTalk(int indexLucky, int valueLucky);
    void HidePopupTalk();

    // "x1" for a single item, else the amount with group separators ("1,500").
    static std::string ValueText(int valueLucky);
    // The bubble's objects on `root`.
    static UIShipTalk* Build(engine::GameObject& root);
};
