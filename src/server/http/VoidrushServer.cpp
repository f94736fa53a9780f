#include "server/http/VoidrushServer.h"

#include <arpa/inet.h>
#include <algorithm>
#include <tuple>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <unistd.h>
#include <utility>

#include "server/admin/AdminRoutes.h"
#include "server/analytics/AnalyticsSink.h"
#include "server/auth/Identity.h"
#include "server/backend/BackendRoutes.h"
#include "server/backend/Dispatch.h"
#include "server/cdn/StaticFiles.h"
#include "server/clock/ServerClock.h"
#include "server/config/RemoteConfig.h"
#include "server/config/Seeds.h"
#include "server/tournaments/Tournaments.h"
#include "server/giftcodes/GiftCodes.h"
#include "server/reports/ReportSink.h"
#include "server/clans/Clans.h"
#include "server/events/Events.h"
#include "server/http/Http.h"
#include "server/http/HttpFront.h"
#include "server/http/IoPool.h"
#include "server/http/Listener.h"
#include "server/http/MemoryBudget.h"
#include "server/pubsub/Redis.h"
#include "server/pubsub/RedisAttemptLog.h"
#include "server/pubsub/RedisChatRelay.h"
#include "server/pubsub/NodeName.h"
#include "server/pubsub/RedisBoardFeed.h"
#include "server/pubsub/RedisRoomDirectory.h"
#include "server/rooms/WsGateway.h"
#include "server/rtdb/RealtimeTree.h"
#include "server/social/Social.h"
#include "server/store/Store.h"

namespace server {

namespace {

// The I/O threads on PostgreSQL by default (two a core, at most this many).
constexpr int kPostgresThreads = 16;

// Descriptors kept out of the connections' share for the moments that take one more.
constexpr long long kSpareDescriptors = 16;

// The descriptors this process holds (0 when they cannot be counted).
long long OpenDescriptors() {
    std::error_code ec;
    long long count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) ++count;
    if (ec) return 0;
    return count > 0 ? count - 1 : 0;  // less the listing's own
}

bool IsLoopbackHost(const std::string& host) {
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Writes beside the target and renames over it, so a reader sees the whole file or none.
std::string WriteAtomically(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp." + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) return "cannot write " + temp;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return "cannot write " + path;
    }
    return {};
}

}  // namespace

ListenAddress ParseListenAddress(std::string_view text) {
    ListenAddress out;
    std::string host;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
            out.error = "--listen wants HOST:PORT, got '" + std::string(text) + "'";
            return out;
        }
        host = std::string(text.substr(1, close - 1));
        port = text.substr(close + 2);
    } else {
        const auto colon = text.rfind(':');
        if (colon == std::string_view::npos || text.find(':') != colon) {
            out.error = "--listen wants HOST:PORT, got '" + std::string(text) + "'";
            return out;
        }
        host = std::string(text.substr(0, colon));
        port = text.substr(colon + 1);
    }
    int number = 0;
    bool digits = !port.empty() && port.size() <= 5;
    for (char c : port) {
        digits = digits && c >= '0' && c <= '9';
        if (digits) number = number * 10 + (c - '0');
    }
    if (!digits || number > 65535) {
        out.error = "--listen wants a port from 0 to 65535, got '" + std::string(port) + "'";
        return out;
    }
    if (host == "localhost") host = "127.0.0.1";  // never a name look-up
    if (!IsLoopbackHost(host)) {
        out.error = "--listen " + std::string(text) +
                    " is not a loopback address; this server answers only on this machine (127.0.0.0/8, [::1], localhost)";
        return out;
    }
    out.host = host;
    out.port = number;
    return out;
}

bool IsCountryCode(std::string_view code) {
    if (code.empty()) return true;
    if (code.size() < 2 || code.size() > 3) return false;
    for (char c : code) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

std::string CheckPublicUrl(std::string_view url, std::string_view scheme) {
    const std::string plain = std::string(scheme) + "://";
    const std::string secure = std::string(scheme) + "s://";
    std::string_view rest;
    if (url.rfind(plain, 0) == 0) rest = url.substr(plain.size());
    else if (url.rfind(secure, 0) == 0) rest = url.substr(secure.size());
    else return "wants an address starting with " + plain + " or " + secure;
    if (rest.empty() || rest.size() > 200) return "names no host";
    for (char c : rest) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\\') return "holds a character an address may not";
    }
    return {};
}

