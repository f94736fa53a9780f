// Any bytes as the flags file (country codes and names): read or refused, and every code in it
// can be asked for.
#include <string>

#include "FuzzSupport.h"
#include "framework/flags/FlagManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    fuzzsupport::WriteResource("dataFlag.json", fuzzsupport::Text(data, size));
    auto* manager = FlagManager::Instance();
    manager->cachedData.clear();
    manager->LoadResourceData({});
    for (const auto& [code, flag] : manager->cachedData) (void)manager->GetCountryNane(code);
    return 0;
}
