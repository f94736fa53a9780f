/*
 * Runs the settings popup: switches for sound, music, vibration, chat and notifications, plus drag
 * control, language, cloud save and purchase restore. RegisterTemplate builds the widgets and
 * leaves most buttons without a handler; Start then connects those and draws each switch from its
 * stored value. A click changes the setting through its owner first and then redraws the picture
 * and word. The words are read back from the pictures, so a language change can rewrite them
 * without knowing the settings.
 */
#include "scenes/shell/settings/UISetting.h"

#include "chat/ChatPanelManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/localization/UIChooseLanguage.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/SettingSwitches.h"
#include "framework/sound/SoundManager.h"
#include "liveops/InAppManager.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/cloudsave/SyncGameManager.h"
#include "services/NotificationManager.h"
#include "framework/screenkit/ScreenKit.h"

using Localization::LocalizationManager;

namespace {

// The state words and the three value texts are laid out at this same 230 by 75, so a change here
// has to be made there as well.
constexpr engine::Vector2 kGridCell{230, 75};

// Adds a click handler that calls a member function through a reference, so a click after the
// popup is gone does nothing. A button missing from the template is skipped.
void Wire(const engine::Ref<engine::Button>& button, UISetting* self, void (UISetting::*action)()) {
    engine::Button* b = button.get();
    if (!b) return;
    engine::Ref<UISetting> ref(self);
    b->onClick.AddListener([ref, action] {
        if (UISetting* p = ref.get()) (p->*action)();
    });
}

// Gives null for a missing button or one without an image; ShowSwitch accepts that and draws
// nothing.
engine::Image* ImageOf(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.get();
    return b ? b->gameObject()->GetComponent<engine::Image>() : nullptr;
}

using screenkit::Localize;

}  // namespace

void UISetting::Show() {
    // A popup opened and used in the same frame is wired before its first frame.
    Start();
    BasePopup::Show(nullptr, true, nullptr);
}

void UISetting::Start() {
    // Show and the engine can both get here. Without the flag a second run would add a second
    // listener to each button, and one click would flip a switch on and straight back off.
    if (wired_) return;
    wired_ = true;
    if (engine::GridLayoutGroup* g = gridButton.get()) g->SetCellSize(kGridCell);
    Wire(btnSound, this, &UISetting::ClickSound);
    Wire(btnMusic, this, &UISetting::ClickMusic);
    Wire(btnVibrate, this, &UISetting::ClickVibrate);
    Wire(btnShowChat, this, &UISetting::ClickShowChat);
    Wire(btnControl, this, &UISetting::ClickControl);
    Wire(btnPosition, this, &UISetting::ClickPosition);
    Wire(btnLanguage, this, &UISetting::ClickLanguage);
    Wire(btnSaveData, this, &UISetting::OnClickSaveCloud);
    Wire(btnClose, this, &UISetting::ClickClose);
    // The images have to be fetched before the ShowSwitch calls below, which would otherwise find
    // nothing to draw on. The notification image is not among them because the template has
    // already set it.
    imgSound = ImageOf(btnSound);
    imgMusic = ImageOf(btnMusic);
    imgVibrate = ImageOf(btnVibrate);
    imgShowChat = ImageOf(btnShowChat);
    // Comes before the reads of ItemManager below, so that the switches and the position button
    // are drawn from updated values.
    ItemManager::UpdateValue();
    soundSetting = SoundManager::GetSoundPref();
    musicSetting = SoundManager::GetMusicPref();
    ShowSwitch(imgSound, soundSetting != 0);
    ShowSwitch(imgMusic, musicSetting != 0);
    ShowSwitch(imgVibrate, ItemManager::GetVibrate() != 0);
    ShowSwitch(imgShowChat, ItemManager::GetShowChat() != 0);
    // The notification switch shows what is stored, not whatever its template drew.
    ShowSwitch(imgNotifications, engine::Prefs::GetInt(stored_keys::RECIVE_NOTIFICATIONS, 0) == 0);
    // The position can be changed only in drag mode; ClickControl repeats this rule whenever the
    // mode changes.
    if (engine::Button* b = btnPosition.get()) b->SetInteractable(ItemManager::isDrag);
    UpdateText();
    // Passing the language already in use fills in its name on the button and writes the words
    // once more through UpdateText.
    ChangeLanguage(LocalizationManager::Instance()->GetLanguage());
}

