#pragma once
// A scripted chat user for tests: an install of its own registered with the test server, one
// ChatClient over the same protocol as the game, and a record of everything the server told it.
// The engine's frames poll it, and so does PumpChatUntil.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chat/ChatClient.h"
#include "support/PvPBot.h"

namespace testsupport {

class VoidrushServer;

inline constexpr const char* kChatAppId = "voidrush-chat";

class ChatBot : public ChatClient::Listener {
public:
    // Registers an install as `wantedId` and connects as `userId` (for the home chat a 10-character
    // chat id followed by a name; for the duel lobby its JSON identity).
    ChatBot(const VoidrushServer& server, const std::string& wantedId, const std::string& userId,
            const std::string& version = "1.1");
    // Connects with an install that is already registered (a second connection of one player).
    ChatBot(const VoidrushServer& server, Registered install, const std::string& userId, const std::string& version = "1.1");
    ~ChatBot() override;
    ChatBot(const ChatBot&) = delete;
    ChatBot& operator=(const ChatBot&) = delete;

    ChatClient& client() { return client_; }
    const Registered& install() const { return install_; }
    const std::string& userId() const { return userId_; }
    bool Connected() const { return client_.IsConnected(); }
    // Connects again with the same install, as `userId` (empty: the same one).
    void Reconnect(const std::string& userId = {});

    struct Batch {
        std::string channel;
        std::vector<std::string> senders;
        std::vector<std::string> payloads;
    };
    struct Private {
        std::string sender;
        std::string payload;
        std::string channel;
    };
    struct Status {
        std::string user;
        int status = 0;
        bool gotMessage = false;
        std::string message;
    };
    struct Refusal {
        std::string operation;
        std::string reason;
        int64_t retryAfterMs = 0;
    };
    std::vector<std::vector<std::string>> subscribed;
    std::vector<Batch> batches;
    std::vector<Private> privates;
    std::vector<Status> statuses;
    std::vector<Refusal> refusals;
    std::vector<std::string> disconnects;  // the reasons, in order
    int connects = 0;

    // Every payload (or sender) that arrived on `channel`, in order of arrival.
    std::vector<std::string> PayloadsOn(const std::string& channel) const;
    std::vector<std::string> SendersOn(const std::string& channel) const;
    bool Refused(const std::string& operation, const std::string& reason) const;
    // The last status reported for `user`, or -1.
    int LastStatusOf(const std::string& user) const;

    void OnConnected() override { ++connects; }
    void OnSubscribed(const std::vector<std::string>& channels) override { subscribed.push_back(channels); }
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& payloads) override {
        batches.push_back({channel, senders, payloads});
    }
    void OnPrivateMessage(const std::string& sender, const std::string& payload, const std::string& channel) override {
        privates.push_back({sender, payload, channel});
    }
    void OnStatusUpdate(const std::string& user, int status, bool gotMessage, const std::string& message) override {
        statuses.push_back({user, status, gotMessage, message});
    }
    void OnRefused(const std::string& operation, const std::string& reason, int64_t retryAfterMs) override {
        refusals.push_back({operation, reason, retryAfterMs});
    }
    void OnDisconnected(const std::string& reason) override { disconnects.push_back(reason); }

private:
    void Start(const VoidrushServer& server);

    ChatClient client_;
    Registered install_;
    std::string userId_;
    std::string version_;
    std::string url_;
    int hook_ = 0;
};

// The home chat's payload: {"cmd":<cmd>,"msg":<text>,"fbId":null,"time":"10:00:00 AM"}.
std::string ChatPayload(const std::string& text, const std::string& cmd = "Chat");

// Polls the sockets, the PvP bots and every chat bot until `done` holds or `timeoutMs` of wall
// time pass (a generous bound: a loaded machine may take seconds for one exchange).
bool PumpChatUntil(const std::function<bool()>& done, int timeoutMs = 20000);

}  // namespace testsupport
