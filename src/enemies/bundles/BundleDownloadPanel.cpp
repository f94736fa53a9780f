/*
 * Builds the pack download popup in code and connects it to MGLoadBundle, which holds the download
 * state. The template's buttons call the loader's click handlers, and the loader in turn calls
 * Show, Hide and ShowProgress and writes the texts. Update closes the loop by asking the loader
 * each time to push its current progress into this panel's bar.
 */
#include "enemies/bundles/BundleDownloadPanel.h"

#include <array>

#include "enemies/utility/MGProgressBar.h"
#include "enemies/bundles/MGLoadBundle.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"

void BundleDownloadPanel::Show() {
    // Each pack that starts downloading calls Show, so a panel already up is left as it is.
    if (IsShowed()) return;
    BasePopup::Show(nullptr, true, nullptr);
}

void BundleDownloadPanel::Hide() {
    if (engine::Text* t = txtDownload.get()) t->SetText(kDownload);
    BasePopup::Hide();
}

void BundleDownloadPanel::ShowProgress(bool on) {
    if (engine::GameObject* p = popUpProg.get()) p->SetActive(on);
}

void BundleDownloadPanel::Update() {
    // Stands outside the visibility check below: the loader's progress figures are refreshed from
    // here and nowhere else in this code.
    MGLoadBundle::instance().PollProgress();
    // A screen with its own back-key handler closes the top popup itself; elsewhere (a round)
    // the panel answers the key.
    if (IsShowed() && !EventBackButton::Existing() && engine::Input::GetKeyUp(engine::KeyCode::Escape))
        MGLoadBundle::instance().OnClickCancel();
}

void BundleDownloadPanel::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<BundleDownloadPanel>([](engine::GameObject& root, BundleDownloadPanel& p) {
        using VASKPlugins::AddButton;
        using VASKPlugins::AddText;
        using VASKPlugins::AddUiChild;
        auto* question = AddUiChild(root, "PopUpQuestion", {900, 700});
        p.txtQuestion = AddText(*question, "TxtQuestion", {800, 120});
        p.txtFileName = AddText(*question, "TxtFileName", {800, 80});
        p.btnDownload = AddButton(*question, "BtnDownload", [] { MGLoadBundle::instance().OnClickDownloadAll(); });
        p.txtDownload = AddText(*p.btnDownload->gameObject(), "TxtDownload", {240, 100});
        p.txtDownload->SetText(kDownload);
        p.btnCancel = AddButton(*question, "BtnCancel", [] { MGLoadBundle::instance().OnClickCancel(); });
        AddText(*p.btnCancel->gameObject(), "TxtCancel", {240, 100})->SetText("CANCEL");
        p.popUpProg = AddUiChild(*question, "PopUpProg", {800, 60});
        p.progBar = p.popUpProg->AddComponent<MGProgressBar>();
        p.progBar->txtPercentage = AddText(*p.popUpProg, "TxtPercentage", {200, 60});
        // Stays inactive until ShowProgress(true), which the loader calls once a pack's request is
        // on its way.
        p.popUpProg->SetActive(false);
        p.objTimedOut = AddText(*question, "TxtTimedOut", {800, 80})->gameObject();
        p.objTimedOut->SetActive(false);
        p.objNoConnection = AddUiChild(*question, "NoConnection");
        p.objNoConnection->SetActive(false);
        p.objConnected = AddUiChild(*question, "Connected");
        p.objConnected->SetActive(false);
        // The paths repeat the object names given above, so renaming a child means changing its
        // row too. The two buttons sit 320 apart and are 240 wide, which leaves a gap of 80.
        static constexpr std::array<screenkit::Spot, 6> kSpots = {{
            {"PopUpQuestion/TxtQuestion", 0, 220, 800, 120},
            {"PopUpQuestion/TxtFileName", 0, 120, 800, 80},
            {"PopUpQuestion/PopUpProg", 0, 20, 800, 60},
            {"PopUpQuestion/TxtTimedOut", 0, -60, 800, 80},
            {"PopUpQuestion/BtnDownload", -160, -220, 240, 100},
            {"PopUpQuestion/BtnCancel", 160, -220, 240, 100},
        }};
        screenkit::LayOut(root, kSpots);
    });
}
