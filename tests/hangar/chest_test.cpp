// The chest tab of the lucky-spin popup, opened from the home screen: what an opening grants and
// when each reward shows, the cool-down by subscription and VIP, buying for crystals, and the
// back key during and after a reveal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/UIDialogBuyItem.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HomeController.h"
#include "hangar/UIChestController.h"
#include "liveops/SpinController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"

namespace {

class ChestTest : public testsupport::HomeScreenTest {
protected:
    // Goes the way a player does, from the home screen through the spin popup to its chest tab,
    // then gives the tab half a second to settle. Each call loads the home screen again, so a
    // controller from an earlier call must be replaced by the returned one.
    UIChestController* OpenChestTab() {
        OpenHome();
        SpinController* spin = SpinController::Instance();
        spin->Show();
        spin->ClickTabChest();
        StepSeconds(0.5f);
        return UIChestController::instance.get();
    }
    // The cells drawing a reward rather than the closed chest.
    static int Filled(const UIChestController& c, bool normal) {
        int n = 0;
        // One snapshot serves the whole count, so the cells are judged on the same drawn frame.
        const auto frame = drawn::Frame::Now();
        // A generic lambda, so the same count works on the normal and the epic list whatever their
        // container types are.
        auto count = [&n, &frame](const auto& cells) {
            for (const auto& cell : cells) {
                if (!cell) continue;
                for (const std::string& picture : frame.Pictures(cell->gameObject())) {
                    // rfind with position 0 is a prefix test. The break counts a cell once even if
                    // it draws several reward pictures.
                    if (picture.rfind("ChestReward", 0) == 0) {
                        ++n;
                        break;
                    }
                }
            }
        };
        if (normal) count(c.listItemNormal);
        else count(c.listItemEpic);
        return n;
    }
};

TEST_F(ChestTest, AnOpeningRevealsItsSlotsASecondApartAndStartsTheCoolDown) {
    // Two chests, so that one is left after the opening: the disabled open button further down
    // then comes from the running reveal and cool-down, not from an empty stock.
    ItemManager::AddNormalChest(2);
    UIChestController* c = OpenChestTab();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->btnOpenNormal->IsInteractable());
    EXPECT_TRUE(c->notiNormal->activeSelf());
    EXPECT_FALSE(c->btnOpenEpic->IsInteractable()) << "no epic chest held";
    ASSERT_TRUE(testsupport::Click(c->btnOpenNormal.get()));
    // No frame is stepped between the two presses, so the opening must guard itself at once; a
    // second chest taken here would leave 0 below.
    testsupport::Click(c->btnOpenNormal.get());  // a second press of the same frame
    EXPECT_EQ(ItemManager::GetNormalChest(), 1) << "one chest taken";
    EXPECT_TRUE(HomeController::Existing()->isOpenChest);
    EXPECT_FALSE(c->btnOpenNormal->IsInteractable());
    // The index is the number of seconds since the press: the first reward shows at 2 s, the next
    // ones at 3 s and 4 s, and nothing is added at 5 s.
    const int expected[] = {0, 0, 1, 2, 3, 3};  // cells shown at 0..5 s
    for (int s = 0; s <= 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Filled(*c, true), expected[s]);
        // The reveal may be closed from 4 s on, the same second in which the third reward shows.
        EXPECT_EQ(c->isClose, s >= 4);
        StepSeconds(1.0f);
    }
    // The counter ends at 4, one past the three cells that show a reward.
    EXPECT_EQ(c->countItem, 4);
    // Half an hour from the opening, counted on the trusted clock.
    const std::string left = c->txtTimeNormal->text();
    // The loop has stepped six seconds. Depending on how far the trusted clock moved meanwhile,
    // the text still reads the full half hour or something near 00:29:54, so both forms are
    // accepted.
    EXPECT_TRUE(left == "00:30:00" || left.rfind("00:29:", 0) == 0) << left;
    EXPECT_TRUE(c->timeNormal->activeSelf());
    // The back key closes the finished reveal.
    c->ClickClose();
    EXPECT_FALSE(c->dialogItemNormal->activeSelf());
    EXPECT_EQ(Filled(*c, true), 0);
    EXPECT_FALSE(HomeController::Existing()->isOpenChest);
    // The stored end keeps the cool-down over a reopening.
    c = OpenChestTab();
    // One chest is still held, so the button can be disabled here only because the stored end of
    // the cool-down was read back.
    EXPECT_FALSE(c->btnOpenNormal->IsInteractable());
    EXPECT_TRUE(c->timeNormal->activeSelf());
}

