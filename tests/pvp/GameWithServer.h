#pragma once
// The whole game against a real server on this machine: the game's registrations, English
// texts, every backend address pointed at the server, the network up and this install
// registered under `player` from `device`.
#include <memory>
#include <string>

#include "../backend/BackendTestSupport.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/NetworkReachability.h"
#include "profile/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "support/VoidrushServer.h"

namespace pvptest {

class GameWithServer : public backendtest::BackendTest {
protected:
    void StartGame(const std::string& device, const std::string& player) {
        scenes::RegisterGame();
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        server = std::make_unique<testsupport::VoidrushServer>();
        server->UseForGame();
        engine::Device::SetDeviceUniqueIdentifier(device);
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        NetworkReachability::SetReachable(true);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, player);
    }
    void TearDown() override {
        BackendTest::TearDown();
        server.reset();
    }
    std::unique_ptr<testsupport::VoidrushServer> server;
};

}  // namespace pvptest