void UISetting::ShowSwitch(const engine::Ref<engine::Image>& image, bool on) const {
    // The picture is set before the word, because ShowSwitchWord decides between on and off by the
    // sprite's name.
    if (engine::Image* i = image.get()) i->SetSprite(on ? sprEnable : sprDisable);
    ShowSwitchWord(image);
}

// The word on a switch says what its picture shows, in the player's language.
void UISetting::ShowSwitchWord(const engine::Ref<engine::Image>& image) const {
    engine::Image* i = image.get();
    // The word is a child named "State", made by AddSwitchCaptions. A missing image, child or text
    // ends the lookup quietly.
    engine::Transform* word = i ? i->transform()->Find("State") : nullptr;
    engine::Text* t = word ? word->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (t) t->SetText(Localize(i->spriteName() == sprEnable ? "setting_on" : "setting_off"));
}

void UISetting::UpdateText() {
    for (const auto* image : {&imgSound, &imgMusic, &imgVibrate, &imgShowChat, &imgNotifications}) ShowSwitchWord(*image);
    // The bottom position counts only in drag mode. With isDrag and isBottom both true the texts
    // are "setting_touch" and "setting_bottom"; with isDrag false they are "setting_drag" and
    // "setting_center", whatever isBottom holds.
    const bool bottom = ItemManager::isDrag && ItemManager::isBottom;
    if (engine::Text* t = txtControl.get()) t->SetText(Localize(ItemManager::isDrag ? "setting_touch" : "setting_drag"));
    if (engine::Text* t = txtPosition.get()) t->SetText(Localize(bottom ? "setting_bottom" : "setting_center"));
}

void UISetting::ChangeLanguage(int indexLanguage) {
    // A stored value from another build names no language: English is shown (the table read
    // for it) and the stored value is left as it is.
    const bool known = indexLanguage >= 0 && indexLanguage < Localization::kLanguageCount;
    // For -1, known is false: the button shows the name at index 0 and the manager is not called.
    // Valid indexes run from 0 to kLanguageCount - 1.
    if (engine::Text* t = txtLanguage.get()) {
        t->SetText(std::string(LocalizationManager::languageName[known ? static_cast<size_t>(indexLanguage) : 0]));
    }
    if (known) LocalizationManager::Instance()->ChangeLaguage(static_cast<Localization::LanguageSetting>(indexLanguage));
    // Runs after the manager has switched, so that Localize already answers in the new language.
    UpdateText();
}

void UISetting::RestorePurchase() { InAppManager::Instance()->RestorePurchases(); }

void UISetting::ClickSound() {
    // The toggle returns the new value, which is kept and drawn, so the switch shows what was set
    // and not a guess made before the call.
    soundSetting = settings::ToggleSound();
    ShowSwitch(imgSound, soundSetting != 0);
}

void UISetting::ClickMusic() {
    musicSetting = settings::ToggleMusic();
    ShowSwitch(imgMusic, musicSetting != 0);
}

void UISetting::ClickVibrate() { ShowSwitch(imgVibrate, settings::ToggleVibrate() != 0); }

void UISetting::ClickShowChat() {
    PlayClickSound();
    const int next = ItemManager::GetShowChat() == 1 ? 0 : 1;
    // The new value is stored before the chat panel is told to check its button. The panel may not
    // exist, and then storing is enough.
    ItemManager::SetShowChat(next);
    ShowSwitch(imgShowChat, next == 1);
    if (ChatPanelManager* chat = ChatPanelManager::Instance.get()) chat->CheckShowButtonChat();
}

void UISetting::ClickNotifications() {
    PlayClickSound();
    // The stored value is inverted: 0, also the default when nothing is stored, means
    // notifications are on, and 1 means off. A click at 1 therefore shows the switch on, pushes
    // notifications and stores 0; a click at 0 shows it off, cancels them and stores 1.
    if (engine::Prefs::GetInt(stored_keys::RECIVE_NOTIFICATIONS, 0) == 1) {
        ShowSwitch(imgNotifications, true);
        NotificationManager::Instance()->PushNotification();
        engine::Prefs::SetInt(stored_keys::RECIVE_NOTIFICATIONS, 0);
    } else {
        ShowSwitch(imgNotifications, false);
        NotificationManager::CancelAll();
        engine::Prefs::SetInt(stored_keys::RECIVE_NOTIFICATIONS, 1);
    }
}

