#pragma once
// The hangar's world pointed at the real in-process server, online, with the request registry
// started and the player back from campaign level 1 at level 25.
#include <memory>
#include <string>

#include "../backend/BackendTestSupport.h"
#include "backend/PeyroRequestBehaviour.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/NetworkReachability.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "services/FBRemoteConfigManager.h"
#include "support/SeededAccounts.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

class HangarServerTest : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        FBRemoteConfigManager::ResetService();
        engine::Device::SetDeviceUniqueIdentifier("device-A");
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        scenes::RegisterGame();
        Localization::LocalizationManager::Instance();
        // Seeded with the shipped server data (the social network's accounts among them).
        testsupport::VoidrushServer::Options options;
        options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
        options.adminToken = testsupport::kOperatorToken;  // to hand a seeded account to the player
        server = std::make_unique<testsupport::VoidrushServer>(options);
        server->UseForGame();
        PeyroRequestBehaviour::Ready();
        StepFrames(1);
        GameManager::levelScene = 1;
        DecodeData::Set(GAMESTATE::LEVEL, 25);
    }
    void TearDown() override {
        BackendTest::TearDown();
        server.reset();
        FBRemoteConfigManager::ResetService();
    }
    // The device loses its network, as both the platform and the device report it.
    static void GoOffline() {
        engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
        NetworkReachability::SetReachable(false);
    }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
    static std::string Text(std::string_view key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); }
    // Runs until `name` is the active scene (a loading screen may come first).
    bool ReachScene(const std::string& name) {
        return RunUntil([&] { return Scene() == name; }, 15.0);
    }
    static DialogConfirm* ShownDialog() {
        DialogConfirm* d = DialogConfirm::Current();
        return d && d->isShowed ? d : nullptr;
    }
    std::unique_ptr<testsupport::VoidrushServer> server;
};
