#pragma once
// A fresh world with the game's scenes and popups, and the profile statics the hangar reads
// put back to a new player's values.
#include "framework/dialogs/DialogConfirm.h"
#include "framework/startup/GameContext.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/DialogItemManager.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "services/FBRemoteConfigManager.h"
#include "support/EngineTest.h"

class HangarTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FBRemoteConfigManager::ResetService();
        scenes::RegisterGame();
        GAMESTATE::isUseDataDecode = false;
        GAMESTATE::isBestSale = false;
        GAMESTATE::isBossWorldGoing = false;
        GAMESTATE::GetEvent = false;
        GAMESTATE::lastLoseLevel = 0;
        GoldInapp::gold = 0;
        GoldInapp::crystal = 0;
        ItemManager::vip = 0;
        ItemManager::countGoHome = 0;
        ItemManager::isShowSaleSession = false;
        ItemManager::isShowSubscription = false;
        ItemManager::isShowDailyGift = false;
        ItemManager::rateRecommendPopup = 100;
        // Values a home opening copies from remote configuration.
        ItemManager::day_starterpack = 2;
        ItemManager::cooldown_Popup_Inapp = 600;
        ItemManager::check_vip_for_starterpack = 0;
        ItemManager::rate_Weeky_X2Reward = 50;
        ItemManager::on_off_Vip1_LastUpgrade = 0;
        ItemManager::numPower = ItemManager::numSuper = ItemManager::numLife = 0;
        ItemManager::numBoom = ItemManager::numShield = 0;
        ItemManager::powerUp = ItemManager::superPower = ItemManager::life = false;
        ItemManager::activeBoom = ItemManager::activeInvi = false;
        ItemManager::typeActiveBomb = ItemManager::typeActiveInvi = 0;
        ItemManager::startShip = 0;
        ItemManager::isPassCampaign = false;
        ItemManager::isBackBoss = false;
        DailyQuestManager::isGoSpin = DailyQuestManager::isGoInvite = DailyQuestManager::isGoChest = false;
        DailyQuestManager::isGoEndless = DailyQuestManager::isGoBoss = false;
        DialogItemManager::check = false;
        GameManager::levelScene = 1;
        GameManager::difficultLevelCampaign = 0;
        GameContext::Instance()->isTutorial = false;
    }
    void TearDown() override {
        FBRemoteConfigManager::ResetService();
        EngineTest::TearDown();
    }
    // Answers the open confirmation box with Yes and lets it finish hiding.
    void ConfirmYes() {
        auto* d = DialogConfirm::Current();
        ASSERT_NE(d, nullptr);
        d->OnClickYes();
        StepSeconds(0.3f);
    }
};
