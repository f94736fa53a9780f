#pragma once
// The server's idea of "now", in whole seconds since the Unix epoch (the resolution of an HTTP
// Date header). The wall clock follows the machine; the manual clock stands still until it is
// advanced, and keeps its reading in the store so that an offline admin command can move the
// clock of a running server.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class Store;

class ServerClock {
public:
    virtual ~ServerClock() = default;
    virtual int64_t NowUnixSeconds() = 0;
};

std::unique_ptr<ServerClock> MakeWallClock();
// Reads the manual reading from the store at every call; `startAt`, when given, replaces the
// stored reading; with neither, the reading starts at the wall time of the first start.
std::unique_ptr<ServerClock> MakeManualClock(Store& store, std::optional<int64_t> startAt);
// A clock owned by the caller (the in-process test fixture shares the test's clock this way).
std::unique_ptr<ServerClock> MakeFunctionClock(std::function<int64_t()> now);

// The IMF-fixdate form of an HTTP Date header: "Thu, 15 Jan 2026 09:00:00 GMT".
std::string FormatHttpDate(int64_t unixSeconds);
// Whole seconds since the epoch, or an ISO-8601 UTC time "2026-01-15T09:00:00Z".
std::optional<int64_t> ParseTimeArgument(std::string_view text);

}  // namespace server
