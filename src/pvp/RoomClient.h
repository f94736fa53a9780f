#pragma once
// One connection to the multiplayer rooms of the game's server (WS /mp/v1): hello with the
// install's token and the game version, then the room operations. Poll() reads what arrived and
// keeps the room's state (its properties, its players and theirs, the master) before it tells the
// listener, so a listener reads the state as it is after the notice. Pings every 2 seconds keep
// the place alive. One instance per connection; nothing here is static.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pvp/PropTable.h"

class WsClientSession;

class RoomClient {
public:
    struct Player {
        int actor = 0;
        std::string userId;
        PropTable props;
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnConnectedAndReady() {}
        virtual void OnJoinedRoom() {}
        virtual void OnJoinRandomFailed() {}
        virtual void OnJoinRoomFailed(const std::string& /*reason*/) {}
        virtual void OnCreateRoomFailed(const std::string& /*reason*/) {}
        virtual void OnPlayerEntered(const Player& /*player*/) {}
        // The player is no longer in the room (its record is passed as it was last published).
        virtual void OnPlayerLeft(const Player& /*player*/) {}
        virtual void OnPlayerPropertiesChanged(const Player& /*player*/) {}
        virtual void OnRoomPropertiesChanged() {}
        virtual void OnMasterChanged(int /*actor*/) {}
        virtual void OnEvent(int /*code*/, const std::string& /*content*/, int /*senderActor*/) {}
        virtual void OnLeftRoom() {}
        virtual void OnDisconnected(const std::string& /*cause*/) {}
        // The server did not pass on this client's last player table: `what` is "record" (its
        // records name another player), "table" (it revives a player who died in the match) or
        // "endTable" (the end-of-match table breaks the match's rules); `reason` says why.
        virtual void OnRefused(const std::string& /*what*/, const std::string& /*reason*/) {}
    };

    RoomClient();
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    void SetListener(Listener* listener) { listener_ = listener; }

    // `url` is the rooms' address ("ws://127.0.0.1:Q/mp/v1"); a refused or failed connection
    // reports OnDisconnected.
    void Connect(const std::string& url, const std::string& token, const std::string& version);
    void Disconnect();
    bool IsConnected() const;
    bool IsConnectedAndReady() const { return IsConnected() && ready_; }
    const std::string& playerId() const { return playerId_; }

    // With several servers, a quick play that finds its room on another server connects there
    // and joins it by name: the listener then hears OnJoinedRoom (or OnJoinRandomFailed).
    void JoinRandomRoom(const PropTable& expected, int maxPlayers);
    // An empty name lets the server name the room.
    void CreateRoom(const std::string& name, int maxPlayers, int playerTtlMs, const std::vector<std::string>& lobbyKeys,
                    const PropTable& props, const std::vector<std::string>& expectedUsers = {});
    void JoinRoom(const std::string& name);
    // False when not in a room (nothing is sent).
    bool LeaveRoom(bool keepSlot);
    // Sets the keys of `props` on the room; the room's other keys keep the values the server
    // holds. Write only the keys being changed: a key copied from roomProperties() may be stale
    // (another member's write can be on its way) and would undo that write. The new table comes
    // back to every member, this one included, as OnRoomPropertiesChanged.
    void SetRoomProperties(const PropTable& props, std::optional<bool> open = std::nullopt);
    void SetOpen(bool open);
    void SetPlayerProperties(const PropTable& props);
    // To the other players of the room, reliably and in order.
    void RaiseEvent(int code, const std::string& content);

    void Poll();

    bool InRoom() const { return inRoom_; }
    const std::string& roomName() const { return roomName_; }
    const PropTable& roomProperties() const { return roomProps_; }
    bool roomOpen() const { return roomOpen_; }
    int roomMaxPlayers() const { return roomMax_; }
    const std::vector<Player>& players() const { return players_; }
    const Player* FindPlayer(int actor) const;
    const Player* LocalPlayer() const { return FindPlayer(localActor_); }
    int localActor() const { return localActor_; }
    int masterActor() const { return masterActor_; }
    bool IsMasterClient() const { return inRoom_ && localActor_ == masterActor_; }

private:
    void Handle(const std::string& op, const msgpack::object& msg);
    void Ended(const std::string& socketError);
    void Send(std::string frame);
    void ClearRoom();

    Listener* listener_ = nullptr;
    std::unique_ptr<WsClientSession> session_;
    std::string token_;
    std::string version_;
    std::string url_;  // the rooms' address connected to
    // A quick play another server answers: the room it holds there, joined once connected to it.
    std::string redirectRoom_;
    bool redirected_ = false;
    // Follows a quick play's answer to the server that holds the room; false when the answer
    // names none this client goes to (another host than the one it reached the rooms at).
    bool FollowElsewhere(const msgpack::object& msg);
    std::string playerId_;
    bool ready_ = false;

    bool inRoom_ = false;
    std::string roomName_;
    PropTable roomProps_;
    bool roomOpen_ = true;
    int roomMax_ = 0;
    std::vector<Player> players_;
    int localActor_ = 0;
    int masterActor_ = 0;
};
