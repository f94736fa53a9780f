// The home screen's notice dots for the spin popup and the daily gold tasks, as the home screen
// shows them when it opens.
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "hangar/HomeController.h"
#include "liveops/DailyTaskManager.h"
#include "liveops/LiveOpsTest.h"
#include "liveops/SpinController.h"

namespace {

// Checks whether the spin and gold task dots on the home screen are switched on for a given stored
// state. Each case rebuilds the world by hand, prepares the state, opens the home screen and reads
// activeSelf of the dot. The two getters reach the dot through the home button's component and
// give null when the home screen, the button or the component is missing, so the tests assert on
// the pointer before reading it. The spin test writes its state after opening and steps a second;
// the gold test writes it before opening.
class HomeNotices : public LiveOpsTest {
protected:
    engine::GameObject* SpinDot() {
        HomeController* home = HomeController::Existing();
        if (!home || !home->btnSpin) return nullptr;
        auto* dot = home->btnSpin->gameObject()->GetComponent<TimeDelaySpin>();
        return dot ? dot->noti.get() : nullptr;
    }
    engine::GameObject* GoldTaskDot() {
        HomeController* home = HomeController::Existing();
        if (!home || !home->btnDailyTask) return nullptr;
        auto* dot = home->btnDailyTask->gameObject()->GetComponent<DailyTaskController>();
        return dot ? dot->notification.get() : nullptr;
    }
};

TEST_F(HomeNotices, TheSpinDotShowsWhenSomethingInThePopupIsReady) {
    namespace k = stored_keys;
    struct Case {
        const char* name;
        std::function<void(DateTime)> set;
        bool shown;
    };
    // The baseline the other cases start from: each one calls this first and then changes one
    // source, so a lit dot can be put down to that source. The free spin's seconds are written
    // both to the stored key and to a living ItemManager, which has its own secFreeSpin.
    const auto nothingReady = [](DateTime at) {
        engine::Prefs::SetInt(k::CLAIM_VIDEO_NEW, 1);
        engine::Prefs::SetInt(k::SEC_FREE_SPIN_NEW2, 600);
        if (ItemManager* items = ItemManager::Existing()) items->secFreeSpin = 600;
        ItemManager::WriteTimestamp(k::COUNT_DOWN_NORMAL_CHEST, at + TimeSpan::FromWholeSeconds(3600));
        ItemManager::WriteTimestamp(k::COUNT_DOWN_EPIC_CHEST, at + TimeSpan::FromWholeSeconds(3600));
    };
    const Case cases[] = {
        {"nothing ready", nothingReady, false},
        {"the video spin is available", [&](DateTime at) { nothingReady(at); engine::Prefs::SetInt(k::CLAIM_VIDEO_NEW, 0); }, true},
        {"the free spin is back", [&](DateTime at) {
             nothingReady(at);
             engine::Prefs::SetInt(k::SEC_FREE_SPIN_NEW2, 0);
             if (ItemManager* items = ItemManager::Existing()) items->secFreeSpin = 0;
         }, true},
        {"a held normal chest's countdown is over", [&](DateTime at) {
             nothingReady(at);
             ItemManager::AddNormalChest(1);
             ItemManager::WriteTimestamp(k::COUNT_DOWN_NORMAL_CHEST, at - TimeSpan::FromWholeSeconds(1));
         }, true},
        {"a countdown over but no chest held", [&](DateTime at) {
             // Only the epic countdown is moved into the past and no chest is added, so an elapsed
             // countdown alone must leave the dot off.
             nothingReady(at);
             ItemManager::WriteTimestamp(k::COUNT_DOWN_EPIC_CHEST, at - TimeSpan::FromWholeSeconds(1));
         }, false},
        {"the offline video spin's wait is over", [&](DateTime at) {
             nothingReady(at);
             engine::Prefs::SetInt(k::CHECK_OFFLINE_SPIN, 1);
             ItemManager::WriteTimestamp(k::TIME_OFFLINE_FREE, at - TimeSpan::FromWholeSeconds(1));
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body and the fixture is already set up on entry, so the old
        // world goes before a new one is built.
        EngineTest::TearDown();
        SetUp();
        OpenHome();
        c.set(now);
        StepSeconds(1.0f);
        engine::GameObject* dot = SpinDot();
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->activeSelf(), c.shown);
    }
}

TEST_F(HomeNotices, TheGoldTaskDotShowsWhenTheNextStepCanBeClaimed) {
    struct Case {
        int gold, claimed;
        bool shown;
    };
    // With one step claimed, 1500 gold is too little and 2500 enough, so a claim moves the dot on
    // to a higher target.
    for (const Case& c : {Case{999, 0, false}, Case{1000, 0, true}, Case{1500, 1, false}, Case{2500, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.claimed) + " claimed");
        EngineTest::TearDown();
        SetUp();
        DailyTaskManager::StartCheck();
        // Splits the gold over the first two counters, whose sum is c.gold: 2500 becomes 1000 and
        // 1500, 999 becomes 999 and 0.
        DailyTaskManager::UpdateData(std::min(c.gold, 1000), std::max(0, c.gold - 1000), 0, 0);
        DailyTaskManager::coutMake = c.claimed;
        OpenHome();
        engine::GameObject* dot = GoldTaskDot();
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->activeSelf(), c.shown);
    }
}

}  // namespace
