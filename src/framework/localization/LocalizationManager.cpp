/*
 * Loads the text table of the chosen language and answers look-ups by key. The language number
 * lives in Prefs: on a first start it is derived from the device's locale, and after that the
 * stored number decides which file is read. Start, ChangeLaguage and ReloadLanguageData all go
 * through LoadLanguageSetting to LoadLocalizedText, which swaps the table and then tells the
 * subscribers. Look-ups before the first load find an empty table and give the missing-text
 * string.
 */
#include "framework/localization/LocalizationManager.h"

#include <cstdlib>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/StandInCount.h"
#include "framework/StoredKeys.h"

namespace Localization {

namespace {
// Raised by each constructor call; Existing passes it to StandInHolds together with the cached
// pointer to decide whether the base's look-up can be skipped.
singleton_detail::BuiltCount built;
}  // namespace

LocalizationManager::LocalizationManager() { ++built.built; }

LocalizationManager* LocalizationManager::Existing() {
    if (LocalizationManager* cached = _instance.get(); singleton_detail::StandInHolds(cached, built)) return cached;
    return TSingleton<LocalizationManager>::Existing();
}

// The base's Instance is reached only when neither the cached pointer nor the base's Existing
// gives a manager.
LocalizationManager* LocalizationManager::Instance() {
    if (LocalizationManager* found = Existing()) return found;
    return TSingleton<LocalizationManager>::Instance();
}

LanguageSetting LanguageForSystem(SystemLanguage system) {
    switch (system) {
        case SystemLanguage::Indonesian: return LanguageSetting::Indonesian;
        case SystemLanguage::Italian: return LanguageSetting::Italian;
        case SystemLanguage::Japanese: return LanguageSetting::Japanese;
        case SystemLanguage::Korean: return LanguageSetting::Korean;
        case SystemLanguage::Portuguese: return LanguageSetting::Portuguese;
        case SystemLanguage::Russian: return LanguageSetting::Russian;
        case SystemLanguage::Spanish: return LanguageSetting::Spanish;
        case SystemLanguage::Thai: return LanguageSetting::Thai;
        case SystemLanguage::Turkish: return LanguageSetting::Turkish;
        case SystemLanguage::Vietnamese: return LanguageSetting::Vietnamese;
        case SystemLanguage::French: return LanguageSetting::French;
        case SystemLanguage::German: return LanguageSetting::German;
        case SystemLanguage::Chinese: return LanguageSetting::Chinese;
        default: return LanguageSetting::English;
    }
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // "vi_VN.UTF-8" splits into "vi" and "_VN.UTF-8"; a name without a separator is all language.
    // A hyphen does not separate, so "zh-CN" stays whole and ends as Other.
    std::string_view lang = locale.substr(0, locale.find_first_of("_.@"));
    std::string_view rest = lang.size() < locale.size() ? locale.substr(lang.size()) : std::string_view{};
    if (lang == "en") return SystemLanguage::English;
    // "in" is the older ISO code for Indonesian.
    if (lang == "id" || lang == "in") return SystemLanguage::Indonesian;
    if (lang == "it") return SystemLanguage::Italian;
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "ko") return SystemLanguage::Korean;
    if (lang == "pt") return SystemLanguage::Portuguese;
    if (lang == "ru") return SystemLanguage::Russian;
    if (lang == "es") return SystemLanguage::Spanish;
    if (lang == "th") return SystemLanguage::Thai;
    if (lang == "tr") return SystemLanguage::Turkish;
    if (lang == "vi") return SystemLanguage::Vietnamese;
    if (lang == "fr") return SystemLanguage::French;
    if (lang == "de") return SystemLanguage::German;
    if (lang == "zh") {
        if (rest.starts_with("_CN") || rest.starts_with("_SG")) return SystemLanguage::ChineseSimplified;
        if (rest.starts_with("_TW") || rest.starts_with("_HK") || rest.starts_with("_MO"))
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    // Unknown and Other both become English in LanguageForSystem.
    if (lang.empty() || lang == "C" || lang == "POSIX") return SystemLanguage::Unknown;
    return SystemLanguage::Other;
}

// A language set with SetSystemLanguage wins, then LC_ALL, then LANG. An LC_ALL that is set but
// empty counts as unset.
SystemLanguage LocalizationManager::systemLanguage() {
    if (systemLanguage_) return *systemLanguage_;
    const char* env = std::getenv("LC_ALL");
    if (!env || !*env) env = std::getenv("LANG");
    return SystemLanguageFromLocale(env ? env : "");
}

// Ids count up from 1 and are not reused, so a stale id cannot remove a later subscriber.
int LocalizationManager::SubscribeLanguageChange(OnLanguageChangeDelegate handler) {
    int id = nextHandlerId_++;
    changeHandlers_.emplace_back(id, std::move(handler));
    return id;
}

void LocalizationManager::UnsubscribeLanguageChange(int id) {
    std::erase_if(changeHandlers_, [id](const auto& p) { return p.first == id; });
}

void LocalizationManager::Start() {
    // A first start stores the device's language, which can be read again: it joins the frame's batch.
    engine::Prefs::BatchRestOfFrame();
    LoadLocalizedText(LoadLanguageSetting());
}

// -1 means that no language has been stored yet.
int LocalizationManager::GetLanguage() const { return engine::Prefs::GetInt(stored_keys::LANGUAGE, -1); }

void LocalizationManager::SetLanguage(int index) { engine::Prefs::SetInt(stored_keys::LANGUAGE, index); }

// Writes only when nothing is stored, so a later change of the device's language does not override
// the stored one.
void LocalizationManager::CheckDeviceSetting() {
    if (GetLanguage() != -1) return;
    SetLanguage(static_cast<int>(LanguageForSystem(systemLanguage())));
}

// The device check comes first, so that a first start has a number to read. The number indexes
// kLanguageFileNames, which must keep the order of LanguageSetting: 11 gives "Vietnamese".
std::string LocalizationManager::LoadLanguageSetting() {
    CheckDeviceSetting();
    int lang = GetLanguage();
    if (lang < 0 || lang >= kLanguageCount) {
        // A damaged or foreign value: read English without rewriting the player's choice.
        engine::Log::Warning("Localization: stored language " + std::to_string(lang) + " is unknown; using English");
        lang = 0;
    }
    return std::string(kLanguageFileNames[static_cast<size_t>(lang)]);
}

// The number must be stored before loading, because LoadLanguageSetting reads it back from Prefs.
void LocalizationManager::ChangeLaguage(LanguageSetting lang) {
    SetLanguage(static_cast<int>(lang));
    LoadLocalizedText(LoadLanguageSetting());
}

void LocalizationManager::ReloadLanguageData() { LoadLocalizedText(LoadLanguageSetting()); }

// Returns false with localizedText untouched when the file is missing, is not JSON or has no
// "items" array; LoadLocalizedText relies on this to keep the old texts. An empty array still
// counts as read and empties the table.
bool LocalizationManager::ReadFile(const std::string& fileName) {
    auto text = engine::Resources::TryLoadText("Localization/" + fileName);
    if (!text) {
        engine::Log::Error("Localization: language file '" + fileName + "' is missing");
        return false;
    }
    auto parsed = engine::TryParseJson(*text);
    if (!parsed) {
        engine::Log::Error("Localization: language file '" + fileName + "' is not JSON: " + parsed.error);
        return false;
    }
    const nlohmann::json& root = *parsed.value;
    // The order of the tests matters: indexing a const JSON object with an absent key is
    // undefined, so contains() has to come before the index, here and for "value" below.
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array()) {
        engine::Log::Error("Localization: language file '" + fileName + "' has no \"items\" array");
        return false;
    }
    std::map<std::string, std::string> table;
    int skipped = 0;
    for (const auto& item : root["items"]) {
        std::string key = engine::JsonGet<std::string>(item, "key", "");
        if (key.empty() || !item.contains("value") || !item["value"].is_string()) {
            ++skipped;
            continue;
        }
        table.emplace(std::move(key), item["value"].get<std::string>());  // the first occurrence wins
    }
    if (skipped > 0) {
        engine::Log::Warning("Localization: " + std::to_string(skipped) + " unreadable item(s) skipped in '" +
                             fileName + "'");
    }
    // Replaced in one step after the whole file has been parsed, so texts of two languages never
    // mix.
    localizedText = std::move(table);
    return true;
}

