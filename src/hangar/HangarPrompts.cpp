#include "hangar/HangarPrompts.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "services/FBManager.h"

void PopupLoginFB::Show() { BasePopup::Show(nullptr, true, nullptr); }

void PopupLoginFB::Show(std::function<void()> afterLogin) {
    callback = std::move(afterLogin);
    Show();
}

void PopupLoginFB::ClickLogin() {
    PlayClickSound();
    // The prompt is gone by the time the login answers, so the answer keeps its own copy.
    auto after = callback;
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
        engine::Ref<PopupLoginFB> self(&p);
        p.btnLogin = VASKPlugins::AddButton(root, "BtnLogin", [self] { if (self) self->ClickLogin(); });
        p.btnClose = VASKPlugins::AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
    });
}

void PopupUpdate::Show(const std::string& text) {
    content = text;
    if (txtContent) txtContent->SetText(text);
    BasePopup::Show(nullptr, true, nullptr);
}

void PopupUpdate::ClickUpdate() {
    PlayClickSound();
    // No store app on this platform: the address is only logged.
    openedStore = true;
    engine::Log::Info("PopupUpdate: open the store page");
    Hide();
}

void PopupUpdate::ClickClose() {
    PlayClickSound();
    Hide();
}

void PopupUpdate::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<PopupUpdate>([](engine::GameObject& root, PopupUpdate& p) {
        engine::Ref<PopupUpdate> self(&p);
        p.txtContent = VASKPlugins::AddText(root, "TxtContent");
        VASKPlugins::AddButton(root, "BtnUpdate", [self] { if (self) self->ClickUpdate(); });
        VASKPlugins::AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
    });
}
