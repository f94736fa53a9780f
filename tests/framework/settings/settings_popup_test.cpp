// The settings, about and update popups, opened from the home screen as the player opens them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chat/ChatPanelManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/SceneComponents.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LanguageSetting.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupManager.h"
#include "scenes/shell/settings/AboutUs.h"
#include "scenes/shell/settings/UISetting.h"
#include "framework/sound/SoundManager.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HomeController.h"
#include "liveops/HomeOffers.h"
#include "liveops/InAppManager.h"
#include "profile/ItemManager.h"
#include "scenes/GameRegistry.h"
#include "services/NotificationManager.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"

namespace {

using engine::Prefs;
using VASKPlugins::BasePopup;
using VASKPlugins::PopupManager;

// Presses the buttons of the settings, about and update popups, then checks what that leaves in
// stored preferences, sound volumes, other managers and the words on screen. Many tests start from
// OpenSettings, which goes through the service popup; the others show a popup directly or let
// HomeController do it. Popups open and close over time, so tests step the clock, mostly by half a
// second, before they read Top or Current. Preferences, ItemManager flags and the managers are
// shared, so a loop that needs a fresh screen tears the fixture down and sets it up again.
class SettingsPopupTest : public testsupport::HomeScreenTest {
protected:
    // Gives back whether the click was taken, so callers assert on it and a dead button fails at
    // the press. The name may be a path below the popup, such as Grid/btnSound.
    static bool Press(BasePopup* popup, const std::string& button) {
        return testsupport::Click(testsupport::FindButton(popup->gameObject(), button));
    }
    // The settings as the player reaches them: the service popup's settings button.
    UISetting* OpenSettings() {
        OpenHome();
        auto* service = UIService::Instance();
        service->Show();
        StepSeconds(0.5f);
        EXPECT_TRUE(Press(service, "btnSetting"));
        StepSeconds(0.5f);
        auto* settings = UISetting::Current();
        // A failed EXPECT does not leave the function, and ASSERT cannot be used where a value is
        // returned, so this may hand back null. Callers check the pointer before they use it.
        EXPECT_NE(settings, nullptr);
        EXPECT_EQ(Top(), settings);
        return settings;
    }
    // A running total, so tests compare it with a reading taken earlier and not with a fixed
    // number.
    static int Clicks() { return SoundManager::Instance()->uiSource->playCount(); }
    // The word written across a switch.
    static std::string Word(BasePopup* popup, const std::string& button) {
        engine::Text* t = testsupport::FindUi<engine::Text>(popup->gameObject(), button + "/State");
        return t ? t->text() : "<no state word>";
    }
};

TEST_F(SettingsPopupTest, ControlModeEnablesThePositionSwitch) {
    UISetting* s = OpenSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->txtControl->text(), "Drag");
    EXPECT_EQ(s->txtPosition->text(), "Center");
    EXPECT_FALSE(s->btnPosition->interactable());
    // Clicking as well as reading the flag shows that a switched-off button refuses the press.
    EXPECT_FALSE(testsupport::Click(s->btnPosition.get()));

    ASSERT_TRUE(Press(s, "Grid/btnControl"));
    EXPECT_EQ(Prefs::GetInt("IsTouch"), 1);
    // isDrag is expected true while the caption reads Touch, so its name cannot be taken for the
    // Drag mode.
    EXPECT_TRUE(ItemManager::isDrag);
    EXPECT_TRUE(s->btnPosition->interactable());
    EXPECT_EQ(s->txtControl->text(), "Touch");
    // Enabling the position switch does not change its choice; only its own press below moves it
    // to Bottom.
    EXPECT_EQ(s->txtPosition->text(), "Center");
    ASSERT_TRUE(Press(s, "Grid/btnPosition"));
    EXPECT_EQ(Prefs::GetInt("IsBottom"), 1);
    EXPECT_TRUE(ItemManager::isBottom);
    EXPECT_EQ(s->txtPosition->text(), "Bottom");
}

