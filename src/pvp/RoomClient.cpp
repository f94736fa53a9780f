/*
 * Sends room operations as frames over one WsClientSession and keeps a local copy of the room from
 * the frames that come back. Connect sends hello, the welcome answer sets ready_, a joined frame
 * fills the room, and leaving, losing the connection or connecting again empties it. The
 * operations themselves only send: the copy changes when Handle reads the server's frame, and the
 * listener is told after that. A quick play may be passed to another server, in which case
 * FollowElsewhere opens a second connection and the next welcome joins the room offered there.
 */
#include "pvp/RoomClient.h"

#include <utility>

#include "backend/WsClientSession.h"
#include "backend/messages/WsFrames.h"
#include "engine/Log.h"

namespace {

constexpr int64_t kPingEveryMs = 2000;
// Frames larger than this from the server end the connection.
constexpr std::size_t kMaxFrameBytes = std::size_t{64} << 10;

using wsframes::Frame;
using wsframes::Field;

// A property table as the next value of a frame.
Frame& Table(Frame& f, const PropTable& t) {
    // Packs into the frame's own packer, so this has to come right after the Key it is the value
    // of.
    t.PackTo(f.packer());
    return f;
}

int64_t IntOf(const msgpack::object* o, int64_t fallback = 0) { return wsframes::Int(o).value_or(fallback); }

// Copies the text out of the message, so the result outlives the frame; a value that is no text
// reads as empty.
std::string TextOf(const msgpack::object* o) { return std::string(wsframes::Text(o).value_or(std::string_view())); }

// A missing or unreadable table becomes an empty one, so callers that assign the result replace
// their old table either way.
PropTable TableOf(const msgpack::object* o) {
    if (!o) return {};
    return PropTable::From(*o).value_or(PropTable{});
}

}  // namespace

// Both callbacks keep a raw this, so the client must not move while the session lives; the deleted
// copy operations see to that.
RoomClient::RoomClient()
    : session_(std::make_unique<WsClientSession>(
          "rooms", kPingEveryMs, kMaxFrameBytes, [this](const std::string& op, const msgpack::object& msg) { Handle(op, msg); },
          [this](const std::string& socketError) { Ended(socketError); })) {}

// Defined here because the header only forward-declares WsClientSession, and unique_ptr needs the
// complete type to delete it.
RoomClient::~RoomClient() = default;

// Drops the old room without telling the listener. The token and version are kept because
// following a quick play to another server sends a second hello with them.
void RoomClient::Connect(const std::string& url, const std::string& token, const std::string& version) {
    ClearRoom();
    ready_ = false;
    token_ = token;
    version_ = version;
    url_ = url;
    // A room name left from an unfinished redirect would make the next welcome join that room
    // instead of reporting OnConnectedAndReady.
    redirectRoom_.clear();
    redirected_ = false;
    Frame hello("hello", 2);
    hello.Key("token").Str(token_).Key("version").Str(version_);
    session_->Open(url, hello.Take());
}

// Polling straight after the close lets the session report its end now, so the listener may be
// called from inside this function.
void RoomClient::Disconnect() {
    session_->Close();
    Poll();
}

bool RoomClient::IsConnected() const { return session_->IsAlive(); }

void RoomClient::Send(std::string frame) { session_->Send(std::move(frame)); }

void RoomClient::JoinRandomRoom(const PropTable& expected, int maxPlayers) {
    Frame f("joinRandom", 2);
    Table(f.Key("expected"), expected).Key("maxPlayers").Int(maxPlayers);
    Send(f.Take());
}

void RoomClient::CreateRoom(const std::string& name, int maxPlayers, int playerTtlMs, const std::vector<std::string>& lobbyKeys,
                            const PropTable& props, const std::vector<std::string>& expectedUsers) {
    // The number given to Frame is how many keys follow and must match them exactly: five here, or
    // six when a name is sent. The op is not counted.
    Frame f("create", name.empty() ? 5 : 6);
    if (!name.empty()) f.Key("name").Str(name);
    f.Key("maxPlayers").Int(maxPlayers).Key("playerTtlMs").Int(playerTtlMs);
    Table(f.Key("lobbyKeys").Strings(lobbyKeys).Key("props"), props).Key("expectedUsers").Strings(expectedUsers);
    Send(f.Take());
}

void RoomClient::JoinRoom(const std::string& name) {
    Frame f("join", 1);
    f.Key("name").Str(name);
    Send(f.Take());
}

// True means the request was sent, not that the room is left: inRoom_ stays set until leftRoom
// arrives or the connection ends.
bool RoomClient::LeaveRoom(bool keepSlot) {
    if (!inRoom_ || !IsConnected()) return false;
    Frame f("leave", 1);
    f.Key("keepSlot").Bool(keepSlot);
    Send(f.Take());
    return true;
}

