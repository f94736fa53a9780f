// The home screen's small parts: the event button's count-down and where its press leads, the
// background stars and ring, the combat-power league card and the crystal exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "competitions/TimeEvent.h"
#include "competitions/event/EventController.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HangarTest.h"
#include "hangar/HomeController.h"
#include "hangar/HomeWidgets.h"
#include "hangar/UpgradeWP.h"
#include "liveops/DialogInapp.h"
#include "profile/DecodeData.h"
#include "services/CrossAdsManager.h"
#include "services/FBManager.h"
#include "support/UiDriver.h"

namespace {

using engine::Prefs;

class HomeWidgetsTest : public HangarTest {
protected:
    // Stores the repair as done and today as the day last counted, both before the load because
    // the opening reads them. The tests can then look at the widgets without the day counting in
    // the way.
    HomeController* OpenHome() {
        Prefs::SetInt("ResetTimeFukUser2702", 1);
        Prefs::SetInt("DayNew", ItemManager::Now().Parts().dayOfYear);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a pointer.
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        return HomeController::Instance();
    }
    static std::string Text(std::string_view key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); }
    // Gives null both when no dialog exists and when the current one is hidden, so a test for
    // non-null means the player sees it. It is asked again after each press rather than kept.
    static DialogConfirm* ShownDialog() {
        DialogConfirm* d = DialogConfirm::Current();
        return d && d->isShowed ? d : nullptr;
    }
};

