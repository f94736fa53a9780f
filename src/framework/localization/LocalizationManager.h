#pragma once
// Every visible text is looked up here by key in the table of the current language. The table
// comes from one JSON file per language in the resource folder ({"items":[{"key","value"}]}).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"
#include "framework/localization/LanguageSetting.h"
#include "framework/localization/LocalizationKey.h"

namespace Localization {

using OnLanguageChangeDelegate = std::function<void()>;

class LocalizationManager : public TSingleton<LocalizationManager> {
public:
    // The base's look-up, quicker while the manager is a stand-in no placed one can replace:
    // every visible text reads it, and a round of shots switches objects on and off between
    // any two reads.
    static LocalizationManager* Instance();
    static LocalizationManager* Existing();
    LocalizationManager();
    static constexpr std::array<std::string_view, kLanguageCount> languageName = {
        "English", "Bahasa Indonesia", "Português", "日本語", "中文", "Español", "Русский",
        "한국어", "Italiano", "Deutsch", "Français", "Tiếng Việt", "ไทย", "Türkçe",
    };

    std::map<std::string, std::string> localizedText;
    bool isReady = false;
    std::string missingTextString = "Localized text not found";

    // Subscribers run after each language file has been read; the id unsubscribes.
    int SubscribeLanguageChange(OnLanguageChangeDelegate handler);
    void UnsubscribeLanguageChange(int id);

    std::string GetLocalizedValue(LocalizationKey key);
    std::string GetLocalizedValue(std::string_view key);
    std::string GetLocalizedValue(LocalizationKey key, std::string_view replaceValue, std::string_view replaceValue2);
    std::string GetLocalizedValue(std::string_view key, std::string_view replaceValue, std::string_view replaceValue2);

    void ChangeLaguage(LanguageSetting lang);
    void ReloadLanguageData();
    std::string LoadLanguageSetting();
    int GetLanguage() const;
    void SetLanguage(int index);
    bool GetIsReady() const { return isReady; }

    // Reads a language file into the table. Public for tools and tests.
    void LoadLocalizedText(const std::string& fileName);

    // The device's language (the platform layer or a test sets it; default from the locale).
    static void SetSystemLanguage(SystemLanguage language) { systemLanguage_ = language; }
    // Forgets a language set with SetSystemLanguage: the device's is read again.
    static void ResetStatics() { systemLanguage_.reset(); }
    static SystemLanguage systemLanguage();

    // {0} and {1} replaced by the two values; "{{" and "}}" give braces; any other brace text
    // stays as written.
    static std::string Format(std::string_view text, std::string_view v0, std::string_view v1);

    void Start() override;

private:
    bool ReadFile(const std::string& fileName);
    void CheckDeviceSetting();

    std::vector<std::pair<int, OnLanguageChangeDelegate>> changeHandlers_;
    int nextHandlerId_ = 1;
    static inline std::optional<SystemLanguage> systemLanguage_;
};

}  // namespace Localization