// Each switch is stored and takes effect at once; a second press undoes it.
TEST_F(SettingsPopupTest, SwitchesAreStoredAndApplied) {
    struct Case {
        const char* button;
        const char* key;
        int offValue;  // what the first press stores
        std::function<bool()> appliedOff;
        std::function<bool()> appliedOn;
    };
    UISetting* s = OpenSettings();
    ASSERT_NE(s, nullptr);
    // Gives the chat switch a live panel to act on; the cases below read its visibility through
    // this pointer.
    auto* chat = engine::GameObject::Create("Chat")->AddComponent<ChatPanelManager>();
    // Both counts are read before any press. The notification case then expects exactly one more
    // cancel when switched off and one more push when switched on, so a stray one from another
    // switch would fail it.
    const int cancels = NotificationManager::cancels();
    const int pushes = NotificationManager::Instance()->pushes();
    const Case cases[] = {
        {"Grid/btnSound", "Sound", 0, [] { return SoundManager::Instance()->fxSource->volume() == 0.0f; },
         [] { return SoundManager::Instance()->fxSource->volume() == 1.0f; }},
        {"Grid/btnMusic", "Music", 0,
         [] { return SoundManager::Instance()->musicSource->volume() == 0.0f && Context::musicSetting == 0; },
         [] { return SoundManager::Instance()->musicSource->volume() == 1.0f && Context::musicSetting == 1; }},
        {"Grid/btnVibrate", "Vibrate", 0, [] { return ItemManager::GetVibrate() == 0; },
         [] { return ItemManager::GetVibrate() == 1; }},
        {"Grid/btnShowChat", "ShowChat", 0, [chat] { return !chat->chatButtonVisible; },
         [chat] { return chat->chatButtonVisible; }},
        // Notifications are on while the stored value is 0: the first press clears them all.
        {"Grid/btnNotifications", "ReciveNotifications", 1, [cancels] { return NotificationManager::cancels() == cancels + 1; },
         [pushes] { return NotificationManager::Instance()->pushes() == pushes + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A switch has to start On, because offValue describes what the first press stores.
        EXPECT_EQ(Word(s, c.button), "On");
        ASSERT_TRUE(Press(s, c.button));
        // The default of -1 is neither stored value, so a key that was never written fails here
        // instead of passing for 0.
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.offValue);
        EXPECT_TRUE(c.appliedOff());
        EXPECT_EQ(Word(s, c.button), "Off");
        ASSERT_TRUE(Press(s, c.button));
        // The second press stores the opposite value: Sound goes 0 then 1 - 0 = 1, while
        // ReciveNotifications goes 1 then 1 - 1 = 0.
        EXPECT_EQ(Prefs::GetInt(c.key, -1), 1 - c.offValue);
        EXPECT_TRUE(c.appliedOn());
        EXPECT_EQ(Word(s, c.button), "On");
    }
    // Reopened, the popup shows what was stored.
    Prefs::SetInt("Sound", 0);
    // For this key 1 means off, the reverse of Sound, so both are expected to show the disabled
    // sprite after reopening. Music is left at the 1 its second press stored and stays enabled.
    Prefs::SetInt("ReciveNotifications", 1);
    ASSERT_TRUE(Press(s, "btnClose"));
    StepSeconds(0.5f);
    // The popup is fetched again after its close, since the old pointer belongs to the one that
    // was put away.
    s = UISetting::Instance();
    s->Show();
    EXPECT_EQ(s->imgSound->spriteName(), s->sprDisable);
    EXPECT_EQ(s->imgMusic->spriteName(), s->sprEnable);
    EXPECT_EQ(s->imgNotifications->spriteName(), s->sprDisable);
    EXPECT_EQ(Word(s, "Grid/btnSound"), "Off");
    EXPECT_EQ(Word(s, "Grid/btnMusic"), "On");
}

TEST_F(SettingsPopupTest, TheClickIsHeardOnlyWhenSoundIsTurnedOn) {
    UISetting* s = OpenSettings();
    ASSERT_NE(s, nullptr);
    // Both presses hit the same button, so what decides whether the click plays is the setting
    // after the press: off leaves the count alone, on adds one.
    const int before = Clicks();
    ASSERT_TRUE(Press(s, "Grid/btnSound"));
    EXPECT_EQ(Clicks(), before) << "turning sound off plays nothing";
    ASSERT_TRUE(Press(s, "Grid/btnSound"));
    EXPECT_EQ(Clicks(), before + 1);
    // The play count alone would also rise for a muted source, so the volume is checked too.
    EXPECT_EQ(SoundManager::Instance()->uiSource->effectiveVolume() > 0.0f, true);
}

// With no server to take it, the cloud-save button says the save failed, after the settings
// popup has gone, and never that it succeeded.
TEST_F(SettingsPopupTest, ACloudSaveThatFailsIsNeverReportedAsSaved) {
    UISetting* s = OpenSettings();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Press(s, "Grid/btnSaveData"));
    // The button only asks; the save starts once Yes is clicked in this dialog.
    StepSeconds(0.5f);
    auto* confirm = DialogConfirm::Current();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->textContent->text(), "Save your progress to the cloud?");
    ASSERT_TRUE(testsupport::Click(confirm->YesButton.get()));
    // A longer step than usual, as the settings popup has to hide before the answer is shown.
    StepSeconds(1.0f);
    EXPECT_EQ(UISetting::Current(), nullptr) << "the settings popup hides first";
    // DialogConfirm serves for the question and for the result, so Current is read again and the
    // text tells the two apart.
    confirm = DialogConfirm::Current();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Top(), confirm);
    EXPECT_EQ(confirm->textContent->text(), "Please check your internet connection.");
}

