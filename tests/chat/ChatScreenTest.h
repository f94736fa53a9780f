#pragma once
// A fixture for the chat screens against the real server: the game's player is named, the
// network is up, and a voidrush-server on loopback serves the chat.
#include <memory>

#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/ui/Button.h"
#include "framework/StoredKeys.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"

namespace chattest {

class ChatScreenTest : public testsupport::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        server = std::make_unique<testsupport::VoidrushServer>();
        server->UseForGame();
        engine::Prefs::SetString(stored_keys::NAME_USER, "Pilot");
    }
    void TearDown() override {
        HomeScreenTest::TearDown();
        server.reset();
    }
    // Presses the chat button of the screen's panel and waits for it to open on a connection.
    ChatPanelManager* PressChat() {
        auto* panel = ChatPanelManager::Instance.get();
        if (!panel || !testsupport::Click(panel->showButton.get())) return nullptr;
        if (!StepUntil([panel] { return panel->isShowed && ChatHandler::Instance()->IsConnected(); }, 1800)) return nullptr;
        return panel;
    }

    std::unique_ptr<testsupport::VoidrushServer> server;
};

}  // namespace chattest
