// Any bytes as remote configuration: each line "key=value" is published, fetched and activated,
// then every key is read as every type the game reads it as.
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "services/FBRemoteConfigManager.h"
#include "services/RemoteConfigKey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    std::map<std::string, std::string> values;
    for (const std::string& line : fuzzsupport::Lines(fuzzsupport::Text(data, size))) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    FBRemoteConfigManager::ResetService();
    FBRemoteConfigManager::SetServerValues(std::move(values));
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
    return 0;
}
