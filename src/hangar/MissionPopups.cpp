#include "hangar/MissionPopups.h"

#include "engine/GameObject.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarPopups.h"

// The least behaviour these popups need until their screens arrive.

void UIPopupSpecialDrone::HidePopup() {
    PlayClickSound();
    Hide();
}

void UILevelSpecial::ClickClose() {
    PlayClickSound();
    Hide();
}

namespace hangar {

void RegisterSpecialModePopupTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<UIPopupSpecialDrone>([](engine::GameObject& root, UIPopupSpecialDrone& p) {
        engine::Ref<UIPopupSpecialDrone> self(&p);
        AddButton(root, "BtnClose", [self] { if (self) self->HidePopup(); });
    });
    RegisterPopupTemplate<UILevelSpecial>([](engine::GameObject& root, UILevelSpecial& p) {
        engine::Ref<UILevelSpecial> self(&p);
        AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
    });
}

}  // namespace hangar
