#pragma once
// The rooms' directory over Redis: one table per game version, a field per open room holding its
// record (RoomDirectory says what a record carries).
#include <functional>
#include <string>
#include <vector>

#include "server/pubsub/Redis.h"
#include "server/rooms/RoomService.h"

namespace server::pubsub {

class RedisRoomDirectory final : public rooms::RoomDirectory {
public:
    // `wsUrl` answers this server's public WebSocket address (known once its listener is bound).
    RedisRoomDirectory(Redis& redis, std::function<std::string()> wsUrl) : redis_(redis), wsUrl_(std::move(wsUrl)) {}
    void Offer(const std::string& version, const std::string& name, const std::string& record) override {
        redis_.HashSet(Key(version), name, record);
    }
    void Withdraw(const std::string& version, const std::string& name) override { redis_.HashRemove(Key(version), name); }
    std::vector<std::string> Offers(const std::string& version) override { return redis_.HashValues(Key(version)); }
    std::string WsUrl() const override { return wsUrl_(); }

private:
    static std::string Key(const std::string& version) { return "voidrush:rooms:" + version; }
    Redis& redis_;
    std::function<std::string()> wsUrl_;
};

}  // namespace server::pubsub
