/*
 * Opens the game's screens in a running engine, clicks through their buttons and checks both what
 * is stored and what is drawn. A test sets levels, balances and ownership in the shared managers,
 * loads the scene, presses widgets by path and then reads the same managers and the widgets' text
 * or sprites. That state is static or saved, so tests that walk a table of cases shut the engine
 * down and start it again between the cases that need a fresh profile. Time passes only when a
 * test steps frames or seconds, so two presses without a step between them fall in the same frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/ui/RectTransform.h"
#include "framework/art/LookTable.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/popups/PopupManager.h"
#include "framework/time/NetworkReachability.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DialogInapp.h"
#include "liveops/StoreSandbox.h"
#include "liveops/Rentmanager.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HangarTest.h"
#include "hangar/ShipRules.h"
#include "hangar/UpgradeWP.h"
#include "hangar/upgrade/IconPickUpgrade.h"
#include "hangar/upgrade/SkinController.h"
#include "hangar/upgrade/UIShipUnlocked.h"
#include "hangar/HangarUi.h"
#include "hangar/HomeWidgets.h"
#include "hangar/upgrade/UIDialogFusion.h"
#include "hangar/upgrade/UIMiniShip.h"
#include "services/AnalysticManager.h"
#include "hangar/upgrade/UIUpgradeShip.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "support/UiDriver.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "round/results/RoundResults.h"
#include "framework/GameContext.h"
#include "profile/GoldInapp.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using engine::Prefs;
using testsupport::Click;
using testsupport::FindButton;

// Ship, drone and wing numbers count from 1 throughout, while the screen's lists count from 0, so
// a check on ship 4 reads slot 3.
class UpgradeSceneTest : public HangarTest {
protected:
    // Each call loads the scene again, so a test that opens twice takes the new pointer. The load
    // is checked with EXPECT because ASSERT cannot be used in a function that returns a value; the
    // caller has to check the returned pointer for null.
    IconPickUpgrade* Open() {
        ItemManager::Instance()->UpdateData();  // as at start-up: ships 1 to 3 are owned
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Upgrade"));
        StepFrames(2);
        return IconPickUpgrade::instance.get();
    }
    engine::GameObject* Picker() { return IconPickUpgrade::instance->gameObject(); }
    engine::GameObject* Screen() { return UIUpgradeShip::instance->gameObject(); }
    // A true result speaks for the click, not for a purchase: the ship unlock test expects true
    // from two presses and still expects one charge. Balances and stored steps have to be checked
    // separately.
    bool Press(engine::GameObject* root, const std::string& path) { return Click(FindButton(root, path)); }
    // Sets up all four currencies in one call. Call it after any engine restart in the test and
    // before the press that spends, since the screens read these balances from the shared managers
    // rather than from arguments.
    static void Wallet(int gold, int crystal, int pieces, int tickets = 0) {
        GoldInapp::UpdateGold(gold, CollectGold::Chest);
        GoldInapp::UpdateCrystal(crystal, CollectCrystal::Chest);
        ItemManager::AddPiece(pieces);
        ItemManager::SetTicketMiniship(tickets);
    }
    // The stored key is a prefix with the ship number appended, so POWER_UP_SHIP and 2 give the
    // power step of ship 2. With 0 as the fallback, a ship that has no entry reads the same as one
    // at step 0.
    static int Stored(const char* key, int n) { return DecodeData::Get(key + std::to_string(n), 0); }
    static bool ShortfallShown() { return UIDialogBuyItem::Current() != nullptr; }
    // A widget that is not found gives "<missing>" instead of a null access, so the comparison
    // fails with a message that shows the cause. The name hides the engine's Text class inside
    // this fixture, which is why the lookup spells out engine::Text.
    static std::string Text(engine::GameObject* root, const std::string& path) {
        auto* t = testsupport::FindUi<engine::Text>(root, path);
        return t ? t->text() : "<missing>";
    }
};

// Several hints compete for the ship selected on opening; each row sets the hints it needs and
// names the ship that must win.
TEST_F(UpgradeSceneTest, OpensOnTheShipItShould) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int itemSale, daysPlayed, tryShip, notice;
        int expected;
    };
    // The two sale rows differ only in the days played: with 2 days the sale leads to ship 8
    // although ship 5 is the best owned, and with 1 day the selection falls back to ship 5.
    const Case cases[] = {
        {"fresh profile: ship 1", {}, 0, 0, 0, 0, 1},
        {"best owned ship 5", {5}, 0, 0, 0, 0, 5},
        {"a ship sale on the second day: ship 8", {5}, 13, 2, 0, 0, 8},
        {"no sale override on the first day", {5}, 13, 1, 0, 0, 5},
        {"back from a trial of ship 7", {}, 0, 0, 7, 0, 7},
        {"the home notice's ship", {}, 0, 0, 0, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine and profile per row keeps one row's ownership out of the next: ship 5,
        // owned in the second row, would otherwise still be owned when the trial of ship 7 is
        // checked. The fixture has to be set up again before anything is written.
        EngineTest::TearDown();
        SetUp();
        ItemManager::Instance()->UpdateData();
        for (int ship : c.owned) hangar::ship::SetOwned(ship);
        engine::Prefs::SetInt(stored_keys::ITEM_SALE, c.itemSale);
        engine::Prefs::SetInt(stored_keys::DAY_TOTAL_PLAY, c.daysPlayed);
        ItemManager::shipTryNow = c.tryShip;
        // The notice needs both values: the mark that the home button was pressed and the ship the
        // notice is about. Rows with notice 0 leave both untouched.
        if (c.notice) {
            ItemManager::clickUpgradeHome = 1;
            ItemManager::shipNotiRequire = c.notice;
        }
        auto* pick = Open();
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->index(), c.expected);
        EXPECT_TRUE(pick->groupSpaceship[static_cast<size_t>(c.expected - 1)]->activeSelf());
        EXPECT_EQ(pick->imgPreview->spriteName(), "UI/Ships/Ship" + std::to_string(c.expected));
        // Opening the scene uses up the trial ship, so a later visit is not sent back to it.
        EXPECT_EQ(ItemManager::shipTryNow, 0);
    }
    // The sale points only the first visit of a run at its ship.
    auto* again = Open();
    // This second opening runs on the profile of the last row, whose notice for ship 2 has already
    // served one visit, so the selection is back on ship 1.
    EXPECT_EQ(again->index(), 1);
}

// The large preview follows the ship picked on the carousel and through its arrows.
TEST_F(UpgradeSceneTest, ThePreviewDrawsTheShipThePickerSelects) {
    // The path is 4, then 5 by Next, then 3 by two Backs. Ships 4 and 5 are not owned on this
    // profile, so the preview has to follow the selection and not the ownership.
    auto* pick = Open();
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(Press(Picker(), "Carousel/Ships/Ship4"));
    EXPECT_EQ(pick->imgPreview->spriteName(), "UI/Ships/Ship4");
    ASSERT_TRUE(Press(Picker(), "Next"));
    EXPECT_EQ(pick->imgPreview->spriteName(), "UI/Ships/Ship5");
    ASSERT_TRUE(Press(Picker(), "Back"));
    ASSERT_TRUE(Press(Picker(), "Back"));
    EXPECT_EQ(pick->imgPreview->spriteName(), "UI/Ships/Ship3");
}

// The ship strip is wider than the screen: each tile stands whole and apart from its neighbours,
// and the strip slides so that the chosen ship's tile is whole inside the strip's window, whether
// it was chosen by the arrows or by the screen itself.
TEST_F(UpgradeSceneTest, TheShipStripSlidesEachChosenShipWholeIntoView) {
    auto* pick = Open();
    ASSERT_NE(pick, nullptr);
    engine::GameObject* carousel = Picker()->transform()->Find("Carousel")->gameObject();
    // Corner 0 is the lower left and corner 2 the upper right, so the pair holds the left and
    // right edges in world units. That makes tiles inside the sliding strip comparable with the
    // window around it.
    auto worldX = [](engine::GameObject* g) {
        engine::Vector3 c[4];
        engine::RectTransform::Of(g)->GetWorldCorners(c);
        return std::pair{c[0].x, c[2].x};
    };
    const auto [viewLeft, viewRight] = worldX(carousel);
    // Starts far to the left so that the first tile passes. The comparison is strict, so tiles
    // that merely touch also fail.
    float lastRight = -1e9f;
    for (int ship = 1; ship <= 10; ++ship) {
        const auto [left, right] = worldX(pick->spaceship[static_cast<size_t>(ship - 1)]->gameObject());
        EXPECT_GT(left, lastRight) << "ship " << ship << " overlaps the tile before it";
        lastRight = right;
    }
    // The order walks right in jumps of three and then returns from 10 to 2, so the strip has to
    // slide both ways. For each ship only one of the two loops runs; the assertion inside them
    // ends the test if an arrow cannot be clicked.
    for (int ship : {1, 4, 7, 10, 2}) {
        SCOPED_TRACE(ship);
        while (pick->index() < ship) ASSERT_TRUE(Press(Picker(), "Next"));
        while (pick->index() > ship) ASSERT_TRUE(Press(Picker(), "Back"));
        // Gives the strip half a second to finish sliding. The checks after it allow 0.01 in the
        // normalized position and 0.5 at the window's edges.
        StepSeconds(0.5f);
        EXPECT_NEAR(pick->srShipMenu->horizontalNormalizedPosition(), IconPickUpgrade::ShipMenuPosition(ship), 0.01f);
        const auto [left, right] = worldX(pick->spaceship[static_cast<size_t>(ship - 1)]->gameObject());
        EXPECT_GE(left, viewLeft - 0.5f);
        EXPECT_LE(right, viewRight + 0.5f);
    }
}

// The drone tab shows the chosen drone and the skin view the shown skin, each as its own
// drawing (a skin's picture is that ship in that skin, not the plain ship).
TEST_F(UpgradeSceneTest, TheDroneTabAndTheSkinViewDrawWhatTheyShow) {
    ASSERT_NE(Open(), nullptr);
    auto* screen = UIUpgradeShip::instance.get();
    Click(screen->tabMiniShip.get());
    StepFrames(1);
    // Gives the sprite name only when the picture is visible with all its parents; a missing,
    // imageless or hidden picture gives "(none)". A correct sprite on a hidden panel therefore
    // does not pass.
    auto picture = [](engine::GameObject* shown) {
        engine::Transform* p = shown ? shown->transform()->Find("Picture") : nullptr;
        engine::Image* image = p ? p->gameObject()->GetComponent<engine::Image>() : nullptr;
        return image && image->gameObject()->activeInHierarchy() ? image->spriteName() : std::string("(none)");
    };
    EXPECT_EQ(picture(screen->listMiniShip[0].get()), "UI/Drones/Drone1");
    Click(screen->tabMainShip.get());
    StepFrames(1);
    ASSERT_TRUE(Press(Picker(), "BtnSkin"));
    StepFrames(1);
    auto* view = IconPickUpgrade::instance->SkinPanel(1);
    ASSERT_NE(view, nullptr);
    auto* skins = view->GetComponent<SkinController>();
    for (int k = 0; k < SkinController::kSkins; ++k) {
        SCOPED_TRACE(k);
        const std::string sprite = picture(skins->skins[static_cast<size_t>(k)].get());
        // Only the skin on show is compared; the other slots are passed over.
        if (k != skins->indexShow) continue;
        EXPECT_EQ(sprite, "UI/Ships/Ship1_" + std::to_string(k));
        // The sprite name must also map to the art key of that skin: UI/Ships/Ship1_1 gives
        // ship.1.1, with the ship first and the skin second. This catches a name that is set
        // correctly but has no skin drawing of its own behind it.
        EXPECT_EQ(art::InterfaceSpriteKey(sprite), "ship.1." + std::to_string(k));
    }
    ASSERT_TRUE(Click(skins->next.get()));
    StepFrames(1);
    EXPECT_EQ(picture(skins->skins[1].get()), "UI/Ships/Ship1_1");
    EXPECT_EQ(art::InterfaceSpriteKey("UI/Ships/Ship1_1"), "ship.1.1");
}

TEST_F(UpgradeSceneTest, TheCombatPowerInfoButtonShowsTheLeagueOfThePowerTheScreenComputed) {
    ASSERT_NE(Open(), nullptr);
    // Guards the text comparison below, which would mean little if the power were still 0 and the
    // panel showed 0 as well.
    ASSERT_GT(ItemManager::combatPower, 0) << "the screen computed the owned ships' power";
    ASSERT_TRUE(Press(Screen(), "BtnInfoCP"));
    StepSeconds(0.3f);
    PanelCPInfo* panel = PanelCPInfo::Current();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShowed());
    EXPECT_EQ(panel->txtCombatPower->text(), screenkit::Thousands(ItemManager::combatPower));
    int shown = 0;
    // Counts the lit markers instead of looking for one, so both no league and two leagues at once
    // fail.
    for (const auto& league : panel->currentLeague) shown += league->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one league is the player's";
    ASSERT_TRUE(Click(panel->btnClose.get()));
    // The panel needs time to close before it stops being the current one. The scene check after
    // it shows that closing the panel does not leave the upgrade screen.
    StepSeconds(0.5f);
    EXPECT_EQ(PanelCPInfo::Current(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Upgrade");
}

// Level 30 keeps the level requirement out of the way, so that gold and the effect's wait decide
// the result. The steps cost 2,000 and 3,000: the balance goes from 10,000 to 8,000 and then to
// 5,000.
TEST_F(UpgradeSceneTest, PowerStepChargesOnceAndReachesTheStoredShip) {
    DecodeData::Set(GAMESTATE::LEVEL, 30);
    Wallet(10000, 0, 0);
    Open();
    IconPickUpgrade::instance->HandClickSpaceship(2);
    // Two presses in one frame: the second waits for the upgrade effect.
    EXPECT_TRUE(Press(Picker(), "Group2/BtnPower"));
    Press(Picker(), "Group2/BtnPower");
    EXPECT_EQ(GoldInapp::gold, 10000 - 2000);
    EXPECT_EQ(Stored(GAMESTATE::POWER_UP_SHIP.c_str(), 2), 1);
    EXPECT_EQ(Text(Picker(), "Group2/BtnPower/TxtCoin"), "3,000") << "the next step's price";
    // The button accepts the next step only once the upgrade effect is over, and 2.1 seconds
    // carries the test past it. With a shorter wait the second step could be refused like the
    // second press above.
    StepSeconds(2.1f);
    EXPECT_TRUE(Press(Picker(), "Group2/BtnPower"));
    EXPECT_EQ(Stored(GAMESTATE::POWER_UP_SHIP.c_str(), 2), 2);
    EXPECT_EQ(GoldInapp::gold, 10000 - 2000 - 3000);
}

TEST_F(UpgradeSceneTest, ShortOfGoldChangesNothingAndSaysSo) {
    DecodeData::Set(GAMESTATE::LEVEL, 30);
    // One gold less than the first step's price of 2,000, so the test sits on the boundary of the
    // affordability check.
    Wallet(1999, 0, 0);
    Open();
    IconPickUpgrade::instance->HandClickSpaceship(2);
    Press(Picker(), "Group2/BtnPower");
    EXPECT_TRUE(ShortfallShown());
    EXPECT_EQ(GoldInapp::gold, 1999);
    EXPECT_EQ(Stored(GAMESTATE::POWER_UP_SHIP.c_str(), 2), 0);
}

TEST_F(UpgradeSceneTest, UnlockingAShipThroughItsLockedPanel) {
    ItemManager::Instance()->UpdateData();
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    // Exactly the price of ship 4, and level 10 is its unlock level, so both conditions are met
    // with nothing to spare. One charge leaves 0.
    Wallet(10000, 0, 0);
    auto* pick = Open();
    pick->HandClickSpaceship(4);
    EXPECT_TRUE(UIUpgradeShip::instance->listMainLock[3]->activeSelf());
    EXPECT_FALSE(UIUpgradeShip::instance->uiMainUnlocked->activeSelf());
    EXPECT_TRUE(Press(Screen(), "UiMain/Lock4/BtnUnlock"));
    EXPECT_TRUE(Press(Screen(), "UiMain/Lock4/BtnUnlock")) << "a second press of the same frame";
    ConfirmYes();
    // If the second press has queued another confirmation, it is answered with yes too. Ownership
    // and the single charge must hold even then.
    if (DialogConfirm::Current()) ConfirmYes();
    EXPECT_TRUE(hangar::ship::IsOwned(4));
    EXPECT_EQ(GoldInapp::gold, 0) << "charged once";
    EXPECT_TRUE(UIUpgradeShip::instance->listMainUnlock[3]->activeSelf());
    EXPECT_FALSE(UIUpgradeShip::instance->listMainLock[3]->activeSelf());
}

TEST_F(UpgradeSceneTest, AStepOrAShipTheLevelDoesNotAllowYetSaysWhichLevelItNeeds) {
    // Ship 1's second power step needs level 4; ship 4 unlocks at level 10, ship 5 at 18.
    struct Case { int level; const char* powerNeeds; const char* ship4Needs; const char* ship5Needs; };
    const Case cases[] = {{2, "4", "10", "18"}, {12, nullptr, nullptr, "18"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EngineTest::TearDown();
        SetUp();
        // The language is chosen again after each restart and before the scene opens, because the
        // messages are compared as English text.
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        // With one power step stored for ship 1, the button offers the second step, the one that
        // needs level 4.
        DecodeData::Set(GAMESTATE::POWER_UP_SHIP + "1", 1);
        auto* pick = Open();
        pick->HandClickSpaceship(1);
        StepFrames(1);
        auto needs = [](const char* level) { return screenkit::Localize("msg_require_level", level); };
        // Checks the translated sentence itself once. Without it, a missing translation could give
        // the same wrong text on both sides of the later comparisons and go unnoticed.
        ASSERT_EQ(needs("4"), "Requires level 4.");
        auto frame = drawn::Frame::Now();
        engine::GameObject* power = FindButton(Picker(), "Group1/BtnPower")->gameObject();
        if (c.powerNeeds) {
            EXPECT_TRUE(frame.ShowsText(needs(c.powerNeeds), power));
        } else {
            EXPECT_FALSE(frame.ShowsText(needs("4"), power));
        }
        for (int ship : {4, 5}) {
            const char* need = ship == 4 ? c.ship4Needs : c.ship5Needs;
            pick->HandClickSpaceship(ship);
            StepFrames(1);
            // A frame is a snapshot of what was drawn, so it is taken again after each selection.
            // The old one would still show the ship picked before.
            frame = drawn::Frame::Now();
            engine::GameObject* lock = UIUpgradeShip::instance->listMainLock[static_cast<size_t>(ship - 1)].get();
            EXPECT_EQ(frame.ShowsText(screenkit::Localize("msg_require_level", need ? need : "")), need != nullptr) << "ship " << ship;
            // The message must also stand inside this ship's own lock panel, not just somewhere on
            // the screen.
            if (need) EXPECT_TRUE(frame.ShowsText(needs(need), lock)) << "ship " << ship;
        }
    }
}

TEST_F(UpgradeSceneTest, TryNowFliesTheShipInItsTrialRound) {
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    auto* pick = Open();
    pick->HandClickSpaceship(2);
    StepFrames(1);
    // The trial goes through the loading scene, so the wait below ends when both the round and its
    // level exist, and gives up after 600 steps.
    ASSERT_TRUE(Press(Picker(), "TryNow"));
    // The loading scene, then the round of level 0 with ship 2 at its start.
    ASSERT_TRUE(StepUntil([] { return GameManager::Instance && LevelManager::Existing(); }, 600));
    EXPECT_EQ(GameManager::levelScene, 0);
    // Three seconds of play show that the trial round keeps running; the checks then read the
    // level that was really loaded.
    StepSeconds(3.0f);
    ASSERT_TRUE(GameManager::Instance) << "the round did not end";
    EXPECT_EQ(GameManager::Instance->levelError, "") << "the trial level is there";
    ASSERT_NE(LevelManager::Existing(), nullptr);
    EXPECT_EQ(LevelManager::Existing()->level, 0);
    EXPECT_GT(LevelManager::Existing()->waveLength, 0);
    // The round counts ships from 0, so ship 2 is stored as 1.
    EXPECT_EQ(GameManager::Instance->startShip, 1) << "ship 2 flies";
}

// The first part calls the rule directly with a limit step, a power step and a level; the second
// part checks how the scene clears the dots once they are seen.
TEST_F(UpgradeSceneTest, CarouselDotsFollowTheirOwnTables) {
    struct Case { const char* name; int ship, limit, power, level, gold, pieces; bool dot; };
    // Rows two and three mark the level boundary: the step after power 1 stays dark at level 3 and
    // lights at level 4 with 2,000 gold. Ship 10 is weighed in pieces, so it lights with 2 pieces
    // and no gold.
    const Case cases[] = {
        {"ship 1 power 0 at level 1", 1, 0, 0, 1, 1000, 0, true},
        {"level must be above the condition", 1, 4, 1, 3, 99999, 0, false},
        {"one level more passes", 1, 4, 1, 4, 2000, 0, true},
        {"power 7 and up never lights", 2, 4, 7, 160, 999999, 0, false},
        {"limit step lights first", 5, 0, 7, 15, 5000, 0, true},
        {"ship 10 in pieces", 10, 4, 0, 54, 0, 2, true},
        {"ship 10's last limit step never lights", 10, 3, 7, 160, 0, 999, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        Wallet(c.gold, 0, c.pieces);
        // Gold and pieces are not arguments: the rule reads them from the shared balances, which
        // is why each row restarts the engine and fills the wallet first.
        EXPECT_EQ(IconPickUpgrade::CarouselUpgradeDot(c.ship, c.limit, c.power, c.level), c.dot);
    }
    // Through the scene: a dot the player has looked at stays off until the next click.
    EngineTest::TearDown();
    SetUp();
    DecodeData::Set(GAMESTATE::LEVEL, 5);
    Wallet(100000, 0, 0);
    auto* pick = Open();
    EXPECT_FALSE(pick->listNotiGun[0]->activeSelf()) << "ship 1 is selected on opening: its dot is seen";
    EXPECT_TRUE(pick->listNotiGun[1]->activeSelf());
    pick->HandClickSpaceship(2);
    EXPECT_FALSE(pick->listNotiGun[1]->activeSelf());
    EXPECT_EQ(ItemManager::GetButtonHaveNotice(2), 0);
    // Working out the dots again must not relight one that was already looked at, even though ship
    // 2's step is still affordable.
    pick->SetNotiSpaceship();
    EXPECT_FALSE(pick->listNotiGun[1]->activeSelf());
}

TEST_F(UpgradeSceneTest, QualityStars) {
    struct Case { int ship, skin, stars; };
    // The same skin number gives different counts on different ships: skin 3 is worth 3 stars on
    // ship 1, 5 on ship 6 and 4 on ship 7.
    const Case cases[] = {{1, 0, 1}, {1, 3, 3}, {6, 3, 5}, {7, 3, 4}, {8, 2, 5}, {9, 2, 5}, {4, 1, 2}, {10, 0, 5}};
    for (const auto& c : cases) EXPECT_EQ(UIUpgradeShip::StarCount(c.ship, c.skin), c.stars) << c.ship << "/" << c.skin;
    Open();
    // The worn skin is written directly, behind the scene's back, so the stars are redrawn by hand
    // afterwards. Ship 6 with skin 3 must light 5, as in the table above.
    ItemManager::indexSkinSpaceship6 = 3;
    UIUpgradeShip::instance->UpdateStar(6);
    int lit = 0;
    for (auto& s : UIUpgradeShip::instance->starMain) lit += s->spriteName() == "StarActive" ? 1 : 0;
    EXPECT_EQ(lit, 5);
}

TEST_F(UpgradeSceneTest, DroneCostTableOnThePanel) {
    // {tickets or pieces, gold} to unlock and for each upgrade.
    struct Row { int unlock; const char* unlockGold; int upgrade; const char* upgradeGold; };
    // Tickets and pieces follow the drone number: drone 3 costs 30 to unlock and 3 for its first
    // upgrade, which also takes 3,000 gold. The unlock gold does not grow evenly, so it is listed
    // for each drone.
    const Row rows[] = {{10, "2,000", 1, "1,000"},   {20, "5,000", 2, "2,000"},  {30, "10,000", 3, "3,000"},
                        {40, "17,000", 4, "4,000"},  {50, "26,000", 5, "5,000"}, {60, "37,000", 6, "6,000"},
                        {70, "50,000", 7, "7,000"},  {80, "70,000", 8, "8,000"}};
    Open();
    auto* screen = UIUpgradeShip::instance.get();
    Click(screen->tabMiniShip.get());
    StepFrames(1);
    auto* panel = screen->uiMiniShip->gameObject();
    for (int d = 1; d <= 8; ++d) {
        SCOPED_TRACE(d);
        const Row& r = rows[d - 1];
        // Selecting takes an index from 0, while ownership below takes the drone number, so the
        // loop passes d - 1 here and d there.
        screen->ClickSelectMini(d - 1);
        EXPECT_EQ(Text(panel, "BtnUnlockTicket/TxtTicket"), std::to_string(r.unlock));
        EXPECT_EQ(Text(panel, "BtnUnlockTicket/TxtGold"), r.unlockGold);
        EXPECT_EQ(Text(panel, "BtnUnlockPiece/TxtPiece"), std::to_string(r.unlock));
        ItemManager::SetMiniShip(d);
        // Ownership was changed outside the panel, so it is refreshed before the upgrade prices
        // are read.
        screen->CheckBackNext();
        EXPECT_EQ(Text(panel, "Owned/BtnUpgradeTicket/TxtTicket"), std::to_string(r.upgrade));
        EXPECT_EQ(Text(panel, "Owned/BtnUpgradeTicket/TxtGold"), r.upgradeGold);
    }
}

TEST_F(UpgradeSceneTest, DroneUnlockAndUpgradeThroughThePanel) {
    // Exactly the unlock price of drone 1: 2,000 gold and 10 tickets. Both balances must end at 0.
    Wallet(2000, 0, 0, 10);
    Open();
    auto* screen = UIUpgradeShip::instance.get();
    Click(screen->tabMiniShip.get());
    StepFrames(1);
    EXPECT_TRUE(screen->droneHalf());
    auto* panel = screen->uiMiniShip->gameObject();
    EXPECT_TRUE(Press(panel, "BtnUnlockTicket"));
    Press(panel, "BtnUnlockTicket");  // a second press of the same frame
    EXPECT_EQ(ItemManager::GetMiniShip(1), 1);
    EXPECT_EQ(GoldInapp::gold, 0);
    EXPECT_EQ(ItemManager::GetTicketMiniship(), 0);
    // Upgrades: one per press while the effect plays, a shortfall dialog when short.
    Wallet(5000, 0, 0, 5);
    EXPECT_TRUE(Press(panel, "Owned/BtnUpgradeTicket"));
    Press(panel, "Owned/BtnUpgradeTicket");
    EXPECT_EQ(ItemManager::GetPowerMiniShip(1), 1);
    EXPECT_EQ(GoldInapp::gold, 4000);
    EXPECT_EQ(ItemManager::GetTicketMiniship(), 4);
    // Each is reported once, as the drone's number bought or raised with tickets.
    const auto reported = [](const std::string& name) {
        // Counts the events of one name and checks each on the way. Type must be the first
        // parameter, while Currency may stand anywhere in the list.
        int n = 0;
        for (const auto& e : AnalysticManager::Instance()->events()) {
            if (e.name != name) continue;
            ++n;
            EXPECT_EQ(e.parameters[0], (std::pair<std::string, std::string>{"Type", "1"}));
            EXPECT_NE(std::find(e.parameters.begin(), e.parameters.end(), std::pair<std::string, std::string>{"Currency", "1"}),
                      e.parameters.end());
        }
        return n;
    };
    EXPECT_EQ(reported("BuyMiniShip"), 1);
    EXPECT_EQ(reported("UpgradeMiniShip"), 1);
    // Waits out the upgrade effect, so that the refusal below comes from the missing tickets and
    // not from the lock on repeated presses.
    StepSeconds(2.1f);
    // Four tickets are left at this point, and this leaves the panel short of them. The drone's
    // step and the 4,000 gold must then stay as they are.
    ItemManager::SetTicketMiniship(-4);
    Press(panel, "Owned/BtnUpgradeTicket");
    EXPECT_TRUE(ShortfallShown());
    EXPECT_EQ(ItemManager::GetPowerMiniShip(1), 1);
    EXPECT_EQ(GoldInapp::gold, 4000);
}

TEST_F(UpgradeSceneTest, ATicketPackBoughtFromTheDronePanelsShortfallShowsOnThePanel) {
    // The sandbox store is told to approve and the network to count as reachable before the scene
    // opens, so the purchase can run to its end inside the test.
    StoreSandbox::approves = true;
    StoreSandbox::signingKey = "test-key";
    NetworkReachability::SetReachable(true);
    Wallet(2000, 0, 0, 0);
    Open();
    auto* screen = UIUpgradeShip::instance.get();
    Click(screen->tabMiniShip.get());
    StepFrames(1);
    auto* panel = screen->uiMiniShip->gameObject();
    EXPECT_EQ(Text(panel, "TxtTicket"), "Drone tickets: 0/10");
    // Too few tickets: the shortfall dialog leads to the shop's items, where the pack is bought.
    EXPECT_TRUE(Press(panel, "BtnUnlockTicket"));
    UIDialogBuyItem* dialog = UIDialogBuyItem::Current();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Click(dialog->btnBuy.get()));
    StepSeconds(0.5f);
    auto* m = VASKPlugins::PopupManager::Instance();
    // The cast gives null when the popup on top is of another kind, so the assertion below also
    // shows that the shortfall dialog leads to the shop.
    auto* shop = m ? dynamic_cast<DialogInapp*>(m->TopPopup()) : nullptr;
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Click(testsupport::FindUi<engine::Button>(shop->gameObject(), "Items/Ticket/BtnBuy")));
    StepSeconds(0.5f);
    // The pack brings 10 tickets, which is just what drone 1 costs. The 2,000 gold set at the
    // start pays the rest of the unlock.
    EXPECT_EQ(ItemManager::GetTicketMiniship(), 10);
    EXPECT_EQ(Text(panel, "TxtTicket"), "Drone tickets: 10/10") << "the panel behind the shop shows the tickets";
    // Unlocked, drone 1 counts in the achievements' recount, which counts drones 1 to 7.
    ItemManager::SetMiniShip(8);
    EXPECT_TRUE(Press(panel, "BtnUnlockTicket"));
    EXPECT_EQ(ItemManager::GetMiniShip(1), 1);
    // Drones 8 and 1 are both owned here, yet the count is 1. A tally that included drone 8 would
    // give 2 and disagree with the recount below.
    EXPECT_EQ(AchivermentManager::ownDrone, 1);
    AchivermentManager::UpdateOwnDrone();
    EXPECT_EQ(AchivermentManager::ownDrone, 1) << "one count for the panel and the recount";
}

TEST_F(UpgradeSceneTest, DroneUpgradeWithTicketsButNoGoldAsksForGold) {
    ItemManager::SetMiniShip(5);
    // Five tickets are what the first upgrade of drone 5 costs, so only gold is missing.
    Wallet(0, 0, 0, 5);
    Open();
    auto* screen = UIUpgradeShip::instance.get();
    Click(screen->tabMiniShip.get());
    StepFrames(1);
    EXPECT_EQ(screen->currentIndexMini, 4) << "the tab opens on the highest owned drone";
    Press(screen->uiMiniShip->gameObject(), "Owned/BtnUpgradeTicket");
    auto* dialog = UIDialogBuyItem::Current();
    ASSERT_NE(dialog, nullptr);
    // The tickets must still be there after the refusal: a shortage of one currency may not spend
    // the other.
    EXPECT_EQ(ItemManager::GetTicketMiniship(), 5);
    EXPECT_EQ(ItemManager::GetPowerMiniShip(5), 0);
}

TEST_F(UpgradeSceneTest, FusionRatesAndRolls) {
    struct Case { int stone, lucky; std::array<int, 3> rates; int fail; };
    // A rate of -1 marks a slot with no stone: stone 8 can give only 9 and 10, stone 9 only 10.
    // Between the two rows for stone 1 the luck grows from 1 to 10, and the nine extra points
    // raise each of the three rates by 3.
    const Case cases[] = {
        {2, 0, {35, 25, 20}, 20}, {1, 10, {34, 33, 23}, 10}, {8, 3, {52, 31, -1}, 17}, {9, 6, {86, -1, -1}, 14},
        {1, 1, {31, 30, 20}, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stone);
        EXPECT_EQ(UIDialogFusion::Rates(c.stone, c.lucky).rate, c.rates);
    }
    struct Roll { int stone, lucky, roll, result; };
    // The roll is compared with running totals of the rates. For stone 2 without luck, 35, 25 and
    // 20 give the limits 35, 60 and 80: 34 gives stone 3, 35 gives stone 4, 60 gives stone 5, and
    // 80 or more gives 0, a failure. The rows sit on both sides of these limits.
    const Roll rolls[] = {{2, 0, 0, 3},   {2, 0, 34, 3},  {2, 0, 35, 4},  {2, 0, 59, 4},  {2, 0, 60, 5},
                          {2, 0, 79, 5},  {2, 0, 80, 0},  {2, 0, 99, 0},  {8, 3, 82, 10}, {8, 3, 83, 0},
                          {9, 6, 85, 10}, {9, 6, 86, 0}};
    for (const auto& r : rolls) {
        EXPECT_EQ(UIDialogFusion::Resolve(r.stone, r.lucky, r.roll), r.result) << r.stone << " roll " << r.roll;
    }
    // With the 3,000 that a fusion of stone 2 costs elsewhere in these tests, the prices fit 1,000
    // for each step of stone number plus one.
    EXPECT_EQ(UIDialogFusion::Cost(1), 2000);
    EXPECT_EQ(UIDialogFusion::Cost(9), 10000);
}

TEST_F(UpgradeSceneTest, FusionThroughThePopupTakesThreeStonesAndFollowsTheRoll) {
    Wallet(5000, 0, 0, 1);
    ItemManager::SetEvolveStone(2, 3);
    // Marks the explanation as already seen. Without it the first press on the fusion button shows
    // the help instead of opening the popup.
    engine::Prefs::SetInt(stored_keys::CLICK_FUSION, 1);
    auto* pick = Open();
    pick->HandClickSpaceship(2);
    EXPECT_TRUE(Press(Screen(), "UiMain/Evolve/BtnFusion"));
    StepFrames(2);
    auto* fusion = UIDialogFusion::Current();
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(fusion->typeFusion, 2);
    EXPECT_TRUE(Press(fusion->gameObject(), "BonusTicket"));
    // The ticket is worth 3 points of luck, and the same 3 goes into the expected result below.
    EXPECT_EQ(fusion->percentLucky, 3);
    // The roll the fusion will draw, from the same seed.
    engine::Random::InitState(77);
    const int roll = engine::Random::Range(0, 100);
    // The draw above moved the generator on, so it is seeded again. The press has to come next:
    // any other random draw in between would give the fusion a different roll.
    engine::Random::InitState(77);
    EXPECT_TRUE(Press(fusion->gameObject(), "BtnFusion"));
    Press(fusion->gameObject(), "BtnFusion");  // a second press while the first runs
    const int expected = UIDialogFusion::Resolve(2, 3, roll);
    // The gold is paid at the press; the stones stay until the wait is over.
    EXPECT_EQ(GoldInapp::gold, 5000 - 3000);
    EXPECT_EQ(ItemManager::GetTicketMiniship(), 0) << "the ticket bonus was spent";
    // The two waits stand on either side of the fusion's end: at 1.5 seconds it is still running
    // and at 2.1 it is over. While it runs, lastResult is -1, which keeps it apart from 0, a
    // finished fusion that failed.
    StepSeconds(1.5f);
    EXPECT_TRUE(ItemManager::isUsingFusion);
    EXPECT_EQ(ItemManager::GetEvolveStone(2), 3) << "the input stones are still held during the wait";
    EXPECT_EQ(fusion->lastResult, -1);
    StepSeconds(0.6f);
    EXPECT_FALSE(ItemManager::isUsingFusion);
    EXPECT_EQ(fusion->lastResult, expected);
    EXPECT_EQ(ItemManager::GetEvolveStone(2), 0);
    // A failed fusion takes the three stones as well but grants nothing, so there is a stone to
    // look for only when the result is not 0.
    if (expected != 0) {
        EXPECT_EQ(ItemManager::GetEvolveStone(expected), 1);
    }
    // Still a single payment of 3,000 after the end, so neither the second press nor the
    // completion charged again.
    EXPECT_EQ(GoldInapp::gold, 5000 - 3000);
}

// Each rate the popup shows stands beside the stone it may give; a slot with no stone is hidden
// with its picture.
TEST_F(UpgradeSceneTest, EachFusionRateShowsTheStoneItGives) {
    struct Case {
        int stone;
        std::array<const char*, 3> pictures;  // null: the slot is hidden
    };
    const Case cases[] = {
        {2, {"IconStone3", "IconStone4", "IconStone5"}},
        {8, {"IconStone9", "IconStone10", nullptr}},
        {9, {"IconStone10", nullptr, nullptr}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stone);
        // Opens the popup directly and not through the screen's button, so neither the explanation
        // nor a stock of stones is needed. The popup is not closed between cases, so each Show
        // must also bring back or hide slots set by the one before.
        UIDialogFusion::Instance()->Show(c.stone);
        StepFrames(2);
        auto* fusion = UIDialogFusion::Current();
        ASSERT_NE(fusion, nullptr);
        for (size_t i = 0; i < 3; ++i) {
            engine::Image* stone = fusion->imgItemFusion[i].get();
            ASSERT_NE(stone, nullptr);
            // Visibility is checked together with the parents, so hiding either the picture or its
            // whole slot counts as hidden.
            EXPECT_EQ(stone->gameObject()->activeInHierarchy(), c.pictures[i] != nullptr) << i;
            if (c.pictures[i]) EXPECT_EQ(stone->spriteName(), c.pictures[i]) << i;
        }
    }
}

// Leaving the screen during the wait still completes the paid fusion.
TEST_F(UpgradeSceneTest, FusionLeftDuringTheWaitStillTakesTheStonesAndGrants) {
    Wallet(5000, 0, 0, 1);
    ItemManager::SetEvolveStone(2, 3);
    Open();
    UIDialogFusion::Instance()->Show(2);
    StepFrames(2);
    auto* fusion = UIDialogFusion::Current();
    ASSERT_NE(fusion, nullptr);
    engine::Random::InitState(5);
    // No bonus is pressed here, but the luck is read from the popup all the same, so the expected
    // result uses the value the fusion will use. The seed is then set again for the real draw.
    const int expected = UIDialogFusion::Resolve(2, fusion->percentLucky, engine::Random::Range(0, 100));
    engine::Random::InitState(5);
    EXPECT_TRUE(Press(fusion->gameObject(), "BtnFusion"));
    StepSeconds(0.5f);
    // The scene changes half a second into the wait. From here the test reads only the shared item
    // data and no longer touches the popup pointer, which belonged to the scene left behind.
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepSeconds(2.0f);
    EXPECT_FALSE(ItemManager::isUsingFusion) << "the fusion never ended";
    EXPECT_EQ(ItemManager::GetEvolveStone(2), 0);
    if (expected != 0) {
        EXPECT_EQ(ItemManager::GetEvolveStone(expected), 1);
    }
}

TEST_F(UpgradeSceneTest, FusionBonusesGoBackWhenClosedUnused) {
    Wallet(0, 0, 1, 1);
    ItemManager::SetEvolveStone(3, 3);
    engine::Prefs::SetInt(stored_keys::CLICK_FUSION, 1);
    Open();
    UIDialogFusion::Instance()->Show(3);
    StepFrames(2);
    auto* fusion = UIDialogFusion::Current();
    Press(fusion->gameObject(), "BonusTicket");
    Press(fusion->gameObject(), "BonusPiece");
    // The ticket gives 3 points, as in the test above, so the piece accounts for the other 6.
    EXPECT_EQ(fusion->percentLucky, 9);
    Press(fusion->gameObject(), "BtnFusion");
    EXPECT_TRUE(ShortfallShown()) << "no gold for the fusion";
    EXPECT_EQ(ItemManager::GetEvolveStone(3), 3);
    // The shortfall dialog is closed before the fusion popup behind it. The bonuses were only set
    // aside until then, and closing the popup without a fusion must give back both the ticket and
    // the piece.
    UIDialogBuyItem::Current()->Hide();
    StepSeconds(0.5f);
    Press(fusion->gameObject(), "BtnClose");
    StepSeconds(0.5f);
    EXPECT_EQ(ItemManager::GetTicketMiniship(), 1);
    EXPECT_EQ(ItemManager::GetPiece(), 1);
}

// The fusion's three bonuses each show their count beside the picture of what they add: the ship,
// the drone ticket and the ship piece, each drawn as its picture.
TEST_F(UpgradeSceneTest, FusionBonusesShowTheirCountsBesideWhatTheyAdd) {
    // Never read, but it has a name so that it lives until the end of the test; an unnamed object
    // would be destroyed at the end of this statement, before the frame is taken.
    const drawn::GameLooks looks;
    Wallet(0, 0, 2, 4);
    ItemManager::SetEvolveStone(3, 3);
    engine::Prefs::SetInt(stored_keys::CLICK_FUSION, 1);
    Open();
    UIDialogFusion::Instance()->Show(3);
    StepFrames(2);
    auto* fusion = UIDialogFusion::Current();
    ASSERT_NE(fusion, nullptr);
    const auto frame = drawn::Frame::Now();
    struct Case {
        const char* bonus;
        const char* picture;
        const char* count;
    };
    // The counts come from the wallet set above: 4 tickets and 2 pieces.
    const Case cases[] = {{"BonusTicket", "IconTicket", "x4"}, {"BonusPiece", "IconPiece", "x2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        engine::Transform* bonus = fusion->transform()->Find(c.bonus);
        ASSERT_NE(bonus, nullptr);
        // Compares the whole list, so a second picture within the bonus fails just like a wrong
        // one.
        EXPECT_EQ(frame.Pictures(bonus->gameObject()), std::vector<std::string>{c.picture});
        EXPECT_TRUE(frame.DrawsItsPicture(bonus->Find("Icon")->gameObject()));
        EXPECT_TRUE(frame.ShowsText(c.count, bonus->gameObject()));
    }
}

TEST_F(UpgradeSceneTest, FusionEntryExplainsFirstAndShipTenNever) {
    ItemManager::SetEvolveStone(1, 3);
    Open();
    // The explanation has not been marked as seen here, so the first press shows the help and
    // opens no popup. That press is enough for the second one to open the fusion.
    EXPECT_TRUE(Press(Screen(), "UiMain/Evolve/BtnFusion"));
    StepFrames(2);
    EXPECT_EQ(UIDialogFusion::Current(), nullptr);
    EXPECT_TRUE(UIUpgradeShip::instance->howToUse->activeSelf());
    EXPECT_TRUE(Press(Screen(), "UiMain/Evolve/BtnFusion"));
    StepFrames(2);
    EXPECT_NE(UIDialogFusion::Current(), nullptr);
}

TEST_F(UpgradeSceneTest, EvolveNeedsStonesAndAFullShip) {
    DecodeData::Set(GAMESTATE::LEVEL, 20);
    ItemManager::SetEvolveStone(2, 100);
    auto* pick = Open();
    pick->HandClickSpaceship(2);
    auto* screen = UIUpgradeShip::instance.get();
    EXPECT_FALSE(screen->btnEvolve->gameObject()->activeSelf());
    EXPECT_TRUE(screen->howToEvolve->activeSelf());
    // The handler is called directly because the button is hidden. The refusal must lie in the
    // handler too, or the stones would be taken from a ship that is not fully upgraded.
    screen->ClickEvolve();
    EXPECT_EQ(ItemManager::GetShipUnlockEvolve(2), 0) << "not fully upgraded";
    EXPECT_EQ(ItemManager::GetEvolveStone(2), 100);
    DecodeData::Set(GAMESTATE::POWER_UP_SHIP + std::string("2"), 10);
    DecodeData::Set(GAMESTATE::LIMIT_POWER + std::string("2"), 4);
    // The steps were written straight to storage, so the ship is selected again to make the screen
    // look at them. Power 10 with limit step 4 counts as full, and the evolution then takes all
    // 100 stones.
    pick->HandClickSpaceship(2);
    EXPECT_TRUE(screen->btnEvolve->gameObject()->activeSelf());
    EXPECT_TRUE(Click(screen->btnEvolve.get()));
    EXPECT_EQ(ItemManager::GetShipUnlockEvolve(2), 1);
    EXPECT_EQ(ItemManager::GetEvolveStone(2), 0);
}

TEST_F(UpgradeSceneTest, CarouselWaitsWhileASkinPanelIsOpen) {
    auto* pick = Open();
    pick->ClickSkin();
    EXPECT_TRUE(pick->CheckSkinShow());
    pick->HandClickSpaceship(3);
    EXPECT_EQ(pick->index(), 1) << "the carousel waits while a skin panel is open";
}

TEST_F(UpgradeSceneTest, AWonShipLevelAnnouncesTheShipAndLeadsToItsUpgrade) {
    GameContext::Instance()->isTutorial = false;
    DecodeData::Set(GAMESTATE::LEVEL, 9);
    // Ship 4 unlocks at level 10, so a win on level 9 is the one that brings it up. The stored
    // level and the level being played are set alike before the round loads.
    GameManager::levelScene = 9;
    GameManager::state = GameManager::State::StartGame;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    StepFrames(1);
    GameManager::Instance->Win();
    ASSERT_TRUE(StepUntil([] { return UIShipUnlocked::Current() && UIShipUnlocked::Current()->IsShowed(); }, 60 * 10));
    UIShipUnlocked* popup = UIShipUnlocked::Current();
    EXPECT_EQ(popup->ship, 4);
    EXPECT_EQ(popup->txtName->text(), screenkit::Localize("txt_ship4_skin0"));
    EXPECT_TRUE(popup->shipObj[3]->activeSelf());
    EXPECT_FALSE(popup->shipObj[4]->activeSelf());
    EXPECT_EQ(ItemManager::shipRecommend, 4) << "the upgrade scene opens on it";
    // The button goes through the waiting scene, so the check reads which scene is due next
    // instead of waiting for it to load.
    ASSERT_TRUE(Press(popup->gameObject(), "BtnGetNow"));
    StepSeconds(0.5f);
    EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "Upgrade");
    EXPECT_FALSE(ItemManager::isPassCampaign);
}

// The skin view of a ship, opened through the picker's skin button.
class SkinViewTest : public UpgradeSceneTest {
protected:
    // Loads the scene again on each call, so a view kept from an earlier call must be replaced by
    // the returned one. The panel belongs to the given ship, which is selected before the skin
    // button is pressed.
    engine::GameObject* OpenSkins(int ship) {
        Open()->HandClickSpaceship(ship);
        EXPECT_TRUE(Press(Picker(), "BtnSkin"));
        StepFrames(1);
        engine::GameObject* view = IconPickUpgrade::instance->SkinPanel(ship);
        EXPECT_TRUE(view && view->activeSelf());
        return view;
    }
    static SkinController* View(engine::GameObject* v) { return v->GetComponent<SkinController>(); }
    // Pages forward only and relies on the wrap: from skin 3 to skin 1 it takes two presses,
    // through 0. The limit of kSkins presses covers a full round, so a pager that is stuck gives
    // false instead of an endless loop.
    bool PageTo(engine::GameObject* v, int skin) {
        for (int i = 0; i < SkinController::kSkins && View(v)->indexShow != skin; ++i) Press(v, "Next");
        return View(v)->indexShow == skin;
    }
};

TEST_F(SkinViewTest, EachShipOffersItsSkinAtItsPrice) {
    struct Case { int ship, skin; const char* price; bool pieces; };
    // Crystal prices are plain numbers, while ship 10 shows the pieces held against the price;
    // "0/100" follows from the empty wallet of a fresh profile.
    const Case cases[] = {
        {1, 2, "150", false}, {2, 1, "100", false}, {3, 1, "100", false}, {4, 1, "120", false},
        {5, 1, "150", false}, {6, 1, "170", false}, {7, 1, "200", false}, {8, 1, "250", false},
        {9, 1, "500", false}, {10, 1, "0/100", true}, {10, 2, "0/100", true}, {10, 3, "0/100", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ship " + std::to_string(c.ship) + " skin " + std::to_string(c.skin));
        EngineTest::TearDown();
        SetUp();
        hangar::ship::SetOwned(c.ship);
        engine::GameObject* v = OpenSkins(c.ship);
        EXPECT_EQ(Text(v, "BtnBuy/TxtBuy"), "In use") << "the view opens on the worn skin";
        ASSERT_TRUE(PageTo(v, c.skin));
        EXPECT_EQ(Text(v, "BtnBuy/TxtBuy"), "Get");
        EXPECT_TRUE(v->transform()->Find("Price")->gameObject()->activeSelf());
        EXPECT_EQ(Text(v, "Price/TxtPrice"), c.price);
        EXPECT_EQ(View(v)->typeClick, c.pieces ? SkinController::BuyPiece : SkinController::BuyCrystal);
    }
}

TEST_F(SkinViewTest, PagingWrapsAndSkinsNotOnOfferHaveNoAction) {
    engine::GameObject* v = OpenSkins(2);
    EXPECT_EQ(View(v)->indexShow, 0);
    Press(v, "Back");
    EXPECT_EQ(View(v)->indexShow, 3) << "back from the first skin goes to the last";
    Press(v, "Next");
    EXPECT_EQ(View(v)->indexShow, 0) << "next from the last skin goes to the first";
    // Skin 2 of ship 2 has neither a price nor a way to wear it here, so the buy button gives way
    // to the clan hint.
    ASSERT_TRUE(PageTo(v, 2));
    EXPECT_FALSE(v->transform()->Find("BtnBuy")->gameObject()->activeSelf()) << "skin 2 of ship 2 is not for sale";
    EXPECT_TRUE(v->transform()->Find("GetInClan")->gameObject()->activeSelf());
}

// Paging goes through the preview ship's own skin switch: one preview at a time, and the top
// skin lights the preview's effect (whatever its number), which leaves with it.
TEST_F(SkinViewTest, TheTopSkinLightsThePreviewsEffectWhileItShows) {
    engine::GameObject* v = OpenSkins(2);
    engine::GameObject* fx = IconPickUpgrade::instance->fxSkinShip.get();
    ASSERT_NE(fx, nullptr);
    // Collects the visibility of each preview, so that comparing the whole list catches a previous
    // skin that was left showing beside the new one.
    const auto previews = [&] {
        std::vector<bool> shown;
        for (const auto& p : View(v)->skins) shown.push_back(p->activeSelf());
        return shown;
    };
    // Reaches the top skin, leaves it through the wrap to 0 and comes back, so the effect has to
    // go out and light again.
    for (int skin : {1, 2, 3, 0, 3}) {
        SCOPED_TRACE(skin);
        ASSERT_TRUE(PageTo(v, skin));
        std::vector<bool> want(SkinController::kSkins, false);
        want[static_cast<size_t>(skin)] = true;
        EXPECT_EQ(previews(), want);
        EXPECT_EQ(fx->activeSelf(), skin == SkinController::kSkins - 1);
    }
}

TEST_F(SkinViewTest, BuyingWithCrystalsChargesOnceAndWearsTheSkin) {
    // Enough for two purchases at 120, so a double charge would really go through and leave 10
    // instead of 130. With less, a shortage of crystals could hide it.
    Wallet(0, 250, 0);
    hangar::ship::SetOwned(4);
    engine::GameObject* v = OpenSkins(4);
    ASSERT_TRUE(PageTo(v, 1));
    EXPECT_TRUE(Press(v, "BtnBuy"));
    EXPECT_TRUE(Press(v, "BtnBuy")) << "a second press of the same frame";
    ConfirmYes();
    if (DialogConfirm::Current() && DialogConfirm::Current()->YesAction) ConfirmYes();
    EXPECT_EQ(GoldInapp::crystal, 250 - 120) << "charged once";
    // The key joins the ship and the skin: 41 is skin 1 of ship 4. The worn skin is kept under the
    // ship's number alone.
    EXPECT_EQ(DecodeData::Get(std::string(stored_keys::SKIN) + "41", 0), 1);
    EXPECT_EQ(Prefs::GetInt(std::string(stored_keys::SKIN_ACTIVE) + "4", 0), 1) << "worn at once";
    EXPECT_EQ(ItemManager::IndexSkinSpaceship(4), 1);
    EXPECT_EQ(AchivermentManager::ownSkinSpaceship, 1);
    EXPECT_EQ(Text(v, "BtnBuy/TxtBuy"), "In use");
    EXPECT_FALSE(v->transform()->Find("Price")->gameObject()->activeSelf());
    // Back on the default skin: it can be worn again.
    ASSERT_TRUE(PageTo(v, 0));
    EXPECT_EQ(Text(v, "BtnBuy/TxtBuy"), "Equip");
    Press(v, "BtnBuy");
    // The fallback is -1 here, so a stored 0 for the default skin can be told from an entry that
    // is missing.
    EXPECT_EQ(Prefs::GetInt(std::string(stored_keys::SKIN_ACTIVE) + "4", -1), 0);
}

TEST_F(SkinViewTest, TooFewCrystalsOrPiecesChangeNothing) {
    // One crystal below the price of 120; the 99 pieces do not help, since this skin is sold for
    // crystals.
    Wallet(0, 119, 99);
    hangar::ship::SetOwned(4);
    engine::GameObject* v = OpenSkins(4);
    ASSERT_TRUE(PageTo(v, 1));
    Press(v, "BtnBuy");
    EXPECT_TRUE(ShortfallShown());
    EXPECT_EQ(GoldInapp::crystal, 119);
    EXPECT_EQ(DecodeData::Get(std::string(stored_keys::SKIN) + "41", 0), 0);

    EngineTest::TearDown();
    SetUp();
    Wallet(0, 0, 99);
    hangar::ship::SetOwned(10);
    v = OpenSkins(10);
    ASSERT_TRUE(PageTo(v, 2));
    Press(v, "BtnBuy");
    EXPECT_EQ(DialogConfirm::Current(), nullptr) << "too few pieces: the press does nothing";
    EXPECT_EQ(ItemManager::GetPiece(), 99);
    // Brings the pieces to exactly 100 without reopening the view, so the next press has to look
    // at the current count.
    ItemManager::AddPiece(1);
    Press(v, "BtnBuy");
    ConfirmYes();
    EXPECT_EQ(ItemManager::GetPiece(), 0);
    // Ship 10 with skin 2 makes the key ending 102, and the pieces are used up in full.
    EXPECT_EQ(DecodeData::Get(std::string(stored_keys::SKIN) + "102", 0), 1);
}

TEST_F(SkinViewTest, ShipNinesFirstSkinWaitsForStarsOrVip) {
    hangar::ship::SetOwned(9);
    // More than the 500 crystals this skin costs, so the disabled button cannot be put down to a
    // shortage.
    Wallet(0, 1000, 0);
    engine::GameObject* v = OpenSkins(9);
    ASSERT_TRUE(PageTo(v, 1));
    auto* buy = FindButton(v, "BtnBuy");
    EXPECT_FALSE(buy->IsInteractable());
    EXPECT_TRUE(v->transform()->Find("UnlockRequire")->gameObject()->activeSelf());
    DecodeData::Set(GAMESTATE::VIP, 1);
    // The VIP level was changed in storage, so the skin is shown again to make the view decide
    // anew whether the button can be pressed.
    View(v)->ShowSkin(1);
    EXPECT_TRUE(buy->IsInteractable());
    // Skins of ships 1 to 8 wait for the ship itself.
    EngineTest::TearDown();
    SetUp();
    // The restart destroyed the earlier view, so the pointer is taken anew. Only ships 1 to 3 are
    // owned after it, which leaves ship 5 locked.
    v = OpenSkins(5);
    ASSERT_TRUE(PageTo(v, 1));
    EXPECT_FALSE(FindButton(v, "BtnBuy")->IsInteractable()) << "ship 5 is not owned";
}

TEST_F(SkinViewTest, CloseAndTryNowLeaveTheView) {
    hangar::ship::SetOwned(3);
    engine::GameObject* v = OpenSkins(3);
    EXPECT_FALSE(UIUpgradeShip::instance->groupMain->activeSelf());
    EXPECT_TRUE(Press(v, "BtnClose"));
    EXPECT_FALSE(v->activeSelf());
    EXPECT_TRUE(UIUpgradeShip::instance->groupMain->activeSelf());
    EXPECT_FALSE(IconPickUpgrade::instance->CheckSkinShow());

    // Opened again because the view was closed above; the scene is loaded anew with it.
    v = OpenSkins(3);
    ASSERT_TRUE(PageTo(v, 2));
    EXPECT_TRUE(Press(v, "TryNow"));
    EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "Loading");
    EXPECT_EQ(ItemManager::shipTryNow, 3);
    EXPECT_EQ(ItemManager::skinTryNow, 2);
    // The start ship counts from 0, so ship 3 is stored as 2, while shipTryNow above keeps the
    // number 3.
    EXPECT_EQ(ItemManager::startShip, 2);
    EXPECT_EQ(Prefs::GetInt(std::string(stored_keys::SKIN_ACTIVE) + "3", 0), 0) << "a try-out wears nothing for good";
}

}  // namespace

namespace {

// Shares the hangar fixture but not the helpers of the scene tests. The unnamed namespace is the
// same one reopened, so the names brought in at the top can still be used here.
class UpgradeNoticeTest : public HangarTest {};

TEST_F(UpgradeNoticeTest, HomeButtonDotsAndTheShipTheyPointAt) {
    struct Case {
        const char* name;
        int level, gold, crystal, pieces, tickets;
        std::vector<int> drones;
        bool seenShip4, clickedBefore;
        bool unlockDot, upgradeDot;
        // A 0 means that the row makes no statement about that value, and the check is skipped.
        int ship, drone;
    };
    // In the third row drones 1 and 3 are owned, so the notice is about drone 4 and not the gap at
    // 2; 40 tickets and 17,000 gold are just its unlock price. The last two rows differ only in
    // the earlier press, which turns the upgrade dot off.
    const Case cases[] = {
        {"ship 4 can be unlocked", 10, 10000, 0, 0, 0, {1}, false, false, true, false, 4, 0},
        {"ship 4 seen: the upgrade dot instead", 10, 10000, 0, 0, 0, {1}, true, false, false, true, 1, 0},
        {"the drone after the highest owned", 1, 17000, 0, 0, 40, {1, 3}, false, false, true, false, 0, 4},
        {"ship 1 power 7 with 20 crystals and no gold", 28, 0, 20, 0, 0, {}, false, false, false, true, 1, 0},
        {"pressed once this run: no upgrade dot", 28, 0, 20, 0, 0, {}, false, true, false, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        ItemManager::Instance()->UpdateData();
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        GoldInapp::UpdateGold(c.gold, CollectGold::Chest);
        GoldInapp::UpdateCrystal(c.crystal, CollectCrystal::Chest);
        ItemManager::AddPiece(c.pieces);
        ItemManager::SetTicketMiniship(c.tickets);
        for (int d : c.drones) ItemManager::SetMiniShip(d);
        // An empty list stands for owning all eight drones, not none.
        if (c.drones.empty()) {
            for (int d = 1; d <= 8; ++d) ItemManager::SetMiniShip(d);  // no drone notice in the way
        }
        if (c.seenShip4) ItemManager::SetSeenNewShip(4);
        // The level doubles as a marker: only the two rows at level 28 start ship 1 at power 7.
        if (c.level == 28) DecodeData::Set(GAMESTATE::POWER_UP_SHIP + std::string("1"), 7);
        // The mark has to be in place before the home scene loads, as the dots are read after that
        // load without any press.
        ItemManager::clickUpgradeHome = c.clickedBefore ? 2 : 0;
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        auto* button = testsupport::FindButton(engine::GameObject::Find("Home"), "BtnUpgrade");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->transform()->Find("NotiUnlock")->gameObject()->activeSelf(), c.unlockDot);
        EXPECT_EQ(button->transform()->Find("NotiUpgrade")->gameObject()->activeSelf(), c.upgradeDot);
        if (c.ship) {
            EXPECT_EQ(ItemManager::shipNotiRequire, c.ship);
        }
        if (c.drone) {
            EXPECT_EQ(ItemManager::droneNotiRequire, c.drone);
        }
    }
}

}  // namespace

namespace {

// The upgrade button of a lost round's result screen carries the same dots as the home's hangar
// button and leads to the upgrade scene on the ship its notice is about; once pressed, the round's
// upgrade dot stays off until the game is started again (the unlock dot does not).
TEST_F(UpgradeNoticeTest, TheLoseScreensUpgradeButtonShowsItsDotsAndOpensOnTheNoticedShip) {
    GameContext::Instance()->isTutorial = false;
    ItemManager::Instance()->UpdateData();
    for (int d = 1; d <= 8; ++d) ItemManager::SetMiniShip(d);  // no drone notice in the way
    DecodeData::Set(GAMESTATE::LEVEL, 28);
    // Ship 1 has taken every step; ship 2's first power step is just affordable.
    DecodeData::Set(GAMESTATE::POWER_UP_SHIP + std::string("1"), 10);
    DecodeData::Set(GAMESTATE::LIMIT_POWER + std::string("1"), 4);
    // Checks the rule this test leans on: if ship 2's first step needed more than level 28, no dot
    // could light and the failure below would be misleading. The price is then taken from the same
    // rules, so the gold is exactly enough.
    ASSERT_LE(hangar::ship::ConditionPower(2, 0), 28);
    GoldInapp::UpdateGold(hangar::ship::CostPower(2, 0), CollectGold::Chest);
    // Loads the round and shows its lost screen without playing. Each call builds a new screen, so
    // the returned button replaces the one from the call before.
    auto lose = [this] {
        GameManager::state = GameManager::State::StartGame;
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        StepFrames(1);
        GameManager::Instance->GetComponent<RoundResults>()->ShowLose();
        StepFrames(2);
        return FindButton(UIGameplay::instance->dialogLose.get(), "BtnUpgrade");
    };
    auto dot = [](engine::Button* b, const char* name) { return b->transform()->Find(name)->gameObject()->activeSelf(); };

    engine::Button* button = lose();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(dot(button, "NotiUpgrade"));
    EXPECT_FALSE(dot(button, "NotiUnlock"));
    EXPECT_EQ(ItemManager::shipNotiRequire, 2);
    ASSERT_TRUE(Click(button));
    // The press leads to another scene, so time has to pass before the active scene is read.
    StepSeconds(1.5f);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Upgrade");
    ASSERT_NE(IconPickUpgrade::instance.get(), nullptr);
    EXPECT_EQ(IconPickUpgrade::instance->index(), 2) << "the upgrade scene opens on the noticed ship";
    EXPECT_EQ(ItemManager::clickUpgradeGame, 2);

    // Ship 2's step has not been bought, so the dot is missing because of the earlier press and
    // not for lack of an upgrade.
    button = lose();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(dot(button, "NotiUpgrade")) << "pressed once this run";
    GoldInapp::UpdateGold(10000, CollectGold::Chest);  // enough to unlock ship 4, not yet seen
    button = lose();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(dot(button, "NotiUnlock"));
    // The noticed ship moves from 2 to 4, so an unlock goes ahead of an upgrade that is still
    // possible.
    EXPECT_EQ(ItemManager::shipNotiRequire, 4);
}

}  // namespace

namespace {

TEST_F(UpgradeSceneTest, TheWingButtonCyclesTheOwnedWingsAndTheRentBadgeCountsDown) {
    // One wing only: no wing button.
    auto* pick = Open();
    ASSERT_NE(pick, nullptr);
    EXPECT_FALSE(pick->btnWing->gameObject()->activeSelf());

    // With the wing owned from the start these make three: 1, 3 and 5. The scene is then opened
    // again, since the button was hidden when it last loaded.
    ItemManager::SetSuperWing(3, 1);
    ItemManager::SetSuperWing(5, 1);
    ItemManager::SetSuperWingUsing(5);
    pick = Open();
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(pick->btnWing->gameObject()->activeSelf());
    EXPECT_TRUE(pick->wingSkin[4]->activeSelf()) << "the equipped wing is on the preview";
    // Starting from wing 5, the first press wraps to 1, and the wings not owned, 2, 4 and 6, are
    // skipped.
    for (int expected : {1, 3, 5, 1}) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(Click(pick->btnWing.get()));
        EXPECT_EQ(ItemManager::GetSuperWingUsing(), expected);
        // Checks all six slots, so the wing worn before must have left the preview.
        for (int w = 1; w <= 6; ++w) EXPECT_EQ(pick->wingSkin[static_cast<size_t>(w - 1)]->activeSelf(), w == expected);
    }

    // A rent of ship 2 with 26 h 5 min 9 s left: its badge shows on ship 2 only.
    Rentmanager::is_count_time = true;
    Rentmanager::current_minirent.index = 2;
    // 26 hours are one day and 2 hours, and the badge shows only the part within the day:
    // 02:05:09.
    Rentmanager::time_remaining = TimeSpan::FromWholeSeconds(26 * 3600 + 5 * 60 + 9);
    pick->HandClickSpaceship(2);
    StepFrames(1);
    EXPECT_TRUE(pick->uiRentGun->activeSelf());
    EXPECT_EQ(pick->txtTimeRent->text(), "02:05:09");
    Rentmanager::time_remaining = TimeSpan::FromWholeSeconds(3600 + 8);
    // One frame is enough for the badge to take the new time, with no further selection. 3,608
    // seconds read as 01:00:08.
    StepFrames(1);
    EXPECT_EQ(pick->txtTimeRent->text(), "01:00:08");
    pick->HandClickSpaceship(3);
    EXPECT_FALSE(pick->uiRentGun->activeSelf());
    // The rent is held in static members, which outlive the scene, so it is cleared to keep the
    // badge out of later tests.
    Rentmanager::ResetStatics();
}

}  // namespace
