#pragma once
// Shared by the clan tests: the game against the real in-process server, with this install's
// player "PLAYERAAAA" (Kai) and the request registry in the scene.
#include <sqlite3.h>

#include <memory>
#include <string>

#include "backend/BackendTestSupport.h"
#include "backend/PeyroRequestBehaviour.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "server/clans/Clans.h"
#include "server/store/Store.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace clantest {

inline void Exec(server::Store& store, const std::string& sql) {
    store.WithConnection([&](sqlite3* db) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); });
}

// Clan 6 "Moons", led by the game's player Kai, who holds `memberGold` clan gold; the run state
// and the stored clan id name it.
inline void LeadMoons(server::Store& store, int memberGold = 0) {
    Exec(store,
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (6, 'Moons', 0, 0, 0, 0, 0, '', 0, 0, 100, 0, 20);"
         "INSERT INTO clan_members VALUES ('PLAYERAAAA', 6, 'Kai', 0, 0, 0, " + std::to_string(memberGold) + ", 0, 0);");
    GAMESTATE::clanInfo.clanId = 6;
    GAMESTATE::clanInfo.name = "Moons";
    GAMESTATE::memberInfo.gold = memberGold;
    engine::Prefs::SetInt(stored_keys::ID_CLAN, 6);
}

class ClanGameTest : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // The texts the player reads, as the start-up has them loaded.
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        server = std::make_unique<testsupport::VoidrushServer>();
        server->UseForGame();
        engine::Device::SetDeviceUniqueIdentifier("device-A");
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERAAAA");
        GAMESTATE::user_id = "PLAYERAAAA";
        GAMESTATE::name = "Kai";
        Make<PeyroRequestBehaviour>("registry");
        StepFrames(1);
    }
    void TearDown() override {
        BackendTest::TearDown();
        server.reset();
    }
    // The first-start clans and the welcome mail.
    void Seed() {
        std::string error;
        ASSERT_TRUE(server::clans::SeedClans(server->store(), std::string(VOIDRUSH_RESOURCE_DIR) + "/server/clans.json",
                                             server->clockUnixSeconds(), error))
            << error;
    }
    std::unique_ptr<testsupport::VoidrushServer> server;
};

}  // namespace clantest
