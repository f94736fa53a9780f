// Every shipped language file, read by the game's own loader, holds the same keys as English.json
// with the same {0} / {1} in each value, in valid UTF-8, with no empty value and no key twice.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/localization/LocalizationManager.h"
#include "support/EngineTest.h"

namespace {

using Localization::LanguageSetting;
using Localization::LocalizationManager;

// The placeholders of a value, in order: {0}, {1} and any other {n}.
std::vector<std::string> Placeholders(const std::string& value) {
    std::vector<std::string> out;
    for (size_t at = value.find('{'); at != std::string::npos; at = value.find('{', at + 1)) {
        size_t end = at + 1;
        while (end < value.size() && value[end] >= '0' && value[end] <= '9') ++end;
        if (end > at + 1 && end < value.size() && value[end] == '}') out.push_back(value.substr(at, end - at + 1));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Where `text` stops being UTF-8 (npos when it is valid throughout).
size_t FirstBadUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 9;
        if (extra == 9 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) return i;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
        }
        if (extra == 1 && c < 0xC2) return i;  // an overlong form
        i += extra + 1;
    }
    return std::string::npos;
}

class LanguageFilesTest : public testsupport::EngineTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
    }
    static std::map<std::string, std::string> Table(LanguageSetting lang) {
        auto* m = LocalizationManager::Instance();
        m->ChangeLaguage(lang);
        return m->localizedText;
    }
};

TEST_P(LanguageFilesTest, HoldsEveryEnglishKeyWithItsPlaceholders) {
    const auto lang = static_cast<LanguageSetting>(GetParam());
    const std::string name(Localization::kLanguageFileNames[static_cast<size_t>(GetParam())]);
    const auto raw = engine::Resources::TryLoadText("Localization/" + name);
    if (!raw) GTEST_SKIP() << name << ".json is not shipped yet";

    const size_t bad = FirstBadUtf8(*raw);
    EXPECT_EQ(bad, std::string::npos) << name << " is not UTF-8 at byte " << bad;

    // The file as written: every item a string key and a non-empty string value, no key twice
    // (the loader keeps the first, so a second one would be silently lost).
    auto parsed = engine::TryParseJson(*raw);
    ASSERT_TRUE(parsed) << name << ": " << parsed.error;
    const nlohmann::json& items = (*parsed.value)["items"];
    ASSERT_TRUE(items.is_array()) << name;
    std::set<std::string> seen;
    for (const auto& item : items) {
        ASSERT_TRUE(item.is_object() && item.contains("key") && item["key"].is_string() && item.contains("value") &&
                    item["value"].is_string())
            << name << ": " << item.dump();
        const std::string key = item["key"].get<std::string>();
        EXPECT_TRUE(seen.insert(key).second) << name << ": " << key << " twice";
        EXPECT_FALSE(item["value"].get<std::string>().empty()) << name << ": " << key << " is empty";
    }

    // The table the game reads when this language is chosen.
    const auto english = Table(LanguageSetting::English);
    const auto table = Table(lang);
    EXPECT_FALSE(log.Contains("falling back to English")) << name;
    EXPECT_FALSE(log.Contains("unreadable item")) << name;
    EXPECT_EQ(engine::Prefs::GetInt("Language", -1), GetParam());
    for (const auto& [key, value] : english) {
        auto it = table.find(key);
        if (it == table.end()) {
            ADD_FAILURE() << name << " lacks " << key;
            continue;
        }
        EXPECT_EQ(Placeholders(it->second), Placeholders(value)) << name << ": " << key << " = " << it->second;
    }
    for (const auto& [key, value] : table) EXPECT_TRUE(english.count(key)) << name << ": " << key << " is not in English";
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageFilesTest, ::testing::Range(0, Localization::kLanguageCount),
                         [](const ::testing::TestParamInfo<int>& language) {
                             return std::string(Localization::kLanguageFileNames[static_cast<size_t>(language.param)]);
                         });

TEST(LanguageFilePlaceholders, ReadsEveryBracedNumberInOrder) {
    EXPECT_EQ(Placeholders("{1} of {0}"), (std::vector<std::string>{"{0}", "{1}"}));
    EXPECT_EQ(Placeholders("{0}% and {0}"), (std::vector<std::string>{"{0}", "{0}"}));
    EXPECT_EQ(Placeholders("{x} {} {2"), std::vector<std::string>{});
    EXPECT_EQ(FirstBadUtf8("Tiếng Việt 中文"), std::string::npos);
    EXPECT_EQ(FirstBadUtf8("ab\xC3"), 2u);
    EXPECT_EQ(FirstBadUtf8("a\xC0\x80"), 1u);
}

}  // namespace