// An empty name clears the table, while a file that cannot be read leaves it as it was. In either
// case isReady ends up true: it says that loading was attempted, not that texts exist.
void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    if (fileName.empty()) {
        localizedText.clear();
        engine::Log::Error("Can not find file!" + fileName);
        isReady = true;
        return;
    }
    bool read = ReadFile(fileName);
    // English is tried only when there is nothing to show, and not when English itself has just
    // failed. With a table already loaded, a failed switch keeps the old texts.
    if (!read && localizedText.empty() && fileName != kLanguageFileNames[0]) {
        engine::Log::Error("Localization: falling back to English");
        read = ReadFile(std::string(kLanguageFileNames[0]));
    }
    if (!read && !localizedText.empty()) {
        engine::Log::Error("Localization: keeping the texts already loaded");
    }
    if (read) {
        // Iterates over a copy, since a handler may subscribe or unsubscribe and so change
        // changeHandlers_ during the loop. A handler removed in this round can still be called
        // once more. On the first load isReady is still false while they run.
        auto handlers = changeHandlers_;
        for (auto& [id, h] : handlers) {
            if (h) h();
        }
    }
    isReady = true;
}

// Keys given as enum values are turned into their names, so both kinds of key share one table and
// one failure path.
std::string LocalizationManager::GetLocalizedValue(LocalizationKey key) {
    return GetLocalizedValue(LocalizationKeyName(key));
}

// A missing key is not remembered: each look-up logs the error again and returns
// missingTextString.
std::string LocalizationManager::GetLocalizedValue(std::string_view key) {
    auto it = localizedText.find(std::string(key));
    if (it != localizedText.end()) return it->second;
    engine::Log::Error("Can not find localized text with key: " + std::string(key));
    return missingTextString;
}

std::string LocalizationManager::GetLocalizedValue(LocalizationKey key, std::string_view v0, std::string_view v1) {
    return Format(GetLocalizedValue(key), v0, v1);
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key, std::string_view v0, std::string_view v1) {
    return Format(GetLocalizedValue(key), v0, v1);
}

// One pass from left to right; inserted values are not scanned again, so a v0 of "{1}" appears as
// written. With v0 "5", "{{{0}}}" gives "{5}": an escaped brace, the value, an escaped brace.
std::string LocalizationManager::Format(std::string_view text, std::string_view v0, std::string_view v1) {
    std::string out;
    out.reserve(text.size() + v0.size() + v1.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives the literal "{0}" and
        // not the value.
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{' && i + 2 < text.size() && text[i + 2] == '}' && (text[i + 1] == '0' || text[i + 1] == '1')) {
            // The extra 2, with the loop's own step, passes all three characters of the
            // placeholder. "{2}" does not match and is copied character by character.
            out += text[i + 1] == '0' ? v0 : v1;
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Localization
