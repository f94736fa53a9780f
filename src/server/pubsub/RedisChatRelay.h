#pragma once
// The chat's relay over Redis: one pub/sub channel that every server's chat service publishes to
// and reads, and each user's presence record under a key that lives while its server refreshes it.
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
    void Publish(std::string message) override { redis_.Publish(kChatChannel, message); }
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
};

}  // namespace server::pubsub