// Restoring purchases where the store keeps none to hand back says so in the player's language,
// never as the text's key.
TEST_F(SettingsPopupTest, ARestoreThatCannotBeDoneSaysSoInThePlayersLanguage) {
    struct Case { Localization::LanguageSetting language; const char* words; };
    const Case cases[] = {
        {Localization::LanguageSetting::English, "Purchases could not be restored."},
        {Localization::LanguageSetting::German, "Käufe konnten nicht wiederhergestellt werden."},
        {Localization::LanguageSetting::Japanese, "購入を復元できませんでした。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        UISetting* s = OpenSettings();
        ASSERT_NE(s, nullptr);
        // The store front, ready as the game has it from its start.
        InAppManager::Instance();
        StepFrames(1);
        ASSERT_TRUE(InAppManager::IsInitialized());
        // The language changes while the settings are already open, so the dialog raised
        // afterwards has to use the new one.
        Localization::LocalizationManager::Instance()->ChangeLaguage(c.language);
        StepSeconds(0.2f);
        ASSERT_TRUE(Press(s, "Grid/btnRestorePurchase"));
        StepSeconds(0.5f);
        auto* confirm = DialogConfirm::Current();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(Top(), confirm);
        // Reads the text as drawn and looks only under the dialog, so the same words elsewhere on
        // the screen would not count.
        const auto frame = drawn::Frame::Now();
        EXPECT_TRUE(frame.ShowsText(c.words, confirm->gameObject()));
        EXPECT_FALSE(frame.ShowsText("txt_restore", confirm->gameObject())) << "no text's key is drawn";
        ASSERT_TRUE(testsupport::Click(confirm->OkButton.get()));
        StepSeconds(0.5f);
        EXPECT_NE(Top(), confirm) << "the dialog closes by its button";
        // English is put back so that one case's language does not carry over into the next.
        Localization::LocalizationManager::Instance()->ChangeLaguage(Localization::LanguageSetting::English);
        // Each language gets a fresh home screen. The loop ends on a SetUp, which leaves the test
        // framework's own TearDown something to pair with.
        HomeScreenTest::TearDown();
        SetUp();
    }
}

TEST_F(SettingsPopupTest, AboutShowsTheDeviceAndVersion) {
    // The identifier and version are stored before the popup opens, so the texts below can come
    // from them.
    engine::Device::SetDeviceUniqueIdentifier("abc123");
    Prefs::SetString("buildVersion", "2.05");
    OpenHome();
    // Set by hand so that the false expected below must come from opening the popups and not from
    // a flag that was never on.
    ItemManager::isHome = true;
    auto* service = UIService::Instance();
    service->Show();
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(service, "btnAbout"));
    StepSeconds(0.5f);
    auto* about = AboutUs::Current();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(Top(), about);
    EXPECT_FALSE(ItemManager::isHome);
    // The label holds only the prefix; the identifier itself is in the input field next checked.
    EXPECT_EQ(about->deviceId->text(), "Device ID: ");
    EXPECT_EQ(about->gameVersion->text(), "Version: 2.05");
    EXPECT_EQ(about->deviceIdInput->text(), "abc123");
}

