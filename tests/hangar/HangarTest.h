#pragma once
// A fresh world with the game's scenes and popups, and the profile statics the hangar reads
// put back to a new player's values.
#include "framework/dialogs/DialogConfirm.h"
#include "framework/GameContext.h"
#include "liveops/DailyQuestManager.h"
#include "round/items/DialogItemManager.h"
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
        // Unlike a fresh start: the starter-pack offer does not look at the VIP level (the remote
        // value 0).
        ItemManager::check_vip_for_starterpack = 0;
        // Unlike a fresh start: the player has come back from campaign level 1.
        GameManager::levelScene = 1;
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
