#pragma once
// The chat's relay over Redis: one pub/sub channel that every server's chat service publishes to
// and reads, and each user's presence record under a key that lives while its server refreshes it.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "server/chat/ChatService.h"
#include "server/pubsub/Redis.h"

namespace server::pubsub {

inline constexpr const char* kChatChannel = "voidrush:chat";

class RedisChatRelay final : public chat::ChatRelay {
public:
    // `node` names this server; a random part tells it apart from an earlier run of the same node.
    RedisChatRelay(Redis& redis, const std::string& node) : redis_(redis) {
        std::random_device random;
        origin_ = node + "/" + std::to_string(random()) + std::to_string(random());
    }
    const std::string& Origin() const override { return origin_; }
    // Without Redis a message still reaches this server's players (the chat serves its own first);
    // the log says how many reached no other server's once Redis is back.
    void Publish(std::string message) override {
        if (!redis_.Publish(kChatChannel, message)) {
            ++unrelayed_;
            return;
        }
        if (const uint64_t missed = unrelayed_.exchange(0); missed > 0) {
            std::fprintf(stderr, "voidrush-server chat: %llu messages sent while Redis did not answer reached this server's players only\n",
                         static_cast<unsigned long long>(missed));
        }
    }
    void SetPresence(const std::string& key, const std::string& value) override {
        redis_.Set(kPresencePrefix + key, value, kPresenceTtlSeconds);
    }
    void DropPresence(const std::string& key, const std::string& value) override {
        redis_.DelIfEquals(kPresencePrefix + key, value);
    }
    std::optional<std::string> Presence(const std::string& key) override { return redis_.Get(kPresencePrefix + key); }

private:
    // Three refreshes (every 30 s) may be missed before a silent server's users read offline.
    static constexpr int64_t kPresenceTtlSeconds = 90;
    static constexpr const char* kPresencePrefix = "voidrush:presence:";
    Redis& redis_;
    std::string origin_;
    std::atomic<uint64_t> unrelayed_{0};
};

}  // namespace server::pubsub
