#include "support/VoidrushServer.h"

#include <stdexcept>

#include "framework/time/WebServiceConfig.h"
#include "server/http/VoidrushServer.h"

namespace testsupport {

int64_t VoidrushServer::StartUnixSeconds() { return 1768471200; }  // 2026-01-15 10:00:00 UTC

VoidrushServer::VoidrushServer(Options options) : clock_(std::make_shared<std::atomic<int64_t>>(StartUnixSeconds())) {
    server::ServerOptions serverOptions;
    serverOptions.db = options.db;
    serverOptions.country = options.country;
    serverOptions.readyFile = options.readyFile;
    serverOptions.latestAppVersion = options.latestAppVersion;
    serverOptions.clockSource = [clock = clock_] { return clock->load(); };
    auto started = server::VoidrushServer::Start(std::move(serverOptions));
    if (!started) throw std::runtime_error("the test server did not start: " + started.error);
    server_ = std::move(started.server);
}

VoidrushServer::~VoidrushServer() = default;

std::string VoidrushServer::url(std::string_view path) const { return server_->BaseUrl() + std::string(path); }

std::string VoidrushServer::roomsUrl() const { return server_->WsUrl() + "/mp/v1"; }

void VoidrushServer::UseForGame() const {
    WebServiceConfig::UseServer(server_->BaseUrl());
    WebServiceConfig::Override(WebServiceConfig::kRoomsUrl, roomsUrl());
}

server::Store& VoidrushServer::store() { return server_->store(); }

server::VoidrushServer& VoidrushServer::server() { return *server_; }

}  // namespace testsupport
