/*
 * Runs the room connection of a match: it connects, joins, creates, rejoins and leaves rooms
 * through one client and passes the client's notices on to the flow. A request is stored as a way
 * and carried out by RunWay once the client is ready, either at once or from a later Update.
 * Update therefore has to run every frame: it gets the token, connects, polls the client, retries
 * the stored way and counts down a pending leave. The notices then settle the shared flags, above
 * all isJoiningRoom, which a leave waits on.
 */
#include "pvp/PvPPhotonEventHandler.h"

#include "backend/identity/BackendIdentity.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/input/Device.h"
#include "framework/time/WebServiceConfig.h"
#include "hangar/HangarUi.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "pvp/PvPPlayerEventHandler.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
constexpr float kLeaveWaitSeconds = 2.0f;
}

std::string PvPPhotonEventHandler::GameVersion() {
    const int stored = engine::Prefs::GetInt(stored_keys::PHOTON_VERSION, 0);
    return stored != 0 ? std::to_string(stored) : std::string(PvPConst::version);
}

// Both parts must match: the text has to begin with "handshake failed" and hold "declined"
// somewhere, so "declined" alone gives false.
bool PvPPhotonEventHandler::IsFullServerCause(const std::string& cause) {
    return cause.rfind("handshake failed", 0) == 0 && cause.find("declined") != std::string::npos;
}

void PvPPhotonEventHandler::Connect() {
    const std::string version = GameVersion();
    engine::Log::Info("version: " + version);
    if (WebServiceConfig::Get(WebServiceConfig::kRoomsUrl).empty()) {
        engine::Log::Warning("PvP: no multiplayer service is configured; not connecting");
        return;
    }
    client_.SetListener(this);
    wantsConnection_ = true;
    Update();
}

// With filters {10, 20}, index 1 writes 20 under the key for config.maxPlayer; index 2 logs an
// error and returns an empty table.
PropTable PvPPhotonEventHandler::CreateRoomProps(const PvPGameConfig& config, int roomFilterIndex) {
    PropTable props;
    if (roomFilterIndex < 0 || roomFilterIndex >= static_cast<int>(config.roomFilters.size())) {
        engine::Log::Error("PvP: room filter index " + std::to_string(roomFilterIndex) + " is outside the filter list");
        return props;
    }
    const int value = config.roomFilters[static_cast<std::size_t>(roomFilterIndex)];
    engine::Log::Info("CreateRoomProps index " + std::to_string(roomFilterIndex) + " value " + std::to_string(value));
    props.Set(MakeRoomFilterKeyByMaxPlayer(config.maxPlayer), value);
    return props;
}

void PvPPhotonEventHandler::StartWay(Way way, PvPGameConfig& config) {
    isJoiningRoom = true;
    listeningForEvents_ = true;
    way_ = way;
    // Only the address is kept, and OnJoinRandomFailed and OnEvent read it later, so the config
    // has to outlive the search and the room.
    config_ = &config;
    connectAsked_ = false;
    RunWay();
}

void PvPPhotonEventHandler::JoinRandomRoom(PvPGameConfig& config) { StartWay(Way::Random, config); }
void PvPPhotonEventHandler::CreateRoomWithCode(PvPGameConfig& config) { StartWay(Way::CreateWithCode, config); }
void PvPPhotonEventHandler::JoinRoomWithCode(PvPGameConfig& config) { StartWay(Way::JoinWithCode, config); }

void PvPPhotonEventHandler::ReconnectAndRejoin() {
    if (lastRoomName_.empty()) {
        Connect();
        return;
    }
    isJoiningRoom = true;
    listeningForEvents_ = true;
    way_ = Way::Rejoin;
    connectAsked_ = false;
    RunWay();
}

