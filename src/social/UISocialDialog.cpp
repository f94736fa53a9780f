/*
 * Puts the SDK's log-in and invitation questions to the player through one popup and passes the
 * answer back. Show sets the kind and clears answered_; ClickYes, Hide and Dismiss each set it
 * before the popup goes, so a question shown here is answered at most once from here. Yes accepts
 * the log-in or sends the request, No goes through Hide, which cancels, and Dismiss closes without
 * telling the SDK anything.
 */
#include "social/UISocialDialog.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"
#include "profile/GAMESTATE.h"
#include "social/AccountBinding.h"
#include "social/SocialSdk.h"

namespace {

using screenkit::Localize;
using social::SocialSdk;

constexpr const char* kInviteText = "This game is awesome, join me. now.";

}  // namespace

void UISocialDialog::Show(Kind shown) {
    // Showing the same question again while it waits changes nothing, so its answer stays pending.
    if (isShowed && kind == shown && !answered_) return;  // already asking
    kind = shown;
    answered_ = false;
    if (engine::Text* t = txtTitle.get()) t->SetText(Localize(shown == Kind::Login ? "txt_login" : "txt_invite"));
    // Only the log-in prompt is looked up by key; the invitation shows its fixed text.
    if (engine::Text* t = txtContent.get()) t->SetText(shown == Kind::Login ? Localize("txt_login_prompt") : kInviteText);
    BasePopup::Show(nullptr, true, nullptr);
}

std::string UISocialDialog::InstallAccount() {
    // The same account on every log-in from this install, proven by the install's own secret.
    return "vr-" + social::AccountSecret("fb", "install account").substr(0, 24);
}

void UISocialDialog::ClickYes() {
    PlayClickSound();
    if (answered_ || !isShowed) return;
    // Set before the SDK is called, so a Hide that happens during the call does not also send a
    // cancel.
    answered_ = true;
    if (kind == Kind::Login) {
        loginAccepted = true;
        // The name is for a first sign-up; a player who has not entered one yet signs up as
        // "Pilot".
        SocialSdk::AcceptLogin(InstallAccount(), GAMESTATE::name.empty() ? std::string("Pilot") : GAMESTATE::name);
    } else {
        SocialSdk::SendAppRequest();
    }
    BasePopup::Hide();
}

void UISocialDialog::ClickNo() {
    PlayClickSound();
    Hide();
}

void UISocialDialog::Hide() {
    if (!isShowed) return;
    // Reached unanswered through No or by going back; both count as a cancel of the question being
    // shown.
    if (!answered_) {
        answered_ = true;
        if (kind == Kind::Login) SocialSdk::CancelLogin();
        else SocialSdk::CancelAppRequest();
    }
    BasePopup::Hide();
}

void UISocialDialog::Dismiss(Kind shown) {
    UISocialDialog* d = Current();
    // A popup that is showing the other kind is left alone: dismissing the log-in does not close
    // an open invitation.
    if (!d || !d->isShowed || d->kind != shown) return;
    d->answered_ = true;
    // The qualified call skips this class's own Hide and goes straight to closing.
    d->BasePopup::Hide();
}

namespace {

// The question at the top, what it asks under it, then no and yes.
constexpr screenkit::Spot kLayout[] = {
    {"Frame", 0, 0, 800, 500},
    {"Frame/Title", 0, 180, 740, 80},
    {"Frame/Content", 0, 40, 740, 160},
    {"Frame/BtnNo", -190, -170, 320, 130},
    {"Frame/BtnYes", 190, -170, 320, 130},
};

}  // namespace

void UISocialDialog::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<UISocialDialog>([](engine::GameObject& root, UISocialDialog& d) {
        engine::GameObject* frame = VASKPlugins::AddUiChild(root, "Frame", {800, 500});
        screenkit::AddPanelLook(*frame);
        d.txtTitle = VASKPlugins::AddText(*frame, "Title");
        d.txtContent = VASKPlugins::AddText(*frame, "Content");
        screenkit::CentreText(d.txtTitle.get());
        screenkit::CentreText(d.txtContent.get());
        engine::Ref<UISocialDialog> self(&d);
        d.btnNo = VASKPlugins::AddButton(*frame, "BtnNo", [self] { if (self) self->ClickNo(); });
        d.btnYes = VASKPlugins::AddButton(*frame, "BtnYes", [self] { if (self) self->ClickYes(); });
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("btn_cancel", root, "Frame/BtnNo");
        screenkit::AddLabel("btn_ok", root, "Frame/BtnYes");
    });
}
