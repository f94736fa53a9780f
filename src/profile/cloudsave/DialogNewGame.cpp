/*
 * Drives a confirmation whose accept path runs the new-game hook, hides the popup and then quits
 * the application. RegisterTemplate builds the widgets and stores the two button refs, Start
 * attaches their click handlers, and Show calls Start before it opens the popup.
 */
#include "profile/cloudsave/DialogNewGame.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/ProfileHooks.h"
#include "framework/screenkit/ScreenKit.h"

void DialogNewGame::Start() {
    // Listeners are added, not replaced. Show calls Start on each opening, so without this flag
    // the second opening would run every click handler twice.
    if (wired_) return;
    wired_ = true;
    engine::Ref<DialogNewGame> self(this);
    if (engine::Button* b = ButtonCancel.get()) b->onClick.AddListener([self] { if (self) self->OnClickCancel(); });
    if (engine::Button* b = ButtonNewGame.get()) b->onClick.AddListener([self] { if (self) self->OnClickNewGame(); });
}

void DialogNewGame::Show() {
    Start();
    BasePopup::Show(nullptr, true, nullptr);
}

void DialogNewGame::OnClickCancel() {
    PlayClickSound();
    Hide();
}

void DialogNewGame::OnClickNewGame() {
    PlayClickSound();
    if (!isShowed) return;  // already closing
    engine::Ref<DialogNewGame> self(this);
    // The quit sits in the callback given to the hook, so it can't come before the hook calls
    // back.
    profile_hooks::createNewGame([self] {
        // Quitting waits for the end of the hide. If the popup no longer exists by then, there is
        // nothing to hide and the application quits at once.
        if (DialogNewGame* p = self.get()) p->Hide([] { engine::Application::Quit(); });
        else engine::Application::Quit();
    });
}

namespace {

// A panel with its title and close at the top, the warning under them, cancel and new game side
// by side at the bottom.
constexpr screenkit::Spot kNewGameLayout[] = {
    {"Panel", 0, 80, 920, 580},
    {"Title", 0, 300, 600, 90},
    {"btnClose", 400, 300, 110, 110},
    {"Message", 0, 120, 840, 220},
    {"ButtonCancel", -200, -120, 340, 130},
    {"ButtonNewGame", 200, -120, 340, 130},
};

}  // namespace

void DialogNewGame::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<DialogNewGame>([](engine::GameObject& root, DialogNewGame& p) {
        engine::Ref<DialogNewGame> self(&p);
        screenkit::AddBackPanel(root);
        VASKPlugins::AddUiChild(root, "Title");
        VASKPlugins::AddUiChild(root, "Message");
        // These two get no handler here because Start adds theirs; btnClose has no field, so it is
        // wired on the spot.
        p.ButtonCancel = VASKPlugins::AddButton(root, "ButtonCancel", nullptr);
        p.ButtonNewGame = VASKPlugins::AddButton(root, "ButtonNewGame", nullptr);
        VASKPlugins::AddButton(root, "btnClose", [self] { if (self) self->OnClickCancel(); });
        screenkit::LayOut(root, kNewGameLayout);
        screenkit::AddLabel("title_new_game", root, "Title");
        screenkit::AddLabel("msg_new_game_warning", root, "Message");
        screenkit::AddLabel("btn_cancel", root, "ButtonCancel");
        screenkit::AddLabel("btn_new_game", root, "ButtonNewGame");
    });
}
