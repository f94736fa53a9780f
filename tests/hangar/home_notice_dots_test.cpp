// The home screen's notice dots as the player sees them: a red light drawn in the corner of the
// spin, quests and hangar buttons while there is something there to take, and none drawn while
// there is nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "framework/StoredKeys.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HangarTest.h"
#include "hangar/HomeController.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyTaskManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"

namespace {

using engine::Prefs;

class HomeNoticeDotsTest : public HangarTest {
protected:
    HomeController* OpenHome() {
        // Today's return day is counted already: no daily gift covers the screen.
        Prefs::SetInt("ResetTimeFukUser2702", 1);
        Prefs::SetInt("DayNew", ItemManager::Now().Parts().dayOfYear);
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        return HomeController::Instance();
    }
};

// Nothing waits in the spin popup: no video spin, the free spin and both chests an hour away.
void NothingToSpin() {
    Prefs::SetInt(stored_keys::CLAIM_VIDEO_NEW, 1);
    Prefs::SetInt(stored_keys::SEC_FREE_SPIN_NEW2, 3600);
    ItemManager::WriteTimestamp(stored_keys::COUNT_DOWN_NORMAL_CHEST, ItemManager::Now() + TimeSpan::FromWholeSeconds(3600));
    ItemManager::WriteTimestamp(stored_keys::COUNT_DOWN_EPIC_CHEST, ItemManager::Now() + TimeSpan::FromWholeSeconds(3600));
}

// Level 10 with 10,000 gold and every drone: ship 4 can be unlocked, or once seen ship 1 upgraded.
void HangarFunds(bool seenShip4) {
    ItemManager::Instance()->UpdateData();
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    GoldInapp::UpdateGold(10000, CollectGold::Chest);
    for (int d = 1; d <= 8; ++d) ItemManager::SetMiniShip(d);
    if (seenShip4) ItemManager::SetSeenNewShip(4);
    ItemManager::clickUpgradeHome = 0;
}

TEST_F(HomeNoticeDotsTest, EachButtonDrawsItsDotWhileSomethingWaitsAndNoneOtherwise) {
    const drawn::GameLooks looks;
    struct Case {
        const char* what;
        std::function<void()> set;  // before the home opens
        const char* button;
        const char* dot;  // drawn on the button, or none
        bool onTheHome = false;  // set while the home is up, not before it opens
    };
    const Case cases[] = {
        {"the video spin is there", [] { NothingToSpin(); Prefs::SetInt(stored_keys::CLAIM_VIDEO_NEW, 0); }, "BtnSpin", "Noti"},
        {"nothing to spin", NothingToSpin, "BtnSpin", nullptr},
        // A quest done while the home is up: the quests call the home back.
        {"a daily quest to claim",
         [] {
             Prefs::SetInt(std::string(stored_keys::PREF_CLAIM_ITEM_QUEST) + "1", 1);
             if (HomeController* home = HomeController::Existing()) home->CheckNotifiQuest();
         },
         "BtnDailyTask", "NotiQuest", true},
        {"the first gold task to claim",
         [] {
             DailyTaskManager::StartCheck();
             DailyTaskManager::UpdateData(1000, 0, 0, 0);
         },
         "BtnDailyTask", "NotiGoldTask"},
        {"an achievement's first tier reached",
         [] {
             AchivermentManager::rewardCrystalArena += 10;
             AchivermentManager::UpdateData();
         },
         "BtnDailyTask", "NotiAchievement"},
        {"nothing to claim", [] {}, "BtnDailyTask", nullptr},
        {"a ship the hangar can unlock", [] { HangarFunds(false); }, "BtnUpgrade", "NotiUnlock"},
        {"that ship seen: a step the hangar can pay for", [] { HangarFunds(true); }, "BtnUpgrade", "NotiUpgrade"},
        {"nothing the hangar can pay for",
         [] {
             GoldInapp::gold = 0;
             GoldInapp::crystal = 0;
         },
         "BtnUpgrade", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineTest::TearDown();
        SetUp();
        if (!c.onTheHome) c.set();
        HomeController* home = OpenHome();
        ASSERT_NE(home, nullptr);
        if (c.onTheHome) c.set();
        StepSeconds(1.5f);
        engine::Transform* button = home->transform()->Find(c.button);
        ASSERT_NE(button, nullptr);
        const drawn::Frame frame = drawn::Frame::Now();
        for (const char* name : {"Noti", "NotiQuest", "NotiGoldTask", "NotiAchievement", "NotiUnlock", "NotiUpgrade"}) {
            engine::Transform* dot = button->Find(name);
            if (!dot) continue;
            const bool wanted = c.dot && std::string(c.dot) == name;
            EXPECT_EQ(frame.ShowsPicture("StatusLight", dot->gameObject()), wanted) << name;
        }
        if (c.dot) {
            // The dot sits on its button, inside the button's face.
            engine::Transform* dot = button->Find(c.dot);
            ASSERT_NE(dot, nullptr);
            const auto [dotTop, dotBottom] = frame.Span(dot->gameObject());
            const auto [top, bottom] = frame.Span(button->gameObject());
            EXPECT_GE(dotTop, top - 0.5f);
            EXPECT_LE(dotBottom, bottom + 0.5f);
        }
    }
}

}  // namespace
