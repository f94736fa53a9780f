/*
 * Runs the language picker from template to choice. RegisterTemplate builds one button, name and
 * hidden tick per language; Start then fills in the names and ticks the stored language. A tap
 * reaches ClickLanguage with a number counted from 1, which moves the tick and passes the
 * zero-based language to the settings popup or, failing that, to the manager. The lists are filled
 * in the same loop, so one index means the same language in each of them.
 */
#include "framework/localization/UIChooseLanguage.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"

using Localization::LocalizationManager;

namespace {

// The marker the picker opens with: the stored language, or English (the table read for a
// missing or unknown value) when none is stored or it is out of range.
int MarkedLanguage(int stored, int count) { return stored >= 0 && stored < count ? stored : 0; }

}  // namespace

void UIChooseLanguage::Show() { BasePopup::Show(nullptr, true, nullptr); }

void UIChooseLanguage::Start() {
    engine::Ref<UIChooseLanguage> self(this);
    if (engine::Button* b = btnClose.get()) b->onClick.AddListener([self] { if (self) self->ClickClose(); });
    // The number of ticks built is the upper bound: with 5 ticks a stored 7 falls back to 0, while
    // a stored 4 marks the last one.
    const int marked = MarkedLanguage(LocalizationManager::Instance()->GetLanguage(),
                                      static_cast<int>(listImgSelect.size()));
    for (size_t i = 0; i < listImgSelect.size(); ++i) {
        if (engine::GameObject* m = listImgSelect[i].get()) m->SetActive(static_cast<int>(i) == marked);
    }
    // Stops at the shorter list, so a name without a label, or a label without a name, is skipped.
    for (size_t i = 0; i < listName.size() && i < LocalizationManager::languageName.size(); ++i) {
        if (engine::Text* t = listName[i].get()) t->SetText(std::string(LocalizationManager::languageName[i]));
    }
}

void UIChooseLanguage::ClickLanguage(int indexLanguage) {
    PlayClickSound();
    // The smaller of the two limits wins, so a maxLanguage set above kLanguageCount cannot let
    // through a number that has no LanguageSetting.
    const int count = std::min(maxLanguage, Localization::kLanguageCount);
    if (indexLanguage < 1 || indexLanguage > count) {
        engine::Log::Warning("UIChooseLanguage: no language " + std::to_string(indexLanguage));
        return;
    }
    const size_t limit = std::min(listImgSelect.size(), static_cast<size_t>(count));
    // Stops at the first active tick, which relies on at most one being on; Start sets that up and
    // each choice keeps it. Clearing comes before marking, so choosing the current language again
    // leaves its tick on.
    for (size_t i = 0; i < limit; ++i) {
        engine::GameObject* m = listImgSelect[i].get();
        if (m && m->activeSelf()) {
            m->SetActive(false);
            break;
        }
    }
    // Buttons count from 1 and the lists from 0: button 3 gives index 2, which is also the
    // LanguageSetting value sent on.
    const size_t chosen = static_cast<size_t>(indexLanguage - 1);
    if (chosen < listImgSelect.size()) {
        if (engine::GameObject* m = listImgSelect[chosen].get()) m->SetActive(true);
    }
    // With the settings popup open the choice goes through it, so its language name and
    // control labels follow.
    if (!chooseThroughSettings.CallOr(false, static_cast<int>(chosen)))
        LocalizationManager::Instance()->ChangeLaguage(static_cast<Localization::LanguageSetting>(chosen));
    // Runs last, after either route has been asked to change the language, and also when the same
    // language is chosen again. A rejected number returns earlier and never gets here.
    if (onLanguageChosen) onLanguageChosen();
}

void UIChooseLanguage::ClickClose() {
    PlayClickSound();
    Hide();
}

namespace {

// The languages in two columns under close, each with its mark beside its name.
constexpr screenkit::Spot kChooseLanguageLayout[] = {
    {"Frame", 0, 0, 900, 1500},
    {"Frame/Title", 0, 680, 560, 100},
    {"Frame/btnClose", 380, 680, 120, 120},
    screenkit::Grid("Frame/btnLanguage{}", -215, 520, 400, 140, Localization::kLanguageCount, 2, 430, 170, 1),
    screenkit::Rows("Frame/btnLanguage{}/Name", -30, 0, 320, 70, Localization::kLanguageCount, 0, 1),
    screenkit::Rows("Frame/btnLanguage{}/Select", 165, 0, 60, 60, Localization::kLanguageCount, 0, 1),
};

}  // namespace

void UIChooseLanguage::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<UIChooseLanguage>([](engine::GameObject& root, UIChooseLanguage& p) {
        engine::Ref<UIChooseLanguage> self(&p);
        engine::GameObject* frame = VASKPlugins::AddUiChild(root, "Frame", {900, 1500});
        screenkit::AddPanelLook(*frame);
        VASKPlugins::AddUiChild(*frame, "Title");
        // No handler is given here because Start adds the close listener; passing one as well
        // would make a tap close twice.
        p.btnClose = VASKPlugins::AddButton(*frame, "btnClose", nullptr);
        for (int i = 0; i < p.maxLanguage; ++i) {
            // A fresh constant for each pass, captured by value, so each button keeps its own
            // number instead of the loop's final one.
            const int index = i + 1;
            engine::Button* b = VASKPlugins::AddButton(*frame, "btnLanguage" + std::to_string(index),
                                                       [self, index] { if (self) self->ClickLanguage(index); });
            p.listButton.emplace_back(b);
            p.listName.emplace_back(VASKPlugins::AddText(*b->gameObject(), "Name"));
            // The chosen language's tick.
            engine::Image* tick = VASKPlugins::AddImage(*b->gameObject(), "Select", {60, 60});
            tick->SetSprite("IconCheck");
            engine::GameObject* marker = tick->gameObject();
            // Every tick starts hidden; Start turns on the one for the stored language.
            marker->SetActive(false);
            p.listImgSelect.emplace_back(marker);
        }
        screenkit::LayOut(root, kChooseLanguageLayout);
        screenkit::AddLabel("setting_language", root, "Frame/Title");
    });
}
