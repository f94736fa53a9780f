// The shared helpers' edge cases that callers depend on.
#include <gtest/gtest.h>

#include <set>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/SceneComponents.h"
#include "framework/utils/GMath.h"
#include "framework/utils/MGExtensionMethods.h"
#include "framework/utils/MGUtils.h"
#include "framework/utils/StringUtils.h"
#include "support/EngineTest.h"

namespace {

using X = MGExtensionMethods;

TEST(Helpers, RomanNumerals) {
    // Zero and negative numbers give an empty string. There is no upper limit, as thousands simply
    // repeat M: 5000 becomes MMMMM.
    const std::pair<int, const char*> cases[] = {{0, ""}, {-3, ""}, {4, "IV"}, {1994, "MCMXCIV"},
                                                 {3999, "MMMCMXCIX"}, {5000, "MMMMM"}};
    for (auto [n, roman] : cases) EXPECT_EQ(X::ToRoman(n), roman) << n;
}

TEST(Helpers, TimeStrings) {
    const std::string span = "<size=50><color=#ffd570>";
    const std::string end = "</color></size>";
    EXPECT_EQ(X::ToStringHHMMSS(45, true), span + "00" + end + "m   " + span + "45" + end + "s");
    EXPECT_EQ(X::ToStringHHMMSS(45, false).substr(0, span.size() + 2), span + "00");
    // Hours do not wrap at 24, so 27 hours stay 27 instead of turning into a day and 3 hours.
    EXPECT_EQ(X::ToStringHHMMSS(27 * 3600, true).substr(0, span.size() + 2), span + "27");
    // 3723 seconds are 3600 + 2 * 60 + 3, hence 01h 02m 03s.
    EXPECT_EQ(X::ToStringHHMMSS(3723), span + "01" + end + "h   " + span + "02" + end + "m   " + span + "03" + end + "s");
    // Exactly one day already gets the day part, while the shorter span below leaves it out.
    EXPECT_EQ(X::ToStringDDHHMMSS(86400), "1d 00:00:00");
    EXPECT_EQ(X::ToStringDDHHMMSS(86400 + 2 * 3600 + 3 * 60 + 4), "1d 02:03:04");
    EXPECT_EQ(X::ToStringDDHHMMSS(2 * 3600 + 3 * 60 + 4), "02:03:04");
}

TEST(Helpers, CompactNumbersAndRounding) {
    // Below 1000 the fraction is cut, so 999.9 gives 999. Above it one decimal is rounded, and the
    // suffix is chosen before the rounding: 999999 gives 1000.0K, not 1.0M. Negative numbers are
    // not shortened.
    const std::pair<float, const char*> compact[] = {{999.9f, "999"}, {999.0f, "999"}, {1000.0f, "1.0K"},
                                                     {1250.0f, "1.3K"}, {2500000.0f, "2.5M"},
                                                     {999999.0f, "1000.0K"}, {1000000.0f, "1.0M"},
                                                     {-5000.0f, "-5000"}, {3e9f, "3.0B"}};
    for (auto [v, text] : compact) EXPECT_EQ(MGUtils::GetCompactNumber(v), text) << v;
    EXPECT_EQ(MGUtils::GetUpgradeGold(1, 125, 1.5f), 120);  // 12.5 goes to the even 12
    EXPECT_EQ(MGUtils::GetUpgradeGold(1, 135, 1.5f), 140);
    EXPECT_FLOAT_EQ(MGUtils::RoundToOneDecimalPlaces(0.25f), 0.2f);
    // The step grows with the value and the rest is cut toward zero: hundreds for 1999, thousands
    // from 2000, ten thousands for 199999 and hundred thousands from 200000.
    const std::pair<int, int> steps[] = {{1999, 1900}, {2000, 2000}, {2500, 2000}, {19999, 19000},
                                         {150000, 150000}, {199999, 190000}, {200000, 200000},
                                         {250000, 200000}, {-150, -100}};
    for (auto [v, r] : steps) EXPECT_EQ(GMath::Round(v), r) << v;
    EXPECT_EQ(GMath::Round(-1234, 100), -1200);
    // A step of 0 returns the value unchanged, where dividing by it would fail.
    EXPECT_EQ(GMath::Round(5, 0), 5);
}

TEST(Helpers, RangesAndAngles) {
    const std::vector<float> bounds{10, 20, 30};
    // A value equal to a bound belongs to the range ending there, so 10 gives 0. Values above the
    // last bound and negative ones give -1.
    const std::pair<float, int> cases[] = {{5, 0}, {10, 0}, {15, 1}, {35, -1}, {-1, -1}};
    for (auto [x, i] : cases) EXPECT_EQ(X::GetIndexInRangeArray(x, bounds), i) << x;
    // Zero counts as negative here, so the amount is taken away from it instead of added.
    EXPECT_EQ(X::PlusAbsolute(0.0f, 5.0f), -5.0f);
    EXPECT_EQ(X::PlusAbsolute(0, 5), -5);
    EXPECT_EQ(X::PlusAbsolute(3, 2), 5);
    EXPECT_FLOAT_EQ(MGUtils::FullAngleTo360(-90), 270);
    // A negative full turn leaves a remainder of 0 and is then lifted by 360, while a positive one
    // ends at 0.
    EXPECT_FLOAT_EQ(MGUtils::FullAngleTo360(-360), 360);
    EXPECT_FLOAT_EQ(MGUtils::FullAngleTo360(360), 0);
    EXPECT_FLOAT_EQ(MGUtils::FullAngleTo360(725), 5);
    // The angle is measured from the y axis, so 90 degrees lies on the x axis.
    auto p = MGUtils::PointOnArc(2, 90);
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
    // The arguments are the target index, the start of the section and its length: the two items
    // from index 3 move to index 1. The target is counted in the original list, so 3 in the next
    // line means its end.
    EXPECT_EQ(X::MoveSection<char>({'a', 'b', 'c', 'd', 'e'}, 1, 3, 2), (std::vector<char>{'a', 'd', 'e', 'b', 'c'}));
    EXPECT_EQ(X::MoveSection<char>({'a', 'b', 'c'}, 3, 0, 1), (std::vector<char>{'b', 'c', 'a'}));
    EXPECT_EQ(X::ToHex({1, 1, 1, 1}), "FFFFFF");
    // Half of 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(X::ToHex({0.5f, 0, 0, 1}), "800000");
    EXPECT_EQ(X::ToHex(X::ToColor("77F80D")), "77F80D");
    EXPECT_EQ(X::ToUpperFirstLetterWithSpaces("camelCaseText"), "Camel Case Text");
    EXPECT_EQ(X::ToUpperFirstLetter(""), "");
}

class RandomHelpers : public testsupport::EngineTest {};

TEST_F(RandomHelpers, DrawsStayInTheirRanges) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(X::GetRandomBetween({3, 3}), 3);
        int r = MGUtils::RollChance({0.5f, 0.5f});
        EXPECT_TRUE(r == 0 || r == 1);
        seen.insert(r);
    }
    // Both results must turn up. With even chances, 200 rolls would miss one of them about once in
    // 2^199 runs.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(MGUtils::RollChance({}), -1);
    // A list that is not a pair of bounds gives 0 instead of a draw.
    EXPECT_EQ(X::GetRandomWithin({1, 2, 3}), 0.0f);
    // More indexes are asked for than exist, and the result still holds nothing outside 0 to 2.
    auto idx = MGUtils::GetRandomIndexes(3, 5);
    EXPECT_EQ(std::set<int>(idx.begin(), idx.end()), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(StringUtils::RandomString(0), "");
    std::string s = StringUtils::RandomString(1000);
    EXPECT_EQ(s.find_first_of("UVWXYZuvwxyz"), std::string::npos);
    EXPECT_EQ(StringUtils::RandomStringNumber(5).size(), 5u);
}

}  // namespace
