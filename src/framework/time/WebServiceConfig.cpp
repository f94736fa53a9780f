#include "framework/time/WebServiceConfig.h"

#include <map>
#include <optional>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

struct State {
    std::map<std::string, std::string, std::less<>> overrides;
    std::optional<nlohmann::json> file;  // the parsed data file; an empty object when unusable
};

State& S() {
    static State state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::World::AddResetHook([] { WebServiceConfig::Reset(); });
    }
    return state;
}

std::string BuiltIn(std::string_view key) {
    if (key == WebServiceConfig::kWebTimeUrl) return "https://www.example.com/";
    if (key == WebServiceConfig::kGeoIpUrl) return "https://ipinfo.io/json";
    return {};
}

const nlohmann::json& File() {
    State& s = S();
    if (!s.file) {
        s.file = nlohmann::json::object();
        const auto text = engine::Resources::TryLoadText("Config/WebServices");
        if (!text) {
            engine::Log::Warning("WebServiceConfig: no Config/WebServices file, using the built-in addresses");
        } else if (auto parsed = engine::TryParseJson(*text); !parsed || !parsed.value->is_object()) {
            engine::Log::Warning(
                "WebServiceConfig: Config/WebServices is not a JSON object, using the built-in "
                "addresses" +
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
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
    std::string fromFile = engine::JsonGet<std::string>(File(), key, std::string());
    return fromFile.empty() ? BuiltIn(key) : fromFile;
}

void WebServiceConfig::Override(std::string_view key, std::string url) {
    S().overrides[std::string(key)] = std::move(url);
}

void WebServiceConfig::Reset() {
    State& s = S();
    s.overrides.clear();
    s.file.reset();
}
