#pragma once
// The server itself: the HTTP and WebSocket listeners on this machine (asynchronous, on one set
// of I/O threads, a thread per core), the store and the clock. Start binds, then answers on its
// own threads until Stop (or destruction). Used by the voidrush-server program and, in-process,
// by the tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/HttpFront.h"

namespace server {

class Store;
class ServerClock;
namespace rooms {
class WsGateway;
}

struct ServerOptions {
    // HOST:PORT; the host must be a loopback address (127.0.0.0/8, ::1 in brackets, localhost).
    // Port 0 lets the system pick a free one.
    std::string listen = "127.0.0.1:0";
    // The WebSocket listener of the multiplayer rooms (same rules as `listen`); empty for none.
    std::string wsListen = "127.0.0.1:0";
    std::string db = ":memory:";
    // Written atomically once the listener is bound, removed again by Stop; empty for none.
    std::string readyFile;
    enum class Clock { Wall, Manual } clock = Clock::Wall;
    std::optional<int64_t> startAt;  // manual clock: the reading to start from
    // Answered by the country look-up: a 2- or 3-letter code, or empty for "not known".
    std::string country;
    // The newest build's update number: the version check (code 75) asks older builds to update.
    int latestAppVersion = 17;
    std::string updateMessage = "A new version of Voidrush is available. Update now to keep playing online.";
    // The key the store signs its receipts with (a setting, from $VOIDRUSH_STORE_KEY for the
    // program); empty: no receipt can be checked and no purchase counts on the server.
    std::string storeReceiptKey;
    // The first-start data's folder (resources/server): clans and mail, the realtime tree's nodes
    // and the remote configuration, loaded into tables that are still empty; its cdn/ folder is
    // what GET /cdn/<file> serves. Empty for none.
    std::string seed;
    // The key the development identity provider signs its ID tokens with (at least 32 bytes);
    // empty: a random one made at start, so tokens live no longer than the server.
    std::string identityKey;
    // Sign-ins one player, and one address, may make a minute (-1: the server's own limits; 0: no
    // limit, for a load generator).
    int signInsPerMinute = -1;
    // The development identity provider (POST /auth/v1/social/dev): off unless asked for, as it
    // signs in to accounts by a secret the caller chooses.
    bool devSignIn = false;
    // The client id an ID token must be meant for before it binds an account.
    std::string identityAudience = "voidrush-game";
    // The operators' token for the /admin/v1 routes (at least 32 characters); empty, the default:
    // those routes do not exist.
    std::string adminToken;
    // In-process use: the clock the server reads instead of the wall or manual one.
    std::function<int64_t()> clockSource;
    // The threads that answer HTTP (0: one per core, at most 8; on PostgreSQL two per core, at most
    // 16, beside the connections' own I/O threads: see IoPool) and the HTTP front's time limits and
    // caps; the WebSocket listener gives a client the head's time limit to finish its upgrade.
    int threads = 0;
    web::FrontLimits limits;
    // The descriptors the process may hold (0: not known). Once the server's own are open (the
    // store's files and connections, each I/O thread's wake-up and timer descriptors, the
    // listeners), the connection cap is lowered to what is left less a few kept spare, so the
    // server counts its way to its fill instead of running out of descriptors.
    long long descriptorLimit = 0;
    // Several servers in front of the same players: a redis://HOST:PORT (loopback) they all share
    // for the chat's fan-out and presence; empty for a server alone.
    std::string pubsub;
    // This server's name among them, and the addresses its clients reach it at (through the load
    // balancer) as the discovery document names them; empty: its own listeners' addresses.
    std::string node;
    std::string publicHttp;
    std::string publicWs;
};
// A public address a node gives out: http(s):// (for `scheme` "http") or ws(s):// ("ws") and a
// host, nothing that could carry a second line; the error says what is wrong.
std::string CheckPublicUrl(std::string_view url, std::string_view scheme);
// A node name: 1 to 64 letters, digits, '-', '_' or '.'.
bool IsNodeName(std::string_view name);

// Splits HOST:PORT and checks the host is on this machine; the error names what is wrong.
struct ListenAddress {
    std::string host;  // as bound: "127.0.0.1", "::1"
    int port = 0;
    std::string error;
};
ListenAddress ParseListenAddress(std::string_view text);
// A country code as the look-up answers it: "", or 2-3 ASCII letters in lower case.
bool IsCountryCode(std::string_view code);

class VoidrushServer {
public:
    struct Started;
    static Started Start(ServerOptions options);

    ~VoidrushServer();
    VoidrushServer(const VoidrushServer&) = delete;
    VoidrushServer& operator=(const VoidrushServer&) = delete;

    // "http://127.0.0.1:P": what the ready file and GET /v1/discovery name.
    std::string BaseUrl() const;
    int Port() const;
    // "ws://127.0.0.1:Q" of the rooms' listener; empty when it is off.
    std::string WsUrl() const;
    // The discovery document: {"http": BaseUrl(), "ws": WsUrl()} ("ws" only when listening).
    std::string DiscoveryJson() const;
    // The rooms' gateway, or nullptr when its listener is off.
    rooms::WsGateway* rooms();
    Store& store();
    ServerClock& clock();

    // Stops listening, waits for the answers in progress and removes the ready file. Idempotent.
    void Stop();

private:
    struct Impl;
    explicit VoidrushServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

struct VoidrushServer::Started {
    std::unique_ptr<VoidrushServer> server;
    std::string error;
    explicit operator bool() const { return server != nullptr; }
};

}  // namespace server
