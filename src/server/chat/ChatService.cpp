#include "server/chat/ChatService.h"

#include <algorithm>
#include <array>
#include <deque>
#include <exception>
#include <map>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <vector>

#include "backend/messages/WsFrames.h"
#include "server/backend/Nesting.h"
#include "server/chat/ChatStore.h"
#include "server/rooms/FrameGate.h"

namespace server::chat {

namespace {

using Object = msgpack::object;

constexpr std::size_t kChatIdWidth = 10;
constexpr int kMaxStatus = 10;
constexpr int64_t kMinuteMs = 60'000;
constexpr int64_t kTenMinutesMs = 600'000;
constexpr int64_t kHourMs = 3'600'000;
constexpr int kFriendRequestCmd = 0;
constexpr int64_t kPresenceRefreshMs = 30'000;
// A play-with-me challenge, its acceptance and its withdrawal follow one another within seconds
// (the challenger may leave the waiting room at once): they count toward the windows like any
// message, but the gap between two messages does not hold them back.
bool IsChallengeCmd(int cmd) { return cmd >= 2 && cmd <= 4; }

using wsframes::Field;
using wsframes::Frame;

std::optional<std::string_view> StrField(const Object& map, std::string_view key) { return wsframes::Text(Field(map, key)); }
std::optional<int64_t> IntField(const Object& map, std::string_view key) { return wsframes::Int(Field(map, key)); }

// A list of texts, absent reading as empty; nullopt when the field is there but is not one.
std::optional<std::vector<std::string>> StrList(const Object& map, std::string_view key) {
    const Object* v = Field(map, key);
    if (!v) return std::vector<std::string>{};
    return wsframes::Texts(v);
}

// Printable text: no control characters (names, channels and ids are shown and compared).
bool IsPrintable(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool IsChatId(std::string_view id) {
    return id.size() == kChatIdWidth &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// The payload of the home chat: {cmd, msg, fbId, time}, the command as its name or its number.
bool IsMessageData(std::string_view payload, int& cmd) {
    static constexpr std::array<std::string_view, 7> kCommands = {"FriendRequest", "UnFriends", "RaisePWM", "JointPWM",
                                                                  "CancelPWM", "Chat", "ClanAid"};
    const auto json = backend::ParseJson(payload);
    if (!json.is_object()) return false;
    cmd = -1;
    for (const auto& [key, value] : json.items()) {
        if (key == "cmd") {
            if (value.is_number_integer()) {
                cmd = value.get<int>();
            } else if (value.is_string()) {
                const auto it = std::find(kCommands.begin(), kCommands.end(), value.get<std::string>());
                if (it != kCommands.end()) cmd = static_cast<int>(it - kCommands.begin());
            }
        } else if (key == "msg" || key == "fbId" || key == "time") {
            if (!value.is_string() && !value.is_null()) return false;
        } else {
            return false;
        }
    }
    return cmd >= 0 && cmd < static_cast<int>(kCommands.size());
}

// The duel handshake's private body: {"type": 0 invite, 1 accept, 2 refuse, "idRoom": text}.
bool IsDuelHandshake(std::string_view payload) {
    const auto json = backend::ParseJson(payload);
    if (!json.is_object() || json.size() > 2 || !json.contains("type") || !json["type"].is_number_integer()) return false;
    const int type = json["type"].get<int>();
    if (type < 0 || type > 2) return false;
    return !json.contains("idRoom") || json["idRoom"].is_string();
}

// Sends over sliding windows; answers 0 and counts the send when it may go, else how many
// milliseconds to wait.
struct SendRecord {
    std::deque<int64_t> times;  // accepted sends of the last ten minutes (or hour), oldest first

    int64_t Check(int64_t now, const ChatLimits& l, bool keepGap = true) {
        const int64_t wait = Wait(now, l, keepGap);
        if (wait == 0) times.push_back(now);
        return wait;
    }
    // What Check answers, without counting the send.
    int64_t Wait(int64_t now, const ChatLimits& l, bool keepGap = true) {
        while (!times.empty() && now - times.front() >= kTenMinutesMs) times.pop_front();
        if (static_cast<int>(times.size()) >= l.perTenMinutes) return kTenMinutesMs - (now - times.front());
        if (static_cast<int>(times.size()) >= l.perMinute) {
            const int64_t oldestInMinute = times[times.size() - static_cast<std::size_t>(l.perMinute)];
            if (now - oldestInMinute < kMinuteMs) return kMinuteMs - (now - oldestInMinute);
        }
        if (keepGap && !times.empty() && now - times.back() < l.minGapMs - l.gapSlackMs) return l.minGapMs - (now - times.back());
        return 0;
    }
    // At most `count` in any `windowMs`: the wait before one more (not counted).
    int64_t WaitCount(int64_t now, int count, int64_t windowMs) {
        while (!times.empty() && now - times.front() >= windowMs) times.pop_front();
        if (static_cast<int>(times.size()) >= count) return windowMs - (now - times.front());
        return 0;
    }
    bool Stale(int64_t now, int64_t windowMs) const { return times.empty() || now - times.back() >= windowMs; }
};

struct Connection {
    ConnectionId id = 0;
    std::string playerId;  // empty until hello
    std::string space;     // app id and version: channels and users of other spaces never meet
    std::string app;
    std::string version;
    std::string userId;
    std::string chatId;  // the home chat's 10-character id (empty for a lobby identity)
    std::string socialId;  // the social account bound to the player, stamped as "fbId"
    bool lobby = false;
    int status = 0;
    std::string statusMessage;
    bool gotStatusMessage = false;
    std::set<std::string> channels;
    std::set<std::string> watching;
    ws::FrameGate gate;
    std::string presence;  // the presence record last shared for it (with a relay)
};

std::string Key(std::string_view a, std::string_view b) {
    std::string k;
    k.reserve(a.size() + b.size() + 1);
    k.append(a).push_back('\n');
    k.append(b);
    return k;
}

}  // namespace

struct ChatService::State {
    Callbacks cb;
    Store& store;
    ChatLimits limits;
    std::unordered_map<ConnectionId, Connection> connections;
    std::unordered_map<std::string, ConnectionId> users;    // space + user id
    std::unordered_map<std::string, ConnectionId> chatIds;  // space + home chat id
    std::unordered_map<std::string, std::set<ConnectionId>> channels;  // space + channel
    std::unordered_map<std::string, std::set<ConnectionId>> watchers;  // space + watched id
    std::unordered_map<std::string, SendRecord> sends;  // player + space + channel (or partner)
    std::unordered_map<std::string, SendRecord> privateSends;   // player
    std::unordered_map<std::string, SendRecord> friendRequests; // player
    int64_t lastSweepMs = 0;
    int64_t lastPresenceMs = 0;

    State(Callbacks c, Store& s, ChatLimits l) : cb(std::move(c)), store(s), limits(l) {}

    // --- shared with the other servers (a relay) ---
    static std::string UserKey(const std::string& space, const std::string& user) { return "u\n" + space + "\n" + user; }
    static std::string ChatIdKey(const std::string& space, const std::string& chatId) { return "c\n" + space + "\n" + chatId; }
    static std::string Packed(const nlohmann::json& doc) {
        const std::vector<std::uint8_t> bytes = nlohmann::json::to_msgpack(doc);
        return std::string(bytes.begin(), bytes.end());
    }
    void Relay(nlohmann::json event) {
        if (!cb.relay) return;
        event["o"] = cb.relay->Origin();
        cb.relay->Publish(Packed(event));
    }
    void KeepPresence(Connection& c) {
        if (!cb.relay || c.playerId.empty()) return;
        c.presence = Packed({{"o", cb.relay->Origin()}, {"id", c.id}, {"u", c.userId}, {"st", c.status},
                             {"g", c.gotStatusMessage}, {"m", c.statusMessage}});
        cb.relay->SetPresence(UserKey(c.space, c.userId), c.presence);
        if (!c.chatId.empty()) cb.relay->SetPresence(ChatIdKey(c.space, c.chatId), c.presence);
    }
    void DropPresence(Connection& c) {
        if (!cb.relay || c.presence.empty()) return;
        cb.relay->DropPresence(UserKey(c.space, c.userId), c.presence);
        if (!c.chatId.empty()) cb.relay->DropPresence(ChatIdKey(c.space, c.chatId), c.presence);
        c.presence.clear();
    }
    // A user connected to another server, as its presence record says.
    std::optional<nlohmann::json> Elsewhere(const std::string& space, const std::string& user) {
        if (!cb.relay) return std::nullopt;
        auto record = cb.relay->Presence(UserKey(space, user));
        if (!record && user.size() == kChatIdWidth) record = cb.relay->Presence(ChatIdKey(space, user));
        if (!record) return std::nullopt;
        auto doc = nlohmann::json::from_msgpack(*record, true, false);
        if (!doc.is_object() || !doc.contains("u") || !doc["u"].is_string()) return std::nullopt;
        return doc;
    }

    void Log(const std::string& line) {
        if (cb.log) cb.log(line);
    }
    void Send(ConnectionId id, std::string frame) { cb.send(id, std::move(frame)); }

    void Refuse(const Connection& c, std::string_view op, std::string_view reason, int64_t retryAfterMs = 0,
                std::string_view channel = {}) {
        Frame f("refused", 4);
        f.Key("operation").Str(op).Key("reason").Str(reason).Key("retryAfterMs").Int(retryAfterMs).Key("channel").Str(channel);
        Send(c.id, f.Take());
    }

    void Kick(Connection& c, std::string_view reason, int64_t nowMs) {
        Frame f("closed", 1);
        f.Key("reason").Str(reason);
        Send(c.id, f.Take());
        const ConnectionId id = c.id;
        Forget(c, nowMs);
        connections.erase(id);
        cb.close(id);
    }

    // Takes the connection out of every index; its watchers see it go offline.
    void Forget(Connection& c, int64_t /*nowMs*/) {
        if (c.playerId.empty()) return;
        for (const auto& channel : c.channels) Leave(c.space, channel, c.id);
        for (const auto& watched : c.watching) Unwatch(c.space, watched, c.id);
        if (auto it = users.find(Key(c.space, c.userId)); it != users.end() && it->second == c.id) users.erase(it);
        if (!c.chatId.empty())
            if (auto it = chatIds.find(Key(c.space, c.chatId)); it != chatIds.end() && it->second == c.id) chatIds.erase(it);
        DropPresence(c);
        c.status = 0;
        c.gotStatusMessage = false;
        c.statusMessage.clear();
        NotifyWatchers(c);
        c.playerId.clear();
    }

    void Leave(const std::string& space, const std::string& channel, ConnectionId id) {
        auto it = channels.find(Key(space, channel));
        if (it == channels.end()) return;
        it->second.erase(id);
        if (it->second.empty()) channels.erase(it);
    }
    void Unwatch(const std::string& space, const std::string& watched, ConnectionId id) {
        auto it = watchers.find(Key(space, watched));
        if (it == watchers.end()) return;
        it->second.erase(id);
        if (it->second.empty()) watchers.erase(it);
    }

    std::string StatusFrame(const std::string& user, int status, bool gotMessage, const std::string& message) const {
        Frame f("status", 4);
        f.Key("user").Str(user).Key("status").Int(status).Key("gotMessage").Bool(gotMessage).Key("message").Str(message);
        return f.Take();
    }

    // Watchers name a user by its whole user id or, in the home chat, by its 10-character chat id.
    void NotifyWatchers(const Connection& c) {
        Relay({{"k", "st"}, {"s", c.space}, {"u", c.userId}, {"ci", c.chatId}, {"st", c.status}, {"g", c.gotStatusMessage},
               {"m", c.statusMessage}});
        std::set<ConnectionId> to;
        if (auto it = watchers.find(Key(c.space, c.userId)); it != watchers.end()) to.insert(it->second.begin(), it->second.end());
        if (!c.chatId.empty())
            if (auto it = watchers.find(Key(c.space, c.chatId)); it != watchers.end()) to.insert(it->second.begin(), it->second.end());
        if (to.empty()) return;
        const std::string frame = StatusFrame(c.userId, c.status, c.gotStatusMessage, c.statusMessage);
        for (ConnectionId id : to)
            if (id != c.id) Send(id, frame);
    }

    const Connection* Online(const std::string& space, const std::string& user) const {
        ConnectionId id = 0;
        if (auto it = users.find(Key(space, user)); it != users.end()) {
            id = it->second;
        } else if (user.size() == kChatIdWidth) {
            if (auto byChatId = chatIds.find(Key(space, user)); byChatId != chatIds.end()) id = byChatId->second;
        }
        auto conn = connections.find(id);
        return conn == connections.end() ? nullptr : &conn->second;
    }

    void Hello(Connection& c, const Object& msg, int64_t nowMs) {
        const auto token = StrField(msg, "token");
        const auto app = StrField(msg, "appId");
        const auto version = StrField(msg, "version");
        const auto userId = StrField(msg, "userId");
        std::optional<std::string> player;
        try {
            if (token && cb.authenticate) player = cb.authenticate(*token);
        } catch (const std::exception& e) {
            // The store cannot say whose the token is: the client keeps it and says hello again.
            Log(std::string("chat: a hello could not be checked: ") + e.what());
            return Kick(c, "unavailable", nowMs);
        }
        if (!player) return Kick(c, "unauthorized", nowMs);
        if (!version || version->empty() || version->size() > 16 || !IsPrintable(*version)) return Kick(c, "badVersion", nowMs);
        if (!app || app->size() > 64 || !IsPrintable(*app)) return Kick(c, "badAppId", nowMs);
        if (!userId || userId->empty() || userId->size() > limits.maxUserIdBytes || !IsPrintable(*userId))
            return Kick(c, "badUserId", nowMs);
        std::string user(*userId);
        std::string chatId;
        std::string socialId;
        bool lobby = false;
        try {
            if (user.front() == '{') {
                // The duel lobby's identity: it must name this player, the player's clan and the
                // player's member name, or another player could speak and challenge as them.
                const auto json = backend::ParseJson(user);
                if (!json.is_object() || json.size() != 3 || !json.contains("name") || !json["name"].is_string() ||
                    !json.contains("id") || !json["id"].is_string() || !json.contains("idClan") ||
                    !json["idClan"].is_number_integer())
                    return Kick(c, "badUserId", nowMs);
                if (!LobbyIdentityHolds(store, *player, json["id"].get<std::string>(), json["idClan"].get<int64_t>(),
                                        json["name"].get<std::string>()))
                    return Kick(c, "notYourIdentity", nowMs);
                lobby = true;
            } else {
                chatId = user.substr(0, kChatIdWidth);
                if (!IsChatId(chatId)) return Kick(c, "badUserId", nowMs);
                if (!BindChatId(store, std::string(*app), chatId, *player, nowMs)) return Kick(c, "notYourIdentity", nowMs);
                // The name after the chat id is the one the server knows the player by, when it
                // knows one: a sender cannot show another player's name beside its own id.
                const SpeakerIdentity who = SpeakerOf(store, *player);
                if (!who.name.empty()) user = chatId + who.name;
                socialId = who.socialId;
            }
        } catch (const std::exception& e) {
            Log(std::string("chat: identity check failed: ") + e.what());
            return Kick(c, "unavailable", nowMs);
        }
        c.playerId = *player;
        c.app = std::string(*app);
        c.version = std::string(*version);
        c.space = Key(c.app, c.version);
        c.userId = user;
        c.chatId = chatId;
        c.socialId = socialId;
        c.lobby = lobby;
        // One connection per user: a newer one replaces the older (a reconnect after a drop).
        if (auto it = users.find(Key(c.space, user)); it != users.end() && it->second != c.id) {
            if (auto old = connections.find(it->second); old != connections.end()) Kick(old->second, "replaced", nowMs);
        }
        users[Key(c.space, user)] = c.id;
        if (!chatId.empty()) chatIds[Key(c.space, chatId)] = c.id;
        // ...on whichever server the older one is.
        Relay({{"k", "h"}, {"s", c.space}, {"u", user}});
        KeepPresence(c);
        Frame f("connected", 1);
        f.Key("userId").Str(user);
        Send(c.id, f.Take());
    }

    void Subscribe(Connection& c, const Object& msg) {
        const auto list = StrList(msg, "channels");
        if (!list) return Refuse(c, "subscribe", "badFrame");
        const int history = static_cast<int>(std::clamp<int64_t>(IntField(msg, "history").value_or(limits.historyLength), 0, limits.historyLength));
        std::vector<std::string> accepted;
        for (const auto& channel : *list) {
            if (channel.empty() || channel.size() > limits.maxChannelBytes || !IsPrintable(channel)) {
                Refuse(c, "subscribe", "badChannel", 0, channel);
                continue;
            }
            if (!c.channels.count(channel) && static_cast<int>(c.channels.size()) >= limits.maxChannels) {
                Refuse(c, "subscribe", "tooManyChannels", 0, channel);
                continue;
            }
            bool admitted = false;
            try {
                admitted = MayEnter(store, channel, c.playerId);
            } catch (const std::exception& e) {
                Log(std::string("chat: membership check failed: ") + e.what());
            }
            if (!admitted) {
                Refuse(c, "subscribe", "notMember", 0, channel);
                continue;
            }
            c.channels.insert(channel);
            channels[Key(c.space, channel)].insert(c.id);
            accepted.push_back(channel);
        }
        if (accepted.empty()) return;
        Frame f("subscribed", 1);
        f.Key("channels").Strings(accepted);
        Send(c.id, f.Take());
        for (const auto& channel : accepted) {
            std::vector<StoredMessage> stored;
            try {
                stored = RecentMessages(store, c.app, c.version, channel, history);
            } catch (const std::exception& e) {
                Log(std::string("chat: history read failed: ") + e.what());
            }
            if (stored.empty()) continue;
            std::vector<std::string_view> senders, payloads;
            for (const auto& m : stored) {
                senders.push_back(m.sender);
                payloads.push_back(m.payload);
            }
            Frame h("messages", 3);
            h.Key("channel").Str(channel).Key("senders").Strings(senders).Key("payloads").Strings(payloads);
            Send(c.id, h.Take());
        }
    }

    void Unsubscribe(Connection& c, const Object& msg) {
        const auto list = StrList(msg, "channels");
        if (!list) return Refuse(c, "unsubscribe", "badFrame");
        std::vector<std::string> left;
        for (const auto& channel : *list) {
            if (!c.channels.erase(channel)) continue;
            Leave(c.space, channel, c.id);
            left.push_back(channel);
        }
        Frame f("unsubscribed", 1);
        f.Key("channels").Strings(left);
        Send(c.id, f.Take());
    }

    // The payload's own shape: the duel lobby's channel carries plain text, every other channel
    // the home chat's message record.
    bool PayloadFits(std::string_view payload, bool plainText, int& cmd) const {
        cmd = -1;
        if (payload.empty() || payload.size() > limits.maxPayloadBytes) return false;
        if (plainText) return payload.find('\0') == std::string_view::npos;
        return IsMessageData(payload, cmd);
    }

    // A home chat message record as it goes out: its "fbId" is the sender's bound social
    // account, or empty when it has none, whatever the client wrote (the chat id and name are
    // the session's too). A record that already says so goes out as written.
    std::string Stamped(std::string_view payload, Connection& c) {
        auto json = backend::ParseJson<nlohmann::ordered_json>(payload);
        if (!json.is_object()) return std::string(payload);
        const auto it = json.find("fbId");
        const auto says = [&](const std::string& id) {
            if (it == json.end() || it->is_null()) return id.empty();
            return it->is_string() && it->get<std::string>() == id;
        };
        if (says(c.socialId)) return std::string(payload);
        // The account may have been bound since the hello.
        try {
            c.socialId = SpeakerOf(store, c.playerId).socialId;
        } catch (const std::exception& e) {
            Log(std::string("chat: sender look-up failed: ") + e.what());
        }
        if (says(c.socialId)) return std::string(payload);
        json["fbId"] = c.socialId;
        return json.dump();
    }

    void Publish(Connection& c, const Object& msg, int64_t nowMs) {
        const auto channel = StrField(msg, "channel");
        const auto payload = StrField(msg, "payload");
        if (!channel || !payload) return Refuse(c, "publish", "badFrame");
        const std::string name(*channel);
        if (!c.channels.count(name)) return Refuse(c, "publish", "notSubscribed", 0, name);
        const ChannelKind kind = KindOf(name);
        int cmd = -1;
        if (!PayloadFits(*payload, kind == ChannelKind::Duel, cmd)) return Refuse(c, "publish", "badPayload", 0, name);
        if (kind != ChannelKind::Open) {
            // A member who left or was kicked since subscribing no longer speaks there.
            bool still = false;
            try {
                still = MayEnter(store, name, c.playerId);
            } catch (const std::exception& e) {
                Log(std::string("chat: membership check failed: ") + e.what());
            }
            if (!still) {
                c.channels.erase(name);
                Leave(c.space, name, c.id);
                return Refuse(c, "publish", "notMember", 0, name);
            }
        }
        if (const int64_t wait = sends[Key(Key(c.playerId, c.space), name)].Check(nowMs, limits, !IsChallengeCmd(cmd)); wait > 0)
            return Refuse(c, "publish", "rateLimit", wait, name);
        const bool hooked = wsframes::Bool(Field(msg, "webhook")).value_or(false) && kind != ChannelKind::Open;
        const std::string stamped = kind == ChannelKind::Duel ? std::string(*payload) : Stamped(*payload, c);
        // This server's subscribers have it first and the store keeps it after: the fan-out waits
        // on no writer of the store (the HTTP front's writes hold it too). Nothing of this service
        // runs between the two, so a subscribe here can neither miss the message nor have it
        // twice; the other servers hear of it once it is stored, as their subscribers' replays read it.
        Deliver(c.space, name, c.userId, stamped);
        try {
            AppendMessage(store, c.app, c.version, name, c.userId, stamped, hooked, nowMs);
        } catch (const std::exception& e) {
            Log(std::string("chat: message not stored: ") + e.what());
        }
        Relay({{"k", "m"}, {"s", c.space}, {"c", name}, {"u", c.userId}, {"p", stamped}});
    }

    // A channel's message to this server's subscribers of it.
    void Deliver(const std::string& space, const std::string& channel, const std::string& sender, const std::string& payload) {
        auto it = channels.find(Key(space, channel));
        if (it == channels.end()) return;
        Frame f("messages", 3);
        f.Key("channel").Str(channel).Key("senders").Strings(std::array<std::string_view, 1>{sender});
        f.Key("payloads").Strings(std::array<std::string_view, 1>{payload});
        const std::string frame = f.Take();
        // Over a copy: whatever a send leads to, the set of subscribers stays as it was for the
        // rest of the fan-out.
        const std::vector<ConnectionId> to(it->second.begin(), it->second.end());
        for (ConnectionId id : to) Send(id, frame);
    }

    void Private(Connection& c, const Object& msg, int64_t nowMs) {
        const auto to = StrField(msg, "to");
        const auto payload = StrField(msg, "payload");
        if (!to || !payload) return Refuse(c, "private", "badFrame");
        const std::string partner(*to);
        int cmd = -1;
        const bool fits = c.lobby ? payload->size() <= limits.maxPayloadBytes && IsDuelHandshake(*payload)
                                  : PayloadFits(*payload, false, cmd);
        if (!fits) return Refuse(c, "private", "badPayload", 0, partner);
        const auto target = users.find(Key(c.space, partner));
        // A partner connected to another server gets it through the relay.
        bool remote = false;
        if (target == users.end()) {
            try {
                remote = Elsewhere(c.space, partner).has_value();
            } catch (const std::exception& e) {
                Log(std::string("chat: presence read failed: ") + e.what());
            }
            if (!remote) return Refuse(c, "private", "offline", 0, partner);
        }
        // Every allowance is checked before any counts the send: a refused send uses up none.
        SendRecord& perPlayer = privateSends[c.playerId];
        if (const int64_t wait = perPlayer.WaitCount(nowMs, limits.privatePerMinute, kMinuteMs); wait > 0)
            return Refuse(c, "private", "rateLimit", wait, partner);
        SendRecord* requests = cmd == kFriendRequestCmd ? &friendRequests[c.playerId] : nullptr;
        if (requests) {
            if (const int64_t wait = requests->WaitCount(nowMs, limits.friendRequestsPerHour, kHourMs); wait > 0)
                return Refuse(c, "private", "rateLimit", wait, partner);
        }
        // The duel handshake answers at once (invite, accept twice, refuse): only the home
        // chat's conversations keep the channel limits.
        SendRecord* conversation = c.lobby ? nullptr : &sends[Key(Key(c.playerId, c.space), "@" + partner)];
        if (conversation) {
            if (const int64_t wait = conversation->Wait(nowMs, limits, !IsChallengeCmd(cmd)); wait > 0)
                return Refuse(c, "private", "rateLimit", wait, partner);
        }
        perPlayer.times.push_back(nowMs);
        if (requests) requests->times.push_back(nowMs);
        if (conversation) conversation->times.push_back(nowMs);
        const std::string stamped = c.lobby ? std::string(*payload) : Stamped(*payload, c);
        const auto send = [&](ConnectionId id, const std::string& own, const std::string& other) {
            Frame f("private", 3);
            f.Key("sender").Str(c.userId).Key("channel").Str(own + ":" + other).Key("payload").Str(stamped);
            Send(id, f.Take());
        };
        if (remote) {
            Relay({{"k", "p"}, {"s", c.space}, {"to", partner}, {"u", c.userId}, {"p", stamped}});
        } else {
            send(target->second, partner, c.userId);
        }
        if (remote || target->second != c.id) send(c.id, c.userId, partner);
    }

    void Status(Connection& c, const Object& msg) {
        const auto status = IntField(msg, "status");
        if (!status || *status < 0 || *status > kMaxStatus) return Refuse(c, "status", "badStatus");
        const auto message = StrField(msg, "message");
        if (message && message->size() > limits.maxStatusMessageBytes) return Refuse(c, "status", "badStatus");
        c.status = static_cast<int>(*status);
        c.gotStatusMessage = message && !message->empty();
        c.statusMessage = message ? std::string(*message) : std::string();
        KeepPresence(c);
        NotifyWatchers(c);
    }

    void Watch(Connection& c, const Object& msg) {
        const auto add = StrList(msg, "add");
        const auto remove = StrList(msg, "remove");
        if (!add || !remove) return Refuse(c, "watch", "badFrame");
        for (const auto& user : *remove) {
            if (c.watching.erase(user)) Unwatch(c.space, user, c.id);
        }
        for (const auto& user : *add) {
            if (user.empty() || user.size() > limits.maxUserIdBytes) continue;
            if (!c.watching.count(user)) {
                if (static_cast<int>(c.watching.size()) >= limits.maxWatched) {
                    Refuse(c, "watch", "tooMany");
                    break;
                }
                c.watching.insert(user);
                watchers[Key(c.space, user)].insert(c.id);
            }
            // The state as it is now: an offline user reads 0.
            const Connection* other = Online(c.space, user);
            std::optional<nlohmann::json> there;
            if (!other) {
                try {
                    there = Elsewhere(c.space, user);
                } catch (const std::exception& e) {
                    Log(std::string("chat: presence read failed: ") + e.what());
                }
            }
            if (other)
                Send(c.id, StatusFrame(other->userId, other->status, other->gotStatusMessage, other->statusMessage));
            else if (there)
                Send(c.id, StatusFrame((*there)["u"].get<std::string>(), there->value("st", 0), there->value("g", false),
                                       there->value("m", std::string())));
            else
                Send(c.id, StatusFrame(user, 0, false, {}));
        }
    }
};

ChatService::ChatService(Callbacks callbacks, Store& store, ChatLimits limits)
    : s_(std::make_unique<State>(std::move(callbacks), store, limits)) {}

ChatService::~ChatService() = default;

void ChatService::OnOpen(ConnectionId id, int64_t nowMs) {
    Connection c;
    c.id = id;
    c.gate.Opened(nowMs);
    s_->connections[id] = std::move(c);
}

void ChatService::OnFrame(ConnectionId id, std::string_view frame, int64_t nowMs) {
    auto it = s_->connections.find(id);
    if (it == s_->connections.end()) return;
    Connection& c = it->second;
    const ws::GateLimits gate{s_->limits.maxFrameBytes, s_->limits.maxFramesPerSecond, s_->limits.helloWithinMs,
                              s_->limits.idleDropMs};
    if (const auto refused = c.gate.Admit(frame.size(), nowMs, gate)) return s_->Kick(c, *refused, nowMs);
    const auto handle = ws::FrameGate::Unpack(frame, ws::FrameGate::SizeBounded(frame.size(), 8));
    if (!handle) {
        if (c.playerId.empty()) return s_->Kick(c, "badFrame", nowMs);
        return s_->Refuse(c, "frame", "badFrame");
    }
    const Object& msg = handle->get();
    const auto op = StrField(msg, "op");
    if (c.playerId.empty()) {
        if (!op || *op != "hello") return s_->Kick(c, "unauthorized", nowMs);
        return s_->Hello(c, msg, nowMs);
    }
    if (!op) return s_->Refuse(c, "frame", "badFrame");
    if (*op == "ping") {
        Frame f("pong", 1);
        f.Key("t").Int(IntField(msg, "t").value_or(0));
        return s_->Send(id, f.Take());
    }
    if (*op == "subscribe") return s_->Subscribe(c, msg);
    if (*op == "unsubscribe") return s_->Unsubscribe(c, msg);
    if (*op == "publish") return s_->Publish(c, msg, nowMs);
    if (*op == "private") return s_->Private(c, msg, nowMs);
    if (*op == "status") return s_->Status(c, msg);
    if (*op == "watch") return s_->Watch(c, msg);
    if (*op == "hello") return s_->Refuse(c, "hello", "alreadyConnected");
    s_->Refuse(c, std::string(*op).substr(0, 32), "unknownOp");
}

void ChatService::OnRelayed(std::string_view message, int64_t nowMs) {
    if (!s_->cb.relay) return;
    nlohmann::json event;
    try {
        event = nlohmann::json::from_msgpack(message, true, false);
    } catch (const std::exception&) {
        event = nullptr;
    }
    if (!event.is_object()) return s_->Log("chat: a relayed message that is not one was dropped");
    const auto text = [&](const char* key) { return event.contains(key) && event[key].is_string() ? event[key].get<std::string>() : std::string(); };
    if (text("o") == s_->cb.relay->Origin()) return;  // our own, already served here
    const std::string kind = text("k");
    const std::string space = text("s");
    if (kind == "m") {
        s_->Deliver(space, text("c"), text("u"), text("p"));
    } else if (kind == "p") {
        const auto target = s_->users.find(Key(space, text("to")));
        if (target == s_->users.end()) return;
        Frame f("private", 3);
        f.Key("sender").Str(text("u")).Key("channel").Str(text("to") + ":" + text("u")).Key("payload").Str(text("p"));
        s_->Send(target->second, f.Take());
    } else if (kind == "st") {
        std::set<ConnectionId> to;
        for (const std::string& watched : {text("u"), text("ci")}) {
            if (watched.empty()) continue;
            if (auto it = s_->watchers.find(Key(space, watched)); it != s_->watchers.end()) to.insert(it->second.begin(), it->second.end());
        }
        if (to.empty()) return;
        const int status = event.contains("st") && event["st"].is_number_integer() ? event["st"].get<int>() : 0;
        const bool got = event.contains("g") && event["g"].is_boolean() && event["g"].get<bool>();
        const std::string frame = s_->StatusFrame(text("u"), status, got, text("m"));
        for (ConnectionId id : to) s_->Send(id, frame);
    } else if (kind == "h") {
        // The same user connected to another server: that newer connection replaces ours.
        const auto held = s_->users.find(Key(space, text("u")));
        if (held == s_->users.end()) return;
        if (auto old = s_->connections.find(held->second); old != s_->connections.end()) s_->Kick(old->second, "replaced", nowMs);
    }
}

void ChatService::OnClosed(ConnectionId id, int64_t nowMs) {
    auto it = s_->connections.find(id);
    if (it == s_->connections.end()) return;
    s_->Forget(it->second, nowMs);
    s_->connections.erase(it);
}

void ChatService::Tick(int64_t nowMs) {
    const ws::GateLimits gate{s_->limits.maxFrameBytes, s_->limits.maxFramesPerSecond, s_->limits.helloWithinMs,
                              s_->limits.idleDropMs};
    std::vector<std::pair<ConnectionId, std::string_view>> idle;
    for (auto& [id, c] : s_->connections)
        if (const auto cause = c.gate.Expired(nowMs, !c.playerId.empty(), gate)) idle.emplace_back(id, *cause);
    // By id, each looked up again: a connection gone meanwhile is not made anew.
    for (auto& [id, cause] : idle)
        if (auto it = s_->connections.find(id); it != s_->connections.end()) s_->Kick(it->second, cause, nowMs);
    // Presence records outlive a server that stops answering by their time to live alone.
    if (s_->cb.relay && nowMs - s_->lastPresenceMs >= kPresenceRefreshMs) {
        s_->lastPresenceMs = nowMs;
        for (auto& [id, c] : s_->connections) s_->KeepPresence(c);
    }
    if (nowMs - s_->lastSweepMs < kMinuteMs) return;
    s_->lastSweepMs = nowMs;
    const auto sweep = [nowMs](auto& records, int64_t windowMs) {
        for (auto it = records.begin(); it != records.end();) it = it->second.Stale(nowMs, windowMs) ? records.erase(it) : std::next(it);
    };
    sweep(s_->sends, kTenMinutesMs);
    sweep(s_->privateSends, kMinuteMs);
    sweep(s_->friendRequests, kHourMs);
}

std::size_t ChatService::ConnectionCount() const { return s_->connections.size(); }

}  // namespace server::chat
