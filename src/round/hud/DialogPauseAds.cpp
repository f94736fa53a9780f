/*
 * Shows the resume prompt after a revive and passes the tap on to PauseActions. Show rearms the
 * click guard and hands PauseActions a callback that opens the popup; ClickResume then acts once
 * per showing.
 */
#include "round/hud/DialogPauseAds.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "round/pause/PauseActions.h"
#include "framework/screenkit/ScreenKit.h"

// Show calls this as well as the engine, so wired_ keeps a second listener from being added.
void DialogPauseAds::Start() {
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = btnResume.get()) {
        engine::Ref<DialogPauseAds> self(this);
        b->onClick.AddListener([self] {
            if (DialogPauseAds* d = self.get()) d->ClickResume();
        });
    }
}

void DialogPauseAds::OnEnable() { GAMESTATE::isPauseAds = true; }

void DialogPauseAds::Show() {
    Start();
    isClickResume = false;
    engine::Ref<DialogPauseAds> self(this);
    PauseActions::ShowResumeAfterRevive([self] {
        // Qualified because this class's own Show hides the base one.
        if (DialogPauseAds* d = self.get()) d->BasePopup::Show(nullptr, true, nullptr);
    });
}

void DialogPauseAds::ClickResume() {
    // A second tap while the dialog animates out must not revive twice.
    if (isClickResume) return;
    // Set before the call, so a click arriving during it is already ignored.
    isClickResume = true;
    PauseActions::ResumeAfterRevive(this, GameManager::Instance.get());
}

namespace {

// Resume low on the screen, within the thumb's reach.
constexpr screenkit::Spot kPauseAdsLayout[] = {
    {"BtnResume", 0, -200, 440, 150},
};

}  // namespace

void DialogPauseAds::RegisterTemplate() {
    // The name "BtnResume" ties button, layout spot and label together; change it in all three.
    VASKPlugins::RegisterPopupTemplate<DialogPauseAds>([](engine::GameObject& root, DialogPauseAds& p) {
        p.btnResume = VASKPlugins::AddButton(root, "BtnResume", nullptr);
        screenkit::LayOut(root, kPauseAdsLayout);
        screenkit::AddLabel("btn_resume", root, "BtnResume");
    });
}
