// The small parts of the home screen and the level select, as a player finds them on the real
// scenes: the best sale's first-day countdown on its button, the VIP level's badge, the home's
// click sound, the canvas fitting and notch offsets of the home screen, and the endless tab's
// stage progress.
#include <gtest/gtest.h>

#include <string>

#include "backend/messages/records/ContentRecords.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/layout/ScreenFitting.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/sound/SoundFollow.h"
#include "profile/GoldInapp.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HomeController.h"
#include "hangar/UIChooseLevel.h"
#include "liveops/OfferPopups.h"
#include "liveops/VipController.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/endscreens/UIEndlessManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

class HomeScreenParts : public testsupport::EngineTest {
protected:
    DateTime now = *DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    void SetUp() override {
        EngineTest::SetUp();
        ItemManager::trustedNow = [this] { return now; };
        scenes::RegisterGame();
    }
    HomeController* LoadHome() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        return HomeController::Existing();
    }
    static engine::GameObject* Part(const std::string& path) { return engine::GameObject::Find("Home/" + path); }
};

// The badge counts the sale's first day down on the best-sale button; once that day is over it
// goes and the starter-pack button takes the offer's place.
TEST_F(HomeScreenParts, TheBestSaleButtonCountsTheSalesFirstDayDown) {
    struct Case {
        int hoursIn;              // since the sale started on this device
        const char* shown;        // the badge's text (the hours past whole days), or nullptr: gone
    };
    for (const Case& c : {Case{1, "23:00:00"}, Case{23, "01:00:00"}, Case{25, nullptr}}) {
        SCOPED_TRACE(c.hoursIn);
        GAMESTATE::dataBestSale = DataBestSale{};
        GAMESTATE::dataBestSale->totalDaySale = 3;
        GAMESTATE::timeStartBestSaleInDevice = now - TimeSpan::FromHMS(c.hoursIn, 0, 0);
        HomeController* home = LoadHome();
        ASSERT_NE(home, nullptr);
        home->ShowBestSale(6);
        StepFrames(2);
        ASSERT_TRUE(home->btnBestSale->gameObject()->activeInHierarchy());
        engine::Transform* badgeAt = home->btnBestSale->transform()->Find("TxtTimeBestSale");
        ASSERT_NE(badgeAt, nullptr);
        engine::GameObject* badge = badgeAt->gameObject();
        ASSERT_NE(badge->GetComponent<CountTimeBestSale>(), nullptr);
        if (c.shown) {
            EXPECT_TRUE(badge->activeInHierarchy());
            EXPECT_EQ(badge->GetComponent<engine::Text>()->text(), c.shown) << "the time to the sale's end";
            EXPECT_FALSE(home->btnFirsttime->gameObject()->activeSelf());
        } else {
            EXPECT_FALSE(badge->activeSelf());
            EXPECT_TRUE(home->btnFirsttime->gameObject()->activeSelf()) << "the starter pack takes the offer's place";
        }
    }
}

TEST_F(HomeScreenParts, TheVipButtonShowsTheLevelsBadgeAndFollowsTheLevel) {
    const drawn::GameLooks looks;
    ItemManager::vip = 3;
    ASSERT_NE(LoadHome(), nullptr);
    engine::GameObject* badge = Part("BtnVip/VipBadge");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->GetComponent<VipShow>(), nullptr);
    auto* image = badge->GetComponent<engine::Image>();
    EXPECT_EQ(image->spriteName(), "UI/Vip/Vip3");
    EXPECT_TRUE(drawn::Frame::Now().DrawsItsPicture(badge)) << "the badge is drawn, not left a blank box";
    ItemManager::vip = 4;  // a purchase raised the level while the home is up
    StepFrames(1);
    EXPECT_EQ(image->spriteName(), "UI/Vip/Vip4");
    EXPECT_TRUE(drawn::Frame::Now().DrawsItsPicture(badge));
}

// Every picture Home shows is drawn: the VIP badge, the wings of the ship on show, the spin's
// wheel, the upgrade's ship, the offer's pack; no slot is left a blank box.
TEST_F(HomeScreenParts, NoPictureOfTheHomeIsDrawnBlank) {
    const drawn::GameLooks looks;
    struct Case { int vip; int wing; };
    const Case cases[] = {{0, 0}, {3, 2}, {12, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("vip " + std::to_string(c.vip) + ", wing " + std::to_string(c.wing));
        ItemManager::vip = c.vip;
        if (c.wing > 0) ItemManager::SetSuperWingUsing(c.wing);
        ASSERT_NE(LoadHome(), nullptr);
        StepFrames(2);
        engine::GameObject* home = engine::GameObject::Find("Home");
        const auto blank = drawn::Frame::Now().BlankPictures(home);
        std::string names;
        for (const std::string& b : blank) names += "\n  " + b;
        EXPECT_TRUE(blank.empty()) << "picture slots drawn blank:" << names;
    }
}

// The home screen's click sound, which its crystal exchange (and the event button) sound through.
TEST_F(HomeScreenParts, TheCrystalExchangeSoundsTheHomesClick) {
    ASSERT_NE(LoadHome(), nullptr);
    engine::GameObject* click = engine::GameObject::Find(SoundFollow::kClickObject);
    ASSERT_NE(click, nullptr);
    ASSERT_NE(click->GetComponent<SoundFollow>(), nullptr);
    auto* source = click->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying());
    engine::Button* exchange = testsupport::FindButton(engine::GameObject::Find("Home"), "BtnConvertCrystal");
    ASSERT_NE(exchange, nullptr);
    ASSERT_TRUE(testsupport::Click(exchange));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip->name, GAMESTATE::SOUND_CLICK);
}

