// Any bytes as a body posted to the server's analytics-report endpoint: decoded into a report or
// refused with a reason, never a crash or an allocation the input's size does not justify.
#include <string_view>

#include "FuzzSupport.h"
#include "server/reports/ReportSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const auto decoded = server::reports::DecodeReport(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded.report && decoded.error.empty()) __builtin_trap();
    return 0;
}
