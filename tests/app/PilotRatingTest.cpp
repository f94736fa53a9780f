// The executable's pilot through the first win of campaign level 4, which asks for a star
// rating on the way home: the pilot answers it "not now" and is home again, the rating unasked
// for kept.
#include <gtest/gtest.h>

#include <string>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "framework/popups/PopupManager.h"
#include "liveops/HomeOffers.h"

namespace {

TEST(PilotRating, TheRatingQuestionAfterTheFirstWinOfLevelFourIsAnsweredAndThePilotIsHome) {
    RunOptions o;
    o.prefsPath = TempProfile("rating");
    o.seed = 1;
    o.seedGiven = true;
    o.seconds = 1500;
    o.pilotOptions.quiet = true;
    o.pilotOptions.level = 4;
    o.pilotOptions.openLevels = true;
    o.pilotOptions.rounds = 2;
    bool asked = false;
    o.beforeStep = [&asked] {
        auto* popups = VASKPlugins::PopupManager::mInstance.get();
        if (popups && popups->StackCount() > 0 && dynamic_cast<DialogRateGame*>(popups->TopPopup())) asked = true;
    };
    testing::internal::CaptureStderr();
    const int status = RunGame(o);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
    EXPECT_TRUE(asked) << "the first win of level 4 asks for a rating";
    EXPECT_EQ(err.find("not home again"), std::string::npos);
}

}  // namespace
