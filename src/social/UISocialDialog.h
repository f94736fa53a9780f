#pragma once
// The social network's own dialogs as the player sees them: the log-in (sign in with this
// install's account, or not) and the invitation (send it to the friends, or not). Each answers
// the SDK's dialog of the same kind; going back from it is a no.
#include <string>

#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UISocialDialog : public VASKPlugins::SingletonPopup<UISocialDialog> {
public:
    enum class Kind { Login, Invite };

    engine::Ref<engine::Text> txtTitle, txtContent;
    engine::Ref<engine::Button> btnYes, btnNo;
    Kind kind = Kind::Login;

    void Show(Kind shown);
    void ClickYes();
    void ClickNo();
    // Going back or closing without an answer is a no.
    void Hide() override;
    using BasePopup::Hide;
    // The dialog of `shown` was answered some other way: the popup goes without answering again.
    static void Dismiss(Kind shown);

    // The account a log-in from this install signs in as.
    static std::string InstallAccount();
    // Set when the player said yes to the log-in; the log-in's reply reads and clears it.
    static inline bool loginAccepted = false;

    static void RegisterTemplate();

private:
    bool answered_ = false;
};
