// Any bytes as the body of the analytics route (POST /analytics/v1/batch): a batch of events and
// user properties is kept whole, or refused with a reason and nothing kept; never a crash, and no
// depth of nesting overflows the stack.
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "FuzzStore.h"
#include "FuzzSupport.h"
#include "server/analytics/AnalyticsSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::string body(fuzzsupport::Text(data, size));
    const bool anonymous = size > 0 && (data[0] & 1);
    const auto kept = server::analytics::KeepBatch(fuzzsupport::SharedServerStore(), body,
                                                   anonymous ? std::nullopt : std::optional<std::string>("PLAYERAAAA"), 1000);
    if (kept.count < 0 && kept.error.empty()) __builtin_trap();  // a refusal always says why
    if (kept.count > 0) {
        fuzzsupport::SharedServerStore().WithConnection([](sqlite3* db) {
            return sqlite3_exec(db, "DELETE FROM analytics_events; DELETE FROM user_properties", nullptr, nullptr, nullptr);
        });
    }
    return 0;
}
