#pragma once
// The game's languages; a member's name is also the name of its language file.
#include <array>
#include <string_view>

namespace Localization {

enum class LanguageSetting : int {
    English = 0,
    Indonesian = 1,
    Portuguese = 2,
    Japanese = 3,
    Chinese = 4,
    Spanish = 5,
    Russian = 6,
    Korean = 7,
    Italian = 8,
    German = 9,
    French = 10,
    Vietnamese = 11,
    Thai = 12,
    Turkish = 13,
};

inline constexpr int kLanguageCount = 14;

inline constexpr std::array<std::string_view, kLanguageCount> kLanguageFileNames = {
    "English", "Indonesian", "Portuguese", "Japanese", "Chinese", "Spanish", "Russian",
    "Korean", "Italian", "German", "French", "Vietnamese", "Thai", "Turkish",
};

// The device's system language as the engine reports it.
enum class SystemLanguage {
    Unknown,
    English,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Vietnamese,
    French,
    German,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Other,
};

// The language a device language maps to (generic Chinese only; other Chinese values and every
// other language give English).
LanguageSetting LanguageForSystem(SystemLanguage system);

// The system language from a POSIX locale name such as "vi_VN.UTF-8" ("zh" alone is generic
// Chinese; "zh_CN" simplified, "zh_TW" traditional).
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace Localization
