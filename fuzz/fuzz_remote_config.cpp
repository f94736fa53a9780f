// Any bytes as the remote configuration this device kept from its last fetch: once as the kept
// text itself, and once with each line "key=value" as a fetched and activated value. Each time
// the configuration is read back at start-up and every key is read as every type the game reads
// it as.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/Prefs.h"
#include "framework/StoredKeys.h"
#include "services/FBRemoteConfigManager.h"
#include "profile/RemoteConfigKey.h"

namespace {

void ReadBack(const std::string& kept) {
    FBRemoteConfigManager::ResetService();
    engine::Prefs::SetString(stored_keys::REMOTE_CONFIG_CACHE, kept);
    auto* manager = FBRemoteConfigManager::Instance();
    manager->InitRemoteConfig(0, {});
    engine::World::Step();
    engine::World::Step();
    for (int i = 0; i < kRemoteConfigKeyCount; ++i) {
        const auto key = static_cast<RemoteConfigKey>(i);
        (void)manager->GetStringValue(key);
        (void)manager->GetIntValue(key);
        (void)manager->GetFloatValue(key);
        (void)manager->GetBoolValue(key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::string text(fuzzsupport::Text(data, size));
    ReadBack(text);
    std::map<std::string, std::string> values;
    for (const std::string& line : fuzzsupport::Lines(text)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    const nlohmann::json kept = {{"fetched", values}, {"active", values}, {"tag", "fuzz"}, {"at", 1}};
    ReadBack(kept.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return 0;
}
