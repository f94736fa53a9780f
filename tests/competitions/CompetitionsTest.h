#pragma once
// Shared by the competition tests: the game's world pointed at the real in-process server (seeded
// with the shipped first-start event and world boss), the request registry started, and the
// player registered under a known id.
#include <string>

#include "../backend/BackendTestSupport.h"
#include "backend/PeyroRequestBehaviour.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "support/SeededAccounts.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace competitionstest {

inline testsupport::VoidrushServer::Options Seeded() {
    testsupport::VoidrushServer::Options options;
    options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    options.adminToken = testsupport::kOperatorToken;  // to hand a seeded social account to the player
    return options;
}

class CompetitionsTest : public backendtest::BackendTest {
protected:
    static constexpr const char* kPlayer = "PLAYERAAAA";
    void SetUp() override {
        BackendTest::SetUp();
        engine::Device::SetDeviceUniqueIdentifier("device-A");
        engine::Prefs::SetString(stored_keys::CURRENT_ID, kPlayer);
        scenes::RegisterGame();
        Localization::LocalizationManager::Instance();
        server.UseForGame();
        PeyroRequestBehaviour::Ready();
        StepFrames(1);  // the registry adds its behaviours when it starts
        GAMESTATE::user_id = kPlayer;
        GAMESTATE::name = "Ace";
    }
    testsupport::VoidrushServer server{Seeded()};
};

}  // namespace competitionstest
