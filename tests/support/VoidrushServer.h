#pragma once
// The game's server started in-process for a test: the real server library on its own threads,
// bound to a free loopback port, with an in-memory database. Its clock starts at the test
// fixture's device time (2026-01-15 10:00:00 UTC) and moves only by AdvanceClock.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace server {
class Store;
class VoidrushServer;
}  // namespace server

namespace testsupport {

class VoidrushServer {
public:
    struct Options {
        std::string country = "vn";
        std::string db = ":memory:";
        std::string readyFile;
        int latestAppVersion = 17;  // the version check asks older builds to update
        std::string seedDir;        // live-ops first-start data (resources/server) and its cdn/
        std::string storeKey;       // the key the store signs receipts with (empty: none checked)
        std::string adminToken;     // turns on the /admin/v1 routes (empty: they do not exist)
        bool devSignIn = true;      // the development sign-in the game's sign-in stand-in calls
        std::string pubsub;         // a redis:// address shared with other servers (empty: alone)
        std::string node;           // this server's name among them
    };
    VoidrushServer() : VoidrushServer(Options{}) {}
    explicit VoidrushServer(Options options);
    ~VoidrushServer();
    VoidrushServer(const VoidrushServer&) = delete;
    VoidrushServer& operator=(const VoidrushServer&) = delete;

    // The server's base address, or an address on it: url("/geo/v1").
    std::string url(std::string_view path = "") const;
    // The multiplayer rooms' address: "ws://127.0.0.1:Q/mp/v1".
    std::string roomsUrl() const;
    // The chat service's address: "ws://127.0.0.1:Q/chat/v1".
    std::string chatUrl() const;
    // Points the game's services at this server: the web time, the country look-up, every
    // backend address (test server, both production hosts, identity) and the live-ops services.
    // Frames then run in lock-step with the network: each frame first waits (up to 200 ms) for
    // the exchanges in flight, so an answer arrives on the next frame.
    void UseForGame() const;
    // Points only the remote configuration at this server (the rest stays unconfigured), with
    // the same lock-step.
    void UseForRemoteConfig() const;
    // The operators' side: the whole set of remote-configuration values (replacing what was
    // there) and realtime-tree nodes.
    void SetRemoteConfig(const std::map<std::string, std::string>& values);
    void PutNode(const std::string& path, const std::string& json);
    server::Store& store();
    server::VoidrushServer& server();
    // The token its /admin/v1 routes answer (empty: they do not exist).
    const std::string& adminToken() const { return adminToken_; }

    int64_t clockUnixSeconds() const { return clock_->load(); }
    void AdvanceClock(int64_t seconds) { clock_->fetch_add(seconds); }

    // The fixture's start time, in Unix seconds.
    static int64_t StartUnixSeconds();

private:
    std::string adminToken_;
    std::shared_ptr<std::atomic<int64_t>> clock_;
    std::unique_ptr<server::VoidrushServer> server_;
};

}  // namespace testsupport
