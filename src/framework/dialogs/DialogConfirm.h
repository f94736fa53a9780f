#pragma once
// The shared message popup: Yes and No when a Yes action is given, else a single OK. Closing it
// any other way (the back key, a popup that replaces the open ones) counts as No.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class DialogConfirm : public VASKPlugins::SingletonPopup<DialogConfirm> {
public:
    std::function<void()> YesAction;
    std::function<void()> NoAction;
    engine::Ref<engine::Text> textContent;
    engine::Ref<engine::Text> txtTit;
    engine::Ref<engine::Button> YesButton;
    engine::Ref<engine::Button> NoButton;
    engine::Ref<engine::Button> OkButton;
    engine::Ref<engine::RectTransform> parent;
    bool checkShow = false;

    // Shown as an overlay popup.
    void Show(const std::string& content, std::function<void()> OnYesAction = nullptr,
              std::function<void()> OnNoAction = nullptr, const std::string& tit = "");
    void ShowInapp(const std::string& content, std::function<void()> OnYesAction);

    void OnClickYes();
    void OnClickNo();
    void OnClickOk();

    using BasePopup::Hide;
    // Runs the No action at once, then hides.
    void Hide() override;

    static void RegisterTemplate();

private:
    engine::Routine FitHeight();
    void HideThen(std::function<void()> then);

    float baseHeight_ = -1.0f;  // the frame's height before any message grew it
};

// The click sound every button handler plays first.
void PlayClickSound();