void UISetting::ClickControl() {
    PlayClickSound();
    ItemManager::ChangeDrag();
    // The button follows the new mode at once, and UpdateText then corrects both texts, since
    // leaving drag mode also changes the position shown.
    if (engine::Button* b = btnPosition.get()) b->SetInteractable(ItemManager::isDrag);
    UpdateText();
}

void UISetting::ClickPosition() {
    PlayClickSound();
    ItemManager::ChangePositionDrag();
    UpdateText();
}

void UISetting::ClickLanguage() {
    PlayClickSound();
    if (UIChooseLanguage* picker = UIChooseLanguage::Instance()) picker->Show();
}

void UISetting::OnClickSaveCloud() {
    // The player's answer and the save's outcome both arrive later, when the popup may be gone, so
    // the callbacks carry a reference and not the bare pointer.
    engine::Ref<UISetting> self(this);
    DialogConfirm::Instance()->Show(Localize("msg_confirm_save_cloud"), [self] {
        SyncGameManager::Instance()->SaveData([self](SyncGameManager::SaveOutcome outcome) {
            // A refused save that restored the server's copy shows its own restart notice.
            if (outcome == SyncGameManager::SaveOutcome::Restored) return;
            // Success is said only when the server took the save; anything else says so.
            const bool saved = outcome == SyncGameManager::SaveOutcome::Saved;
            auto tell = [saved] { DialogConfirm::Instance()->Show(Localize(saved ? "txt_success" : "msg_check_internet")); };
            // The result is told once the settings popup has hidden, or directly if the popup no
            // longer exists. The callback holds only the saved flag, so it does not depend on the
            // popup.
            if (UISetting* p = self.get()) p->Hide(tell);
            else tell();
        });
    });
}

void UISetting::ClickClose() {
    PlayClickSound();
    Hide();
}

namespace {

// The settings: a panel with its title and close at the top and the switches in a grid of three
// under them, each switch's name over it and its state written across it.
constexpr screenkit::Spot kSettingLayout[] = {
    {"Panel", 0, 20, 940, 860},
    {"Title", 0, 360, 600, 90},
    {"btnClose", 400, 360, 110, 110},
    {"Grid", 0, -20, 780, 500},
    {"Grid/btnControl/txtControl", 0, 0, 230, 75},
    {"Grid/btnPosition/txtPosition", 0, 0, 230, 75},
    {"Grid/btnLanguage/txtLanguage", 0, 0, 230, 75},
};
// Each switch's name, over the switch in the grid's row gap; the key of its state word, if any.
struct SwitchCaption {
    const char* path;
    const char* name;
    // Null for buttons that have no on or off state. Otherwise it is the name given to the text
    // child, and it has to stay "State" because ShowSwitchWord searches for that name.
    const char* state;
};
constexpr SwitchCaption kSwitchCaptions[] = {
    {"Grid/btnSound", "setting_sound", "State"},
    {"Grid/btnMusic", "setting_music", "State"},
    {"Grid/btnVibrate", "setting_vibrate", "State"},
    {"Grid/btnShowChat", "setting_show_chat", "State"},
    {"Grid/btnControl", "setting_control", nullptr},
    {"Grid/btnPosition", "setting_position", nullptr},
    {"Grid/btnNotifications", "setting_notifications", "State"},
    {"Grid/btnLanguage", "setting_language", nullptr},
    {"Grid/btnSaveData", "setting_cloud_save", nullptr},
    {"Grid/btnRestorePurchase", "setting_purchases", nullptr},
};
constexpr engine::Vector2 kNameSize{270, 44};
// Measured between centres. A cell 75 high ends 37.5 above its centre; a name 44 high centred at
// 60 spans 38 to 82, which fits in the 50 gap that ends at 87.5. Across, 270 stays under the
// column step of 230 + 45 = 275, so neighbouring names do not touch.
constexpr float kNameAbove = 60.0f;

void AddSwitchCaptions(engine::GameObject& root) {
    for (const SwitchCaption& c : kSwitchCaptions) {
        engine::Transform* t = root.transform()->Find(c.path);
        // A path without a matching child is skipped, so an entry with a misspelt path shows up
        // only as a missing caption.
        if (!t) continue;
        engine::Text* name = VASKPlugins::AddText(*t->gameObject(), "Name");
        name->SetFontSize(28);
        screenkit::CentreText(name);
        // The name carries its key in a LocalizedText, while the state word below gets none, since
        // ShowSwitchWord writes it each time the switch or language changes.
        auto* localized = name->gameObject()->AddComponent<Localization::LocalizedText>();
        localized->text = name;
        localized->key = c.name;
        screenkit::Place(name->gameObject(), {0, kNameAbove}, kNameSize);
        if (c.state) {
            engine::Text* state = VASKPlugins::AddText(*t->gameObject(), c.state);
            screenkit::CentreText(state);
            screenkit::Place(state->gameObject(), {0, 0}, {230, 75});
        }
    }
}

// Three columns take 3 * 230 + 2 * 45 = 780, exactly the width kSettingLayout gives the grid. The
// ten buttons make four rows, 4 * 75 + 3 * 50 = 450, within its height of 500.
constexpr engine::Vector2 kGridSpacing{45, 50};

}  // namespace

