#pragma once
// The rooms' directory over Redis: one table per game version, a field per open room holding its
// record (RoomDirectory says what a record carries) and the run of the server that holds it.
// Each run keeps a heartbeat key alive while it runs: a server killed outright cannot withdraw its
// rooms, so a record whose run has no heartbeat is no offer, and whoever reads it removes it.
#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "server/pubsub/Redis.h"
#include "server/rooms/RoomService.h"

namespace server::pubsub {

class RedisRoomDirectory final : public rooms::RoomDirectory {
public:
    // A heartbeat lives this long; it is refreshed three times over its life.
    static constexpr int64_t kHeartbeatSeconds = 6;

    // `wsUrl` answers this server's public WebSocket address (known once its listener is bound).
    RedisRoomDirectory(Redis& redis, std::function<std::string()> wsUrl) : redis_(redis), wsUrl_(std::move(wsUrl)) {
        std::random_device random;
        run_ = std::to_string(random()) + std::to_string(random());
        Beat();
    }
    void Offer(const std::string& version, const std::string& name, const std::string& record) override {
        auto held = nlohmann::json::parse(record, nullptr, false);
        if (!held.is_object()) return;
        held["h"] = run_;
        redis_.HashSet(Key(version), name, held.dump());
    }
    void Withdraw(const std::string& version, const std::string& name) override { redis_.HashRemove(Key(version), name); }
    std::vector<std::string> Offers(const std::string& version) override {
        std::vector<std::string> out;
        std::map<std::string, bool> alive;  // per run, asked once per call
        for (std::string& text : redis_.HashValues(Key(version))) {
            const auto record = nlohmann::json::parse(text, nullptr, false);
            if (!record.is_object() || !record.contains("h") || !record["h"].is_string()) continue;
            const std::string run = record["h"].get<std::string>();
            auto it = alive.find(run);
            if (it == alive.end()) it = alive.emplace(run, run == run_ || redis_.Get(HeartbeatKey(run)).has_value()).first;
            if (it->second) {
                out.push_back(std::move(text));
            } else if (record.contains("n") && record["n"].is_string()) {
                // Its server is gone: the record goes, unless that room's field was written anew.
                redis_.HashRemoveIfEquals(Key(version), record["n"].get<std::string>(), text);
            }
        }
        return out;
    }
    void Tick() override {
        const auto now = std::chrono::steady_clock::now();
        if (now - beatAt_ < std::chrono::seconds(kHeartbeatSeconds / 3)) return;
        Beat();
    }
    std::string WsUrl() const override { return wsUrl_(); }

private:
    void Beat() {
        beatAt_ = std::chrono::steady_clock::now();
        redis_.Set(HeartbeatKey(run_), "1", kHeartbeatSeconds);
    }
    static std::string Key(const std::string& version) { return "voidrush:rooms:" + version; }
    static std::string HeartbeatKey(const std::string& run) { return "voidrush:rooms:run:" + run; }
    Redis& redis_;
    std::function<std::string()> wsUrl_;
    std::string run_;
    std::chrono::steady_clock::time_point beatAt_{};
};

}  // namespace server::pubsub