TEST_F(ChestTest, TheBackKeyDuringARevealDoesNothing) {
    ItemManager::AddEpicChest(1);
    UIChestController* c = OpenChestTab();
    ASSERT_TRUE(testsupport::Click(c->btnOpenEpic.get()));
    // Three seconds in, the epic reveal is still going, so the close request must leave the dialog
    // open.
    StepSeconds(3.0f);
    c->ClickClose();
    EXPECT_TRUE(c->dialogItemEpic->activeSelf()) << "the reveal is still running";
    // 3.0 + 3.5 makes 6.5 seconds since the press, by which time the epic reveal has finished and
    // closing is allowed.
    StepSeconds(3.5f);
    EXPECT_TRUE(c->isClose);
    EXPECT_EQ(Filled(*c, false), 5) << "five slots; the sixth cell keeps its idle look";
    c->ClickClose();
    EXPECT_FALSE(c->dialogItemEpic->activeSelf());
}

TEST_F(ChestTest, CoolDownBySubscriptionAndVip) {
    struct Case { const char* name; int legendary, vip; float hours; };
    // The subscription halves the half hour to 0.25. VIP 10 and VIP 11 are the two sides of the
    // limit: from 11 the wait drops to zero, with or without the subscription.
    const Case cases[] = {
        {"plain", 0, 0, 0.5f}, {"top subscription", 1, 0, 0.25f}, {"VIP 10", 0, 10, 0.5f},
        {"VIP 11", 0, 11, 0.0f}, {"VIP 11 with the subscription", 1, 11, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are written in every row, so nothing of the row before can leak into the
        // result.
        engine::Prefs::SetInt(stored_keys::LEGENDARY_SUBSCRIPTION, c.legendary);
        DecodeData::Set(GAMESTATE::VIP, c.vip);
        EXPECT_FLOAT_EQ(UIChestController::CoolDownHours(), c.hours);
    }
    // Opened with the subscription, the stored end lies a quarter of an hour ahead.
    engine::Prefs::SetInt(stored_keys::LEGENDARY_SUBSCRIPTION, 1);
    // The last row left VIP at 11, which would make the cool-down zero and hide the subscription's
    // quarter of an hour.
    DecodeData::Set(GAMESTATE::VIP, 0);
    ItemManager::AddNormalChest(1);
    UIChestController* ch = OpenChestTab();
    // Read before the click, so the stored end can be measured from the moment of opening.
    const DateTime before = ItemManager::Now();
    ASSERT_TRUE(testsupport::Click(ch->btnOpenNormal.get()));
    const double left = (ItemManager::ReadTimestamp(stored_keys::COUNT_DOWN_NORMAL_CHEST, before) - before).TotalSeconds();
    // 0.25 hours is 900 seconds; the two seconds of tolerance cover the clock moving between the
    // reading and the click.
    EXPECT_NEAR(left, 15 * 60, 2.0);
    // 29 * 60 + 59 is 1799 seconds, which must keep its leading zero hours.
    EXPECT_EQ(UIChestController::CountDownText(TimeSpan::FromSeconds(29 * 60 + 59)), "00:29:59");
}

TEST_F(ChestTest, SlotsGrantFromTheirOwnTables) {
    UIChestController* c = OpenChestTab();
    ASSERT_NE(c, nullptr);
    // The sets stand in slot order, so slot 1 is entry 0. As the sums below show, 6 grants gold, 5
    // grants crystals and 14 a piece; slots 3 and 5 can both give a piece.
    const std::set<int> allowed[] = {{0, 1, 2, 3, 4}, {7, 8, 9, 10, 11}, {6, 14}, {9, 10, 11, 12, 13}, {5, 14}};
    int pieces = 0, slot5Pieces = 0;
    long long gold = 0, crystals = 0;
    // A fixed seed gives the same rolls on every run, so the counts at the end do not vary by
    // chance.
    engine::Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        // i % 5 cycles through the slots 1 to 5, which makes 100 rolls for each slot out of 500.
        const int slot = 1 + i % 5;
        const int index = c->RandomSlotChest(slot);
        EXPECT_TRUE(allowed[slot - 1].count(index)) << "slot " << slot << " gave " << index;
        // The comma keeps both updates under the if; the comparison adds 1 for slot 5 and 0 for
        // another slot.
        if (index == 14) ++pieces, slot5Pieces += slot == 5;
        // numberItem holds the amount of the latest roll, so it has to be added up before the next
        // roll replaces it.
        if (index == 6) gold += c->numberItem;
        if (index == 5) crystals += c->numberItem;
    }
    // The rolls must have paid into the profile itself, not just returned an index; the profile
    // starts with no pieces, gold or crystals, so the totals can be compared directly.
    EXPECT_EQ(ItemManager::GetPiece(), pieces);
    EXPECT_EQ(GoldInapp::gold, gold);
    EXPECT_EQ(GoldInapp::crystal, crystals);
    // Two in five of slot 5's hundred rolls are pieces.
    EXPECT_GT(slot5Pieces, 25);
    EXPECT_LT(slot5Pieces, 55);
}

