// The compact friend cards: the popup for a board record and the sliding card for a social
// friend show the same figures by the same rules, and each has its way out.
#include <gtest/gtest.h>

#include <string>

#include "competitions/boards/ProfileFriendCards.h"
#include "competitions/boards/SpriteBoard.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ImageChange.h"
#include "framework/backkey/EventClickButton.h"
#include "services/FBManager.h"
#include "../clans/DrawnFrame.h"
#include "engine/render/FrameDrawer.h"
#include "framework/art/LookTable.h"
#include "support/DrawnFrame.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"

namespace {

// The fixture adds no setup because the tests start differently: three open the home, and the last
// loads the board's scene.
class FriendCardsTest : public testsupport::HomeScreenTest {};

// The upper fields are what goes into the record; shownName, keptShip, shownPower and shownCombat
// are what must come out.
struct FigureCase {
    const char* what;
    std::string name;
    int bestShip;
    int power;
    int combat;
    std::string shownName;
    int keptShip;
    std::string shownPower;
    std::string shownCombat;
};

// Shown power is the record's power plus the ship after the rule plus 7, so 4 + 5 + 7 gives 16 and
// 0 + 3 + 7 gives 10. Combat gets three zeros appended as text, which is why 0 reads "0000". Names
// keep 16 letters: the accented one has 18 and is cut to 16 letters, which take 18 bytes.
const FigureCase kFigures[] = {
    {"a 16-letter name whole", "ABCDEFGHIJKLMNOP", 5, 4, 52, "ABCDEFGHIJKLMNOP", 5, "16", "52000"},
    {"a 17-letter name cut", "ABCDEFGHIJKLMNOPQ", 5, 4, 0, "ABCDEFGHIJKLMNOP", 5, "16", "0000"},
    {"letters, not bytes", "\xC3\xA9tienne-\xC3\xA9tienne-\xC3\xA9t", 3, 0, 1, "\xC3\xA9tienne-\xC3\xA9tienne-", 3,
     "10", "1000"},
    {"ship 0 reads as 3", "Zed", 0, 1, 2, "Zed", 3, "11", "2000"},
    {"ship 1 reads as 3", "Zed", 1, 1, 2, "Zed", 3, "11", "2000"},
    {"ship 2 reads as 3", "Zed", 2, 1, 2, "Zed", 3, "11", "2000"},
};

TEST_F(FriendCardsTest, ThePopupShowsABoardRecordByTheRulesOnTopAndItsCloseButtonShutsIt) {
    OpenHome();
    for (const FigureCase& c : kFigures) {
        SCOPED_TRACE(c.what);
        User record;
        record.n = c.name;
        record.b = 37;
        record.c = 12;
        record.h = c.bestShip;
        record.f = 4;
        record.g = c.power;
        record.e = c.combat;
        record.k = "fb-1";
        // Asked for anew in each pass, since the pass before has closed the card.
        UIProfileFriend* card = UIProfileFriend::Instance();
        card->Show(record);
        StepFrames(2);
        EXPECT_EQ(Top(), card);
        EXPECT_EQ(card->txtName->text(), c.shownName);
        EXPECT_EQ(card->txtEndless->text(), "37");
        EXPECT_EQ(card->txtCampaign->text(), "12");
        // The record's limit of 4 is shown with 10 added.
        EXPECT_EQ(card->txtLimit->text(), "14");
        EXPECT_EQ(card->txtPower->text(), c.shownPower);
        EXPECT_EQ(card->txtCombat->text(), c.shownCombat);
        // The rule changes the card's own record too, so a ship below 3 is stored as 3 and not
        // merely drawn as 3.
        EXPECT_EQ(card->user.h, c.keptShip) << "the record keeps the ship after the rule";
        EXPECT_EQ(card->imgSpaceship->spriteName(), "UI/Ships/Ship" + std::to_string(c.keptShip));
        ASSERT_TRUE(testsupport::Click(card->btnClose.get()));
        StepSeconds(0.5f);
        EXPECT_NE(Top(), card);
    }
}

// A popup brought up as it stands, with nothing filled in first, as every popup's own show does.
struct PlainShow : VASKPlugins::BasePopup {
    // PlainShow is never created. Deriving from BasePopup lets it name that class's Show even
    // where access is protected, and the pointer can then be used on any popup.
    static void On(VASKPlugins::BasePopup& popup) {
        // The written-out type picks the overload with the two callbacks and the flag. Calling
        // through it also gets past UIProfileFriend's own Show, which takes a record.
        void (VASKPlugins::BasePopup::*show)(std::function<void()>, bool, std::function<void()>) = &PlainShow::Show;
        (popup.*show)(nullptr, true, nullptr);
    }
};

// The card draws a ship in its ship's place before a record names one (the least best ship a
// record can carry) and the record's best ship once shown; never an empty box.
TEST_F(FriendCardsTest, TheCardsShipPlaceAlwaysShowsAShip) {
    art::InstallLooks();  // the game's pictures, as its window draws them
    engine::FrameDrawer::SetStarfield(false);
    engine::FrameDrawer::SetSceneFade(false);
    OpenHome();
    struct Case {
        const char* what;
        int bestShip;  // 0: brought up as it stands
        const char* picture;
    };
    // The case without a record comes first, before this test has put any ship on the card.
    const Case cases[] = {{"as it stands", 0, "UI/Ships/Ship3"}, {"a record's best ship", 6, "UI/Ships/Ship6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIProfileFriend* card = UIProfileFriend::Instance();
        if (c.bestShip) {
            User record;
            record.n = "Zed";
            record.h = c.bestShip;
            card->Show(record);
        } else {
            PlainShow::On(*card);
        }
        StepSeconds(0.5f);
        const std::vector<std::string> pictures = clanframe::PicturesIn(card->imgSpaceship->gameObject());
        ASSERT_FALSE(pictures.empty());
        // Checks the picture's name; the shape check below it adds that the picture was really
        // drawn.
        for (const std::string& p : pictures) EXPECT_EQ(p, c.picture);
        const auto shapes = testsupport::DrawnFrame::Now().ShapesOf(card->imgSpaceship.get());
        ASSERT_FALSE(shapes.empty());
        EXPECT_TRUE(shapes.front().picture) << "drawn as the ship, not an empty box";
        ASSERT_TRUE(testsupport::Click(card->btnClose.get()));
        StepSeconds(0.5f);
    }
    engine::FrameDrawer::SetPanelStyle(false);
}

TEST_F(FriendCardsTest, TheSlidingCardShowsAFriendByTheSameRulesAndItsCloseButtonPutsItBackAtOnce) {
    OpenHome();
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    ProfileFriendView* card = ProfileFriendView::AddTo(*screen);
    // The frame lets the card note its place in savePosition, the position it returns to on
    // closing.
    StepFrames(1);
    const engine::Vector3 resting = card->transform()->position();
    EXPECT_EQ(card->savePosition.y, resting.y);

    Friends pal;
    // The checks below show which number goes where: 9 is the level, 1 the ship, 2 the limit, 6
    // the power, 41 the highest wave and 52 the combat power.
    pal.SetData("fb-2", "ABCDEFGHIJKLMNOPQ", 0, 9, 1, 2, 6, 41, 52);
    card->Show(pal);
    StepSeconds(0.4f);
    EXPECT_TRUE(card->checkShow);
    EXPECT_NEAR(card->transform()->position().y, 0.0f, 0.01f);
    EXPECT_EQ(card->txtName->text(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(card->txtHighWave->text(), "41");
    EXPECT_EQ(card->txtLevel->text(), "9");
    EXPECT_EQ(card->txtLimit->text(), "12");
    EXPECT_EQ(card->txtPower->text(), "16") << "6 + ship 3 + 7";
    EXPECT_EQ(card->txtCombatPower->text(), "52000");
    // Show writes the ship rule back into the caller's object, so pal itself now holds 3 in place
    // of 1.
    EXPECT_EQ(pal.bestSpaceship, 3);
    const auto* ship = card->bestSpaceship->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(ship && ship->sprite);
    EXPECT_EQ(ship->sprite->name, "UI/Ships/Ship3");

    ASSERT_TRUE(testsupport::Tap(card->btnClose->gameObject()));
    EXPECT_EQ(card->transform()->position().y, resting.y) << "back at once";
    StepSeconds(0.3f);
    // Position and flag part ways on closing: the card is back at once, but checkShow stays true
    // at 0.3 seconds and has dropped by 0.6.
    EXPECT_TRUE(card->checkShow);
    StepSeconds(0.3f);
    EXPECT_FALSE(card->checkShow);
    // The test made this object itself, so it also removes it, and the card added to it goes
    // along.
    engine::DestroyImmediate(screen);
}

TEST_F(FriendCardsTest, TappingABoardEntrySlidesInTheDetailCardWithTheEntryAsItIs) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("LeaderBroad"));
    StepFrames(2);
    auto* entry = testsupport::FindUi<leaderboad>(engine::GameObject::Find("LeaderBroad"), "Board/Content/Row2");
    ASSERT_NE(entry, nullptr);
    // These values would change under the other cards' rules: the name would be cut, and ship 1
    // would become 3. Here they must arrive as they are.
    entry->username = "A name longer than sixteen letters";
    entry->sumstart = 87;
    entry->highwave = 120;
    entry->level = 33;
    entry->limit = "15";
    entry->power = "22";
    entry->powercombat = "48";
    entry->spaceship = 1;
    entry->gameObject()->SetActive(true);  // a row shows once a board has filled it
    StepFrames(1);
    engine::GameObject* show = engine::GameObject::Find("Show");
    ASSERT_NE(show, nullptr);
    const float resting = show->transform()->position().y;
    // The card slides to y 0, so a resting place at 0 would let the next position check pass
    // without any movement.
    ASSERT_NE(resting, 0.0f);

    ASSERT_TRUE(testsupport::Tap(entry->gameObject()));
    StepSeconds(0.4f);
    EXPECT_NEAR(show->transform()->position().y, 0.0f, 0.01f);
    // The detail card's component sits on the first child of "Show", while the slide moves "Show"
    // itself.
    auto* card = show->transform()->GetChild(0)->GetComponent<ButonClose>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name->text(), "A name longer than sixteen letters") << "the entry's values unchanged";
    EXPECT_EQ(card->star->text(), "87");
    EXPECT_EQ(card->Endlesss->text(), "120");
    EXPECT_EQ(card->Level->text(), "33");
    EXPECT_EQ(card->limit->text(), "15");
    EXPECT_EQ(card->power->text(), "22");
    EXPECT_EQ(card->Combat->text(), "48");
    EXPECT_EQ(card->space, 1);
    EXPECT_EQ(card->avatar->sprite, entry->ava);

    ASSERT_TRUE(testsupport::Tap(card->btnClose->gameObject()));
    // Unlike the friend's sliding card, this one is checked at its resting place only after time
    // has passed.
    StepSeconds(0.4f);
    EXPECT_NEAR(show->transform()->position().y, resting, 0.01f);
}

}  // namespace
