#pragma once
// The chat service on WS /chat/v1: in-memory channels, presence and private messages, driven by
// the WebSocket gateway's one thread, with the stored messages and identities in the store.
// Knows nothing of sockets: the gateway hands it each connection's frames and gives it a way to
// send frames back and to close a connection.
//
// One MessagePack map per frame, keyed by "op":
//   client: hello {token, appId, version, userId}, subscribe {channels, history},
//           unsubscribe {channels}, publish {channel, payload, webhook}, private {to, payload},
//           status {status, message}, watch {add, remove}, ping {t}
//   server: connected {userId}, subscribed {channels}, unsubscribed {channels},
//           messages {channel, senders, payloads}, private {sender, channel, payload},
//           status {user, status, gotMessage, message}, refused {operation, reason, retryAfterMs,
//           channel}, pong {t}, closed {reason}
//
// What the server decides, never the client:
// - who speaks: the session token names the player, and the user id asked for must be that
//   player's: a home chat id ("<10-character chat id><name>") is bound to the first player that
//   uses it; a duel lobby identity ({"name","id","idClan"}) must name the player, the player's
//   clan and the player's member name;
// - the sender of every message is the connection's user id;
// - who enters a clan channel or a duel lobby's channel (members only, checked again on publish);
// - how often one player may publish to one channel (the game's own limits, over sliding
//   windows) and how large a payload may be; a refusal says how long to wait.
// Channels, users and presence are kept apart per app id and version.
//
// A publish with the web-hook flag on a clan or duel channel goes to the clan history (code 1002
// reads it) instead of the channel's replay, so a client that reads both never sees it twice.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace server {
class Store;
}

namespace server::chat {

using ConnectionId = uint64_t;

struct ChatLimits {
    std::size_t maxFrameBytes = 8 * 1024;
    std::size_t maxPayloadBytes = 2 * 1024;
    std::size_t maxUserIdBytes = 256;
    std::size_t maxChannelBytes = 128;
    std::size_t maxStatusMessageBytes = 256;
    // A connecting home chat registers each friend for presence with a frame of its own (up to
    // 51 of them) on top of its status and subscription.
    int maxFramesPerSecond = 100;
    int maxChannels = 20;  // subscribed at once per connection
    int maxWatched = 128;
    int historyLength = 30;
    int64_t idleDropMs = 60'000;  // the client pings every 10 s
    int64_t helloWithinMs = 10'000;  // a connection that has not said hello by then is dropped
    // Publishing to one channel (and privately to one partner), per player. The game's own
    // limiter allows 6 sends per fixed minute and 21 per fixed ten minutes, 5 s apart; across two
    // of its windows an honest client reaches 12 in any minute and 42 in any ten minutes, and a
    // send may arrive a little early, so these are what the server holds it to.
    int64_t minGapMs = 5'000;
    int64_t gapSlackMs = 500;
    int perMinute = 12;
    int perTenMinutes = 42;
    // Private messages of one player to everyone together, and friend requests among them.
    int privatePerMinute = 30;
    int friendRequestsPerHour = 20;
};

// What a chat service shares with the chat services of the other servers in front of the same
// players (through Redis): every channel message, private message and presence change goes to
// all of them, and who is online where is kept where each can read it. Without one, the service
// serves its own connections alone.
class ChatRelay {
public:
    virtual ~ChatRelay() = default;
    // This server's own mark on what it sends (its own messages come back and are skipped).
    virtual const std::string& Origin() const = 0;
    // To every other server's chat service (their OnRelayed).
    virtual void Publish(std::string message) = 0;
    // A user's presence record, kept while the user is connected here and refreshed by Tick.
    virtual void SetPresence(const std::string& key, const std::string& value) = 0;
    virtual void DropPresence(const std::string& key, const std::string& value) = 0;
    virtual std::optional<std::string> Presence(const std::string& key) = 0;
};

class ChatService {
public:
    struct Callbacks {
        // The player a bearer token names, if it is known and live; throws when the store cannot
        // say (the hello is then closed as "unavailable").
        std::function<std::optional<std::string>(std::string_view token)> authenticate;
        std::function<void(ConnectionId, std::string frame)> send;
        // Ends the connection; the service has already forgotten it (no OnClosed follows).
        std::function<void(ConnectionId)> close;
        std::function<void(std::string_view line)> log;
        // Shared with the other servers; nullptr when this server is alone.
        ChatRelay* relay = nullptr;
    };

    ChatService(Callbacks callbacks, Store& store, ChatLimits limits = {});
    ~ChatService();
    ChatService(const ChatService&) = delete;
    ChatService& operator=(const ChatService&) = delete;

    void OnOpen(ConnectionId id, int64_t nowMs);
    void OnFrame(ConnectionId id, std::string_view frame, int64_t nowMs);
    // The socket went away: the user goes offline for its watchers.
    void OnClosed(ConnectionId id, int64_t nowMs);
    // What another server's chat service published (on the same thread as the frames).
    void OnRelayed(std::string_view message, int64_t nowMs);
    // Drops idle connections and forgets old send records.
    void Tick(int64_t nowMs);

    std::size_t ConnectionCount() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace server::chat
