#pragma once
// A scripted opponent for PvP tests: it registers with the test server like an install, connects
// to the rooms over the same WebSocket protocol as the game (it uses the game's own RoomClient)
// and records every notice it gets. It is polled by the engine's frames and by PumpUntil.
#include <functional>
#include <string>
#include <vector>

#include "pvp/PropTable.h"
#include "pvp/RoomClient.h"

namespace testsupport {

class VoidrushServer;

// Registers an install with the server's identity service: {playerId, token}.
struct Registered {
    std::string playerId;
    std::string token;
};
Registered RegisterInstall(const VoidrushServer& server, const std::string& wantedId);
// The same through a server program's own address ("http://HOST:PORT").
Registered RegisterInstall(const std::string& httpUrl, const std::string& wantedId);

class PvPBot : public RoomClient::Listener {
public:
    // Registers as `wantedId` and connects with `version`; PumpUntil(bot.Ready()) waits for it.
    PvPBot(const VoidrushServer& server, const std::string& wantedId, const std::string& version = "1.25");
    // The same against a server program: its HTTP address and its rooms' ("ws://HOST:PORT/mp/v1").
    PvPBot(const std::string& httpUrl, const std::string& roomsUrl, const std::string& wantedId, const std::string& version = "1.25");
    ~PvPBot() override;
    PvPBot(const PvPBot&) = delete;
    PvPBot& operator=(const PvPBot&) = delete;

    RoomClient& client() { return client_; }
    const std::string& playerId() const { return registered_.playerId; }
    const std::string& token() const { return registered_.token; }
    bool Ready() const { return client_.IsConnectedAndReady(); }
    // Connects again with the same token (after a drop), to the same rooms or to `roomsUrl`.
    void Reconnect();
    void Reconnect(const std::string& roomsUrl);

    // Every notice in order: "ready", "joined", "joinRandomFailed", "joinFailed:<reason>",
    // "createFailed:<reason>", "entered:<actor>", "left:<actor>", "props:<actor>", "room",
    // "master:<actor>", "event:<code>:<sender>", "leftRoom", "disconnected".
    std::vector<std::string> notices;
    bool Saw(const std::string& notice) const;
    // Each player-table notice's "c" value and sender, as "<actor>:<c>".
    std::vector<std::string> propsOrder;
    std::vector<std::string> eventContents;

    void OnConnectedAndReady() override { notices.push_back("ready"); }
    void OnJoinedRoom() override { notices.push_back("joined"); }
    void OnJoinRandomFailed() override { notices.push_back("joinRandomFailed"); }
    void OnJoinRoomFailed(const std::string& reason) override { notices.push_back("joinFailed:" + reason); }
    void OnCreateRoomFailed(const std::string& reason) override { notices.push_back("createFailed:" + reason); }
    void OnPlayerEntered(const RoomClient::Player& p) override { notices.push_back("entered:" + std::to_string(p.actor)); }
    void OnPlayerLeft(const RoomClient::Player& p) override { notices.push_back("left:" + std::to_string(p.actor)); }
    void OnPlayerPropertiesChanged(const RoomClient::Player& p) override;
    void OnRoomPropertiesChanged() override { notices.push_back("room"); }
    void OnMasterChanged(int actor) override { notices.push_back("master:" + std::to_string(actor)); }
    void OnEvent(int code, const std::string& content, int sender) override;
    void OnLeftRoom() override { notices.push_back("leftRoom"); }
    void OnDisconnected(const std::string&) override { notices.push_back("disconnected"); }
    // Each refusal of this bot's tables, as "<what>: <reason>".
    std::vector<std::string> refusals;
    void OnRefused(const std::string& what, const std::string& reason) override { refusals.push_back(what + ": " + reason); }

private:
    RoomClient client_;
    Registered registered_;
    std::string url_;
    std::string version_;
    int hook_ = 0;
};

// Polls the sockets and every bot until `done` holds or `timeoutMs` of wall time pass. The bound
// only ends a wait that would never end: a loaded machine may take seconds for one exchange.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000);
// Polls for `ms` of wall time.
void PumpFor(int ms);

}  // namespace testsupport