void PvPPhotonEventHandler::RunWay() {
    if (way_ == Way::None || (!config_ && way_ != Way::Rejoin)) return;
    if (!client_.IsConnectedAndReady()) {
        // Connect once; then wait frame by frame (the flow's own time-outs end the wait).
        if (!connectAsked_) {
            // Set before Connect, because Connect calls Update and Update comes back here; the
            // mark stops that inner call from connecting again. StartWay clears it, giving each
            // request one try.
            connectAsked_ = true;
            if (!client_.IsConnected() && !wantsConnection_) Connect();
        }
        return;
    }
    const Way way = way_;
    // Taken off before the request goes out: Update calls this method each frame and would
    // otherwise send the same request again.
    way_ = Way::None;
    if (way == Way::Rejoin) {
        engine::Log::Info("Rejoining Room " + lastRoomName_ + " ...");
        client_.JoinRoom(lastRoomName_);
        return;
    }
    PvPGameConfig& config = *config_;
    switch (way) {
        case Way::Random:
            engine::Log::Info("Joining Random Room ...");
            ++randomJoinAttempts;
            client_.JoinRandomRoom(CreateRoomProps(config, config.roomFilterIndex), config.maxPlayer);
            break;
        case Way::CreateWithCode:
            engine::Log::Info("Creating Room with code ...");
            client_.CreateRoom(config.password, config.maxPlayer, PvPConst::PLAYER_DISCONNECT_TIMEOUT, {}, {}, config.expectedUsers);
            break;
        case Way::JoinWithCode:
            engine::Log::Info("Joining Room with code ...");
            client_.JoinRoom(config.password);
            break;
        case Way::None:
        case Way::Rejoin: break;
    }
}

// Offline, the callback runs at once and the room is not asked. Otherwise the callback is stored
// first, since the Update below may already reach AskToLeave, which takes it.
void PvPPhotonEventHandler::LeaveRoom(std::function<void()> callback) {
    if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
        if (callback) callback();
        return;
    }
    leaveRoomCallback = std::move(callback);
    leaving_ = true;
    waitLeaveTimeOutCount = kLeaveWaitSeconds;
    Update();
}

void PvPPhotonEventHandler::AskToLeave() {
    leaving_ = false;
    const bool accepted = client_.LeaveRoom(true);
    if (accepted && client_.IsConnected()) return;  // the left-room notice runs the callback
    // Refused or not connected: run the callback now, and only once.
    auto callback = std::move(leaveRoomCallback);
    // A moved-from std::function has unspecified content, so the member is emptied by hand; doing
    // so before the call also lets the callback store a new one.
    leaveRoomCallback = nullptr;
    if (callback) callback();
}

// Drops the waiting request and the wish to connect, so the next Update does not reconnect. The
// mark is set before the client call because OnDisconnected reads it to keep a wanted disconnect
// out of the failure events.
void PvPPhotonEventHandler::Disconnect() {
    ++disconnects;
    askedToDisconnect_ = true;
    way_ = Way::None;
    wantsConnection_ = false;
    client_.Disconnect();
}

// Only the filter key is written: the room's other properties stay as the server holds them, and
// the key cannot be undone by another member's write of the playing mark made before it saw the key.
void PvPPhotonEventHandler::UnpublishRoom(int privateKey, int maxPlayer) {
    if (!client_.InRoom()) return;
    PropTable props;
    props.Set(MakeRoomFilterKeyByMaxPlayer(maxPlayer), privateKey);
    client_.SetRoomProperties(props, false);
}

void PvPPhotonEventHandler::PublishRoom(const PvPGameConfig& config) {
    if (!client_.InRoom()) return;
    engine::Log::Info("PublishRoom..............");
    client_.SetRoomProperties(CreateRoomProps(config, config.roomFilterIndex), true);
}

// 0 means either no room or no filter value on it; a caller cannot tell the two apart.
int PvPPhotonEventHandler::GetPrivateKey(int maxPlayer) const {
    if (!client_.InRoom()) return 0;
    return client_.roomProperties().Int(MakeRoomFilterKeyByMaxPlayer(maxPlayer), 0);
}

