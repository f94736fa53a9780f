/*
 * Drives the level map and the loadout popup through taps and click handlers, then checks the
 * stored profile, the item statics and the drawn frame. Tests write their state first (DecodeData,
 * Prefs, ItemManager), then load the "ChoseLevel" scene and step frames so the screen builds
 * itself from that state. The statics outlive a scene, so tests that walk a table of profiles
 * reset the fixture before each row and write the row's profile after the reset. Popups are
 * reached through their Current() accessors, which is why frames are stepped between a tap and the
 * check on what it opened.
 */
#include <gtest/gtest.h>
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "framework/screenkit/ScreenKit.h"

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/WaitScene.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HangarTest.h"
#include "hangar/ShipRecommender.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
#include "liveops/UIRecommnedGun.h"
#include "profile/DecodeData.h"
#include "support/UiDriver.h"

namespace {

using engine::Prefs;
using testsupport::Click;
using testsupport::FindButton;

// Levels are numbered from 1 in these helpers while listLevel is indexed from 0, so level 5 is
// listLevel[4].
class LevelSelectTest : public HangarTest {
protected:
    // Callers set the profile beforehand, because the screen has already run its first frame when
    // this returns. The pointer is borrowed from the screen's own instance and is meant for use
    // while that scene is loaded.
    UIChooseLevel* Open() {
        // EXPECT instead of ASSERT: gtest's fatal assertions need a function that returns void.
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(1);
        return UIChooseLevel::instance.get();
    }
    // The key is the PASS_CAMPAIGN prefix with the level number appended. Passing 0 stars stores a
    // zero, it does not leave the key out.
    static void Pass(int level, int stars) { DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::to_string(level), stars); }
    // Goes through the level's button as a player does. The level must be open in the profile: a
    // locked one opens no popup and the result is null, so callers check it before use.
    UICustomItem* OpenLoadout(int level) {
        auto* screen = Open();
        EXPECT_TRUE(Click(screen->listLevel[static_cast<size_t>(level - 1)]->button.get()));
        StepFrames(2);
        return UICustomItem::Current();
    }
};

