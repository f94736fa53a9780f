/*
 * Runs the real server inside the test process and points the game's services at it. The
 * constructor copies the options across, starts the server and throws if that fails, so a finished
 * object always has one. Server and test share one atomic clock, so the server sees AdvanceClock
 * at its next reading. The UseFor calls change settings of the whole process, and the destructor
 * turns the lock-step off again.
 */
#include "support/VoidrushServer.h"

#include <sqlite3.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "engine/net/WebRequest.h"
#include "framework/time/WebServiceConfig.h"
#include "server/config/RemoteConfig.h"
#include "server/http/VoidrushServer.h"
#include "server/rooms/WsGateway.h"
#include "server/rtdb/RealtimeTree.h"
#include "server/store/Store.h"

namespace testsupport {

int64_t VoidrushServer::StartUnixSeconds() { return 1768471200; }  // 2026-01-15 10:00:00 UTC

VoidrushServer::VoidrushServer(Options options)
    : adminToken_(options.adminToken), clock_(std::make_shared<std::atomic<int64_t>>(StartUnixSeconds())) {
    server::ServerOptions serverOptions;
    serverOptions.db = options.db;
    serverOptions.country = options.country;
    serverOptions.readyFile = options.readyFile;
    serverOptions.latestAppVersion = options.latestAppVersion;
    serverOptions.seed = options.seedDir;
    serverOptions.storeReceiptKey = options.storeKey;
    serverOptions.adminToken = options.adminToken;
    serverOptions.devSignIn = options.devSignIn;
    serverOptions.pubsub = options.pubsub;
    serverOptions.node = options.node;
    // The closure holds its own share of the clock, so the clock lasts as long as anything in the
    // server can still read it.
    serverOptions.clockSource = [clock = clock_] { return clock->load(); };
    auto started = server::VoidrushServer::Start(std::move(serverOptions));
    if (!started) throw std::runtime_error("the test server did not start: " + started.error);
    server_ = std::move(started.server);
}

// Lock-step is global to the client, so without this later tests would go on waiting for the
// network on each frame. It is reset before server_ is destroyed, as members go after this body.
VoidrushServer::~VoidrushServer() { engine::net::WebRequest::SetLockStep(0); }

// Plain joining: `path` needs its own leading slash, as in "/geo/v1".
std::string VoidrushServer::url(std::string_view path) const { return server_->BaseUrl() + std::string(path); }

std::string VoidrushServer::roomsUrl() const { return server_->WsUrl() + "/mp/v1"; }

std::string VoidrushServer::chatUrl() const { return server_->WsUrl() + "/chat/v1"; }

void VoidrushServer::UseForGame() const {
    // The game here runs on simulated frames, faster than the wall: its match clocks, count-downs
    // and trusted time follow the frames, so the rooms' match rules read the same clock. The
    // frame clock is an aligned double written once per frame on the game's thread.
    if (auto* gateway = server_->rooms()) {
        // The clock is set on the gateway's own thread, not on the test's. A server without rooms
        // skips this.
        gateway->RunOnIoThread([gateway] {
            // Seconds become whole milliseconds: 12.5 gives 12500.
            gateway->rooms().SetMatchClock([] { return static_cast<int64_t>(engine::Time::realtimeAsDouble() * 1000.0); });
        });
    }
    WebServiceConfig::UseServer(server_->BaseUrl());
    // Rooms and chat speak WebSocket, so they get addresses built on the server's WebSocket base,
    // not on the one passed to UseServer.
    WebServiceConfig::Override(WebServiceConfig::kRoomsUrl, roomsUrl());
    WebServiceConfig::Override(WebServiceConfig::kChatUrl, chatUrl());
    engine::net::WebRequest::SetLockStep(200);
}

void VoidrushServer::UseForRemoteConfig() const {
    WebServiceConfig::Override(WebServiceConfig::kRemoteConfigUrl, url("/config/v1/values"));
    engine::net::WebRequest::SetLockStep(200);
}
void VoidrushServer::SetRemoteConfig(const std::map<std::string, std::string>& values) {
    // Clearing first makes `values` the whole set: a key left out is gone, and an empty map leaves
    // none. A failure further on throws with the earlier keys already written.
    server_->store().WithDb([](server::db::Connection& db) { return db.Exec("DELETE FROM remote_config"); });
    for (const auto& [key, value] : values) {
        std::string error;
        if (!server::config::Set(server_->store(), key, value, error)) throw std::runtime_error(error);
    }
}
// Malformed JSON throws from the parser before anything is written. The tree object is temporary,
// and the node stays in the server's store.
void VoidrushServer::PutNode(const std::string& path, const std::string& json) {
    const auto written = server::rtdb::RealtimeTree(server_->store())
                             .Put(server::rtdb::ParsePath(path), nlohmann::json::parse(json));
    if (written.httpStatus != 200) throw std::runtime_error("cannot put " + path + ": " + written.error);
}

server::Store& VoidrushServer::store() { return server_->store(); }

server::VoidrushServer& VoidrushServer::server() { return *server_; }

}  // namespace testsupport
