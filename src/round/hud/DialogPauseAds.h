#pragma once
// The resume dialog after a paid or earned revive: the round stays frozen until the player taps
// resume, which brings the ship back. While it is open GAMESTATE::isPauseAds is set, so the
// round screen's back key does not pause over it.
#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
}

class DialogPauseAds : public VASKPlugins::SingletonPopup<DialogPauseAds> {
public:
    engine::Ref<engine::Button> btnResume;
    bool isClickResume = false;

    void Start() override;
    void OnEnable() override;

    // Counts the daily quest and opens the dialog with its overlay.
    void Show();
    // Click sound, unfreezes and revives the ship; also the back key's way out.
    void ClickResume();

    // The template "Popups/DialogPauseAds" with its resume button.
    static void RegisterTemplate();

private:
    bool wired_ = false;
};
