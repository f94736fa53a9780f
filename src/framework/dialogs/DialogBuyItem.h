#pragma once
// The older world-space buy dialog: slides to the middle of the screen to offer an item for
// gold, and back to where it rests when closed.
#include <functional>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/Singleton.h"

class ImageChange;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class DialogBuyItem : public Singleton<DialogBuyItem> {
public:
    engine::Ref<ImageChange> images;
    std::function<void()> YesAction;
    std::function<void()> NoAction;
    engine::Vector3 savePosition;
    engine::Ref<engine::Text> goldText;  // world-space label
    bool checkShow = false;
    engine::Ref<engine::Transform> mTransform;

    void Show(int item, int gold, std::function<void()> OnYesAction, std::function<void()> OnNoAction);
    void Hide();
    void OnClickYes();
    void OnClickNo();

    void Awake() override;
    void Start() override;
};