void PvPPhotonEventHandler::RaiseLevelEvent(const std::string& json) { client_.RaiseEvent(static_cast<int>(PvPSyncDataCode::LevelData), json); }

// Outside a room the change is dropped, not kept for later; OnJoinedRoom asks the flow to publish
// the record anew.
void PvPPhotonEventHandler::PublishLocalPlayerProperties(const PropTable& props) {
    if (client_.InRoom()) client_.SetPlayerProperties(props);
}

void PvPPhotonEventHandler::Update() {
    if (wantsConnection_) {
        if (BackendIdentity::Token().empty() && BackendIdentity::Configured()) {
            if (!tokenExchange_) tokenExchange_ = BackendIdentity::Acquire();
            // While the token is being fetched the whole update ends here: no poll, no stored
            // request, no leave count-down.
            if (tokenExchange_ && !tokenExchange_->isDone()) return;
            if (tokenExchange_) BackendIdentity::Settle(tokenExchange_);
            tokenExchange_.reset();
        }
        // Reached with or without a token: a finished exchange is settled and the connection goes
        // ahead with whatever Token returns.
        wantsConnection_ = false;
        client_.SetListener(this);
        client_.Connect(WebServiceConfig::Get(WebServiceConfig::kRoomsUrl), BackendIdentity::Token(), GameVersion());
    }
    client_.Poll();
    RunWay();
    if (leaving_) {
        // A leave waits for the join's answer, which clears isJoiningRoom, or for the time to run
        // out. With frames of 0.5 s the count goes 2.0, 1.5, 1.0, 0.5, 0, and the fifth Update
        // asks to leave; unscaled time keeps it independent of the game's time scale.
        if (isJoiningRoom && waitLeaveTimeOutCount > 0.0f) {
            waitLeaveTimeOutCount -= engine::Time::unscaledDeltaTime();
            return;
        }
        AskToLeave();
    }
}

void PvPPhotonEventHandler::OnDestroy() {
    // Detached first, so the disconnect below sends no notice to a handler being destroyed.
    client_.SetListener(nullptr);
    client_.Disconnect();
}

void PvPPhotonEventHandler::OnConnectedAndReady() { engine::Log::Info("PvP: connected to the multiplayer service"); }

void PvPPhotonEventHandler::OnJoinedRoom() {
    isJoiningRoom = false;
    // Kept after leaving or disconnecting, as ReconnectAndRejoin joins by it.
    lastRoomName_ = client_.roomName();
    if (flow) flow->PublishLocalPlayerData(false);
}

void PvPPhotonEventHandler::OnJoinRandomFailed() {
    if (!config_) return;
    PvPGameConfig& config = *config_;
    // With three filters from index 0, the first two failures move on to 1 and 2 and the third
    // creates a room. The cast matters for an empty list: 0 < -1 is false, while an unsigned size
    // minus 1 would wrap to a huge number.
    if (config.roomFilterIndex < static_cast<int>(config.roomFilters.size()) - 1) {
        ++config.roomFilterIndex;
        ++randomJoinAttempts;
        client_.JoinRandomRoom(CreateRoomProps(config, config.roomFilterIndex), config.maxPlayer);
        return;
    }
    // No room on any filter of the chain: wait in a room of its own under the first filter.
    const std::string key = MakeRoomFilterKeyByMaxPlayer(config.maxPlayer);
    client_.CreateRoom("", config.maxPlayer, PvPConst::PLAYER_DISCONNECT_TIMEOUT, {key}, CreateRoomProps(config, 0));
    AnalysticManager::Instance()->LogEvent(config.maxPlayer == 2 ? "PVPMatchTwoPlayer" : "PVPMatchFourPlayer",
                                           {{"StartFilter", std::to_string(config.roomFilters.empty() ? 0 : config.roomFilters[0])},
                                            {"FindQuality", std::to_string(config.roomFilterIndex)}});
}

