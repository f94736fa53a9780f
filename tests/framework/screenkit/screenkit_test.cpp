// The screen kit: a row written once stands for a list or a grid of parts, a layout that names a
// part the screen lacks is a fault the screen check sees, and the words and numbers screens show.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"
#include "support/EngineTest.h"

namespace {

// Expands layout tables into text and compares them whole, lays out a small screen and reads its
// parts back, and compares numbers and captions with their exact words. Layout faults gather in a
// list that outlives a single call, and TakeLayoutFaults both returns and empties it. The fixture
// therefore drains it before and after each test, and a test that provokes faults takes them
// itself before it goes on.
class ScreenKitTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screenkit::TakeLayoutFaults();
    }
    void TearDown() override {
        screenkit::TakeLayoutFaults();
        EngineTest::TearDown();
    }
};

// Writes each part as path@x,y with a space after it, so expected strings end in a space too. The
// casts drop any fraction, and width and height are left out, so sizes are not compared here.
std::string Describe(const std::vector<screenkit::Placed>& placed) {
    std::string out;
    for (const auto& p : placed) {
        out += p.path + "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + " ";
    }
    return out;
}

// Each puts these values in place of {} in order. They name the parts, while positions come from
// the index: 1500 is third, so with two a line it starts the second line at y 560 - 250 = 310.
constexpr int kPrices[] = {500, 1000, 1500};

TEST_F(ScreenKitTest, RowsAndGridsStandForTheirParts) {
    struct Case {
        const char* name;
        std::vector<screenkit::Spot> table;
        std::string parts;
    };
    // Steps down are subtracted from the first y. In the two-column grid Tier4 is column 0 of row
    // 2, so x stays -210 and y is 370 - 2 * 170 = 30. Numbering from one changes only the names:
    // Quest1 still stands at the starting y of 100.
    const Case cases[] = {
        {"a plain row", {{"Title", 0, 800, 900, 100}}, "Title@0,800 "},
        {"three requests, each 130 lower",
         {screenkit::Rows("List/Req{}", 0, 420, 840, 120, 3, 130)},
         "List/Req0@0,420 List/Req1@0,290 List/Req2@0,160 "},
        {"the same child of every row",
         {screenkit::Rows("List/Req{}/Btn", 200, 0, 160, 90, 2)},
         "List/Req0/Btn@200,0 List/Req1/Btn@200,0 "},
        {"numbered from one", {screenkit::Rows("Quest{}", 0, 100, 10, 10, 2, 50, 1)}, "Quest1@0,100 Quest2@0,50 "},
        {"a grid of two columns",
         {screenkit::Grid("Tier{}", -210, 370, 400, 150, 5, 2, 420, 170)},
         "Tier0@-210,370 Tier1@210,370 Tier2@-210,200 Tier3@210,200 Tier4@-210,30 "},
        {"a row of three side by side",
         {screenkit::Grid("Video{}", 10, -215, 200, 170, 3, 3, 210, 0)},
         "Video0@10,-215 Video1@220,-215 Video2@430,-215 "},
        {"named by the builder's prices, two a line",
         {screenkit::Each("Item{}", -220, 560, 420, 220, kPrices, 2, 440, 250)},
         "Item500@-220,560 Item1000@220,560 Item1500@-220,310 "},
        {"the same child of each priced part",
         {screenkit::Each("Item{}/Price", 0, 50, 300, 60, kPrices)},
         "Item500/Price@0,50 Item1000/Price@0,50 Item1500/Price@0,50 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(screenkit::Expand(c.table)), c.parts);
    }
    EXPECT_TRUE(screenkit::TakeLayoutFaults().empty());
}

// Without {} all three repeats would share one path, so Expand drops the row whole, records one
// fault rather than three, and still places the spot after it.
TEST_F(ScreenKitTest, ARepeatedRowWithoutAnIndexIsAFault) {
    const screenkit::Spot table[] = {screenkit::Rows("List/Req", 0, 0, 10, 10, 3, 10), {"Kept", 0, 0, 1, 1}};
    EXPECT_EQ(Describe(screenkit::Expand(table)), "Kept@0,0 ");
    const std::vector<std::string> faults = screenkit::TakeLayoutFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("List/Req"), std::string::npos) << faults[0];
}

// A screen laid out from its table: every part it has is placed, and each path it lacks is one
// fault (the screen check fails on them); the faults are taken once.
TEST_F(ScreenKitTest, LayOutPlacesThePartsAndListsTheMissingOnes) {
    engine::GameObject* root = engine::GameObject::Create("Screen");
    engine::GameObject* list = VASKPlugins::AddUiChild(*root, "List");
    // Makes Req0 to Req2, so index 3 of the four-row entry below finds no part.
    for (int i = 0; i < 3; ++i) VASKPlugins::AddUiChild(*list, "Req" + std::to_string(i));
    const screenkit::Spot table[] = {
        {"List", 0, 100, 900, 600},
        screenkit::Rows("List/Req{}", 0, 200, 840, 120, 4, 130),  // one more than the screen has
        {"Titel", 0, 800, 900, 100},                              // misspelt
    };
    screenkit::LayOut(*root, table);
    auto* req2 = engine::RectTransform::Of(root->transform()->Find("List/Req2")->gameObject());
    // Req2 is two steps below the first row: 200 - 2 * 130 = -60.
    EXPECT_FLOAT_EQ(req2->anchoredPosition().y, -60.0f);
    EXPECT_FLOAT_EQ(req2->sizeDelta().x, 840.0f);
    // Faults come in table order, and a missing part does not stop the entries after it from being
    // tried.
    EXPECT_EQ(screenkit::TakeLayoutFaults(), (std::vector<std::string>{"Screen has no List/Req3", "Screen has no Titel"}));
    EXPECT_TRUE(screenkit::TakeLayoutFaults().empty());

    screenkit::AddLabel("btn_ok", *root, "List/Btn");
    EXPECT_EQ(screenkit::TakeLayoutFaults(), (std::vector<std::string>{"Screen has no List/Btn to label"}));
}

TEST_F(ScreenKitTest, ThousandsAreGroupedOneWay) {
    // 999 and 1000 sit on either side of the first comma. The lowest int64_t has no positive
    // counterpart, so negating it before grouping would overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {120000, "120,000"}, {-1234567, "-1,234,567"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(screenkit::Thousands(value), text) << value;
}

// The words come from the player's language file, as start-up reads it.
TEST_F(ScreenKitTest, CaptionsFollowTheLanguageFile) {
    auto* words = Localization::LocalizationManager::Instance();
    words->ReloadLanguageData();
    EXPECT_EQ(screenkit::Localize("title_about_us"), "About");
    // Values fill the placeholders in the order they are passed: 3 is the points, 5 the level.
    EXPECT_EQ(screenkit::Localize("msg_you_need_more_vip_point", "3", "5"), "You need 3 more VIP points for VIP 5");
    EXPECT_EQ(screenkit::Localize("msg_you_need_more_vip_point", "", ""), "You need  more VIP points for VIP ")
        << "an empty value clears its placeholder";

    engine::GameObject* root = engine::GameObject::Create("Screen");
    engine::Text* caption = screenkit::AddCaption(*root, "Title", "title_about_us");
    StepFrames(2);
    EXPECT_EQ(caption->text(), "About");
    EXPECT_EQ(caption->alignment(), engine::TextAnchor::MiddleCenter);
}

}  // namespace
