/*
 * Speaks the chat protocol over one WsClientSession. Outgoing calls build a named frame and hand
 * it to the session; incoming frames reach Handle, which updates the connection state and turns
 * them into listener calls. Connect only opens the session with a hello, and the client counts as
 * connected once the server's "connected" frame arrives. Poll has to be called regularly, since it
 * checks the hello wait and then runs the session. When the session reports its end, Ended passes
 * the listener one reason.
 */
#include "chat/ChatClient.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "backend/WsClientSession.h"
#include "backend/messages/WsFrames.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

constexpr int64_t kPingEveryMs = 10'000;

using wsframes::Field;
using wsframes::Frame;

// A field that yields no text becomes an empty string, so Handle passes it on without a check.
std::string TextOf(const msgpack::object* o) { return std::string(wsframes::Text(o).value_or("")); }

}  // namespace

// Both callbacks capture this, so the client must stay at one address while the session lives.
ChatClient::ChatClient()
    : session_(std::make_unique<WsClientSession>(
          "chat", kPingEveryMs, kMaxFrameBytes, [this](const std::string& op, const msgpack::object& msg) { Handle(op, msg); },
          [this](const std::string& socketError) { Ended(socketError); })) {}

// A unique_ptr can only delete a complete type, and WsClientSession is complete here.
ChatClient::~ChatClient() = default;

void ChatClient::Connect(const std::string& url, const std::string& token, const std::string& appId,
                         const std::string& version, const std::string& userId) {
    // State of the previous connection goes first; a leftover closedReason_ would be reported as
    // the reason when the new connection ends.
    connected_ = false;
    closedReason_.clear();
    userId_ = userId;
    // The number given to Frame equals the count of keys written after it, four here. A new field
    // needs the number raised with it, in the other frames too.
    Frame hello("hello", 4);
    hello.Key("token").Str(token).Key("appId").Str(appId).Key("version").Str(version).Key("userId").Str(userId);
    session_->Open(url, hello.Take());
    helloSentAt_ = std::chrono::steady_clock::now();
    helloSentGameTime_ = engine::Time::unscaledTimeAsDouble();
}

void ChatClient::Disconnect() {
    session_->Close();
    Poll();
}

// Stays false between the hello and its answer, even though the socket may already be open.
bool ChatClient::IsConnected() const { return connected_ && session_->IsOpen(); }

void ChatClient::Send(std::string frame) { session_->Send(std::move(frame)); }

void ChatClient::Subscribe(const std::vector<std::string>& channels, int historyLength) {
    Frame f("subscribe", 2);
    f.Key("channels").Strings(channels).Key("history").Int(historyLength);
    Send(f.Take());
}

void ChatClient::Unsubscribe(const std::vector<std::string>& channels) {
    Frame f("unsubscribe", 1);
    f.Key("channels").Strings(channels);
    Send(f.Take());
}

void ChatClient::PublishMessage(const std::string& channel, const std::string& payload, bool webhook) {
    Frame f("publish", 3);
    f.Key("channel").Str(channel).Key("payload").Str(payload).Key("webhook").Bool(webhook);
    Send(f.Take());
}

void ChatClient::SendPrivateMessage(const std::string& to, const std::string& payload) {
    Frame f("private", 2);
    f.Key("to").Str(to).Key("payload").Str(payload);
    Send(f.Take());
}

void ChatClient::SetOnlineStatus(int status, const std::string& message) {
    Frame f("status", 2);
    f.Key("status").Int(status).Key("message").Str(message);
    Send(f.Take());
}

void ChatClient::AddFriends(const std::vector<std::string>& users) {
    Frame f("watch", 2);
    // A watch frame carries both lists; the one not in use is sent empty.
    f.Key("add").Strings(users).Key("remove").Strings(std::vector<std::string>{});
    Send(f.Take());
}

void ChatClient::RemoveFriends(const std::vector<std::string>& users) {
    Frame f("watch", 2);
    f.Key("add").Strings(std::vector<std::string>{}).Key("remove").Strings(users);
    Send(f.Take());
}