bool IsNodeName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    });
}

struct VoidrushServer::Impl {
    ServerOptions options;
    std::unique_ptr<Store> store;
    std::unique_ptr<ServerClock> clock;
    std::unique_ptr<auth::Identity> identity;
    std::unique_ptr<rtdb::RealtimeTree> tree;
    backend::DispatchTable dispatch;
    web::Router http;
    // The I/O threads outlive the listeners on them: they are stopped first and destroyed last.
    // Every connection of both listeners, against the one cap over the server (it outlives the
    // pool, whose queued handlers may still hold connections that leave it).
    std::unique_ptr<web::ConnectionLedger> ledger;
    // The memory the clients may hold of the server: HTTP bodies and WebSocket queues together.
    std::unique_ptr<web::MemoryBudget> memory;
    std::unique_ptr<web::IoPool> pool = std::make_unique<web::IoPool>();
    std::unique_ptr<web::HttpFront> front;
    std::string host;
    int port = 0;
    bool stopped = false;
    // What the servers share beside the store (with --pubsub); the chat's relay over it.
    std::unique_ptr<pubsub::Redis> redis;
    std::unique_ptr<pubsub::NodeName> nodeName;
    std::unique_ptr<pubsub::RedisChatRelay> chatRelay;
    std::unique_ptr<pubsub::RedisRoomDirectory> roomDirectory;
    std::unique_ptr<pubsub::RedisAttemptLog> attempts;
    std::unique_ptr<rooms::WsGateway> gateway;
    std::string wsHost;

    ~Impl() {
        // Handlers queued on the pool may still name the gateway or the router: stop the
        // threads before anything they use goes; nothing relayed arrives once they stop.
        if (redis) redis->StopSubscription();
        if (front) front->Stop();
        if (gateway) gateway->Stop();
        pool->Stop();
        gateway.reset();
        front.reset();
    }

    std::string BaseUrl() const {
        const bool v6 = host.find(':') != std::string::npos;
        return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
    }

    void Routes() {
        // Every answer, errors included, carries the server's time: the game's trusted clock
        // reads it from whatever it asked.
        http.SetAfter([this](const web::Request&, web::Response& res) {
            res.headers.erase("Date");
            res.set_header("Date", FormatHttpDate(clock->NowUnixSeconds()));
        });
        http.Get("/", [](const web::Request&, web::Response& res) {
            res.set_content("voidrush-server\n", "text/plain");
        });
        http.Get("/v1/discovery", [this](const web::Request&, web::Response& res) {
            res.set_content(Discovery(), "application/json");
        });
        http.Get("/geo/v1", [this](const web::Request&, web::Response& res) {
            res.set_content(nlohmann::json{{"country", options.country}}.dump(), "application/json");
        });
        http.Post("/api1/tolvar/pack", [this](const web::Request& req, web::Response& res) {
            const reports::Answer answer = reports::Handle(*store, req.body, clock->NowUnixSeconds());
            res.status = answer.httpStatus;
            res.set_content(answer.body, answer.httpStatus == 200 ? "application/x-msgpack" : "text/plain");
        });
        auth::SignInLimits signIns;
        if (options.signInsPerMinute >= 0) signIns = {options.signInsPerMinute, options.signInsPerMinute};
        identity = std::make_unique<auth::Identity>(*store, *clock, attempts.get(), signIns);
        identity->AddRoutes(http);
        backend::RegisterAllHandlers(dispatch, {options.latestAppVersion, options.updateMessage, options.storeReceiptKey});
        backend::AddRoutes(http, dispatch, *identity, *store, *clock);
        tree = std::make_unique<rtdb::RealtimeTree>(*store);
        tree->AddRoutes(http, *identity);
        config::AddRoutes(http, *store);
        analytics::AddRoutes(http, *store, *identity, [this] { return clock->NowUnixSeconds(); });
        cdn::AddRoutes(http, options.seed.empty() ? std::string() : options.seed + "/cdn");
        social::AddRoutes(http, *store, *identity, *clock,
                          {options.identityKey, options.identityAudience, options.seed, options.devSignIn, attempts.get()});
        admin::AddRoutes(http, *store, std::exchange(options.adminToken, {}), [this] { return clock->NowUnixSeconds(); },
                         [](const std::string& line) { std::fprintf(stderr, "voidrush-server %s\n", line.c_str()); });
    }

