#include "framework/popups/NeighbourPopups.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarPopups.h"
#include "liveops/SpinController.h"
#include "liveops/UIRecommnedGun.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"

// The least behaviour these popups need until their screens arrive.

void UIPause::PauseActive() {
    if (GameManager::state != GameManager::State::Playing) return;
    engine::Time::SetTimeScale(0.0f);
    ItemManager::isPause = true;
    engine::AudioListener::SetVolume(0.0f);
    BasePopup::Show(nullptr, true, nullptr);
}

void DialogPauseAds::ClickResume() {
    PlayClickSound();
    ItemManager::isPause = false;
    engine::Time::SetTimeScale(1.0f);
    Hide();
}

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
    RegisterPopupTemplate<UIPause>([](engine::GameObject& root, UIPause& p) {
        engine::Ref<UIPause> self(&p);
        AddButton(root, "BtnResume", [self] {
            if (!self) return;
            engine::Time::SetTimeScale(1.0f);
            ItemManager::isPause = false;
            self->Hide();
        });
    });
    RegisterPopupTemplate<DialogPauseAds>([](engine::GameObject& root, DialogPauseAds& p) {
        engine::Ref<DialogPauseAds> self(&p);
        AddButton(root, "BtnResume", [self] { if (self) self->ClickResume(); });
    });
    RegisterPopupTemplate<UIPopupSpecialDrone>([](engine::GameObject& root, UIPopupSpecialDrone& p) {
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
        p.aboutPanel = VASKPlugins::AddUiChild(root, "About", {800, 800});
    });
}
