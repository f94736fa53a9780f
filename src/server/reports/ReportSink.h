#pragma once
// The analytics-report endpoint ("/api1/tolvar/pack"): each installation report is decoded by
// its `type` and kept as one row; the answer is a bare status map (0 kept). A body that is not
// a report map is answered with HTTP 400 and its reason, and nothing is kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class Store;

// One kept report: every member any report kind carries; those a kind does not have stay empty.
struct StoredReport {
    int64_t receivedAt = 0;  // the server's clock, Unix seconds
    int32_t type = 0;        // the report's ARRequestType number
    std::optional<std::string> deviceId, os, country, campaign, network, currency;
    int32_t custom = 0;
    int32_t engageId = 0;
    int64_t delayMs = 0;
    std::optional<int32_t> actType;
    std::optional<double> amount;
};

namespace reports {

struct Decoded {
    std::optional<StoredReport> report;
    std::string error;  // why the body is not a report; empty when `report` is set
};

// Reads one report body. A known map with an unknown `type` is an error too.
Decoded DecodeReport(std::string_view body);

struct Answer {
    int httpStatus = 200;
    std::string body;  // a status map for 200, the reason text otherwise
};

// Decodes and keeps one report, stamped with `nowUnixSeconds`.
Answer Handle(Store& store, std::string_view body, int64_t nowUnixSeconds);

}  // namespace reports
}  // namespace server
