/*
 * Runs the login prompt and the new-version notice. Each RegisterTemplate hands over a builder
 * that creates the named children first, then places and labels them by those names, so the names
 * must match. The login buttons get their actions in the builder, while the notice's buttons are
 * wired in Start.
 */
#include "hangar/HangarPrompts.h"

#include "round/actions/ButtonActions.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "services/FBManager.h"
#include "framework/screenkit/ScreenKit.h"

void PopupLoginFB::Show() { BasePopup::Show(nullptr, true, nullptr); }

void PopupLoginFB::Show(std::function<void()> afterLogin) {
    // An empty function is accepted, because ClickLogin tests it before the call.
    callback = std::move(afterLogin);
    Show();
}

void PopupLoginFB::ClickLogin() {
    PlayClickSound();
    // The prompt is gone by the time the login answers, so the answer keeps its own copy.
    auto after = callback;
    // A failed login is dropped silently: the callback does not run and the prompt is already
    // hidden.
    FBManager::Instance()->OnLoginClick([after](bool ok) {
        if (ok && after) after();
    });
    Hide();
}

void PopupLoginFB::ClickClose() {
    PlayClickSound();
    Hide();
}

void PopupLoginFB::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<PopupLoginFB>([](engine::GameObject& root, PopupLoginFB& p) {
        // The button actions hold a Ref and test it, so a press that arrives after the popup is
        // destroyed does nothing.
        engine::Ref<PopupLoginFB> self(&p);
        p.btnLogin = VASKPlugins::AddButton(root, "BtnLogin", [self] { if (self) self->ClickLogin(); });
        p.btnClose = VASKPlugins::AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
        // Close at the corner, log in under the panel's middle.
        screenkit::AddBackdrop(root, "Frame", {0, 60}, {920, 600});
        screenkit::AddCaption(root, "Message", "txt_login_prompt", {700, 200}, 36);
        // Each spot gives a centre and a size: the close button spans 345 to 455 across and 245 to
        // 355 up, just inside the frame's edges at 460 and 360.
        static constexpr screenkit::Spot kLayout[] = {{"BtnClose", 400, 300, 110, 110}, {"Message", -30, 120, 700, 200},
                                                        {"BtnLogin", 0, -120, 460, 140}};
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("btn_login", root, "BtnLogin");
    });
}

void PopupUpdate::Start() {
    // Show calls Start on every opening. Without this guard the listeners would pile up, and on
    // the second opening one press of update would ask for the store page twice.
    if (wired_) return;
    wired_ = true;
    engine::Ref<PopupUpdate> self(this);
    auto close = [self] { if (self) self->Close(); };
    if (engine::Button* b = btnClose.get()) b->onClick.AddListener(close);
    if (engine::Button* b = btnLaster.get()) b->onClick.AddListener(close);
    if (engine::Button* b = btnUpdate.get()) b->onClick.AddListener([self] { if (self) self->ClickUpdate(); });
}

void PopupUpdate::Show(const std::string& text) {
    Start();
    if (!text.empty()) {
        content = text;
        if (txtContent) txtContent->SetText(text);
    } else if (txtContent) {
        // With no text given the label is left alone, and content copies what it shows so that the
        // two agree.
        content = txtContent->text();
    }
    BasePopup::Show(nullptr, true, nullptr);
}

void PopupUpdate::ClickUpdate() {
    PlayClickSound();
    // The game's page in the platform store, through the device's browser.
    ++storeRequests;
    ButtonActions::OpenUrl(ButtonActions::kStorePage);
}

void PopupUpdate::Close() {
    PlayClickSound();
    Hide();
}

void PopupUpdate::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<PopupUpdate>([](engine::GameObject& root, PopupUpdate& p) {
        p.txtContent = VASKPlugins::AddText(root, "txtContent");
        p.txtContent->SetText("A new version of the game is available.");
        // No action is passed for the three buttons, since Start adds their listeners; passing one
        // here as well would run it twice.
        p.btnUpdate = VASKPlugins::AddButton(root, "btnUpdate", nullptr);
        p.btnLaster = VASKPlugins::AddButton(root, "btnLaster", nullptr);
        p.btnClose = VASKPlugins::AddButton(root, "btnClose", nullptr);
        // Close at the corner, the message, then later and update side by side.
        static constexpr screenkit::Spot kLayout[] = {
            {"btnClose", 400, 300, 110, 110},
            {"txtContent", 0, 110, 860, 160},
            {"btnLaster", -200, -170, 340, 130},
            {"btnUpdate", 200, -170, 340, 130},
        };
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("btn_later", root, "btnLaster");
        screenkit::AddLabel("btn_update", root, "btnUpdate");
    });
}
