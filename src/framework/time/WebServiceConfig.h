#pragma once
// Addresses of the web services the shell reads (the web-time server, the geolocation service),
// kept in the data file "Config/WebServices" so that a build can point them at the game's own
// server without a code change. Tests override single entries. None is built in and the shipped
// file names none: with no server configured the game asks nobody and plays on its defaults.
#include <string>
#include <string_view>

class WebServiceConfig {
public:
    static constexpr std::string_view kWebTimeUrl = "webTimeUrl";
    static constexpr std::string_view kGeoIpUrl = "geoIpUrl";
    // The backend's base addresses (src/backend/BackendUrls.h adds the endpoint paths).
    static constexpr std::string_view kBackendTestUrl = "backendTestUrl";
    static constexpr std::string_view kBackendHost1 = "backendHost1";
    static constexpr std::string_view kBackendHost2 = "backendHost2";
    static constexpr std::string_view kBackendAuthUrl = "backendAuthUrl";
    // The analytics-report host's base address, and the one used while the test-server switch is
    // on (the reports' endpoint path is added like the backend's).
    static constexpr std::string_view kReportUrl = "reportUrl";
    static constexpr std::string_view kReportTestUrl = "reportTestUrl";
    // The multiplayer rooms (a ws:// address on this machine, from the server's discovery "ws").
    static constexpr std::string_view kRoomsUrl = "roomsUrl";
    // The chat service (the same listener as the rooms, path /chat/v1).
    static constexpr std::string_view kChatUrl = "chatUrl";
    // The live-ops services: the realtime tree's base ("<base>/rtdb/v1/"), the remote
    // configuration's values, the analytics sink and the static files' base ("<base>/cdn/").
    static constexpr std::string_view kRealtimeDbUrl = "realtimeDbUrl";
    static constexpr std::string_view kRemoteConfigUrl = "remoteConfigUrl";
    static constexpr std::string_view kAnalyticsUrl = "analyticsUrl";
    static constexpr std::string_view kCdnUrl = "cdnUrl";
    // The social network and platform sign-in stand-ins: the server's base address (its
    // /auth/v1/social/dev, /auth/v1/link and /graph/v1 routes).
    static constexpr std::string_view kSocialUrl = "socialUrl";

    // The override, else the data file's entry; empty when neither names one, which means "no
    // such service: do not ask". An address that is not on this machine (see
    // engine::net::WebRequest::IsLoopbackUrl) counts as none and is reported once per key. A
    // missing file or one that is not a JSON object is reported once.
    static std::string Get(std::string_view key);

    static void Override(std::string_view key, std::string url);
    // Points every service at the game's own server, given by its base address
    // ("http://127.0.0.1:P"): the web time is its root, the country look-up its /geo/v1, the
    // backend's test server, first production host and identity service the base itself, and its
    // second production host the same port by the name "localhost" (so a switch between the two
    // shows in the logs); the installation reports (test server included) go to the
    // base too. A base off this machine is refused like any other address when a
    // service asks for it.
    static void UseServer(std::string_view baseUrl);
    // Drops the overrides and forgets the data file, so the next Get reads it again.
    static void Reset();
};
