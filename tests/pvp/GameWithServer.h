#pragma once
// The whole game against a real server on this machine: the game's registrations, English
// texts, every backend address pointed at the server, the network up and this install
// registered under `player` from `device`.
#include <memory>
#include <string>

#include "../backend/BackendTestSupport.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "pvp/UIMultiplayer.h"
#include "engine/input/Device.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/NetworkReachability.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "support/VoidrushServer.h"

namespace pvptest {

class GameWithServer : public backendtest::BackendTest {
protected:
    void StartGame(const std::string& device, const std::string& player,
                   testsupport::VoidrushServer::Options options = {}) {
        scenes::RegisterGame();
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        server = std::make_unique<testsupport::VoidrushServer>(std::move(options));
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
    // The PvP hub, loaded and started.
    UIMultiplayer* OpenHub() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("EndLessChose"));
        StepFrames(2);
        return UIMultiplayer::instance.get();
    }
    // The message box's text while it shows, else empty.
    static std::string Dialog() {
        DialogConfirm* d = DialogConfirm::Current();
        return d && d->IsShowed() ? d->textContent->text() : "";
    }
    void CloseDialog() {
        if (DialogConfirm* d = DialogConfirm::Current()) d->OnClickOk();
        StepFrames(40);
    }
    // The scene the game is on its way to.
    static std::string NextScene() { return WaitScene::Instance()->nameSceneNext; }
    std::unique_ptr<testsupport::VoidrushServer> server;
};

}  // namespace pvptest