TEST_F(ChestTest, BuyingTakesExactlyThePriceAndShortOfCrystalsSpendsNothing) {
    // crystals is the balance before the press, and bought tells whether it should be enough.
    struct Case { const char* name; bool normal; int crystals; bool bought; };
    // Each chest is tried with its exact price and with one crystal less, so a comparison that is
    // off by one fails in one of the two rows.
    const Case cases[] = {
        {"normal with exactly 7", true, 7, true}, {"normal with 6", true, 6, false},
        {"epic with exactly 20", false, 20, true}, {"epic with 19", false, 19, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EngineTest::TearDown();
        SetUp();
        GoldInapp::UpdateCrystal(k.crystals, CollectCrystal::Chest);
        UIChestController* c = OpenChestTab();
        ASSERT_TRUE(testsupport::Click((k.normal ? c->btnBuyNormal : c->btnBuyEpic).get()));
        StepFrames(1);
        // A purchase at the exact price leaves 0; a refused one must leave the balance as it was,
        // for example 6 of 6.
        EXPECT_EQ(GoldInapp::crystal, k.bought ? 0 : k.crystals);
        EXPECT_EQ(k.normal ? ItemManager::GetNormalChest() : ItemManager::GetEpicChest(), k.bought ? 1 : 0);
        // The offer appears exactly when the purchase was refused.
        EXPECT_EQ(UIDialogBuyItem::Current() != nullptr, !k.bought);
    }
}

}  // namespace

namespace {

// The information panels open and close from their own buttons; a piece won shows the new count
// on the piece counter a second later, with its animation.
TEST_F(ChestTest, AboutPanelsAndThePieceCounterAnimation) {
    UIChestController* c = OpenChestTab();
    ASSERT_NE(c, nullptr);
    engine::GameObject* root = c->gameObject();
    for (const char* side : {"Normal", "Epic"}) {
        SCOPED_TRACE(side);
        engine::GameObject* about = std::string(side) == "Normal" ? c->aboutNormal.get() : c->aboutEpic.get();
        ASSERT_NE(about, nullptr);
        EXPECT_FALSE(about->activeSelf());
        // The opening button is looked up on the chest's own side, while the closing one is looked
        // up inside the panel, where the name BtnClose cannot be confused with the popup's own.
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(root, std::string(side) + "/BtnAbout")));
        EXPECT_TRUE(about->activeSelf());
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(about, "BtnClose")));
        EXPECT_FALSE(about->activeSelf());
    }

    // Slot 5 gives a piece two times in five: roll until it does.
    engine::Random::InitState(3);
    const int before = ItemManager::GetPiece();
    int index = -1;
    // Stops at the first piece, so exactly one is won and before + 1 is the count to look for. The
    // limit of 50 keeps a broken table from looping forever, and the assertion after it reports
    // that case.
    for (int i = 0; i < 50 && index != 14; ++i) index = c->RandomSlotChest(5);
    ASSERT_EQ(index, 14);
    // The piece is already in the profile at this moment; the counter on screen follows a second
    // later, which the 1.1 seconds below cover.
    EXPECT_NE(c->txtPiece->text(), std::to_string(before + 1)) << "not before a second";
    StepSeconds(1.1f);
    EXPECT_EQ(c->txtPiece->text(), std::to_string(ItemManager::GetPiece()));
    EXPECT_TRUE(c->animPiece->GetCurrentAnimatorStateInfo(0).IsName("GetPiece"));
}

// What the spin popup's two tabs draw, as a player sees them: no picture slot is a blank panel,
// and every button shows a caption, a price or a picture of what it does.
class SpinTabsDrawn : public ChestTest {
protected:
    // The buttons under `root` drawn with nothing on their faces, by name.
    static std::vector<std::string> BareButtons(const drawn::Frame& frame, engine::GameObject* root) {
        std::vector<std::string> bare;
        std::vector<engine::Button*> buttons;
        Collect(root, buttons);
        for (engine::Button* b : buttons) {
            engine::GameObject* g = b->gameObject();
            // A button that is inactive or takes up no width on the screen is not seen, so it does
            // not have to explain itself.
            if (!g->activeInHierarchy() || frame.WidthDrawn(g) <= 0.0f) continue;
            bool says = false;
            // A text made up of blanks does not count as a caption.
            for (const std::string& t : frame.Texts(g)) says = says || t.find_first_not_of(" ") != std::string::npos;
            // A drawing on the button or beneath it is enough. Once says is true, the later items
            // cannot undo it.
            for (const drawn::Item& i : frame.items) says = says || (i.drawing && drawn::Frame::Under(i.element, g));
            if (!says) bare.push_back(g->name());
        }
        return bare;
    }
    // Walks the tree depth first, parent before children, and adds to the caller's list. It does
    // not filter; BareButtons decides which of the buttons matter.
    static void Collect(engine::GameObject* g, std::vector<engine::Button*>& out) {
        if (auto* b = g->GetComponent<engine::Button>()) out.push_back(b);
        for (engine::Transform* t : g->transform()->children()) Collect(t->gameObject(), out);
    }
    // Puts each name on an indented line of its own for the failure message; an empty list gives
    // an empty string.
    static std::string Join(const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& x : v) s += "\n  " + x;
        return s;
    }
};

