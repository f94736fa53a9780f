#pragma once
// The two live connections a round may leave open, as the home screen closes them: the
// multiplayer service and the chat service. Their clients arrive with the PvP and chat
// subsystems; these hold only the connected state those clients will drive.
class PvPPhotonEventHandler {
public:
    static inline bool connected = false;
    static inline int disconnects = 0;
    static void ResetStatics() {
        connected = {};
        disconnects = {};
    }
    // Leaves the multiplayer service (nothing to do when not connected).
    static void Disconnect();
};

class ChatHandler {
public:
    static inline bool connected = false;
    static inline bool forcedDisconnect = false;
    static void ResetStatics() { connected = forcedDisconnect = {}; }
    // When connected: marks the disconnect as forced and disconnects.
    static void Disconnected();
};
