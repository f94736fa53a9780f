#pragma once
// One connection to the chat service of the game's server (WS /chat/v1, binary MessagePack
// frames). The home chat (version "1.1") and the clan-duel lobby (version "1.0") each hold their
// own instance; channels of different versions never meet. Payloads are the callers' JSON texts,
// carried as they are. Poll() reads what arrived and tells the listener; nothing is static.
//
// The server names the sender of every message from this connection's session, never from what
// the client claims, repeats the rate limits per user and channel, and admits to a clan channel
// only that clan's members: a refusal comes back as OnRefused with the operation it refused.
#include <chrono>
#include <cstddef>
#include <optional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <msgpack/object_fwd.hpp>

class WsClientSession;

class ChatClient {
public:
    // Online states a user publishes (0-10); the lobby's states use the same numbers.
    static constexpr int kStatusOffline = 0;
    static constexpr int kStatusOnline = 2;
    static constexpr int kHistoryLength = 30;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnConnected() {}
        // The subscription of these channels took effect; their stored messages follow.
        virtual void OnSubscribed(const std::vector<std::string>& /*channels*/) {}
        virtual void OnUnsubscribed(const std::vector<std::string>& /*channels*/) {}
        // Messages of a public channel, oldest first: `senders[i]` sent `payloads[i]`.
        virtual void OnGetMessages(const std::string& /*channel*/, const std::vector<std::string>& /*senders*/,
                                   const std::vector<std::string>& /*payloads*/) {}
        // A private message; `channel` is "own:partner" for both ends, so the sender sees its own
        // message too.
        virtual void OnPrivateMessage(const std::string& /*sender*/, const std::string& /*payload*/,
                                      const std::string& /*channel*/) {}
        // A watched user's state changed (or is first reported after a watch).
        virtual void OnStatusUpdate(const std::string& /*user*/, int /*status*/, bool /*gotMessage*/,
                                    const std::string& /*message*/) {}
        // The server refused an operation ("publish", "private", "subscribe", "status", "watch",
        // "hello"); `retryAfterMs` > 0 when a rate limit refused it. Reasons: "rateLimit",
        // "notMember" (a clan or duel channel of others), "notSubscribed", "badPayload" (not the
        // payload record, or over 2 KiB), "offline" (no such user connected in this version),
        // "badStatus", "badChannel", "tooManyChannels", "tooMany" (watched users), "badFrame";
        // a refused hello ("unauthorized", "notYourIdentity", "badUserId") then disconnects.
        virtual void OnRefused(const std::string& /*operation*/, const std::string& /*reason*/,
                               int64_t /*retryAfterMs*/) {}
        // The connection ended: refused hello, closed by the server, a failed socket, or Disconnect().
        virtual void OnDisconnected(const std::string& /*reason*/) {}
    };

    ChatClient();
    ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    void SetListener(Listener* listener) { listener_ = listener; }

    // `url` is the chat address ("ws://127.0.0.1:Q/chat/v1"); `token` the install's session token;
    // `userId` the chat identity this connection speaks as (checked by the server against the
    // session). A refused or failed connection reports OnDisconnected.
    void Connect(const std::string& url, const std::string& token, const std::string& appId,
                 const std::string& version, const std::string& userId);
    void Disconnect();
    bool IsConnected() const;
    const std::string& userId() const { return userId_; }

    void Subscribe(const std::vector<std::string>& channels, int historyLength = kHistoryLength);
    void Unsubscribe(const std::vector<std::string>& channels);
    // `webhook`: on a clan channel, the message is also kept as the clan's history.
    void PublishMessage(const std::string& channel, const std::string& payload, bool webhook = false);
    void SendPrivateMessage(const std::string& to, const std::string& payload);
    void SetOnlineStatus(int status, const std::string& message = {});
    void AddFriends(const std::vector<std::string>& users);
    void RemoveFriends(const std::vector<std::string>& users);

    // Reads what arrived and tells the listener; keeps the connection alive with a ping every
    // 10 seconds. Call once per frame.
    void Poll();

    // Frames larger than this from the server end the connection (30 stored messages of the
    // largest payload fit).
    static constexpr std::size_t kMaxFrameBytes = std::size_t{256} << 10;
    // How long the hello may go unanswered before the connection counts as failed.
    static constexpr int kHelloWaitSeconds = 10;

private:
    void Handle(const std::string& op, const msgpack::object& msg);
    void Ended(const std::string& socketError);
    void Send(std::string frame);

    Listener* listener_ = nullptr;
    std::unique_ptr<WsClientSession> session_;
    std::string userId_;
    std::string closedReason_;  // what the server's "closed" said
    bool connected_ = false;
    std::optional<std::chrono::steady_clock::time_point> helloSentAt_;  // while the hello waits
    double helloSentGameTime_ = 0;
};
