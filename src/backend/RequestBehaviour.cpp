/*
 * Holds what the request template's instantiations share: one tally of posts by type name, the
 * hook told of a delivered request, and the two endpoint descriptions, built on first use and
 * returned by reference.
 */
#include "backend/RequestBehaviour.h"

#include "backend/BackendHooks.h"

namespace backend_transport {

namespace {
std::map<std::string, int>& Posted() {
    static std::map<std::string, int> posted;
    return posted;
}
}  // namespace

const std::map<std::string, int>& PostedRequests() { return Posted(); }
// A name not seen before starts at 0, so its first post makes it 1.
void NotePosted(const std::string& typeName) { ++Posted()[typeName]; }

void ReportSuccess(const std::string& url) {
    if (backend_hooks::requestAnswered.IsSet()) backend_hooks::requestAnswered(url);
}

const Route& GeneralApi() {
    static const Route route{backend_urls::kGeneralApiPath,
                             backend_urls::kTestServer,
                             {backend_urls::kProductionHost1, backend_urls::kProductionHost2},
                             true};
    return route;
}

const Route& Reports() {
    static const Route route{backend_urls::kReportsPath, backend_urls::kReportTestServer, {backend_urls::kReportHost}, false};
    return route;
}

}  // namespace backend_transport