void UISetting::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    VASKPlugins::RegisterPopupTemplate<UISetting>([](engine::GameObject& root, UISetting& p) {
        // Kept by the two handlers wired in this builder and tested on each click, for the same
        // reason as in Wire.
        engine::Ref<UISetting> self(&p);
        screenkit::AddBackPanel(root);
        VASKPlugins::AddUiChild(root, "Title");
        engine::GameObject* grid = VASKPlugins::AddUiChild(root, "Grid", {900, 900});
        p.gridButton = grid->AddComponent<engine::GridLayoutGroup>();
        // Buttons made with a null action get their handler from Start. Giving one an action here
        // as well would run it twice for each click.
        p.btnSound = AddButton(*grid, "btnSound", nullptr);
        p.btnMusic = AddButton(*grid, "btnMusic", nullptr);
        p.btnVibrate = AddButton(*grid, "btnVibrate", nullptr);
        p.btnShowChat = AddButton(*grid, "btnShowChat", nullptr);
        p.btnControl = AddButton(*grid, "btnControl", nullptr);
        p.txtControl = AddText(*p.btnControl->gameObject(), "txtControl");
        p.btnPosition = AddButton(*grid, "btnPosition", nullptr);
        p.txtPosition = AddText(*p.btnPosition->gameObject(), "txtPosition");
        // The notification switch and the purchase restore are wired here rather than on the
        // first frame.
        engine::Button* notifications = AddButton(*grid, "btnNotifications", [self] { if (self) self->ClickNotifications(); });
        // Start draws this switch but does not look its image up, so the reference has to be set
        // here.
        p.imgNotifications = notifications->gameObject()->GetComponent<engine::Image>();
        p.btnLanguage = AddButton(*grid, "btnLanguage", nullptr);
        p.txtLanguage = AddText(*p.btnLanguage->gameObject(), "txtLanguage");
        p.btnSaveData = AddButton(*grid, "btnSaveData", nullptr);
        p.btnRestorePurchase = AddButton(*grid, "btnRestorePurchase", [self] { if (self) self->RestorePurchase(); });
        p.restorePurchase = p.btnRestorePurchase->gameObject();
        p.btnClose = AddButton(root, "btnClose", nullptr);
        p.gridButton->SetSpacing(kGridSpacing);
        // The layout names children down to the texts inside the buttons, so the whole tree has to
        // be built by now.
        screenkit::LayOut(root, kSettingLayout);
        for (engine::Text* t : {p.txtControl.get(), p.txtPosition.get(), p.txtLanguage.get()}) screenkit::CentreText(t);
        // Finds the buttons by path and adds the "State" children, which must exist before Start
        // writes the first words into them.
        AddSwitchCaptions(root);
        screenkit::AddLabel("title_settings", root, "Title");
        screenkit::AddLabel("btn_save", root, "Grid/btnSaveData");
        screenkit::AddLabel("btn_restore", root, "Grid/btnRestorePurchase");
    });
}
