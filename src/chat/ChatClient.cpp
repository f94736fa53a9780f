#include "chat/ChatClient.h"

#include <chrono>

#include "engine/Log.h"
#include "engine/net/MsgPack.h"
#include "engine/net/WebSocket.h"

namespace {

constexpr int64_t kPingEveryMs = 10'000;

int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class Frame {
public:
    Frame(std::string_view op, uint32_t fields) : packer_(buffer_) {
        packer_.pack_map(fields + 1);
        Str("op").Str(op);
    }
    Frame& Key(std::string_view key) { return Str(key); }
    Frame& Str(std::string_view s) {
        packer_.pack_str(static_cast<uint32_t>(s.size()));
        packer_.pack_str_body(s.data(), static_cast<uint32_t>(s.size()));
        return *this;
    }
    Frame& Int(int64_t v) {
        packer_.pack(v);
        return *this;
    }
    Frame& Bool(bool v) {
        packer_.pack(v);
        return *this;
    }
    Frame& Strings(const std::vector<std::string>& list) {
        packer_.pack_array(static_cast<uint32_t>(list.size()));
        for (const auto& s : list) Str(s);
        return *this;
    }
    std::string Take() const { return std::string(buffer_.data(), buffer_.size()); }

private:
    msgpack::sbuffer buffer_;
    msgpack::packer<msgpack::sbuffer> packer_;
};

const msgpack::object* Field(const msgpack::object& map, std::string_view key) {
    if (map.type != msgpack::type::MAP) return nullptr;
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const auto& kv = map.via.map.ptr[i];
        if (kv.key.type == msgpack::type::STR && std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) == key) return &kv.val;
    }
    return nullptr;
}

int64_t IntOf(const msgpack::object* o, int64_t fallback = 0) {
    if (!o) return fallback;
    if (o->type == msgpack::type::POSITIVE_INTEGER) return static_cast<int64_t>(std::min<uint64_t>(o->via.u64, INT64_MAX));
    if (o->type == msgpack::type::NEGATIVE_INTEGER) return o->via.i64;
    return fallback;
}

std::string TextOf(const msgpack::object* o) {
    if (!o || o->type != msgpack::type::STR) return {};
    return std::string(o->via.str.ptr, o->via.str.size);
}

// A list of texts; entries that are not texts read as empty, so the lists stay parallel.
std::vector<std::string> TextsOf(const msgpack::object* o) {
    std::vector<std::string> out;
    if (!o || o->type != msgpack::type::ARRAY) return out;
    out.reserve(o->via.array.size);
    for (uint32_t i = 0; i < o->via.array.size; ++i) out.push_back(TextOf(&o->via.array.ptr[i]));
    return out;
}

}  // namespace

ChatClient::ChatClient() = default;

ChatClient::~ChatClient() {
    if (socket_) socket_->Close();
}

void ChatClient::Connect(const std::string& url, const std::string& token, const std::string& appId,
                         const std::string& version, const std::string& userId) {
    if (socket_) socket_->Close();
    connected_ = false;
    reportedClosed_ = false;
    closedReason_.clear();
    userId_ = userId;
    socket_ = engine::net::WebSocket::Connect(url, kMaxFrameBytes);
    Frame hello("hello", 4);
    hello.Key("token").Str(token).Key("appId").Str(appId).Key("version").Str(version).Key("userId").Str(userId);
    socket_->Send(hello.Take());
    lastPingMs_ = SteadyMs();
}

void ChatClient::Disconnect() {
    if (!socket_) return;
    socket_->Close();
    Poll();
}

bool ChatClient::IsConnected() const {
    return connected_ && socket_ && socket_->state() == engine::net::WebSocket::State::Open;
}

void ChatClient::Send(const std::string& frame) {
    if (socket_) socket_->Send(frame);
}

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
    f.Key("add").Strings(users).Key("remove").Strings({});
    Send(f.Take());
}

void ChatClient::RemoveFriends(const std::vector<std::string>& users) {
    Frame f("watch", 2);
    f.Key("add").Strings({}).Key("remove").Strings(users);
    Send(f.Take());
}

void ChatClient::Poll() {
    if (!socket_) return;
    std::string frame;
    // A listener may connect again from a notice: keep the socket being read alive meanwhile.
    for (auto socket = socket_; socket == socket_ && socket->Receive(frame);) Handle(frame);
    if (!socket_) return;
    if (socket_->state() == engine::net::WebSocket::State::Closed) {
        if (reportedClosed_) return;
        reportedClosed_ = true;
        connected_ = false;
        std::string reason = closedReason_;
        if (reason.empty()) reason = socket_->error().empty() ? "disconnected" : socket_->error();
        if (listener_) listener_->OnDisconnected(reason);
        return;
    }
    const int64_t now = SteadyMs();
    if (socket_->state() == engine::net::WebSocket::State::Open && now - lastPingMs_ >= kPingEveryMs) {
        lastPingMs_ = now;
        Frame ping("ping", 1);
        ping.Key("t").Int(now);
        Send(ping.Take());
    }
}

void ChatClient::Handle(const std::string& bytes) {
    msgpack::object_handle handle;
    try {
        handle = msgpack::unpack(bytes.data(), bytes.size(), nullptr, nullptr, engine::net::detail::LimitsFor(bytes.size()));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("chat: unreadable frame from the server: ") + e.what());
        return;
    }
    const msgpack::object& msg = handle.get();
    const std::string op = TextOf(Field(msg, "op"));
    if (op == "connected") {
        connected_ = true;
        if (listener_) listener_->OnConnected();
    } else if (op == "subscribed") {
        if (listener_) listener_->OnSubscribed(TextsOf(Field(msg, "channels")));
    } else if (op == "unsubscribed") {
        if (listener_) listener_->OnUnsubscribed(TextsOf(Field(msg, "channels")));
    } else if (op == "messages") {
        std::vector<std::string> senders = TextsOf(Field(msg, "senders"));
        std::vector<std::string> payloads = TextsOf(Field(msg, "payloads"));
        if (senders.size() != payloads.size()) {
            engine::Log::Error("chat: a batch whose senders and payloads differ in number was dropped");
            return;
        }
        if (listener_) listener_->OnGetMessages(TextOf(Field(msg, "channel")), senders, payloads);
    } else if (op == "private") {
        if (listener_) listener_->OnPrivateMessage(TextOf(Field(msg, "sender")), TextOf(Field(msg, "payload")), TextOf(Field(msg, "channel")));
    } else if (op == "status") {
        const msgpack::object* got = Field(msg, "gotMessage");
        const bool gotMessage = got && got->type == msgpack::type::BOOLEAN && got->via.boolean;
        if (listener_)
            listener_->OnStatusUpdate(TextOf(Field(msg, "user")), static_cast<int>(IntOf(Field(msg, "status"))), gotMessage,
                                      TextOf(Field(msg, "message")));
    } else if (op == "refused") {
        const std::string operation = TextOf(Field(msg, "operation"));
        const std::string reason = TextOf(Field(msg, "reason"));
        engine::Log::Warning("chat: the server refused " + operation + ": " + reason);
        if (listener_) listener_->OnRefused(operation, reason, IntOf(Field(msg, "retryAfterMs")));
    } else if (op == "closed") {
        closedReason_ = TextOf(Field(msg, "reason"));
        engine::Log::Warning("chat: the server closed the connection: " + closedReason_);
        if (!connected_ && listener_) listener_->OnRefused("hello", closedReason_, 0);
    }
}
