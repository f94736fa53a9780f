/*
 * Adds remote config resets, a test-controlled clock and helpers for stored balances to the home
 * screen fixture, so tests can compare what is stored before and after a claim.
 */
#pragma once
// A fresh world with the game's scenes and a frozen trusted clock, for the daily play screens.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "framework/GameContext.h"
#include "liveops/DailyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/FBRemoteConfigManager.h"
#include "support/HomeScreen.h"

class LiveOpsTest : public testsupport::HomeScreenTest {
protected:
    DateTime now = *DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    // Tests also call this mid-test, after the base TearDown, to start each case afresh.
    void SetUp() override {
        HomeScreenTest::SetUp();
        FBRemoteConfigManager::ResetService();
        // Reads the member at each call, so changing `now` in a test moves the clock.
        ItemManager::trustedNow = [this] { return now; };
        GameContext::Instance()->isTutorial = false;
    }
    void TearDown() override {
        FBRemoteConfigManager::ResetService();
        HomeScreenTest::TearDown();
    }
    // Writes the stored balance and the in-memory copy together so they agree; Gold() reads only
    // the stored one.
    static void SetGold(int gold) {
        DecodeData::Set(GAMESTATE::GOLD, gold);
        GoldInapp::gold = gold;
    }
    static int Gold() { return DecodeData::Get(GAMESTATE::GOLD, 0); }
    static int Crystals() { return DecodeData::Get(GAMESTATE::CRYSTAl, 0); }
    // Slot numbers are appended to the key: slot 3 of "Q" reads "Q3", or 0 when unset.
    static int Slot(int slot, const char* base) { return engine::Prefs::GetInt(base + std::to_string(slot), 0); }
};
