#include "hangar/HomeConnections.h"

#include "engine/Log.h"

void PvPPhotonEventHandler::Disconnect() {
    if (!connected) return;
    connected = false;
    ++disconnects;
    engine::Log::Info("Multiplayer: disconnected");
}

void ChatHandler::Disconnected() {
    if (!connected) return;
    forcedDisconnect = true;
    connected = false;
    engine::Log::Info("Chat: disconnected");
}