void RoomClient::SetRoomProperties(const PropTable& props, std::optional<bool> open) {
    // The open key is left out when no value is given, so the key count drops from two to one with
    // it.
    Frame f("setRoom", open ? 2 : 1);
    Table(f.Key("props"), props);
    if (open) f.Key("open").Bool(*open);
    Send(f.Take());
}

// roomOpen() keeps its old value until a roomProps frame brings the new one.
void RoomClient::SetOpen(bool open) {
    Frame f("setRoom", 1);
    f.Key("open").Bool(open);
    Send(f.Take());
}

// The local player's own record is not touched here; it changes once a playerProps frame for this
// actor arrives.
void RoomClient::SetPlayerProperties(const PropTable& props) {
    Frame f("setPlayer", 1);
    Table(f.Key("props"), props);
    Send(f.Take());
}

void RoomClient::RaiseEvent(int code, const std::string& content) {
    Frame f("raise", 2);
    f.Key("code").Int(code).Key("content").Str(content);
    Send(f.Take());
}

// The pointer goes into players_, so it is good only until someone enters or leaves or the room is
// cleared. Look the player up again rather than keeping it.
const RoomClient::Player* RoomClient::FindPlayer(int actor) const {
    for (const auto& p : players_)
        if (p.actor == actor) return &p;
    return nullptr;
}

