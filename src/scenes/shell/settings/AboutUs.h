#pragma once
// The about popup: the device identifier (in a text field, so it can be selected and copied)
// and the game's version.
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class AboutUs : public VASKPlugins::SingletonPopup<AboutUs> {
public:
    engine::Ref<engine::Text> deviceId, gameVersion;
    engine::Ref<engine::InputField> deviceIdInput;
    engine::Ref<engine::Button> btnClose;

    void Start() override;
    // Leaves the home screen's "at home" state, then opens as an overlay popup.
    void Show();
    void ClickClose();

    static void RegisterTemplate();

private:
    bool filled_ = false;
};
