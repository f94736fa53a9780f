// Any bytes as the geolocation service's answer: a country code of 2 or 3 letters, or nothing.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "framework/flags/FlagManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::string body(fuzzsupport::Text(data, size));
    bool readable = false;
    const std::string code = FlagManager::ReadAnswer(body, readable);
    if (!code.empty() && (code.size() < 2 || code.size() > 3 || !readable)) std::abort();
    (void)FlagManager::NormaliseCode(body);
    return 0;
}
