/*
 * Builds and opens the won and lost score popups from one shared layout. Each class registers a
 * builder that creates its widgets and keeps references to them, and Show later writes the score
 * into the text before opening the popup.
 */
#include "round/endscreens/ScorePopups.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// On a panel: the round's outcome, then what the figure is, the score and the close button.
constexpr screenkit::Spot kScoreLayout[] = {
    {"Panel", 0, 30, 820, 620},
    {"Title", 0, 240, 700, 100},
    {"ScoreCaption", 0, 130, 600, 70},
    {"YourScore", 0, 40, 600, 100},
    {"BtnClose", 0, -170, 340, 130},
};

// Works for any popup type with yourScore, btnClose and Hide; only the title key differs between
// the two. The names given to the elements must match those in kScoreLayout, which places them by
// name.
template <class P>
void Build(engine::GameObject& root, P& popup, const char* title) {
    screenkit::AddBackPanel(root);
    screenkit::AddCaption(root, "Title", title, {700, 100}, 52);
    screenkit::AddCaption(root, "ScoreCaption", "title_score", {600, 70}, 36);
    popup.yourScore = VASKPlugins::AddText(root, "YourScore");
    screenkit::CentreText(popup.yourScore.get());
    engine::Ref<P> self(&popup);
    popup.btnClose = VASKPlugins::AddButton(root, "BtnClose", [self] {
        PlayClickSound();
        if (self) self->Hide();
    });
    // Placed last, when all the elements named in the table have been added.
    screenkit::LayOut(root, kScoreLayout);
}

}  // namespace

void WinPopup::Show(int score, bool withOverlay) {
    if (yourScore) yourScore->SetText(std::to_string(score));
    // The base class must be named, because this class's own Show hides the base version.
    BasePopup::Show(nullptr, withOverlay, nullptr);
}
void WinPopup::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<WinPopup>([](engine::GameObject& root, WinPopup& p) { Build(root, p, "popup_victory"); });
}

void LosePopup::Show(int score, bool withOverlay) {
    if (yourScore) yourScore->SetText(std::to_string(score));
    BasePopup::Show(nullptr, withOverlay, nullptr);
}
void LosePopup::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<LosePopup>([](engine::GameObject& root, LosePopup& p) { Build(root, p, "popup_defeat"); });
}
