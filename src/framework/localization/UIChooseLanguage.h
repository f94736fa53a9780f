#pragma once
// The language picker: one button per language, a marker on the chosen one and a close button.
// A choice is stored at once and its table read; a language whose file is not shipped keeps the
// player's choice stored and the texts already shown (English on a fresh install).
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "framework/Hook.h"
#include "framework/localization/LanguageSetting.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class UIChooseLanguage : public VASKPlugins::SingletonPopup<UIChooseLanguage> {
public:
    engine::Ref<engine::Button> btnClose;
    // One marker and one name per language, in LanguageSetting order.
    std::vector<engine::Ref<engine::GameObject>> listImgSelect;
    std::vector<engine::Ref<engine::Text>> listName;
    // The language buttons, in the same order (index 1 is English).
    std::vector<engine::Ref<engine::Button>> listButton;
    int maxLanguage = Localization::kLanguageCount;

    // Runs after each choice; the home screen sets it to refresh its offer corner.
    static inline std::function<void()> onLanguageChosen;

    void Show();
    // indexLanguage counts from 1 (English) to maxLanguage.
    void ClickLanguage(int indexLanguage);
    void ClickClose();

    void Start() override;

    static void RegisterTemplate();

    // With the settings popup open the choice goes through it, so that its own labels follow;
    // the popup stands above the shell and hands this down. False: no open settings popup took
    // the choice (the picker then changes the language itself).
    inline static Hook<bool(int language)> chooseThroughSettings{"UIChooseLanguage::chooseThroughSettings"};
};
