// The show order of the end-of-round opportunities: the first-run skips, the level gate and the
// repeating pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "services/AdmobManager.h"
#include "support/EngineTest.h"

namespace {

using A = AdShowAction;

// Checks which action an AdShowHandler gives to each end-of-round opportunity. A call answers
// Nothing during the first-run skips or below the level gate; otherwise the pattern's letters are
// taken in turn, n for Nothing, i for InappPopup and a for AdmobShow, and start over at the end.
// The skip flag lives in the preferences and so passes from one handler to the next, while the
// place in the pattern belongs to the handler.
class AdShowOrderTest : public testsupport::EngineTest {};

TEST_F(AdShowOrderTest, PatternsAnswerInOrderAndRepeatAboveTheLevelGate) {
    struct Case {
        const char* name;
        std::string pattern;
        int level;
        std::vector<A> answers;
    };
    // Level 5 passes a gate of 5 and level 4 does not. The seventh answer of "ninnin" is its first
    // letter again. An empty pattern answers AdmobShow, but one without i or a answers Nothing.
    const Case cases[] = {
        {"nnni", "nnni", 5, {A::Nothing, A::Nothing, A::Nothing, A::InappPopup, A::Nothing, A::Nothing, A::Nothing, A::InappPopup}},
        {"the remote default", "ninnin", 9, {A::Nothing, A::InappPopup, A::Nothing, A::Nothing, A::InappPopup, A::Nothing, A::Nothing}},
        {"below the level", "iiii", 4, {A::Nothing, A::Nothing, A::Nothing}},
        {"empty", "", 5, {A::AdmobShow, A::AdmobShow}},
        {"no i and no a", "xyz", 5, {A::Nothing, A::Nothing, A::Nothing, A::Nothing}},
        {"ads too", "ia", 5, {A::InappPopup, A::AdmobShow, A::InappPopup}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turns the skips off, or the first two answers of a case would be Nothing whatever its
        // pattern.
        engine::Prefs::SetInt(stored_keys::CHECK_AD_SHOW_FIRST_OPEN, 0);
        DecodeData::Set(stored_keys::LEVEL, c.level);
        AdShowHandler handler(c.pattern, 2, 5);
        for (size_t i = 0; i < c.answers.size(); ++i) EXPECT_EQ(handler.GetNextAdShowAction(), c.answers[i]) << i;
    }
}

TEST_F(AdShowOrderTest, TheFirstRunsSkipTheirFirstOpportunities) {
    DecodeData::Set(stored_keys::LEVEL, 10);
    // A first run that ends after one opportunity: the next run skips two again.
    {
        AdShowHandler run("i", 2, 5);
        EXPECT_EQ(run.GetNextAdShowAction(), A::Nothing);
        EXPECT_EQ(engine::Prefs::GetInt(stored_keys::CHECK_AD_SHOW_FIRST_OPEN, 1), 1);
    }
    // The flag is still 1 and the first run's single skip is not carried over: this handler skips
    // two of its own, and the second one sets the flag to 0.
    AdShowHandler second("i", 2, 5);
    EXPECT_EQ(second.GetNextAdShowAction(), A::Nothing);
    EXPECT_EQ(second.GetNextAdShowAction(), A::Nothing);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::CHECK_AD_SHOW_FIRST_OPEN, 1), 0) << "the skipping ends for good";
    EXPECT_EQ(second.GetNextAdShowAction(), A::InappPopup);
    AdShowHandler third("i", 2, 5);
    EXPECT_EQ(third.GetNextAdShowAction(), A::InappPopup);

    // With no skips asked for, the first call of every run still answers nothing.
    engine::Prefs::SetInt(stored_keys::CHECK_AD_SHOW_FIRST_OPEN, 1);
    AdShowHandler none("i", 0, 5);
    EXPECT_EQ(none.GetNextAdShowAction(), A::Nothing);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::CHECK_AD_SHOW_FIRST_OPEN, 1), 1);
    EXPECT_EQ(none.GetNextAdShowAction(), A::InappPopup);
}

TEST_F(AdShowOrderTest, APatternInUseStaysWhenANewOneArrives) {
    engine::Prefs::SetInt(stored_keys::CHECK_AD_SHOW_FIRST_OPEN, 0);
    DecodeData::Set(stored_keys::LEVEL, 10);
    AdShowHandler handler("i", 2, 5);
    EXPECT_EQ(handler.GetNextAdShowAction(), A::InappPopup);
    // Were the new pattern taken, the next answer would be Nothing, as neither the skips nor the
    // level gate apply here.
    handler.SetHandlerConfig("n");
    EXPECT_EQ(handler.GetNextAdShowAction(), A::InappPopup);
}

}  // namespace
