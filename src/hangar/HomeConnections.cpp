/*
 * Marks an open chat connection as closed by force, otherwise does nothing.
 */
#include "hangar/HomeConnections.h"

#include "engine/Log.h"

void ChatHandler::Disconnected() {
    if (!connected) return;
    forcedDisconnect = true;
    connected = false;
    engine::Log::Info("Chat: disconnected");
}
