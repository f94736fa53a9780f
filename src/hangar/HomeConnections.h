#pragma once
// The two live connections a round may leave open, as the home screen closes them: the
// multiplayer service (pvp/PvPPhotonEventHandler.h) and the chat service. The chat client
// arrives with the chat subsystem; this holds only the connected state it will drive.
#include "pvp/PvPPhotonEventHandler.h"

class ChatHandler {
public:
    static inline bool connected = false;
    static inline bool forcedDisconnect = false;
    static void ResetStatics() { connected = forcedDisconnect = {}; }
    // When connected: marks the disconnect as forced and disconnects.
    static void Disconnected();
};
