/*
 * Resolves a service key to an address: an override first, then the parsed data file, then a check
 * that the address is on this machine. All calls share one state that is created on first use,
 * filled lazily and emptied by Reset, which a world reset also triggers.
 */
#include "framework/time/WebServiceConfig.h"

#include <map>
#include <optional>
#include <set>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebSocket.h"

namespace {

struct State {
    std::map<std::string, std::string, std::less<>> overrides;
    std::optional<nlohmann::json> file;  // the parsed data file; an empty object when unusable
    std::set<std::string, std::less<>> refused;  // keys already reported as pointing elsewhere
};

// The flag is set before the hook is added, and the hook itself comes back here through Reset, so
// it is registered only once.
State& S() {
    static State state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::World::AddResetHook([] { WebServiceConfig::Reset(); });
    }
    return state;
}


// The returned reference is valid only until Reset drops the parsed file.
const nlohmann::json& File() {
    State& s = S();
    if (!s.file) {
        // Stored before loading, so a missing or malformed file leaves an empty object behind and
        // later calls neither reload it nor repeat the warning.
        s.file = nlohmann::json::object();
        const auto text = engine::Resources::TryLoadText("Config/WebServices");
        if (!text) {
            engine::Log::Warning("WebServiceConfig: no Config/WebServices file, no service is asked");
        } else if (auto parsed = engine::TryParseJson(*text); !parsed || !parsed.value->is_object()) {
            engine::Log::Warning(
                "WebServiceConfig: Config/WebServices is not a JSON object, no service is asked" +
                (parsed ? std::string() : ": " + parsed.error));
        } else {
            s.file = std::move(*parsed.value);
        }
    }
    return *s.file;
}

}  // namespace

std::string WebServiceConfig::Get(std::string_view key) {
    State& s = S();
    const auto it = s.overrides.find(key);
    // An override wins even when it is empty, which switches that service off whatever the file
    // says.
    std::string address = it != s.overrides.end() ? it->second : engine::JsonGet<std::string>(File(), key, std::string());
    if (address.empty() || engine::net::WebRequest::IsLoopbackUrl(address) || engine::net::WebSocket::IsLoopbackUrl(address))
        return address;
    // The insertion succeeds only the first time a key is refused, so a polling caller does not
    // flood the log. A second bad address under the same key stays silent until Reset.
    if (s.refused.emplace(key).second) {
        engine::Log::Warning("WebServiceConfig: " + std::string(key) + " names \"" + address +
                             "\", which is not on this machine; that service is not asked");
    }
    return {};
}

void WebServiceConfig::Override(std::string_view key, std::string url) {
    S().overrides[std::string(key)] = std::move(url);
}

void WebServiceConfig::UseServer(std::string_view baseUrl) {
    // Trailing slashes are stripped so that the paths appended below do not start with a double
    // slash.
    std::string base(baseUrl);
    while (!base.empty() && base.back() == '/') base.pop_back();
    Override(kWebTimeUrl, base + "/");
    Override(kGeoIpUrl, base + "/geo/v1");
    Override(kBackendTestUrl, base);
    Override(kBackendHost1, base);
    std::string byName = base;
    // The offset 3 skips "://" and the length 9 covers just the dotted address, so scheme and port
    // survive. A base with any other host is left as it is, and both backend hosts are then equal.
    if (const auto at = byName.find("://127.0.0.1:"); at != std::string::npos) byName.replace(at + 3, 9, "localhost");
    Override(kBackendHost2, byName);
    Override(kBackendAuthUrl, base);
    Override(kReportUrl, base);
    Override(kReportTestUrl, base);
    Override(kRealtimeDbUrl, base + "/rtdb/v1/");
    Override(kRemoteConfigUrl, base + "/config/v1/values");
    Override(kAnalyticsUrl, base + "/analytics/v1/batch");
    Override(kCdnUrl, base + "/cdn/");
    Override(kSocialUrl, base);
}

void WebServiceConfig::Reset() {
    State& s = S();
    s.overrides.clear();
    s.file.reset();
    s.refused.clear();
}