void PvPPhotonEventHandler::OnJoinRoomFailed(const std::string& reason) {
    engine::Log::Info("PvP: joining the room failed: " + reason);
    isJoiningRoom = false;
    if (flow) flow->JoinRoomFaild();
}

void PvPPhotonEventHandler::OnCreateRoomFailed(const std::string& reason) { engine::Log::Info("PvP: creating the room failed: " + reason); }

void PvPPhotonEventHandler::OnPlayerEntered(const RoomClient::Player& player) {
    if (flow) flow->OnOpponentConnected(player.actor);
}

void PvPPhotonEventHandler::OnPlayerLeft(const RoomClient::Player& player) {
    AnalysticManager::Instance()->LogEvent("TrackingEventOpponentPvPDissconected");
    const PropTable* record = player.props.Table(PvPConst::KEY_PLAYER_DATA);
    if (flow) flow->OnOpponentDisconnected(player.actor, record ? PvPPlayerData::Parse(*record) : PvPPlayerData{});
}

void PvPPhotonEventHandler::OnPlayerPropertiesChanged(const RoomClient::Player& player) {
    PvPPlayerEventHandler::Instance()->OnReceivedSyncData(ParseEventCode(player.props), &player.props);
}

void PvPPhotonEventHandler::OnEvent(int code, const std::string& content, int /*senderActor*/) {
    // The master client ignores level data; the others take it only between starting a request and
    // leaving or losing the room.
    if (!listeningForEvents_ || code != static_cast<int>(PvPSyncDataCode::LevelData) || client_.IsMasterClient()) return;
    if (!flow) return;
    // The waves are parsed first, so they are there when the flow announces the full room and
    // starts loading.
    flow->OnParseJsonLevelData(content);
    flow->DispatchGameFlowEvent(PvPGameFlowEvent::AllPlayerJoinedRoomDone);
    flow->StartLoadingGame(config_ ? config_->roomDelayTime : 3);
}

void PvPPhotonEventHandler::OnLeftRoom() {
    isJoiningRoom = false;
    listeningForEvents_ = false;
    if (flow) flow->OnLeftRoom();
    // In this case the stored callback is neither run nor cleared.
    if (flow && flow->IsForceDisconnectReplayTimeout()) return;
    // A leave callback belongs to the leave that stored it: it runs once.
    auto callback = std::move(leaveRoomCallback);
    leaveRoomCallback = nullptr;
    if (callback) callback();
}

void PvPPhotonEventHandler::OnRefused(const std::string& what, const std::string& reason) {
    engine::Log::Warning("PvP: the room refused our " + what + ": " + reason);
    // The match goes on as the others see it: its clock and the flow's rules still end it.
    const bool result = what == "endTable";
    hangar::ShowMessage(screenkit::Localize(result ? "msg_pvp_result_refused" : "msg_pvp_update_refused"));
}

void PvPPhotonEventHandler::OnDisconnected(const std::string& cause) {
    engine::Log::Info("PvP: disconnected: " + cause);
    // A disconnect this client asked for is no failed connection.
    if (!cause.empty() && !askedToDisconnect_) AnalysticManager::Instance()->LogEvent("OnConnectionFail", {{"Cause", cause}});
    // The service turns a client away at the upgrade only when it holds all the players it can.
    if (!askedToDisconnect_ && IsFullServerCause(cause)) AnalysticManager::Instance()->LogEvent("PhotonMaxCCUReach");
    // Cleared only after both checks above, so the next disconnect nobody asked for is reported.
    askedToDisconnect_ = false;
    const std::string& me = client_.playerId();
    AnalysticManager::Instance()->LogEvent("TrackingEventMyPvPDissconected", {{"PlayerId", me.empty() ? "null" : me}});
    listeningForEvents_ = false;
    isJoiningRoom = false;
    // Comes last, so that a join the flow starts from here keeps the flags it sets.
    if (flow) flow->OnDisconnectFromPhoton();
}
