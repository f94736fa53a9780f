// Any bytes as a language file: the table is read or refused (English or the previous table
// stays), and every text in it can be looked up and formatted with values.
#include "FuzzSupport.h"
#include "framework/localization/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    fuzzsupport::WriteResource("Localization/Fuzz.json", fuzzsupport::Text(data, size));
    auto* manager = Localization::LocalizationManager::Instance();
    manager->LoadLocalizedText("Fuzz");
    for (const auto& [key, value] : manager->localizedText) {
        (void)manager->GetLocalizedValue(std::string_view(key), "10", "{1}{0}");
        (void)Localization::LocalizationManager::Format(value, "", "{{}}");
    }
    return 0;
}
