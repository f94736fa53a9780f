/*
 * Opens the shared dialogs, presses their buttons or the back key, and checks texts, visible
 * buttons and the moment their actions run. Actions made by Note write their names to one list, so
 * a test can tell which ran and whether it ran before or after the hide clip. Most dialogs are
 * reached through Instance and keep their state between shows, so several tests show the same one
 * twice to catch leftovers. The last tests cover name entry, with the player id it stores, and the
 * links a message may open.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/GenericPopups.h"
#include "profile/UIDialogBuyItem.h"
#include "liveops/UIDialogMessage.h"
#include "social/UIInputName.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/UiFixture.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "support/DrawnFrame.h"
#include "support/UiDriver.h"

namespace {

// Names of the actions that have run, in order. It is global and outlives a test, so SetUp clears
// it, as do the loops that reuse it.
std::vector<std::string> ran;

class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ran.clear();
    }
    // The name is captured by value because the action may run many frames after this call has
    // returned.
    static std::function<void()> Note(std::string what) {
        return [what] { ran.push_back(what); };
    }
    // Looks at the button's own active flag, not at its parents, and counts an unset reference as
    // not visible.
    static bool Visible(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
};

// Without a yes action the dialog takes its OK-only form. The no action is then what the OK button
// runs, as the last row shows.
struct ConfirmCase {
    const char* name;
    bool withYes;
    bool withNo;
    const char* press;  // "BtnYes", "BtnNo" or "BtnOk"
    std::vector<std::string> expected;
};

TEST_F(DialogTest, DialogConfirmButtonsRunTheirActionsAfterTheHide) {
    const ConfirmCase cases[] = {
        {"yes/no, yes", true, true, "BtnYes", {"yes"}},
        {"yes/no, no", true, true, "BtnNo", {"no"}},
        {"ok only, nothing given", false, false, "BtnOk", {}},
        {"ok only, no action given", false, true, "BtnOk", {"no"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        DialogConfirm* d = DialogConfirm::Instance();
        d->Show("Message", c.withYes ? Note("yes") : nullptr, c.withNo ? Note("no") : nullptr, "Title");
        EXPECT_EQ(Visible(d->YesButton), c.withYes);
        // No follows withYes rather than withNo: a no action without a yes action brings up OK,
        // not a lone No button.
        EXPECT_EQ(Visible(d->NoButton), c.withYes);
        EXPECT_EQ(Visible(d->OkButton), !c.withYes);
        EXPECT_EQ(d->textContent->text(), "Message");
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(d->gameObject(), std::string("Frame/") + c.press)));
        EXPECT_TRUE(ran.empty()) << "actions wait for the hide clip";
        // Long enough for the hide clip to end, after which the action runs and the dialog is
        // gone, so the next row starts from a new one.
        StepSeconds(0.25f);
        EXPECT_EQ(ran, c.expected);
        EXPECT_FALSE(DialogConfirm::Current());
    }
}

TEST_F(DialogTest, DialogConfirmCaptionsItsAnswersAndGrowsWithItsMessageOnlyOnce) {
    Localization::LocalizationManager::Instance();
    DialogConfirm* d = DialogConfirm::Instance();
    d->Show("One line", Note("yes"), Note("no"), "Title");
    StepSeconds(0.05f);
    // Gives a text that matches no expected caption when the label is missing, so the check fails
    // instead of reading through a null pointer.
    const auto caption = [d](const char* button) {
        engine::Text* t = testsupport::FindUi<engine::Text>(d->gameObject(), std::string("Frame/") + button + "/Label");
        return t ? t->text() : std::string("<no caption>");
    };
    EXPECT_EQ(caption("BtnYes"), "Yes");
    EXPECT_EQ(caption("BtnNo"), "No");
    // The one-line height is the baseline. Every later one-line show must come back to it,
    // whichever buttons are visible and whatever was shown before.
    const float oneLine = d->parent->sizeDelta().y;
    d->Show("One line");
    StepSeconds(0.05f);
    EXPECT_EQ(caption("BtnOk"), "OK");
    EXPECT_FLOAT_EQ(d->parent->sizeDelta().y, oneLine);

    // A second message while the dialog is open replaces the first one's growth, not adds to it.
    d->Show("One line", Note("yes"), Note("no"), "Title");
    StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(d->parent->sizeDelta().y, oneLine);
    // The long message must raise the height, and the short one after it must bring the height
    // back. A dialog that only ever grew would pass the first check and fail the second.
    d->Show("A message long enough to take several lines of the dialog's frame, so that the frame has to "
            "grow to hold it all and still keep its answers under it.",
            Note("yes"), Note("no"), "Title");
    StepSeconds(0.05f);
    EXPECT_GT(d->parent->sizeDelta().y, oneLine);
    d->Show("One line", Note("yes"), Note("no"), "Title");
    StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(d->parent->sizeDelta().y, oneLine);
}

TEST_F(DialogTest, BackKeyOnDialogConfirmRunsNoBeforeTheHide) {
    auto* back = engine::GameObject::Create("Back")->AddComponent<EventBackButton>();
    back->type = 1;
    DialogConfirm::Instance()->Show("Sure?", Note("yes"), Note("no"), "");
    engine::Input::InjectKey(engine::KeyCode::Escape);
    // Enough frames for the key to be handled but too few for the hide clip to end. Unlike a click
    // on No, the back key runs the no action at once.
    StepFrames(3);
    EXPECT_EQ(ran, std::vector<std::string>{"no"});
    EXPECT_TRUE(DialogConfirm::Current()) << "still playing its hide clip";
    EXPECT_TRUE(WaitScene::Instance()->nameSceneNext.empty()) << "the press only closed the popup";
}

TEST_F(DialogTest, APopupThatReplacesTheOpenOnesCountsAsNo) {
    DialogConfirm::Instance()->Show("Sure?", Note("yes"), Note("no"), "");
    // The false asks Show to replace the open popups instead of lying on top of them. No frame is
    // stepped, so the replaced dialog's no action has to run inside this call.
    InfoPopup::Instance()->Show("Info", "text", false);
    EXPECT_EQ(ran, std::vector<std::string>{"no"});
}

TEST_F(DialogTest, WaitingPopupFlagsTheWaitAndTurnsIntoAnErrorMessage) {
    UIWating::Instance()->Show();
    EXPECT_TRUE(GAMESTATE::isWaitting);
    // This overload takes a message, an action and a title. Once the waiting popup has hidden, it
    // leaves a DialogConfirm with the OK button alone.
    UIWating::Instance()->Hide("Server error", nullptr, "Clan");
    EXPECT_TRUE(GAMESTATE::isWaitting) << "until the waiting popup has hidden";
    StepSeconds(0.25f);
    EXPECT_FALSE(GAMESTATE::isWaitting);
    DialogConfirm* d = DialogConfirm::Current();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->textContent->text(), "Server error");
    EXPECT_EQ(d->txtTit->text(), "Clan");
    EXPECT_TRUE(Visible(d->OkButton));
    EXPECT_FALSE(Visible(d->YesButton));

    UIWating::Instance()->Show();
    // The overload taking an action clears the waiting flag at once, while the action itself still
    // comes after the hide.
    UIWating::Instance()->Hide(Note("done"), "");
    EXPECT_FALSE(GAMESTATE::isWaitting);
    StepSeconds(0.25f);
    EXPECT_EQ(ran, std::vector<std::string>{"done"});
}

TEST_F(DialogTest, HidingAWaitingPopupThatIsNotShownStillReachesTheCaller) {
    // Nothing is shown, so there is no clip to wait for and the action must run within the call.
    // Otherwise a caller that waits for it would hang.
    UIWating::Instance()->Hide(Note("done"), "");
    EXPECT_EQ(ran, std::vector<std::string>{"done"});
}

TEST_F(DialogTest, MissingGoldIsOfferedForItsCrystalPrice) {
    // Each balance lives both in DecodeData and in GoldInapp, so the test sets the two to the same
    // amount.
    DecodeData::Set(GAMESTATE::GOLD, 600);
    GoldInapp::gold = 600;
    DecodeData::Set(GAMESTATE::CRYSTAl, 0);
    GoldInapp::crystal = 0;
    UIDialogBuyItem* d = UIDialogBuyItem::Instance();
    // The offer covers the shortfall rather than the whole price: 1000 needed less 600 owned
    // leaves 400 gold, offered for 1 crystal.
    d->CallShowGoldEnough(1000);
    EXPECT_EQ(d->txtValueItem->text(), "400");
    EXPECT_EQ(d->txtGold->text(), "x1");
    EXPECT_FALSE(d->btnBuy->interactable()) << "no crystals to pay with";
    d->OnClickNo();
    StepSeconds(0.25f);

    GoldInapp::UpdateCrystal(5, CollectCrystal::GiftCode);
    d = UIDialogBuyItem::Instance();
    d->CallShowGoldEnough(1000);
    ASSERT_TRUE(d->btnBuy->interactable());
    ASSERT_TRUE(testsupport::Click(d->btnBuy.get()));
    StepSeconds(0.25f);
    // The purchase adds the missing 400 to the 600 owned, giving 1000, and takes 1 of the 5
    // crystals, leaving 4.
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), 1000);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), 4);
}

TEST_F(DialogTest, ANotEnoughOfferNeverRunsTheNoOfAnEarlierOffer) {
    // The shared dialog is turned from a purchase offer into a "not enough" offer.
    UIDialogBuyItem* d = UIDialogBuyItem::Instance();
    d->Show(0, 1500, nullptr, Note("earlier no"));
    // Given no action of its own, this offer must also drop the one stored by the Show before it,
    // or OnClickNo would run it.
    d->ShowEnough(TypeEnough::TICKET, 3, 0, nullptr);
    d->OnClickNo();
    StepSeconds(0.25f);
    EXPECT_TRUE(ran.empty());
}

TEST_F(DialogTest, NotEnoughOffersShowTheRightFields) {
    UIDialogBuyItem* d = UIDialogBuyItem::Instance();
    d->ShowEnough(TypeEnough::TICKET, 3, 0, nullptr);
    EXPECT_EQ(d->txtValueItem->text(), "x3");
    EXPECT_TRUE(d->txtBuyNow->activeSelf());
    EXPECT_FALSE(d->txtGold->gameObject()->activeSelf());
    // The same dialog is turned from a ticket offer into a gold offer without being hidden, so
    // each form must switch on its own fields and switch off the other's.
    d->ShowEnough(TypeEnough::GOLD, 12500, 10, nullptr);
    EXPECT_EQ(d->txtValueItem->text(), "12,500");
    EXPECT_EQ(d->txtGold->text(), "x10");
    EXPECT_FALSE(d->txtBuyNow->activeSelf());
    d->Show(99, 1500, nullptr, nullptr);  // no such item picture: logged, kept
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sprite 99"));
    // The missing picture must not stop the rest of the dialog from being filled in.
    EXPECT_EQ(d->txtGold->text(), "1,500");
}

// A popup brought up as it stands, with nothing filled in first, as every popup's own show does.
struct PlainShow : VASKPlugins::BasePopup {
    static void On(VASKPlugins::BasePopup& popup) {
        // The declared pointer type picks the overload, and going through BasePopup reaches its
        // Show even where a popup class has overloads of its own that hide it. PlainShow only
        // lends its name for access and is not instantiated.
        void (VASKPlugins::BasePopup::*show)(std::function<void()>, bool, std::function<void()>) = &PlainShow::Show;
        (popup.*show)(nullptr, true, nullptr);
    }
};

// The buy dialog brought up with no offer (no item, no price) closes again at once rather than
// ask a player to pay for nothing; brought up with an offer it stays and shows it.
TEST_F(DialogTest, TheBuyDialogWithoutAnOfferClosesAndWithOneShowsIt) {
    UIDialogBuyItem* d = UIDialogBuyItem::Instance();
    ASSERT_NE(d, nullptr);
    PlainShow::On(*d);
    StepSeconds(0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "shown without an offer"));
    UIDialogBuyItem* shown = UIDialogBuyItem::Current();
    // Passes whether the dialog is gone or merely hidden, which is why the pointer is tested
    // before use.
    EXPECT_FALSE(shown && shown->IsShowed()) << "no offer: the dialog went";
    EXPECT_TRUE(testsupport::DrawnFrame::Now().TextsOf(shown ? shown->gameObject() : nullptr).empty());

    // Asked for again because the first dialog may have been destroyed when it closed, leaving the
    // old pointer dangling.
    d = UIDialogBuyItem::Instance();
    d->Show(0, 1500, nullptr, nullptr);
    StepSeconds(0.5f);
    ASSERT_EQ(UIDialogBuyItem::Current(), d);
    EXPECT_TRUE(d->IsShowed());
    // Looks at what reaches the screen, since a field can hold the right text and still not be
    // drawn.
    const auto frame = testsupport::DrawnFrame::Now();
    const auto texts = frame.TextsOf(d->gameObject());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1,500"), texts.end()) << "the price is drawn";
    EXPECT_FALSE(frame.ShapesOf(d->imgItem.get()).empty()) << "the item is drawn";
    EXPECT_FALSE(frame.ShapesOf(d->iconBuy.get()).empty()) << "the price's coin is drawn";
}

TEST_F(DialogTest, NameEntryNeedsFourCharacters) {
    struct Case {
        std::string name;
        std::optional<LocalizationKey> error;
        bool accepted;
    } cases[] = {
        {"", LocalizationKey::msg_your_name_must_enter_first, false},
        {"Bob", LocalizationKey::msg_name_have_at_least_4, false},
        {"Ánh", LocalizationKey::msg_name_have_at_least_4, false},  // three characters, four bytes
        {"Bobo", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        UIInputName* popup = UIInputName::Instance();
        popup->Show(Note("ok"));
        StepFrames(1);
        // Shop clicks are blocked while the name popup is open and allowed again once it has
        // hidden, as checked at the end of the loop.
        EXPECT_FALSE(ItemManager::allowClickShop);
        popup->inputName->SetText(c.name);
        ASSERT_TRUE(testsupport::Click(popup->btnOk.get()));
        auto* loc = Localization::LocalizationManager::Instance();
        EXPECT_EQ(popup->txtError->text(), c.error ? loc->GetLocalizedValue(*c.error) : std::string());
        EXPECT_EQ(ran.size(), c.accepted ? 1u : 0u);
        // A refused name leaves the popup open with its error, so the test closes it. An accepted
        // one closes by itself.
        if (!c.accepted) popup->Hide();
        StepSeconds(0.25f);
        EXPECT_TRUE(ItemManager::allowClickShop);
    }
    // The accepted row is the last, so its name is the one left in the preferences.
    EXPECT_EQ(engine::Prefs::GetString("NameUser"), "Bobo");
    const std::string id = engine::Prefs::GetString("currentID");
    ASSERT_EQ(id.size(), 10u);
    // Finding no character outside the alphabet means that all ten belong to it.
    EXPECT_EQ(id.find_first_not_of(UIInputName::kIdAlphabet), std::string::npos);
    EXPECT_EQ(GAMESTATE::user_id, id);
}

TEST_F(DialogTest, NameEntryKeepsTheIdTheServerRegisteredThisInstallUnder) {
    // With a registered id already stored, accepting a name must adopt that id both in the
    // preferences and in GAMESTATE, instead of making a new one.
    engine::Prefs::SetString(stored_keys::BACKEND_PLAYER_ID, "Srv0000042");
    UIInputName* popup = UIInputName::Instance();
    popup->Show(Note("ok"));
    StepFrames(1);
    popup->inputName->SetText("Bobo");
    ASSERT_TRUE(testsupport::Click(popup->btnOk.get()));
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::CURRENT_ID), "Srv0000042");
    EXPECT_EQ(GAMESTATE::user_id, "Srv0000042");
}

TEST_F(DialogTest, MessageLinksOpenOnlyOnAllowedHosts) {
    // The host has to match as a whole: the row ending in evil.example merely starts with an
    // allowed host. A user part before the host, plain http and other schemes are refused as well.
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"market://details?id=x", true},
        {"http://play.google.com/store", false},
        {"https://play.google.com.evil.example/", false},
        {"https://user@play.google.com/", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UIDialogMessage::IsAllowedLink(c.url), c.allowed) << c.url;

    std::vector<std::string> opened;
    // Stands in for the real opener and records the addresses. It holds a reference to a local
    // vector, so it is taken out again before the test returns.
    UIDialogMessage::openUrl = [&opened](const std::string& u) { opened.push_back(u); };
    GAMESTATE::Mes = {"Hello", "file:///etc/passwd", 1};
    UIDialogMessage* m = UIDialogMessage::Instance();
    m->Show("Hello");
    StepFrames(1);
    ASSERT_TRUE(testsupport::Click(m->btnGoPage.get()));
    EXPECT_TRUE(opened.empty());
    // The dialog is not shown again, so the button must read the address at the time of the click.
    GAMESTATE::Mes.Url = "https://play.google.com/store";
    ASSERT_TRUE(testsupport::Click(m->btnGoPage.get()));
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store"});
    UIDialogMessage::openUrl = nullptr;
    GAMESTATE::Mes = {};
}

}  // namespace