TEST_F(SpinTabsDrawn, EveryPictureAndButtonOfBothTabsShowsWhatItIs) {
    const drawn::GameLooks looks;
    ItemManager::AddNormalChest(1);
    ItemManager::AddEpicChest(1);
    OpenHome();
    SpinController* spin = SpinController::Instance();
    spin->Show();
    StepSeconds(0.5f);
    engine::GameObject* root = spin->gameObject();
    struct Case { const char* what; std::function<void()> reach; };
    // The rows form a chain: each one continues from the screen the row before left behind, so
    // they cannot be reordered or run alone.
    const Case cases[] = {
        {"the wheel tab", [] {}},
        {"the chest tab", [spin] { spin->ClickTabChest(); }},
        {"a normal chest revealing", [] { testsupport::Click(UIChestController::instance->btnOpenNormal.get()); }},
        {"the normal chest revealed", [this] { StepSeconds(4.0f); }},
        {"an epic chest revealed", [this] {
             // The finished normal reveal has to be closed before the epic chest can be opened.
             // The 6.5 seconds are the time an epic reveal needs, as in the back key test.
             UIChestController* c = UIChestController::instance.get();
             testsupport::Click(c->btnCloseItem.get());
             StepSeconds(0.5f);
             testsupport::Click(c->btnOpenEpic.get());
             StepSeconds(6.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.reach();
        StepSeconds(0.5f);
        // The blank and bare checks share this snapshot, so they and their failure lists describe
        // the same frame.
        const auto frame = drawn::Frame::Now();
        EXPECT_TRUE(frame.BlankPictures(root).empty()) << "picture slots drawn blank:" << Join(frame.BlankPictures(root));
        EXPECT_TRUE(BareButtons(frame, root).empty()) << "buttons drawn bare:" << Join(BareButtons(frame, root));
    }
}

TEST_F(SpinTabsDrawn, TheChestTabSaysWhatEachChestIsCostsAndHolds) {
    const drawn::GameLooks looks;
    ItemManager::AddPiece(3);
    UIChestController* c = OpenChestTab();
    ASSERT_NE(c, nullptr);
    const auto frame = drawn::Frame::Now();
    struct Case { engine::Button* open; engine::Button* buy; const char* title; const char* price; };
    const Case cases[] = {{c->btnOpenNormal.get(), c->btnBuyNormal.get(), "Chest", "7"},
                          {c->btnOpenEpic.get(), c->btnBuyEpic.get(), "Epic chest", "20"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        // The title is searched under the open button's parent, so the title of the other chest
        // cannot satisfy the check.
        engine::GameObject* side = k.open->gameObject()->transform()->parent()->gameObject();
        EXPECT_TRUE(frame.ShowsText(k.title, side));
        engine::Transform* chest = k.open->gameObject()->transform()->Find("Chest");
        ASSERT_NE(chest, nullptr);
        EXPECT_TRUE(frame.DrawsItsPicture(chest->gameObject())) << "the chest is drawn on its open button";
        const auto prices = frame.Texts(k.buy->gameObject());
        // The price must be a text of its own on the button: "7" does not match within a longer
        // text.
        EXPECT_NE(std::find(prices.begin(), prices.end(), k.price), prices.end()) << "the crystal price on the buy button";
        EXPECT_TRUE(frame.ShowsPicture("IconCrystal", k.buy->gameObject()));
    }
    EXPECT_TRUE(frame.ShowsText("3", c->txtPiece->gameObject()));
    EXPECT_TRUE(frame.ShowsPicture("IconPiece", c->gameObject())) << "the piece count stands by its picture";
    // The notification switch says what it is and whether it is on, and follows a tap.
    EXPECT_TRUE(frame.ShowsText("Notifications", c->btnNotiMe->gameObject()));
    EXPECT_TRUE(frame.ShowsText("On", c->btnNotiMe->gameObject()));
    ASSERT_TRUE(testsupport::Click(c->btnNotiMe.get()));
    StepFrames(1);
    // The earlier frame was taken before the tap, so a new one is needed.
    EXPECT_TRUE(drawn::Frame::Now().ShowsText("Off", c->btnNotiMe->gameObject()));
    // The stored value works in reverse: 0, also the default, is shown as On, and 1 as Off.
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::RECIVE_NOTIFICATIONS, 0), 1);
}

}  // namespace