    std::string WsUrl() const {
        if (!gateway) return {};
        const bool v6 = wsHost.find(':') != std::string::npos;
        return "ws://" + (v6 ? "[" + wsHost + "]" : wsHost) + ":" + std::to_string(gateway->Port());
    }

    // What clients are told (GET /v1/discovery): the public addresses when the node was given
    // them. The ready file names the node's own listeners, for what runs beside it.
    std::string Discovery(bool own = false) const {
        nlohmann::json doc{{"http", own || options.publicHttp.empty() ? BaseUrl() : options.publicHttp}};
        if (gateway) doc["ws"] = own || options.publicWs.empty() ? WsUrl() : options.publicWs;
        if (!options.node.empty()) doc["node"] = options.node;
        return doc.dump();
    }

    rooms::UpgradeLimits UpgradeLimits() const {
        rooms::UpgradeLimits upgrade;
        upgrade.timeout = options.limits.headerTimeout;
        upgrade.maxConnectionsPerAddress = options.limits.maxConnectionsPerAddress;
        upgrade.maxConnections = options.limits.maxConnections;
        upgrade.memory = memory.get();
        return upgrade;
    }

    std::string StartRooms() {
        if (options.wsListen.empty()) return {};
        const ListenAddress ws = ParseListenAddress(options.wsListen);
        if (!ws.error.empty()) return "--ws-listen: " + ws.error;
        auto started = rooms::WsGateway::Start(
            ws.host, ws.port, rooms::RoomLimits{},
            // A hello while the store cannot be reached throws (web::Unavailable): the services
            // close it as "unavailable", never as an unknown token the client would give up.
            [this](std::string_view token) { return identity->Authenticate("Bearer " + std::string(token)); },
            [](std::string_view line) { std::fprintf(stderr, "voidrush-server ws: %.*s\n", static_cast<int>(line.size()), line.data()); },
            store.get(), chat::ChatLimits{}, pool.get(),
            UpgradeLimits(), ledger.get(), chatRelay.get(), roomDirectory.get(), attempts.get());
        if (!started) return started.error;
        gateway = std::move(started.gateway);
        if (redis) {
            rooms::WsGateway* to = gateway.get();
            redis->Subscribe({pubsub::kChatChannel}, [to](std::string_view, std::string_view message) { to->Relayed(std::string(message)); });
        }
        wsHost = ws.host;
        return {};
    }
};

VoidrushServer::VoidrushServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

VoidrushServer::~VoidrushServer() { Stop(); }