// Covers a fresh profile, a player at level 4 and one at the last level, 160.
TEST_F(LevelSelectTest, LocksAndStarsFollowTheProfile) {
    struct Case { int stored; std::vector<std::pair<int, int>> passed; };
    // A stored 0 means that nothing is written; the pairs are level and stars. In the second row
    // level 4 has 2 stars stored but is itself the level to clear next, so it must show none. In
    // the third row level 160 shows its 2, and level 1, with nothing stored, shows 1.
    const Case cases[] = {{0, {}}, {4, {{1, 3}, {2, 1}, {3, 2}, {4, 2}}}, {160, {{159, 3}, {160, 2}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Gives the row a fixture of its own within one test; otherwise the stars of the row
        // before would still be stored. The qualified name calls that class's TearDown directly,
        // without virtual dispatch.
        EngineTest::TearDown();
        SetUp();
        if (c.stored) DecodeData::Set(GAMESTATE::LEVEL, c.stored);
        for (auto [level, stars] : c.passed) Pass(level, stars);
        auto* screen = Open();
        ASSERT_EQ(screen->listLevel.size(), 160u);
        const int open = c.stored ? c.stored : 1;  // a fresh profile plays level 1
        for (auto& item : screen->listLevel) {
            EXPECT_EQ(item->IsLocked(), item->level > open) << item->level;
            EXPECT_EQ(item->lockObj->activeSelf(), item->level > open);
            int stars = 0;
            for (auto& s : item->stars) stars += s->activeSelf() ? 1 : 0;
            // Levels below the player's own read 1 star when none are stored; the level to clear
            // next has none (except the last level, which is never cleared again), locked none.
            int expected = 0;
            if (item->level < open || (item->level == 160 && open == 160)) {
                expected = 1;
                for (auto [level, st] : c.passed) if (level == item->level) expected = st;
            }
            EXPECT_EQ(stars, expected) << item->level;
        }
        // Endless and the tournament wait for level 10.
        EXPECT_EQ(screen->btnPlayEndless->IsInteractable(), open > 9);
        EXPECT_EQ(screen->btnTournament->gameObject()->activeSelf(), open > 9);
        // Compared with the stored value, not with open, so the fresh profile counts as 0. The
        // quests wait for level 11, one later than endless.
        EXPECT_EQ(screen->questObject->activeSelf(), c.stored >= 11);
    }
}

// With 3 reached, level 5 is locked and level 3 is the last open one.
TEST_F(LevelSelectTest, LockedLevelDoesNothingOpenLevelOpensTheLoadout) {
    DecodeData::Set(GAMESTATE::LEVEL, 3);
    auto* screen = Open();
    // The handler is called directly, so the refusal has to come from ClickLevel itself and not
    // from a button that ignores taps.
    screen->listLevel[4]->ClickLevel();
    StepFrames(1);
    EXPECT_EQ(UICustomItem::Current(), nullptr);
    EXPECT_TRUE(Click(screen->listLevel[2]->button.get()));
    StepFrames(1);
    EXPECT_EQ(GameManager::levelScene, 3);
    ASSERT_NE(UICustomItem::Current(), nullptr);
    EXPECT_TRUE(ItemManager::isShowBoosterPopup);
}

// In the tutorial the hand is shown and a tap on another tab must leave the campaign tab chosen.
TEST_F(LevelSelectTest, TutorialLeavesOnlyTheMap) {
    GameContext::Instance()->isTutorial = true;
    auto* screen = Open();
    EXPECT_TRUE(screen->hand->activeSelf());
    // The result of the tap is left unchecked; what counts is which tab wears the chosen picture
    // afterwards.
    Click(screen->btnEndless.get());
    const auto frame = drawn::Frame::Now();
    EXPECT_TRUE(frame.ShowsPicture(UIChooseLevel::kSprSelect, screen->btnCampaign->gameObject()))
        << "tabs have no handlers in the tutorial";
    EXPECT_TRUE(frame.ShowsPicture(UIChooseLevel::kSprUnselect, screen->btnEndless->gameObject()));
}

TEST_F(LevelSelectTest, DifficultyOpensAtStoredStarsAndScalesPrices) {
    // The prices are in the order bullet, super, health, bomb, shield.
    struct Case { int stars; int index; std::array<int, 5> prices; };
    // No single factor links the rows: from index 0 to 2 the super goes from 2000 to 3000 but
    // health from 5000 to 8000, and the bullet still costs 1000 at index 1. Each price is
    // therefore listed.
    const Case cases[] = {{0, 0, {1000, 2000, 5000, 4000, 3000}},
                          {1, 1, {1000, 2500, 6500, 5000, 3500}},
                          {3, 2, {1500, 3000, 8000, 6000, 4500}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        Pass(5, c.stars);
        auto* p = OpenLoadout(5);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->index, c.index);
        EXPECT_EQ(GameManager::difficultLevelCampaign, c.index);
        EXPECT_EQ((std::array<int, 5>{p->costBullet, p->costSuper, p->costHealth, p->costBomb, p->costShield}), c.prices);
        // In the first row a page forward leads to index 1, where an opening would charge 2500 for
        // the super. The price must stay at the 2000 worked out when the popup opened.
        p->ClickNextMode();
        EXPECT_EQ(p->costSuper, c.prices[1]) << "paging keeps the opening's prices";
    }
    // Static calls that need no open popup, hence after the loop. Both arguments count: 50 with 2
    // and 100 with 1 each give 200.
    EXPECT_EQ(UICustomItem::ConditionStar(50, 2), 200);
    EXPECT_EQ(UICustomItem::ConditionStar(100, 1), 200);
    EXPECT_EQ(UICustomItem::ConditionStar(160, 0), 210);
}

TEST_F(LevelSelectTest, TheShownDifficultySaysItsNameAndTheGoldItsCoin) {
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    Pass(5, 3);
    auto* p = OpenLoadout(5);
    ASSERT_NE(p, nullptr);
    // Returns the "Name" text of the first mode label that is active in the hierarchy. The
    // bracketed fallbacks make a failed comparison tell whether the label or its name child was
    // absent.
    const auto shownName = [p]() -> std::string {
        for (const auto& mode : p->txtMode) {
            if (!mode || !mode->activeInHierarchy()) continue;
            auto* name = mode->transform()->Find("Name");
            return name ? name->gameObject()->GetComponent<engine::Text>()->text() : "(no name)";
        }
        return "(none shown)";
    };
    // Three stars open the popup at index 2, so two pages back pass through the three names from
    // the hardest to the easiest.
    EXPECT_EQ(shownName(), screenkit::Localize("title_crazy_mode"));
    p->ClickBackMode();
    StepFrames(1);
    EXPECT_EQ(shownName(), screenkit::Localize("btn_hard"));
    p->ClickBackMode();
    StepFrames(1);
    EXPECT_EQ(shownName(), screenkit::Localize("btn_medium"));
    auto* coin = p->botContentCampaign->transform()->Find("GoldIcon");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->gameObject()->GetComponent<engine::Image>()->spriteName(), "IconGold");
}

// Follows two chosen items from the tap through the stock and the stored records to the flags the
// round reads.
TEST_F(LevelSelectTest, ChosenItemsAndDifficultyReachTheRound) {
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    Pass(6, 1);
    ItemManager::numPower = 2;
    ItemManager::numShield = 1;
    // The stock is held both in the ItemManager statics and in Prefs. Both start from the same
    // numbers so that the stored ones can be checked after the taps: 2 - 1 = 1 bullet and 1 - 1 =
    // 0 shields.
    Prefs::SetInt("NumPower", 2);
    Prefs::SetInt("NumShield", 1);
    auto* p = OpenLoadout(6);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->index, 1);
    p->ClickBackMode();  // Medium: no star requirement
    EXPECT_TRUE(Click(p->btnBullet.get()));
    EXPECT_TRUE(Click(p->btnShield.get()));
    EXPECT_TRUE(ItemManager::powerUp);
    EXPECT_TRUE(ItemManager::activeInvi);
    // The default of -1 tells a missing key from a stored 0, which is the value expected for the
    // shield.
    EXPECT_EQ(Prefs::GetInt("NumPower", -1), 1);
    EXPECT_EQ(Prefs::GetInt("NumShield", -1), 0);
    p->ClickStart(false);
    StepSeconds(0.5f);
    EXPECT_TRUE(DialogItemManager::check);
    EXPECT_EQ(GameManager::levelScene, 6);
    EXPECT_EQ(GameManager::difficultLevelCampaign, 0);
    EXPECT_EQ(GAMESTATE::recordlevelPlay, 6);
    EXPECT_EQ(Prefs::GetInt("RecordItemPowerUp", 0), 1);
    EXPECT_EQ(Prefs::GetInt("RecordItemActiveInvi", 0), 1);
    EXPECT_EQ(ItemManager::PlayMode, GamePlayMode::Campaign);
    EXPECT_TRUE(ItemManager::powerUp) << "the round receives the flags";
    // Closing the popup hands taken items back, but starting the round must not, so the count
    // stays at 2 - 1 = 1.
    EXPECT_EQ(ItemManager::numPower, 1) << "nothing handed back on play";
}

