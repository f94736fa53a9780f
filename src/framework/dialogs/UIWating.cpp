#include "framework/dialogs/UIWating.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/ShellState.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/popups/PopupManager.h"
#include "framework/screenkit/ScreenKit.h"

void UIWating::Show() {
    ShellState::isWaitting = true;
    BasePopup::Show(nullptr, true, nullptr);
}

bool UIWating::RunAtOnceIfIdle(const std::function<void()>& then) {
    if (isShowed) return false;
    // An idle copy made just to be hidden goes; one still playing its hide clip ends by itself.
    VASKPlugins::PopupManager* m = refStacks.get();
    if (!m || !m->StackContains(this)) engine::Destroy(gameObject());
    if (then) then();
    return true;
}

void UIWating::Hide(std::function<void()> hideAction, const std::string& /*titile*/) {
    ShellState::isWaitting = false;
    if (RunAtOnceIfIdle(hideAction)) return;
    BasePopup::Hide(std::move(hideAction));
}

void UIWating::Hide(const std::string& error, std::function<void()> yes, const std::string& titile) {
    auto showError = [error, yes, titile] {
        ShellState::isWaitting = false;
        if (DialogConfirm* d = DialogConfirm::Instance()) d->Show(error, yes, yes, titile);
    };
    if (RunAtOnceIfIdle(showError)) return;
    BasePopup::Hide(showError);
}

namespace {

// The spinner in the middle of the screen, and under it words saying the game waits (a spinner
// alone reads as a frozen screen).
constexpr screenkit::Spot kWaitingLayout[] = {
    {"Spinner", 0, 0, 120, 120},
    {"Message", 0, -120, 700, 80},
};

}  // namespace

void UIWating::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<UIWating>([](engine::GameObject& root, UIWating&) {
        VASKPlugins::AddImage(root, "Spinner", {120, 120})->SetSprite("IconWait");
        screenkit::AddCaption(root, "Message", "msg_wait", {700, 80}, 40);
        screenkit::LayOut(root, kWaitingLayout);
    });
}