VoidrushServer::Started VoidrushServer::Start(ServerOptions options) {
    Started result;
    const ListenAddress address = ParseListenAddress(options.listen);
    if (!address.error.empty()) {
        result.error = address.error;
        return result;
    }
    if (!IsCountryCode(options.country)) {
        result.error = "--country wants 2 or 3 lower-case letters, got '" + options.country + "'";
        return result;
    }
    if (!options.adminToken.empty()) {
        if (std::string why = admin::CheckToken(options.adminToken); !why.empty()) {
            result.error = why;
            return result;
        }
    }
    if (!options.node.empty() && !IsNodeName(options.node)) {
        result.error = "--node wants 1 to 64 letters, digits, '-', '_' or '.'";
        return result;
    }
    for (const auto& [value, name, scheme] : {std::tuple{&options.publicHttp, "--public-http", "http"},
                                              std::tuple{&options.publicWs, "--public-ws", "ws"}}) {
        if (value->empty()) continue;
        if (std::string why = CheckPublicUrl(*value, scheme); !why.empty()) {
            result.error = std::string(name) + " " + why;
            return result;
        }
    }
    auto impl = std::make_unique<Impl>();
    if (!options.pubsub.empty()) {
        // The servers sharing a Redis tell each other apart by name (presence, rooms, the log).
        if (const pubsub::RedisUrl at = pubsub::ParseRedisUrl(options.pubsub); !at.error.empty()) {
            result.error = "--pubsub: " + at.error;
            return result;
        }
        if (options.node.empty()) {
            result.error = "--pubsub needs --node NAME: each server sharing the Redis runs under a name of its own";
            return result;
        }
        std::string error;
        impl->redis = pubsub::Redis::Connect(options.pubsub, error);
        if (!impl->redis) {
            result.error = "--pubsub: " + error;
            return result;
        }
        impl->nodeName = pubsub::NodeName::Take(*impl->redis, options.node, error);
        if (!impl->nodeName) {
            result.error = error;
            return result;
        }
        impl->attempts = std::make_unique<pubsub::RedisAttemptLog>(*impl->redis);
        impl->chatRelay = std::make_unique<pubsub::RedisChatRelay>(*impl->redis, options.node.empty() ? "node" : options.node);
        Impl* raw = impl.get();
        impl->roomDirectory = std::make_unique<pubsub::RedisRoomDirectory>(*impl->redis, [raw] {
            return raw->options.publicWs.empty() ? raw->WsUrl() : raw->options.publicWs;
        });
    }
    auto opened = Store::Open(options.db);
    if (!opened) {
        result.error = opened.error;
        return result;
    }
    impl->store = std::move(opened.store);
    if (impl->redis) {
        std::string error;
        auto feed = pubsub::RedisBoardFeed::Connect(options.pubsub, error);
        if (!feed) {
            result.error = "--pubsub: " + error;
            return result;
        }
        impl->store->ShareBoards(std::move(feed));
    }
    if (options.clockSource) {
        impl->clock = MakeFunctionClock(options.clockSource);
    } else if (options.clock == ServerOptions::Clock::Manual) {
        impl->clock = MakeManualClock(*impl->store, options.startAt);
    } else {
        impl->clock = MakeWallClock();
    }
    if (!options.seed.empty()) {
        // Servers started at once on one database put the data in one after the other: the first
        // puts it in, the others find it there.
        const Store::SeedTurn turn(*impl->store);
        if (!turn.error.empty()) {
            result.error = turn.error;
            return result;
        }
        std::string error;
        // A seed folder without clans seeds none; a clans file that is there must read.
        const std::string clansFile = options.seed + "/clans.json";
        if (std::filesystem::exists(clansFile) &&
            !clans::SeedClans(*impl->store, clansFile, impl->clock->NowUnixSeconds(), error)) {
            result.error = error;
            return result;
        }
        if (!social::SeedAccounts(*impl->store, options.seed, error)) {
            result.error = "--seed: " + error;
            return result;
        }
        const std::string eventsFile = options.seed + "/events.json";
        if (std::filesystem::exists(eventsFile) &&
            !events::SeedEvents(*impl->store, eventsFile, impl->clock->NowUnixSeconds(), error)) {
            result.error = error;
            return result;
        }
        const std::string tournamentsFile = options.seed + "/tournaments.json";
        if (std::filesystem::exists(tournamentsFile) &&
            !tournaments::SeedTournaments(*impl->store, tournamentsFile, impl->clock->NowUnixSeconds(), error)) {
            result.error = error.empty() ? "cannot seed " + tournamentsFile : error;
            return result;
        }
        const std::string giftCodesFile = options.seed + "/giftcodes.json";
        if (std::filesystem::exists(giftCodesFile) && !giftcodes::SeedGiftCodes(*impl->store, giftCodesFile, error)) {
            result.error = "--seed: " + error;
            return result;
        }
        const seeds::Loaded loaded = seeds::Load(*impl->store, options.seed, true);
        if (!loaded.error.empty()) {
            result.error = "--seed: " + loaded.error;
            return result;
        }
    }
    events::LoadLeaderboardPlaces(*impl->store);
    impl->options = std::move(options);
    impl->host = address.host;
    impl->Routes();
    impl->ledger = std::make_unique<web::ConnectionLedger>(impl->options.limits.maxConnections);
    impl->memory = std::make_unique<web::MemoryBudget>(impl->options.limits.bodyBudgetBytes);
    auto front = web::HttpFront::Start(*impl->pool, impl->host, address.port, impl->http, impl->options.limits, impl->ledger.get(),
                                       impl->memory.get());
    if (!front) {
        result.error = front.error;
        return result;
    }
    impl->front = std::move(front.front);
    impl->port = impl->front->Port();
    if (std::string error = impl->StartRooms(); !error.empty()) {
        result.error = error;
        return result;
    }
    // On PostgreSQL a handler spends most of its time waiting on the database's round trips, and
    // writes go through a pool of connections rather than one writer: more threads keep the
    // connections busy (on one node, 4 threads answered 3,800 mixed requests/s, 16 threads 13,400).
    int threads = impl->options.threads;
    if (threads <= 0 && impl->store->dialect() == db::Dialect::Postgres) {
        threads = std::min(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) * 2, kPostgresThreads);
    }
    // The requests are answered on their connection's thread where a handler waits only on this
    // process (the SQLite writer); by handler threads of their own where it may wait on another
    // (see IoPool).
    const bool waitsOnOthers = impl->store->dialect() != db::Dialect::Sqlite || impl->redis != nullptr;
    const auto sharing = waitsOnOthers ? web::IoPool::Sharing::HandlerThreads : web::IoPool::Sharing::ContextPerThread;
    const auto tooFew = [&](long long open) {
        return "too few descriptors: the server's own take " + std::to_string(open) + " of the " +
               std::to_string(impl->options.descriptorLimit) + " it may open, and it keeps " + std::to_string(kSpareDescriptors) +
               " spare: none is left for a client (raise `ulimit -n`, or give fewer --threads)";
    };
    if (impl->options.descriptorLimit > 0) {
        // Checked before the threads' contexts are made: a context that finds no descriptor left
        // fails as it opens, and nothing is to run out of them on purpose.
        const long long open = OpenDescriptors() + static_cast<long long>(web::IoPool::ContextsFor(threads, sharing)) *
                                                       web::IoPool::kDescriptorsPerContext;
        if (impl->options.descriptorLimit - open - kSpareDescriptors < 1) {
            result.error = tooFew(open);
            return result;
        }
    }
    if (std::string error = impl->pool->Prepare(threads, sharing); !error.empty()) {
        result.error = error + " (raise `ulimit -n`, or give fewer --threads)";
        return result;
    }
    if (impl->options.descriptorLimit > 0) {
        // Everything of the server's own is open now: what is left of the descriptors, less a few
        // for the moments that take one (a refused client's accept, the store's temporary files),
        // is what the connections may have.
        const long long open = OpenDescriptors();
        if (open > 0) {
            const long long left = impl->options.descriptorLimit - open - kSpareDescriptors;
            if (left < 1) {
                result.error = tooFew(open);
                return result;
            }
            impl->ledger->Lower(static_cast<int>(std::min<long long>(left, impl->options.limits.maxConnections)));
        }
    }
    impl->pool->Start();
    Impl* raw = impl.get();
    result.server.reset(new VoidrushServer(std::move(impl)));
    if (!raw->options.readyFile.empty()) {
        if (std::string error = WriteAtomically(raw->options.readyFile, raw->Discovery(true) + "\n"); !error.empty()) {
            result.server->Stop();
            result.server.reset();
            result.error = error;
        }
    }
    return result;
}

std::string VoidrushServer::BaseUrl() const { return impl_->BaseUrl(); }
int VoidrushServer::Port() const { return impl_->port; }
std::string VoidrushServer::DiscoveryJson() const { return impl_->Discovery(); }
std::string VoidrushServer::WsUrl() const { return impl_->WsUrl(); }
rooms::WsGateway* VoidrushServer::rooms() { return impl_->gateway.get(); }
Store& VoidrushServer::store() { return *impl_->store; }
ServerClock& VoidrushServer::clock() { return *impl_->clock; }

void VoidrushServer::Stop() {
    if (impl_->stopped) return;
    impl_->stopped = true;
    if (impl_->redis) impl_->redis->StopSubscription();
    // The listeners close their connections on the I/O threads, then the threads stop once the
    // answers in progress are made.
    impl_->front->Stop();
    if (impl_->gateway) impl_->gateway->Stop();
    impl_->pool->Stop();
    if (!impl_->options.readyFile.empty()) {
        std::error_code ec;
        std::filesystem::remove(impl_->options.readyFile, ec);
    }
}

}  // namespace server
