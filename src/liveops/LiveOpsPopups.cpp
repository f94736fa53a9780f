#include "liveops/LiveOpsPopups.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "liveops/SpinController.h"
#include "liveops/UIRecommnedGun.h"

// The least behaviour this popup needs until its screen arrives.
void UIRecommnedGun::ClickClose() {
    PlayClickSound();
    Hide();
}

void RegisterLiveOpsPopupTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<UIRecommnedGun>([](engine::GameObject& root, UIRecommnedGun& p) {
        engine::Ref<UIRecommnedGun> self(&p);
        AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
    });
    RegisterSpinTemplate();
}

