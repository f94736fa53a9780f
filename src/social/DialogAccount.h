#pragma once
// The account popup: log in or out of the social network or the platform's game service (one
// account at a time, the other logged out first), or start a new game.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"
#include "profile/AccountType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DialogAccount : public VASKPlugins::SingletonPopup<DialogAccount> {
public:
    engine::Ref<engine::Button> FacebookBtn, GoogleBtn, GameCenterBtn, NewGameBtn, closeBtn;
    engine::Ref<engine::Text> FacebookBtnText, GoogleBtnText, GameCenterBtnText;
    bool isLoginFacebook = false, isLoginGoogle = false, isLoginGamecenter = false;

    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void Start() override;
    // Each account's label and flag from the account signed in now.
    void CheckAccount();
    void ClickAccount(AccountType type);
    void ClickNewGame();
    void ClickClose();

    static void RegisterTemplate();

private:
    engine::Routine Refresh();
    void WarnLogout();
};