// The version check's answer drives the update popup; the update button keeps it open.
TEST_F(SettingsPopupTest, UpdatePopupFollowsTheVersionCheck) {
    OpenHome();
    // The flag decides, not the message: with false, even a non-empty text opens nothing.
    HomeController::Instance()->ShowUpdate(false, "ignored");
    StepSeconds(0.5f);
    EXPECT_EQ(PopupUpdate::Current(), nullptr) << "no update needed: nothing shown";
    HomeController::Instance()->ShowUpdate(true, "");
    StepSeconds(0.5f);
    auto* update = PopupUpdate::Current();
    ASSERT_NE(update, nullptr);
    EXPECT_FALSE(update->content.empty()) << "an empty message keeps the template's text";
    ASSERT_TRUE(Press(update, "btnUpdate"));
    StepSeconds(0.5f);
    // One press makes one store request, counted on the popup itself.
    EXPECT_EQ(update->storeRequests, 1);
    // The link says where it went over the popup; putting that away shows the popup again.
    auto* told = DialogConfirm::Current();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(Top(), told);
    ASSERT_TRUE(testsupport::Click(told->OkButton.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(Top(), update) << "the store page leaves the popup open";
}

// The update popup has two buttons that close it, so it appears twice. Each case opens its popup
// twice, once for the button and once for the back key.
TEST_F(SettingsPopupTest, EachPopupClosesByItsButtonsAndTheBackKey) {
    struct Case {
        const char* name;
        std::function<BasePopup*()> open;
        const char* closeButton;
    };
    const Case cases[] = {
        {"settings", [] { auto* p = UISetting::Instance(); p->Show(); return p; }, "btnClose"},
        {"about", [] { auto* p = AboutUs::Instance(); p->Show(); return p; }, "btnClose"},
        {"update, close", [] { auto* p = PopupUpdate::Instance(); p->Show("v2"); return p; }, "btnClose"},
        {"update, later", [] { auto* p = PopupUpdate::Instance(); p->Show("v2"); return p; }, "btnLaster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already run before the first case, so the fixture is torn down first to keep
        // the two calls paired. No popup from an earlier case can then be on top.
        HomeScreenTest::TearDown();
        SetUp();
        OpenHome();
        BasePopup* popup = c.open();
        StepSeconds(0.5f);
        ASSERT_EQ(Top(), popup);
        ASSERT_TRUE(Press(popup, c.closeButton));
        StepSeconds(0.5f);
        EXPECT_EQ(Top(), nullptr) << "the button closes it";
        // Opens it anew through Instance, since the popup closed above may no longer be there.
        popup = c.open();
        StepSeconds(0.5f);
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepSeconds(0.5f);
        EXPECT_EQ(Top(), nullptr) << "the back key closes it";
        // The key press must be used up by the popup; if it reached the home screen as well, the
        // player could be taken out of it.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home");
    }
}

}  // namespace
