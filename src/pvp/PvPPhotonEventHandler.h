#pragma once
// The game's one link to the multiplayer rooms: it connects with the game version, runs the three
// ways into a room (random matchmaking over the configuration's chain of room filters, creating a
// room under a code, joining one by its code), opens and closes rooms, leaves and disconnects,
// takes the level event, and turns every notice of the service into a call on the match flow
// (IPvPServiceEvents) or on the sync layer. The service's address comes from the settings
// (WebServiceConfig "roomsUrl"); with none, nothing connects.
#include <functional>
#include <string>

#include "framework/Singleton.h"
#include "pvp/PropTable.h"
#include "pvp/PvPCallbacks.h"
#include "profile/PvPTypes.h"
#include "pvp/RoomClient.h"

namespace engine::net {
class WebRequestOperation;
}

class PvPPhotonEventHandler : public PvPSington<PvPPhotonEventHandler>, public RoomClient::Listener {
public:
    std::function<void()> leaveRoomCallback;
    bool isJoiningRoom = false;
    float waitLeaveTimeOutCount = 0.0f;
    // The match flow told of the service's notices; nullptr until a flow listens.
    IPvPServiceEvents* flow = nullptr;

    // "PhotonVersion" when it holds a number other than 0, else PvPConst::version.
    static std::string GameVersion();
    void Connect();
    void JoinRandomRoom(PvPGameConfig& config);
    void CreateRoomWithCode(PvPGameConfig& config);
    void JoinRoomWithCode(PvPGameConfig& config);
    void LeaveRoom(std::function<void()> callback);
    void Disconnect();
    // Connects again when needed and rejoins the last room joined (its place is kept for the
    // room's time-to-live); without one it only connects.
    void ReconnectAndRejoin();
    const std::string& lastRoomName() const { return lastRoomName_; }
    void UnpublishRoom(int privateKey, int maxPlayer);
    void PublishRoom(const PvPGameConfig& config);
    int GetPrivateKey(int maxPlayer) const;
    // Sends the waves to the other players (event 1), from the master client.
    void RaiseLevelEvent(const std::string& json);
    void PublishLocalPlayerProperties(const PropTable& props);

    static std::string MakeRoomFilterKeyByMaxPlayer(int maxPlayer) { return "a" + std::to_string(maxPlayer); }
    static PropTable CreateRoomProps(const PvPGameConfig& config, int roomFilterIndex);
    static int ParseEventCode(const PropTable& props) { return props.Int(PvPConst::KEY_EVENT_CODE, 0); }

    RoomClient& client() { return client_; }
    // The times the client was asked to connect (tests follow the matchmaking steps with it).
    int randomJoinAttempts = 0;
    // The times it was asked to disconnect.
    int disconnects = 0;

    void Update() override;
    void OnDestroy() override;

    // The service's notices.
    void OnConnectedAndReady() override;
    void OnJoinedRoom() override;
    void OnJoinRandomFailed() override;
    void OnJoinRoomFailed(const std::string& reason) override;
    void OnCreateRoomFailed(const std::string& reason) override;
    void OnPlayerEntered(const RoomClient::Player& player) override;
    void OnPlayerLeft(const RoomClient::Player& player) override;
    void OnPlayerPropertiesChanged(const RoomClient::Player& player) override;
    void OnEvent(int code, const std::string& content, int senderActor) override;
    void OnLeftRoom() override;
    void OnDisconnected(const std::string& cause) override;
    // A connection the service declined at its upgrade: the service's limit of players at once.
    static bool IsFullServerCause(const std::string& cause);
    // Tells the player the room did not pass on a result or update (the match goes on).
    void OnRefused(const std::string& what, const std::string& reason) override;

private:
    enum class Way { None, Random, CreateWithCode, JoinWithCode, Rejoin };
    void StartWay(Way way, PvPGameConfig& config);
    void RunWay();
    void AskToLeave();

    RoomClient client_;
    Way way_ = Way::None;
    std::string lastRoomName_;
    PvPGameConfig* config_ = nullptr;  // the flow's record; matchmaking advances its filter index
    bool connectAsked_ = false;
    bool wantsConnection_ = false;
    bool leaving_ = false;
    bool listeningForEvents_ = false;
    bool askedToDisconnect_ = false;
    std::shared_ptr<engine::net::WebRequestOperation> tokenExchange_;
};
