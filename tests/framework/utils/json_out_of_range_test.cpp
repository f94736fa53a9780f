// Outside JSON whose fractional numbers are too large for an integer is refused by the generic
// conversions instead of being cast (which is undefined and gave garbage counts).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "framework/utils/BPJsonUtil.h"

namespace {

TEST(JsonOutOfRange, GenericConversionsRefuseFractionalNumbersBeyondTheIntegerRange) {
    struct Case {
        const char* text;
        bool fits;
    };
    const Case cases[] = {
        {R"({"a": [1, 2]})", true},
        {R"({"a": [2147483647.0, -2147483648.0]})", true},
        {R"({"a": [2147483648.0]})", false},
        {R"({"a": [-2147483649.5]})", false},
        {R"({"a": 18446744073709551616})", false},  // past uint64: read as a double
        {R"({"a": {"b": [[1e300]]}})", false},
        {R"({"a": 1e19})", false},
        {R"({"a": 12.5})", true},
    };
    for (const Case& c : cases) {
        const auto doc = engine::ParseJson(c.text);
        ASSERT_TRUE(doc) << c.text;
        EXPECT_EQ(engine::FloatsFitIntegers(*doc), c.fits) << c.text;
        const auto record = VASKPlugins::BPJsonUtil::JsonToObject<std::map<std::string, nlohmann::json>>(c.text);
        // The record reader cannot know which members are integers, so it refuses the whole text.
        EXPECT_EQ(record.has_value(), c.fits) << c.text;
    }
}

TEST(JsonOutOfRange, RecordAndMemberReadsFallBackInsteadOfCasting) {
    using VASKPlugins::BPJsonUtil;
    EXPECT_FALSE((BPJsonUtil::JsonToObject<std::map<std::string, int>>(R"({"a": 18446744073709551616})")));
    EXPECT_FALSE((BPJsonUtil::JsonToObject<std::vector<int>>("[1, 3e10]")));
    EXPECT_EQ((BPJsonUtil::JsonToObject<std::map<std::string, int>>(R"({"a": 7, "b": 2.5})")),
              (std::map<std::string, int>{{"a", 7}, {"b", 2}}));

    const auto doc = engine::ParseJson(R"({"big": [1, 1e19], "ok": [1, 2]})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(engine::JsonGet<std::vector<int>>(*doc, "big", {-1}), std::vector<int>{-1});
    EXPECT_EQ(engine::JsonGet<std::vector<int>>(*doc, "ok", {-1}), (std::vector<int>{1, 2}));
}

}  // namespace