TEST_F(LevelSelectTest, ChosenItemsWearTheChosenFrameAndTheRetryHintPointsAtOne) {
    // Level 6 lost last, reached 10: the hint walks the items in order and stops at the first
    // whose hint was never shown; it shows only when the player has that item.
    struct Case { const char* name; int power, super; std::vector<const char*> shownBefore; int hinted; };
    // The second row owns three supers and still expects nothing: the walk stops at the bullet,
    // whose hint was never shown, and the player has no bullets. Marking the bullet's hint as
    // shown lets the third row reach the super.
    const Case cases[] = {
        {"bullets owned: the bullet's hint", 2, 0, {}, 0},
        {"no bullets: nothing shows", 0, 3, {}, -1},
        {"bullet hint seen: the super's", 0, 3, {"IsUsedItemBullet"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        // The loadout opened below is for this same level.
        GAMESTATE::lastLoseLevel = 6;
        ItemManager::numPower = c.power;
        ItemManager::numSuper = c.super;
        for (const char* key : c.shownBefore) Prefs::SetInt(key, 1);
        auto* p = OpenLoadout(6);
        ASSERT_NE(p, nullptr);
        // Case::hinted is a position in this array, so the order here and the numbers in the table
        // must change together.
        engine::Button* buttons[6] = {p->btnBullet.get(), p->btnSuper.get(), p->btnHealth.get(),
                                      p->btnBomb.get(),   p->btnShield.get(), p->btnSpaceship.get()};
        auto frame = drawn::Frame::Now();
        for (int i = 0; i < 6; ++i) {
            // Checks presence and absence in one pass: with hinted at -1 no index matches, so none
            // of the six buttons may show the arrow.
            EXPECT_EQ(frame.ShowsPicture("UI/Loadout/HintArrow", buttons[i]->gameObject()), i == c.hinted) << "item " << i;
            EXPECT_TRUE(frame.ShowsPicture(UICustomItem::kSprUnSelect, buttons[i]->gameObject())) << "item " << i;
        }
        if (c.hinted < 0) continue;
        // A tap chooses the hinted item: its hint stops and its frame shows it chosen; a second
        // tap gives it back and the frame goes back to unchosen.
        engine::Button* hinted = buttons[c.hinted];
        ASSERT_TRUE(Click(hinted));
        // A frame holds what was drawn when Now() was called, so it has to be taken again after
        // the tap.
        frame = drawn::Frame::Now();
        EXPECT_FALSE(frame.ShowsPicture("UI/Loadout/HintArrow"));
        EXPECT_TRUE(frame.ShowsPicture(UICustomItem::kSprSelect, hinted->gameObject()));
        EXPECT_FALSE(frame.ShowsPicture(UICustomItem::kSprSelect, buttons[2]->gameObject()));
        // The chosen face is painted in another colour than an unchosen one: a player sees it.
        // Drawn as the game's window draws it: the face's rim is its brightest paint.
        {
            const drawn::GameLooks looks;
            const auto shown = drawn::Frame::Now();
            // Finds the button's brightest paint by the sum of red, green and blue. Text, items
            // without an element, other objects' items and paint with alpha under 0.5 are skipped;
            // if nothing is left the result is the clear colour.
            auto rim = [&shown](const engine::Button* b) {
                engine::Color best = engine::Color::clear();
                for (const drawn::Item& i : shown.items) {
                    // The faint sheen along the top edge is white on every face: left out.
                    if (i.text || !i.element || i.element->gameObject() != b->gameObject() || i.color.a < 0.5f) continue;
                    if (i.color.r + i.color.g + i.color.b > best.r + best.g + best.b) best = i.color;
                }
                return best;
            };
            // The unchosen face is taken from the health button, or from the bullet's if health
            // were the hinted item, so that a button is never compared with itself.
            const engine::Color chosen = rim(hinted), plain = rim(buttons[c.hinted == 2 ? 0 : 2]);
            // The three channel differences are added up: 0.1 in each makes 0.3 and passes, while
            // 0.05 in each makes 0.15 and fails.
            EXPECT_GT(std::fabs(chosen.b - plain.b) + std::fabs(chosen.r - plain.r) + std::fabs(chosen.g - plain.g), 0.2f)
                << "the chosen item's frame stands out";
        }
        ASSERT_TRUE(Click(hinted));
        EXPECT_TRUE(drawn::Frame::Now().ShowsPicture(UICustomItem::kSprUnSelect, hinted->gameObject()));
    }
}

TEST_F(LevelSelectTest, TheChosenTabAndTheNextLevelAreMarkedOnTheMap) {
    DecodeData::Set(GAMESTATE::LEVEL, 12);
    auto* screen = Open();
    StepSeconds(2.5f);  // the map slides to the level to play
    auto frame = drawn::Frame::Now();
    EXPECT_TRUE(frame.ShowsPicture(UIChooseLevel::kSprSelect, screen->btnCampaign->gameObject()));
    // The mark sits over the level to clear next and no other.
    for (int level : {11, 12, 13}) {
        EXPECT_EQ(frame.ShowsPicture("UI/Map/FxSelectLV", screen->listLevel[static_cast<size_t>(level - 1)]->gameObject()),
                  level == 12)
            << "level " << level;
    }
    struct Tab { engine::Button* button; };
    // The campaign tab is already chosen when the map opens, so it comes last: by then another tab
    // has been chosen and the tap has something to change.
    const Tab tabs[] = {{screen->btnEndless.get()}, {screen->btnBoss.get()}, {screen->btnCampaign.get()}};
    for (const Tab& t : tabs) {
        ASSERT_TRUE(Click(t.button));
        frame = drawn::Frame::Now();
        // Looking at the three tabs after each tap also proves that the tab chosen before went
        // back to the unchosen picture.
        for (engine::Button* b : {screen->btnCampaign.get(), screen->btnEndless.get(), screen->btnBoss.get()}) {
            EXPECT_TRUE(frame.ShowsPicture(b == t.button ? UIChooseLevel::kSprSelect : UIChooseLevel::kSprUnselect, b->gameObject()))
                << b->gameObject()->name();
        }
    }
}

// The recommended level takes the mark from the level to clear next, which would be 30 here.
TEST_F(LevelSelectTest, ComingBackFromARecommendationMarksTheRecommendedLevel) {
    DecodeData::Set(GAMESTATE::LEVEL, 30);
    ItemManager::isBackSelectLV = true;
    ItemManager::levelShowRecommend = 20;
    auto* screen = Open();
    StepSeconds(1.5f);
    const auto frame = drawn::Frame::Now();
    // Index 19 is level 20 and index 29 is level 30.
    EXPECT_TRUE(frame.ShowsPicture("UI/Map/FxSelectLV", screen->listLevel[19]->gameObject()));
    EXPECT_FALSE(frame.ShowsPicture("UI/Map/FxSelectLV", screen->listLevel[29]->gameObject()));
}

TEST_F(LevelSelectTest, PlayRefusedByDifficultyRules) {
    struct Case { int stars; int pageTo; const char* key; };
    // Without stars the popup opens at index 0 and is paged to a difficulty whose predecessor was
    // not passed. With 1 star it already opens at index 1, so no paging happens and the refusal
    // comes from the star requirement.
    const Case cases[] = {{0, 1, "msg_pass_medium"}, {0, 2, "msg_pass_hard_mode_first"}, {1, 1, "msg_not_enough_star"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        Pass(7, c.stars);
        auto* p = OpenLoadout(7);
        ASSERT_NE(p, nullptr);
        while (p->index < c.pageTo) p->ClickNextMode();
        p->PlayCampaign();
        StepFrames(2);
        EXPECT_NE(DialogConfirm::Current(), nullptr);
        EXPECT_NE(UICustomItem::Current(), nullptr) << "the popup stays open";
        // This flag is set when a round starts, so it must still be false after a refusal.
        EXPECT_FALSE(DialogItemManager::check);
    }
}

TEST_F(LevelSelectTest, VipFreeAndKindItemsGiveBackOnlyWhatWasTaken) {
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    DecodeData::Set(GAMESTATE::ITEM_BOMB_THUNDER, 1);
    ItemManager::vip = 9;  // super is free from VIP 9
    ItemManager::numSuper = 0;
    ItemManager::numBoom = 3;
    auto* p = OpenLoadout(2);
    ASSERT_NE(p, nullptr);
    // Each round of the loop chooses the super and gives it back. If giving back ignored that
    // nothing was taken from the stock, the count would stand at 3 after the loop.
    for (int i = 0; i < 3; ++i) {
        p->ClickSuper();
        p->ClickSuper();
    }
    EXPECT_EQ(ItemManager::numSuper, 0) << "toggling a free item mints nothing";
    p->ClickSuper();
    EXPECT_TRUE(ItemManager::superPower);
    p->SelectUniqueBomb(1);
    // 3 - 2 = 1 here; closing must add the same 2 again and end at 3, not at 2 as it would for a
    // plain bomb.
    EXPECT_EQ(ItemManager::numBoom, 1) << "the thunder bomb takes 2";
    p->ClickClose();
    StepSeconds(0.5f);
    EXPECT_EQ(UICustomItem::Current(), nullptr);
    EXPECT_FALSE(ItemManager::superPower);
    EXPECT_FALSE(ItemManager::activeBoom);
    EXPECT_EQ(ItemManager::numSuper, 0) << "the free super is not refunded";
    EXPECT_EQ(ItemManager::numBoom, 3) << "the thunder bomb gives back both";
}

TEST_F(LevelSelectTest, EmptyStockOffersAPurchaseForGold) {
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    GoldInapp::UpdateGold(1500, CollectGold::Chest);
    auto* p = OpenLoadout(1);
    ASSERT_NE(p, nullptr);
    p->ClickBullet();
    auto* buy = UIDialogBuyItem::Current();
    ASSERT_NE(buy, nullptr);
    // The bullet costs 1000 here, so 1500 gold leaves 500.
    buy->OnClickYes();
    StepSeconds(0.5f);
    EXPECT_TRUE(ItemManager::powerUp);
    EXPECT_EQ(GoldInapp::gold, 500);
    // Taken counts what came out of the stock. The use was paid for with gold, so it is 0, and the
    // tap below has nothing to put back.
    EXPECT_EQ(p->Taken(UICustomItem::ItemBullet), 0);
    p->ClickBullet();
    EXPECT_EQ(ItemManager::numPower, 0) << "a bought use is not turned into stock";
}

// The purchase offer of an item out of stock shows the item's picture and its gold price beside
// the coin, with no other words drawn over the price.
TEST_F(LevelSelectTest, TheOfferOfAnItemDrawsItAndItsGoldPrice) {
    const drawn::GameLooks looks;
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    // The tap is a pointer to a member function, so both items run through one body. The call
    // needs the brackets around p->*c.tap because a function call binds tighter than ->*.
    struct Case { const char* what; void (UICustomItem::*tap)(); };
    const Case cases[] = {{"power", &UICustomItem::ClickBullet}, {"life", &UICustomItem::ClickHealth}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        auto* p = OpenLoadout(1);
        ASSERT_NE(p, nullptr);
        (p->*c.tap)();
        StepSeconds(0.5f);
        auto* buy = UIDialogBuyItem::Current();
        ASSERT_NE(buy, nullptr);
        const auto frame = drawn::Frame::Now();
        EXPECT_TRUE(frame.DrawsItsPicture(buy->imgItem->gameObject())) << "the item's picture";
        EXPECT_TRUE(frame.BlankPictures(buy->gameObject()).empty());
        engine::GameObject* button = buy->btnBuy->gameObject();
        EXPECT_TRUE(frame.ShowsPicture("IconGold", button));
        const auto words = frame.Texts(button);
        ASSERT_EQ(words.size(), 1u) << "only the price on the button";
        EXPECT_FALSE(words[0].empty());
        // The search finds nothing when the text holds digits and commas alone: "1,000" passes and
        // "x1000" does not. An empty text would pass as well, which is why it is ruled out first.
        EXPECT_EQ(words[0].find_first_not_of("0123456789,"), std::string::npos) << words[0] << ": the price alone";
        buy->OnClickNo();
        StepSeconds(0.5f);
    }
}

// With a ship suggestion pending, starting shows the recommendation first, and how the player
// leaves it decides whether the round begins.
TEST_F(LevelSelectTest, RecommendationClosedPlaysUpgradeLeavesWithTheItems) {
    struct Case { const char* name; bool upgrade; bool checkDrop; const char* nextScene; bool played; };
    // The empty scene name in the second row means that no scene was requested.
    const Case cases[] = {
        {"closed: the round starts", false, false, "Loading", true},
        {"closed while a drop is being shown: nothing starts", false, true, "", false},
        {"upgrade: the upgrade scene, items kept", true, false, "Upgrade", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        ItemManager::numPower = 1;
        ItemManager::checkDrop = c.checkDrop;
        // Set after the reset and before the start, which looks for a pending ship.
        ShipRecommender::Instance()->currentShip = 5;  // left pending by the last loss
        Pass(3, 0);  // opens on Medium, which needs no stars
        auto* p = OpenLoadout(3);
        ASSERT_NE(p, nullptr);
        p->ClickBullet();
        ASSERT_TRUE(ItemManager::powerUp);
        p->ClickStart(false);
        StepSeconds(0.3f);
        auto* gun = UIRecommnedGun::Current();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->type, TypeRecommend::SHIP);
        EXPECT_EQ(ItemManager::shipRecommend, 5);
        {
            const auto frame = drawn::Frame::Now();
            EXPECT_TRUE(frame.ShowsPicture(UIRecommnedGun::ShipPicture(5), gun->gameObject())) << "the suggested ship is drawn";
            // A neighbouring ship's picture must be absent, which shows that the drawing depends
            // on the suggested number.
            EXPECT_FALSE(frame.ShowsPicture(UIRecommnedGun::ShipPicture(4), gun->gameObject()));
        }
        if (c.upgrade) {
            gun->ClickUpgrade();
        } else {
            gun->ClickClose();
        }
        StepSeconds(0.5f);
        EXPECT_EQ(WaitScene::Instance()->nameSceneNext, c.nextScene);
        EXPECT_EQ(DialogItemManager::check, c.played);
        // Closing clears the suggestion; for the upgrade way out its value is left unchecked.
        if (!c.upgrade) {
            EXPECT_EQ(ItemManager::shipRecommend, 0);
        }
        EXPECT_TRUE(ItemManager::powerUp) << "nothing handed back";
        EXPECT_EQ(ItemManager::numPower, 0);
        // A static, put back by hand so that the value set for this row does not stay behind.
        ItemManager::checkDrop = false;
    }
}

}  // namespace
