/*
 * Runs the popup where the player signs in to or out of one account at a time. SyncGameManager
 * holds the truth about who is signed in; the popup's flags and labels are copies that
 * CheckAccount renews, both on a timer and right after a logout. A press on an account leads to a
 * notice, a logout question or a login, depending on the network and the current account. Handlers
 * and dialog callbacks hold a Ref to the popup, since they can run after it is gone.
 */
#include "social/DialogAccount.h"

#include <string>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/NetworkReachability.h"
#include "services/cloudsave/SyncGameManager.h"
#include "profile/cloudsave/DialogNewGame.h"
#include "services/FBManager.h"
#include "services/SignInTask.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using screenkit::Localize;

// Without a dialog `then` runs at once, so a step that waits for the notice to close, such as the
// logout in WarnLogout, is still carried out.
void Tell(std::string_view key, std::function<void()> then = nullptr) {
    DialogConfirm* d = DialogConfirm::Instance();
    if (!d) {
        if (then) then();
        return;
    }
    // OK only: the closing runs `then`.
    d->Show(Localize(key), nullptr, std::move(then), "");
}

}  // namespace

void DialogAccount::Start() { StartCoroutine(Refresh()); }

engine::Routine DialogAccount::Refresh() {
    // The loop has no exit of its own. Polling is what makes a login or logout finished by other
    // code show up, about a tenth of a second later.
    for (;;) {
        CheckAccount();
        co_await engine::WaitForSeconds{0.1f};
    }
}

void DialogAccount::CheckAccount() {
    // Each button names its own account, so the rows never read the same.
    auto label = [](const engine::Ref<engine::Text>& t, bool loggedIn, std::string_view account) {
        const std::string text = Localize(loggedIn ? "txt_logout_from" : "txt_login_with", account);
        // This runs about ten times a second, so the text is set only when it differs.
        if (t && t->text() != text) t->SetText(text);
    };
    // Read once, so at most one flag is true; None clears all three. With Google signed in, its
    // row offers the logout and the other rows the login.
    const AccountType current = SyncGameManager::Instance()->GetLoggedInAccount();
    isLoginFacebook = current == AccountType::Facebook;
    isLoginGoogle = current == AccountType::Google;
    isLoginGamecenter = current == AccountType::GameCenter;
    label(FacebookBtnText, isLoginFacebook, "Facebook");
    label(GoogleBtnText, isLoginGoogle, "Google");
    label(GameCenterBtnText, isLoginGamecenter, "Game Center");
    // This platform's game service is the Android one.
    if (GoogleBtn) GoogleBtn->gameObject()->SetActive(true);
    // Only the object is switched off: the row keeps its label and handler.
    if (GameCenterBtn) GameCenterBtn->gameObject()->SetActive(false);
}

// The order of the tests matters: the network comes first, so logging out needs it too, and a
// login starts only when no account is signed in.
void DialogAccount::ClickAccount(AccountType type) {
    PlayClickSound();
    if (!NetworkReachability::IsReachable()) {
        Tell("msg_check_internet");
        return;
    }
    SyncGameManager* sync = SyncGameManager::Instance();
    const AccountType current = sync->GetLoggedInAccount();
    if (current == type) {
        WarnLogout();
        return;
    }
    engine::Ref<DialogAccount> self(this);
    if (current != AccountType::None) {
        // One account at a time: the other one is logged out first; the player then presses
        // this button again.
        if (DialogConfirm* d = DialogConfirm::Instance()) {
            // The logout goes ahead even if the popup is gone by then; only the refresh of its
            // labels needs it.
            d->Show(Localize("txt_msg_logout_confirm"), [self] {
                SyncGameManager::Instance()->ForceLogOutCurrentAccount();
                if (self) self->CheckAccount();
            }, nullptr, "");
        }
        return;
    }
    // The login is handed to Hide as a callback that captures just the type, so it does not depend
    // on the popup still existing.
    Hide([type] {
        SyncGameManager* s = SyncGameManager::Instance();
        switch (type) {
            // This login goes through FBManager, which tests the connection again and may raise
            // its own prompt.
            case AccountType::Facebook: FBManager::Instance()->login(); return;
            case AccountType::Google: s->google()->LogIn(); return;
            case AccountType::GameCenter: s->gameCenter()->LogIn(); return;
            case AccountType::None: return;
        }
    });
}

// Two dialogs in a row. The account stays signed in until the second closes, so the rows polled
// meanwhile still offer the logout. With no dialog nothing happens and the account is kept.
void DialogAccount::WarnLogout() {
    engine::Ref<DialogAccount> self(this);
    DialogConfirm* d = DialogConfirm::Instance();
    if (!d) return;
    d->Show(Localize("txt_msg_warning_logout"), [self] {
        // The success is told first; closing it logs out.
        Tell("txt_logout_success", [self] {
            SyncGameManager::Instance()->ForceLogOutCurrentAccount();
            if (self) self->CheckAccount();
        });
    }, nullptr, "");
}

void DialogAccount::ClickNewGame() {
    PlayClickSound();
    if (DialogNewGame* d = DialogNewGame::Instance()) d->Show();
}

void DialogAccount::ClickClose() {
    PlayClickSound();
    Hide();
}

void DialogAccount::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    VASKPlugins::RegisterPopupTemplate<DialogAccount>([](engine::GameObject& root, DialogAccount& p) {
        engine::Ref<DialogAccount> self(&p);
        p.FacebookBtn = AddButton(root, "FacebookBtn", [self] { if (self) self->ClickAccount(AccountType::Facebook); });
        p.GoogleBtn = AddButton(root, "GoogleBtn", [self] { if (self) self->ClickAccount(AccountType::Google); });
        p.GameCenterBtn = AddButton(root, "GameCenterBtn", [self] { if (self) self->ClickAccount(AccountType::GameCenter); });
        p.NewGameBtn = AddButton(root, "NewGameBtn", [self] { if (self) self->ClickNewGame(); });
        p.closeBtn = AddButton(root, "closeBtn", [self] { if (self) self->ClickClose(); });
        // Each label is a child of its button, so the buttons must be made first.
        p.FacebookBtnText = AddText(*p.FacebookBtn->gameObject(), "Text");
        p.GoogleBtnText = AddText(*p.GoogleBtn->gameObject(), "Text");
        p.GameCenterBtnText = AddText(*p.GameCenterBtn->gameObject(), "Text");
        // Entries go by the names given to the children, "Title" included, so LayOut has to follow
        // AddCaption. Account rows 150 high and 200 apart leave gaps of 50.
        static constexpr screenkit::Spot kLayout[] = {{"closeBtn", 450, 600, 130, 130}, {"FacebookBtn", 0, 300, 600, 150},
                                                        {"GoogleBtn", 0, 100, 600, 150},  {"GameCenterBtn", 0, -100, 600, 150},
                                                        {"NewGameBtn", 0, -350, 600, 150}, {"Title", -40, 600, 700, 90}};
        screenkit::AddBackdrop(root, "Frame", {0, 130}, {1040, 1140});
        screenkit::AddCaption(root, "Title", "txt_account_title", {700, 90}, 44);
        screenkit::LayOut(root, kLayout);
        for (engine::Text* t : {p.FacebookBtnText.get(), p.GoogleBtnText.get(), p.GameCenterBtnText.get()}) {
            t->SetAlignment(engine::TextAnchor::MiddleCenter);
            // 580 by 130 inside a 600 by 150 button leaves a margin of 10 on each side.
            screenkit::Place(t->gameObject(), {0, 0}, {580, 130});
        }
        screenkit::AddLabel("txt_account_new_game", root, "NewGameBtn");
    });
}