TEST_F(HomeWidgetsTest, TheHomesOneEventButtonPulsesAndCountsDownByPhase) {
    OpenHome();
    EventController* event = EventController::instance.get();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(engine::GameObject::Find("BtnEventHome"), nullptr) << "one event button on home";
    ASSERT_TRUE(testsupport::FindButton(HomeController::Instance()->gameObject(), "EventButton/BtnEvent"));
    struct Case { int status, seconds; bool shown; std::string day, minute, picture; };
    // From 86400 seconds up the button shows whole days, below that hours and minutes, padded to
    // two digits with the seconds dropped: 86399 is 23 hours and 3599 seconds, so 23:59, and
    // 12:30:59 reads 12:30. The status picks the picture, and status 0 hides the button whatever
    // time is left.
    const Case cases[] = {
        {2, 86400, true, "1" + event->strDay, "", event->Eventstart},
        {2, 86399, true, "", "23:59", event->Eventstart},
        {1, 5 * 3600 + 9 * 60, true, "", "05:09", event->BeforeEvent},
        {3, 12 * 3600 + 30 * 60 + 59, true, "", "12:30", event->AfterEvent},
        {0, 5000, false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        TimeEvent::status = c.status;
        TimeEvent::seconds = c.seconds;
        // The button reads the static status and seconds as frames run, so one frame is enough for
        // a new row to show.
        StepFrames(1);
        EXPECT_EQ(event->btnEvent->gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(event->txtDay->text(), c.day);
        if (c.day.empty()) {
            EXPECT_EQ(event->txtMinute->text(), c.minute);
        }
        EXPECT_EQ(event->imgEvent->spriteName(), c.picture);
    }

    // While shown it pulses between its own size and 0.8 of it.
    TimeEvent::status = 2;
    TimeEvent::seconds = 5000;
    float smallest = 1.0f;
    // Forty steps of 0.05 s sample two seconds of the pulse. Samples can miss the exact low point,
    // so the smallest one need only fall under 0.85, while the floor of 0.79 leaves room for
    // rounding below 0.8.
    for (int i = 0; i < 40; ++i) {
        StepSeconds(0.05f);
        smallest = std::min(smallest, event->btnEvent->transform()->localScale().x);
        EXPECT_GE(event->btnEvent->transform()->localScale().x, 0.79f);
    }
    EXPECT_LT(smallest, 0.85f);
}

// Walks the press through its checks in order: login first, then level, then the scene change.
// Each stage meets the condition of the one before it, so the next answer of the same button can
// be seen.
TEST_F(HomeWidgetsTest, TheEventButtonLeadsByLoginLevelAndPhase) {
    OpenHome();
    TimeEvent::status = 2;
    TimeEvent::seconds = 5000;
    StepFrames(1);
    engine::Button* button = testsupport::FindButton(HomeController::Instance()->gameObject(), "EventButton/BtnEvent");
    ASSERT_TRUE(testsupport::Click(button));
    StepSeconds(0.3f);
    ASSERT_NE(PopupLoginFB::Current(), nullptr) << "signed out: the login prompt, which closes";
    PopupLoginFB::Current()->ClickClose();
    StepSeconds(0.5f);

    // A scene with its own login panel shows that panel instead.
    EventController* event = EventController::instance.get();
    auto* panel = engine::GameObject::Create("LoginPanel");
    // Hidden first, so that finding it active later proves the press showed it.
    panel->SetActive(false);
    event->loginface = panel;
    ASSERT_TRUE(testsupport::Click(button));
    StepSeconds(0.3f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(PopupLoginFB::Current() && PopupLoginFB::Current()->IsShowed());

    FBManager::Instance()->isLogin = true;
    DecodeData::Set(GAMESTATE::LEVEL, 3);
    ASSERT_TRUE(testsupport::Click(button));
    StepSeconds(0.3f);
    ASSERT_NE(ShownDialog(), nullptr);
    std::string expected = Text("msg_pass_x_lv_campaign_first");
    // Puts the number in place of the three characters of the placeholder. A text without it would
    // make find return npos and replace throw, so the localized message has to keep it.
    expected.replace(expected.find("{0}"), 3, "3");
    EXPECT_EQ(ShownDialog()->textContent->text(), expected);
    ShownDialog()->OnClickOk();
    StepSeconds(0.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home");

    // Level 4: the event and its award are asked for (nothing answers here) and the scene opens.
    DecodeData::Set(GAMESTATE::LEVEL, 4);
    ASSERT_TRUE(testsupport::Click(button));
    // The callback sleeps 2 ms of real time between checks, since stepped frames alone may not
    // give work on the real clock, such as the unanswered requests, time to end.
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Event"; }, 2400,
                          [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }));
}

TEST_F(HomeWidgetsTest, TheBossValuesAreFixedOnce) {
    // The marker has to start unset, or the check after the opening would prove nothing.
    ASSERT_EQ(Prefs::GetInt("checkupdate_v2", 0), 0);
    OpenHome();
    EXPECT_EQ(Prefs::GetInt("checkupdate_v2", 0), 1);
}

TEST_F(HomeWidgetsTest, TheBackgroundStarsLightOneAtATimeAndTheRingTurns) {
    OpenHome();
    auto* stars = engine::GameObject::Find("Stars")->GetComponent<StarFxHome>();
    ASSERT_EQ(stars->fxStar.size(), 6u);
    // Star indexes start at 0, so -1 lets the first lit star count as a change.
    int lastLit = -1;
    int lit = 0;
    // One look per second misses changes that fall between two looks, so lit counts the changes
    // seen, not those made. That is why the bound below is far under what the interval allows.
    for (int second = 0; second < 60; ++second) {
        StepSeconds(1.0f);
        if (stars->currentStarActive != lastLit) {
            EXPECT_GE(stars->currentStarActive, 0);
            EXPECT_TRUE(stars->fxStar[static_cast<size_t>(stars->currentStarActive)]->activeSelf());
            lastLit = stars->currentStarActive;
            ++lit;
        }
    }
    EXPECT_GT(lit, 5) << "a star lights every 0.1 to 4.5 s, never the one lit last";

    auto* ring = engine::GameObject::Find("Ring");
    const float before = ring->transform()->localEulerAngles().z;
    StepFrames(10);
    float turned = ring->transform()->localEulerAngles().z - before;
    // The angle wraps at 360: from 350 to 10 the difference is -340, which becomes 20. Ten frames
    // at 2 degrees each give the expected turn.
    if (turned < 0) turned += 360.0f;
    EXPECT_NEAR(turned, 20.0f, 0.01f);
}

TEST_F(HomeWidgetsTest, TheLeagueOfACombatPower) {
    const std::vector<float> limits{90000, 170000, 300000, 450000};
    struct Case { float power; int league; };
    // The league is the number of limits the power has reached, and a limit belongs to the league
    // it opens: 89999 gives 0, 90000 gives 1. The last league has no upper end, and a negative
    // power gives -1. All these numbers are exact as floats, so the edges compare exactly.
    for (const Case c : {Case{-1, -1}, Case{0, 0}, Case{89999, 0}, Case{90000, 1}, Case{169999, 1}, Case{300000, 3},
                         Case{449999, 3}, Case{450000, 4}, Case{9e6f, 4}}) {
        EXPECT_EQ(PanelCPInfo::League(c.power, limits), c.league) << c.power;
    }
    ItemManager::combatPower = 95000;
    auto* panel = PanelCPInfo::Instance();
    ASSERT_NE(panel, nullptr);
    panel->Show();
    EXPECT_EQ(panel->txtCombatPower->text(), "95,000");
    EXPECT_TRUE(panel->currentLeague[1]->activeSelf());
    EXPECT_FALSE(panel->currentLeague[0]->activeSelf());
    EXPECT_EQ(panel->txtNameLeague[1]->color().b, engine::Color::yellow().b);
    ASSERT_TRUE(testsupport::Click(panel->btnClose.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(PanelCPInfo::Current(), nullptr);

    // The downloaded configuration's brackets replace the built-in ones.
    VASKPlugins::CrossAdsManager::config = VASKPlugins::CrossAdsConfig{};
    // The power is still 95000, which passed the built-in first limit of 90000 but is under 100000
    // here, so the same player drops from league 1 to league 0.
    VASKPlugins::CrossAdsManager::config->combatPowerPvPRanges = {100000, 200000, 300000, 400000};
    PanelCPInfo::Instance()->Show();
    EXPECT_TRUE(PanelCPInfo::Instance()->currentLeague[0]->activeSelf());
}

TEST_F(HomeWidgetsTest, TheCrystalExchange) {
    Localization::LocalizationManager::Instance();
    auto* button = engine::GameObject::Create("Exchange")->AddComponent<ConvertCrystal>();
    // The price of one exchange in crystals: each completed exchange below takes 100 off the
    // balance.
    button->index = 100;
    button->txtCoutCrystal = engine::GameObject::Create("Count", button->transform())->AddComponent<engine::Text>();
    GoldInapp::UpdateCrystal(150, CollectCrystal::IAP);
    // The label and the balance were set after the component was added, so it is switched off and
    // on to make it write its count again.
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->txtCoutCrystal->text(), "x150");

    // Ship 8 not owned: a warning first; No changes nothing, Yes exchanges.
    button->Press();
    StepSeconds(0.3f);
    ASSERT_NE(ShownDialog(), nullptr);
    EXPECT_EQ(ShownDialog()->textContent->text(), "Warning: Zuzeru Deze is not unlocked! Exchange?");
    ShownDialog()->OnClickNo();
    StepSeconds(0.5f);
    EXPECT_EQ(GoldInapp::crystal, 150);
    button->Press();
    StepSeconds(0.3f);
    ConfirmYes();
    EXPECT_EQ(GoldInapp::crystal, 50);
    EXPECT_EQ(button->txtCoutCrystal->text(), "x50");

    // Too few crystals: the shop's crystal tab is offered.
    button->Press();
    StepSeconds(0.3f);
    ASSERT_NE(ShownDialog(), nullptr);
    EXPECT_EQ(ShownDialog()->textContent->text(), Text("msg_not_enough_crystal"));
    EXPECT_EQ(GoldInapp::crystal, 50);

    // Ship 8 owned: at once.
    DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(8), 1);
    // UpdateCrystal adds to the balance: the 50 left above becomes 150, enough for one more
    // exchange. The result is checked right after the press, with no frames stepped and no dialog
    // answered.
    GoldInapp::UpdateCrystal(100, CollectCrystal::IAP);
    button->Press();
    EXPECT_EQ(GoldInapp::crystal, 50);
}

// On the home screen itself: the ship on show wears the super wing in use (the frost wing with
// its frost) and the exchange under it takes a tap.
TEST_F(HomeWidgetsTest, TheHomeShowsTheShipsSuperWingAndItsCrystalExchange) {
    for (int wing : {1, 3}) {
        SCOPED_TRACE(wing);
        ItemManager::SetSuperWing(wing, 1);
        ItemManager::SetSuperWingUsing(wing);
        // Home is loaded again for each wing, after ownership and use are stored, so the ship on
        // show is built with the new choice.
        OpenHome();
        engine::GameObject* show = engine::GameObject::Find("Home/ShipShow");
        ASSERT_NE(show, nullptr);
        for (const char* side : {"WingLeft", "WingRight"}) {
            engine::Transform* image = show->transform()->Find(side);
            ASSERT_NE(image, nullptr);
            // The sprite name joins the wing number and the side, so wing 3 on the left is
            // UI/Wings/SuperWing3WingLeft.
            EXPECT_EQ(image->gameObject()->GetComponent<engine::Image>()->spriteName(),
                      "UI/Wings/SuperWing" + std::to_string(wing) + side);
        }
        EXPECT_EQ(show->transform()->Find("FxFrostLeft")->gameObject()->activeSelf(), wing == 3);
        EXPECT_EQ(show->transform()->Find("FxFrostRight")->gameObject()->activeSelf(), wing == 3);
    }

    DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(8), 1);
    DecodeData::Set(GAMESTATE::CRYSTAl, 150);
    // The stored balance and the one held in memory are set alike, so the scene shows 150
    // whichever it starts from.
    GoldInapp::crystal = 150;
    OpenHome();
    engine::GameObject* exchange = engine::GameObject::Find("Home/BtnConvertCrystal");
    ASSERT_NE(exchange, nullptr);
    engine::Text* count = exchange->transform()->Find("TxtCoutCrystal")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(count->text(), "x150");
    // The price is read from the scene's own component, so the test holds if the scene sets
    // another amount, as long as 150 crystals cover it.
    const int per = exchange->GetComponent<ConvertCrystal>()->index;
    ASSERT_TRUE(testsupport::Click(exchange->GetComponent<engine::Button>()));
    StepFrames(2);
    EXPECT_EQ(GoldInapp::crystal, 150 - per);
    EXPECT_EQ(count->text(), "x" + std::to_string(150 - per));
}

}  // namespace
