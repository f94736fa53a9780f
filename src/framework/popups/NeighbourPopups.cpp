/*
 * Gives a few popups owned by other screens a minimal template, so the shell can open and close
 * them. Three get a single close button, whose tap plays the click sound and hides the popup; the
 * spin popup gets only its about panel. The pause popups are registered through their own
 * builders.
 */
#include "framework/popups/NeighbourPopups.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarPopups.h"
#include "liveops/SpinController.h"
#include "liveops/UIRecommnedGun.h"
#include "round/hud/DialogPauseAds.h"
#include "round/hud/UIPause.h"

// The least behaviour these popups need until their screens arrive.

void UIPopupSpecialDrone::HidePopup() {
    PlayClickSound();
    Hide();
}

void UILevelSpecial::ClickClose() {
    PlayClickSound();
    Hide();
}

void UIRecommnedGun::ClickClose() {
    PlayClickSound();
    Hide();
}

void RegisterNeighbourPopupTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::RegisterPopupTemplate;
    // The round's pause menu and resume dialog build their own templates.
    UIPause::RegisterTemplate();
    DialogPauseAds::RegisterTemplate();
    RegisterPopupTemplate<UIPopupSpecialDrone>([](engine::GameObject& root, UIPopupSpecialDrone& p) {
        // The button's handler outlives this builder call, so it holds a Ref and tests it on each
        // tap; a tap after the popup is destroyed does nothing.
        engine::Ref<UIPopupSpecialDrone> self(&p);
        AddButton(root, "BtnClose", [self] { if (self) self->HidePopup(); });
    });
    RegisterPopupTemplate<UILevelSpecial>([](engine::GameObject& root, UILevelSpecial& p) {
        engine::Ref<UILevelSpecial> self(&p);
        AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
    });
    RegisterPopupTemplate<UIRecommnedGun>([](engine::GameObject& root, UIRecommnedGun& p) {
        engine::Ref<UIRecommnedGun> self(&p);
        AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
    });
    RegisterPopupTemplate<SpinController>([](engine::GameObject& root, SpinController& p) {
        // The component keeps the panel it is given here, so this template supplies a plain one of
        // 800 by 800.
        p.aboutPanel = VASKPlugins::AddUiChild(root, "About", {800, 800});
    });
}