namespace {

// "ws://HOST:PORT/..." -> "ws://HOST" (with its scheme); empty when it is no ws(s) address.
std::string SchemeAndHost(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return {};
    const std::string scheme = url.substr(0, colon);
    if (scheme != "ws" && scheme != "wss") return {};
    const size_t start = colon + 3;
    size_t end = url.find('/', start);
    if (end == std::string::npos) end = url.size();
    std::string host = url.substr(start, end - start);
    // A bracketed IPv6 host has colons of its own, so the cut is at the bracket: "[A:B]:80" gives
    // "[A:B]". Without a closing bracket, npos + 1 wraps to 0 and the host comes out empty.
    if (!host.empty() && host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else if (const size_t port = host.rfind(':'); port != std::string::npos) {
        // Dropping the port lets two servers on one host compare equal although they listen on
        // different ports.
        host = host.substr(0, port);
    }
    return host.empty() ? std::string() : scheme + "://" + host;
}

}  // namespace

// Runs inside the session's message callback. Returning false leaves all state as it was, and
// Handle then reports the quick play as failed.
bool RoomClient::FollowElsewhere(const msgpack::object& msg) {
    const std::string ws = TextOf(Field(msg, "ws"));
    const std::string room = TextOf(Field(msg, "room"));
    // Only to the host this client reached the rooms at (the balancer in front of the servers):
    // a server's answer never sends the game anywhere else.
    const std::string host = SchemeAndHost(ws);
    if (room.empty() || ws.size() > 256 || host.empty() || host != SchemeAndHost(url_) ||
        ws.find_first_of(" \r\n\t") != std::string::npos)
        return false;
    engine::Log::Info("rooms: the open room is on another server: " + ws);
    std::string next = ws;
    while (!next.empty() && next.back() == '/') next.pop_back();
    url_ = next + "/mp/v1";
    ready_ = false;
    // The two marks end at different times: redirectRoom_ is used up by the next welcome, while
    // redirected_ lasts until the join is answered.
    redirectRoom_ = room;
    redirected_ = true;
    Frame hello("hello", 2);
    hello.Key("token").Str(token_).Key("version").Str(version_);
    session_->Open(url_, hello.Take());
    return true;
}

// Resets only what belongs to the room; ready_, playerId_ and the redirect marks belong to the
// connection and stay.
void RoomClient::ClearRoom() {
    inRoom_ = false;
    roomName_.clear();
    roomProps_ = {};
    roomOpen_ = true;
    roomMax_ = 0;
    players_.clear();
    localActor_ = 0;
    masterActor_ = 0;
}

void RoomClient::Poll() { session_->Poll(); }

void RoomClient::Ended(const std::string& socketError) {
    // Read before ClearRoom wipes it; a listener in a room hears OnLeftRoom first and
    // OnDisconnected second.
    const bool wasInRoom = inRoom_;
    ClearRoom();
    ready_ = false;
    const std::string cause = socketError.empty() ? "disconnected" : socketError;
    if (wasInRoom && listener_) listener_->OnLeftRoom();
    if (listener_) listener_->OnDisconnected(cause);
}

// Dispatches on the op; one that matches no branch is ignored. Number fields that are missing
// mostly read as 0.
void RoomClient::Handle(const std::string& op, const msgpack::object& msg) {
    if (op == "welcome") {
        ready_ = true;
        playerId_ = TextOf(Field(msg, "playerId"));
        if (!redirectRoom_.empty()) {
            // The exchange empties the name before joining, so a later welcome counts as an
            // ordinary one. The listener is not told of this second connection.
            JoinRoom(std::exchange(redirectRoom_, {}));
            return;
        }
        if (listener_) listener_->OnConnectedAndReady();
    } else if (op == "joined") {
        const msgpack::object* room = Field(msg, "room");
        // Cleared first, so fields absent from this frame fall back to defaults instead of keeping
        // the previous room's values.
        ClearRoom();
        inRoom_ = true;
        redirected_ = false;
        if (room) {
            roomName_ = TextOf(Field(*room, "name"));
            roomProps_ = TableOf(Field(*room, "props"));
            const msgpack::object* open = Field(*room, "open");
            // Only an explicit false closes the room here; in a roomProps frame a missing flag
            // keeps the current value instead.
            roomOpen_ = !open || open->type != msgpack::type::BOOLEAN || open->via.boolean;
            roomMax_ = static_cast<int>(IntOf(Field(*room, "max")));
        }
        if (const msgpack::object* list = Field(msg, "players"); list && list->type == msgpack::type::ARRAY) {
            for (uint32_t i = 0; i < list->via.array.size; ++i) {
                const auto& p = list->via.array.ptr[i];
                players_.push_back({static_cast<int>(IntOf(Field(p, "actor"))), TextOf(Field(p, "userId")), TableOf(Field(p, "props"))});
            }
        }
        localActor_ = static_cast<int>(IntOf(Field(msg, "me")));
        masterActor_ = static_cast<int>(IntOf(Field(msg, "master")));
        if (listener_) listener_->OnJoinedRoom();
    } else if (op == "joinRandomFailed") {
        // When the redirect is followed the listener hears nothing yet; its answer comes from the
        // new connection.
        if (TextOf(Field(msg, "reason")) == "elsewhere" && FollowElsewhere(msg)) return;
        if (listener_) listener_->OnJoinRandomFailed();
    } else if (op == "joinFailed") {
        // The room another server offered filled or closed meanwhile: the quick play failed.
        if (std::exchange(redirected_, false)) {
            if (listener_) listener_->OnJoinRandomFailed();
            return;
        }
        if (listener_) listener_->OnJoinRoomFailed(TextOf(Field(msg, "reason")));
    } else if (op == "createFailed") {
        engine::Log::Warning("rooms: create failed: " + TextOf(Field(msg, "reason")));
        if (listener_) listener_->OnCreateRoomFailed(TextOf(Field(msg, "reason")));
    } else if (op == "entered") {
        if (!inRoom_) return;
        Player p{static_cast<int>(IntOf(Field(msg, "actor"))), TextOf(Field(msg, "userId")), TableOf(Field(msg, "props"))};
        players_.push_back(p);
        if (listener_) listener_->OnPlayerEntered(players_.back());
    } else if (op == "left") {
        const int actor = static_cast<int>(IntOf(Field(msg, "actor")));
        for (auto it = players_.begin(); it != players_.end(); ++it) {
            if (it->actor != actor) continue;
            // Copied because erase destroys the record, and the listener should find the player
            // already gone from players().
            const Player gone = *it;
            players_.erase(it);
            if (listener_) listener_->OnPlayerLeft(gone);
            break;
        }
    } else if (op == "playerProps") {
        const int actor = static_cast<int>(IntOf(Field(msg, "actor")));
        for (auto& p : players_) {
            if (p.actor != actor) continue;
            p.props = TableOf(Field(msg, "props"));
            // The loop stops right after this call, so a listener that changes players_ does not
            // disturb the iteration.
            if (listener_) listener_->OnPlayerPropertiesChanged(p);
            break;
        }
    } else if (op == "roomProps") {
        roomProps_ = TableOf(Field(msg, "props"));
        if (const msgpack::object* open = Field(msg, "open"); open && open->type == msgpack::type::BOOLEAN) roomOpen_ = open->via.boolean;
        if (listener_) listener_->OnRoomPropertiesChanged();
    } else if (op == "master") {
        masterActor_ = static_cast<int>(IntOf(Field(msg, "actor")));
        if (listener_) listener_->OnMasterChanged(masterActor_);
    } else if (op == "event") {
        const msgpack::object* content = Field(msg, "content");
        // A missing code becomes -1, so it is not mistaken for event 0.
        if (listener_) listener_->OnEvent(static_cast<int>(IntOf(Field(msg, "code"), -1)), TextOf(content), static_cast<int>(IntOf(Field(msg, "sender"))));
    } else if (op == "leftRoom") {
        // The connection stays up and ready_ stays set, so another room can be joined without a
        // new hello.
        ClearRoom();
        if (listener_) listener_->OnLeftRoom();
    } else if (op == "closed") {
        // Only logged: the room is cleared in Ended, when the session reports the end.
        engine::Log::Warning("rooms: the server closed the connection: " + TextOf(Field(msg, "cause")));
    } else if (op == "refused") {
        const std::string what = TextOf(Field(msg, "what")), reason = TextOf(Field(msg, "reason"));
        engine::Log::Warning("rooms: the server refused our " + what + ": " + reason);
        if (listener_) listener_->OnRefused(what, reason);
    }
}
