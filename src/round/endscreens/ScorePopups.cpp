#include "round/endscreens/ScorePopups.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// The score over its close button.
constexpr screenkit::Spot kScoreLayout[] = {
    {"YourScore", 0, 80, 600, 100},
    {"BtnClose", 0, -150, 340, 130},
};

template <class P>
void Build(engine::GameObject& root, P& popup) {
    popup.yourScore = VASKPlugins::AddText(root, "YourScore");
    engine::Ref<P> self(&popup);
    popup.btnClose = VASKPlugins::AddButton(root, "BtnClose", [self] {
        PlayClickSound();
        if (self) self->Hide();
    });
    screenkit::LayOut(root, kScoreLayout);
}

}  // namespace

void WinPopup::Show(int score, bool withOverlay) {
    if (yourScore) yourScore->SetText(std::to_string(score));
    BasePopup::Show(nullptr, withOverlay, nullptr);
}
void WinPopup::RegisterTemplate() { VASKPlugins::RegisterPopupTemplate<WinPopup>(Build<WinPopup>); }

void LosePopup::Show(int score, bool withOverlay) {
    if (yourScore) yourScore->SetText(std::to_string(score));
    BasePopup::Show(nullptr, withOverlay, nullptr);
}
void LosePopup::RegisterTemplate() { VASKPlugins::RegisterPopupTemplate<LosePopup>(Build<LosePopup>); }
