// The engine fixture's reset puts the game's statics back as a fresh process start has them,
// without the test registering any game content first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "enemies/SpawnEnemy.h"
#include "framework/SceneComponents.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "player/BulletController.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "profile/SyncDataUtil.h"
#include "pvp/RoomManager.h"
#include "round/GameManager.h"
#include "round/endscreens/UIEndgameController.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

namespace {

// Proves that a single testsupport::ResetEngine call undoes writes to static variables spread over
// many unrelated classes. Each table row pairs a lambda that dirties a static with one that
// recognises its starting value, and both tests walk the whole table: dirty every row, reset once,
// then ask every row whether it reads fresh again. The statics live as long as the process, so a
// value the reset missed would leak into whichever test runs next. One test works from the
// fixture's set-up alone, the other after registering the game.
struct StaticCase {
    const char* name;
    // Must write something other than the starting value, or the row proves nothing:
    // turnLimitBossWorld starts at 3, so its row writes 9.
    std::function<void()> change;  // leaves the static unlike a fresh start
    // Compares with the real starting value, which need not be zero. The timeCooldownQuest row
    // samples elements 0 and 11, expecting 0 and 11400, so a reset that merely zeroed the array
    // would fail.
    std::function<bool()> fresh;   // the static reads as a fresh start has it
};

// A sample across the classes, with starting values that are not all value-initialised.
const StaticCase kCases[] = {
    {"ItemManager::vip", [] { ItemManager::vip = 7; }, [] { return ItemManager::vip == 0; }},
    {"ItemManager::rateRecommendPopup", [] { ItemManager::rateRecommendPopup = 5; },
     [] { return ItemManager::rateRecommendPopup == 100; }},
    {"ItemManager::PlayMode", [] { ItemManager::PlayMode = GamePlayMode::Campaign; },
     [] { return ItemManager::PlayMode == GamePlayMode::Endless; }},
    {"ItemManager::timeCooldownQuest", [] { ItemManager::timeCooldownQuest.fill(1); },
     [] { return ItemManager::timeCooldownQuest[0] == 0 && ItemManager::timeCooldownQuest[11] == 11400; }},
    {"ItemManager::daily_video_reward", [] { ItemManager::daily_video_reward = "1,1,1"; },
     [] { return ItemManager::daily_video_reward == "1000,2000,1"; }},
    {"ItemManager::trustedNow", [] { ItemManager::trustedNow = [] { return DateTime{}; }; },
     [] { return !ItemManager::trustedNow; }},
    {"GAMESTATE::isBestSale", [] { GAMESTATE::isBestSale = true; }, [] { return !GAMESTATE::isBestSale; }},
    {"GAMESTATE::Url", [] { GAMESTATE::Url.clear(); }, [] { return GAMESTATE::Url.size() == 161; }},
    {"GAMESTATE::listSwappEne", [] { GAMESTATE::listSwappEne[3] = engine::Vector3{}; },
     [] { return GAMESTATE::listSwappEne.empty(); }},
    {"GAMESTATE::turnLimitBossWorld", [] { GAMESTATE::turnLimitBossWorld = 9; },
     [] { return GAMESTATE::turnLimitBossWorld == 3; }},
    {"GAMESTATE::isFirstTimeStart", [] { GAMESTATE::isFirstTimeStart = false; },
     [] { return GAMESTATE::isFirstTimeStart; }},
    {"GoldInapp::gold", [] { GoldInapp::gold = 500; }, [] { return GoldInapp::gold == 0; }},
    {"SyncDataUtil::maxValueCr", [] { ++SyncDataUtil::maxValueCr[41]; },
     [] { return SyncDataUtil::maxValueCr == SyncDataUtil::kMaxValueCrAtStart; }},
    {"GameManager::state", [] { GameManager::state = GameManager::State::GameOver; },
     [] { return GameManager::state == GameManager::State::Playing; }},
    {"GameManager::difficultLevelBoss", [] { GameManager::difficultLevelBoss = 4; },
     [] { return GameManager::difficultLevelBoss == 1; }},
    {"AchivermentManager::coutChickenKill", [] { AchivermentManager::coutChickenKill = 3; },
     [] { return AchivermentManager::coutChickenKill == 0; }},
    {"DailyQuestManager progress",
     [] {
         // Either number being non-zero makes this row stale, so the reset has to bring both back
         // to 0.
         DailyQuestManager::campain_Quest = 1;
         DailyQuestManager::UpdateData(2, TypeDailyQuest::CAMPAIN, 1);
     },
     [] { return DailyQuestManager::campain_Quest == 0 && DailyQuestManager::campain_Value == 0; }},
    {"SpawnEnemy::count", [] { SpawnEnemy::count = 4; }, [] { return SpawnEnemy::count == 0; }},
    {"BulletController::dameCard", [] { BulletController::dameCard = 2; },
     [] { return BulletController::dameCard == -1; }},
    {"RoomManager::isCanLeaveRoom", [] { RoomManager::isCanLeaveRoom = false; },
     [] { return RoomManager::isCanLeaveRoom; }},
    {"Context::musicSetting", [] { Context::musicSetting = 0; }, [] { return Context::musicSetting == 1; }},
    {"UIEndgameController::shareLink", [] { UIEndgameController::shareLink = "x"; },
     [] { return UIEndgameController::shareLink == UIEndgameController::kShareLinkAtStart; }},
};

class GameStaticsTest : public testsupport::EngineTest {};

TEST_F(GameStaticsTest, TheFixtureResetPutsEveryClassBackToAFreshStart) {
    // Runs over all rows before the first change, so a stale value here comes from set-up and not
    // from another row's lambda.
    for (const auto& c : kCases) ASSERT_TRUE(c.fresh()) << c.name << " is not fresh before the test";
    for (const auto& c : kCases) {
        c.change();
        // Without this check, a change that had no effect would let the final loop pass without
        // testing the reset.
        ASSERT_FALSE(c.fresh()) << c.name << " did not change";
    }
    // One call has to cover all the rows, which are all dirty at this point.
    testsupport::ResetEngine();
    for (const auto& c : kCases) EXPECT_TRUE(c.fresh()) << c.name;
}

TEST_F(GameStaticsTest, ResetsJustTheSameOnceTheGameIsRegistered) {
    // Registration comes before the changes, so the reset is exercised with the game's content
    // already in place.
    scenes::RegisterGame();
    for (const auto& c : kCases) c.change();
    testsupport::ResetEngine();
    for (const auto& c : kCases) EXPECT_TRUE(c.fresh()) << c.name;
}

}  // namespace