// The crystal buttons say what they are: the exchange names itself beside the crystals it draws
// from, and the "+" shows the crystal it buys.
TEST_F(HomeScreenParts, TheCrystalButtonsSayWhatTheyAre) {
    Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
    Localization::LocalizationManager::Instance();
    StepFrames(1);
    ASSERT_NE(LoadHome(), nullptr);
    StepFrames(2);
    engine::GameObject* home = engine::GameObject::Find("Home");
    const auto frame = drawn::Frame::Now();
    engine::GameObject* exchange = testsupport::FindButton(home, "BtnConvertCrystal")->gameObject();
    EXPECT_TRUE(frame.ShowsText("Exchange", exchange));
    EXPECT_TRUE(frame.ShowsPicture("IconCrystal", exchange));
    EXPECT_TRUE(frame.ShowsText("x" + std::to_string(GoldInapp::crystal), exchange));
    engine::GameObject* plus = testsupport::FindButton(home, "AddCrystal")->gameObject();
    EXPECT_TRUE(frame.ShowsPicture("IconCrystal", plus));
    EXPECT_TRUE(frame.ShowsText("+", plus));
}

// A notched tall phone takes the home canvas to width matching, and the player's corner moves
// down with the balances above it; a plain phone moves nothing.
TEST_F(HomeScreenParts, TheHomeFitsItsCanvasAndCornerToTheScreensShape) {
    struct Case {
        int width, height;
        bool notched;
        float match;
    };
    for (const Case& c : {Case{1080, 2340, true, 0.0f}, Case{1080, 1920, false, -1.0f}}) {
        SCOPED_TRACE(c.height);
        testsupport::ResetEngine();
        scenes::RegisterGame();
        ItemManager::trustedNow = [this] { return now; };
        ItemManager::isIphoneX = false;
        engine::Screen::SetResolution(c.width, c.height);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        ASSERT_NE(Part("BtnAvatar"), nullptr);
        auto* scaler = engine::GameObject::Find("Home")->GetComponent<engine::CanvasScaler>();
        const float builtMatch = scaler->matchWidthOrHeight();
        StepFrames(2);
        EXPECT_EQ(ItemManager::isIphoneX, c.notched);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match >= 0 ? c.match : builtMatch);
        for (const char* name : {"BtnAvatar", "BtnVip", "TxtLevelMax", "AddCrystal", "BtnService"}) {
            EXPECT_EQ(Part(name)->transform()->localPosition().y, (c.notched ? 670.0f : 730.0f)) << name;
        }
    }
}

// The endless tab shows how far the runs are towards the next milestone, and its play button names
// the stage the next run plays for.
TEST_F(HomeScreenParts, TheEndlessTabShowsTheStageProgressAndItsPlayButtonNamesTheStage) {
    EndlessLevelGenerator::SaveHighestWave(3);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
    StepFrames(3);
    UIChooseLevel* select = UIChooseLevel::instance.get();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(testsupport::Click(select->btnEndless.get()));
    StepFrames(1);
    engine::GameObject* panel = engine::GameObject::Find("ChooseLevel/GroupEndless/StageProgress");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    auto* progress = panel->GetComponent<UIEndlessManager>();
    ASSERT_NE(progress, nullptr);

    EndlessLevelGenerator* gen = EndlessLevelGenerator::Instance();
    const int stage = EndlessLevelGenerator::GetSaveMileStone();
    ASSERT_TRUE(progress->stateButtonText);
    EXPECT_EQ(progress->stateButtonText->transform()->parent(), select->btnPlayEndless->transform()) << "the play button's caption";
    // The stage's number stands in its place in the sentence, with no placeholder left over.
    EXPECT_EQ(progress->stateButtonText->text(), "Stage " + std::to_string(stage));
    EXPECT_EQ(progress->stateButtonText->text().find('{'), std::string::npos);
    EXPECT_EQ(progress->targetPoint->text(), screenkit::Localize(std::string_view("msg_wave"), std::to_string(gen->GetTargetMileStone(stage))));
    EXPECT_GT(progress->progress->fillAmount(), 0.0f) << "three waves reached count towards the milestone";
    EXPECT_FLOAT_EQ(progress->progress->fillAmount(), gen->GetStageProgress(stage));
    int rewardsShown = 0;
    for (const auto& reward : progress->groupReward) rewardsShown += reward->activeSelf() ? 1 : 0;
    EXPECT_EQ(rewardsShown, 1) << "the milestone's one reward";
    // What a player reads: the reward says it is one, the bar's end the wave it runs to.
    const auto frame = drawn::Frame::Now();
    EXPECT_TRUE(frame.ShowsText("Reward", panel));
    EXPECT_TRUE(frame.ShowsText("Wave " + std::to_string(gen->GetTargetMileStone(stage)), panel));
}

}  // namespace