void ChatClient::Poll() {
    // A server that takes the connection and never answers the hello (hung, or stopped) would
    // keep the player waiting for ever: past the wait, the connection ends as a failed one. Both
    // clocks must have run out, so a test stepping frames quickly never times a live server out.
    if (!connected_ && session_->IsAlive() && helloSentAt_) {
        const bool wallOut = std::chrono::steady_clock::now() - *helloSentAt_ > std::chrono::seconds(kHelloWaitSeconds);
        const bool gameOut = engine::Time::unscaledTimeAsDouble() - helloSentGameTime_ > kHelloWaitSeconds;
        if (wallOut && gameOut) {
            engine::Log::Warning("chat: the server did not answer the hello; giving up");
            // With the time stamp gone this branch cannot run again for the same attempt, even if
            // the session still counts as alive at the next Poll.
            helloSentAt_.reset();
            // Set before Close so that Ended finds "timeout" and prefers it to the socket's own
            // error.
            closedReason_ = "timeout";
            session_->Close();
        }
    }
    session_->Poll();
}

void ChatClient::Ended(const std::string& socketError) {
    connected_ = false;
    // The recorded reason wins, then the socket error, then "disconnected". After a "closed" frame
    // with reason "kicked", a following socket error is not shown and the listener gets "kicked".
    std::string reason = closedReason_;
    if (reason.empty()) reason = socketError.empty() ? "disconnected" : socketError;
    if (listener_) listener_->OnDisconnected(reason);
}

// The listener is optional: state and log lines are handled without one. An op that matches no
// branch is ignored.
void ChatClient::Handle(const std::string& op, const msgpack::object& msg) {
    if (op == "connected") {
        connected_ = true;
        // Ends the hello wait, so Poll no longer times this connection out.
        helloSentAt_.reset();
        if (listener_) listener_->OnConnected();
    } else if (op == "subscribed") {
        if (listener_) listener_->OnSubscribed(wsframes::Texts(Field(msg, "channels")).value_or(std::vector<std::string>{}));
    } else if (op == "unsubscribed") {
        if (listener_) listener_->OnUnsubscribed(wsframes::Texts(Field(msg, "channels")).value_or(std::vector<std::string>{}));
    } else if (op == "messages") {
        const auto senders = wsframes::Texts(Field(msg, "senders"));
        const auto payloads = wsframes::Texts(Field(msg, "payloads"));
        // Entries belong together by index. Three senders with two payloads would leave one
        // unmatched, so the whole batch is dropped.
        if (!senders || !payloads || senders->size() != payloads->size()) {
            engine::Log::Error("chat: a batch whose senders and payloads do not pair up was dropped");
            return;
        }
        if (listener_) listener_->OnGetMessages(TextOf(Field(msg, "channel")), *senders, *payloads);
    } else if (op == "private") {
        if (listener_) listener_->OnPrivateMessage(TextOf(Field(msg, "sender")), TextOf(Field(msg, "payload")), TextOf(Field(msg, "channel")));
    } else if (op == "status") {
        const bool gotMessage = wsframes::Bool(Field(msg, "gotMessage")).value_or(false);
        // The status is clamped to -1..1000 while still 64 bits wide, so the cast to int cannot
        // overflow: 5000 arrives as 1000, and a missing status as 0.
        if (listener_)
            listener_->OnStatusUpdate(TextOf(Field(msg, "user")), static_cast<int>(std::clamp<int64_t>(wsframes::Int(Field(msg, "status")).value_or(0), -1, 1000)), gotMessage,
                                      TextOf(Field(msg, "message")));
    } else if (op == "refused") {
        const std::string operation = TextOf(Field(msg, "operation"));
        const std::string reason = TextOf(Field(msg, "reason"));
        engine::Log::Warning("chat: the server refused " + operation + ": " + reason);
        if (listener_) listener_->OnRefused(operation, reason, wsframes::Int(Field(msg, "retryAfterMs")).value_or(0));
    } else if (op == "closed") {
        // Kept for Ended, which reports it once the session ends; an empty reason lets the socket
        // error or the default take its place.
        closedReason_ = TextOf(Field(msg, "reason"));
        engine::Log::Warning("chat: the server closed the connection: " + closedReason_);
        // A close before the hello was answered means the hello itself was turned down, so the
        // listener hears of a refusal as well, with a retry delay of 0.
        if (!connected_ && listener_) listener_->OnRefused("hello", closedReason_, 0);
    }
}
