// What a finished round credits and stores: the gold in the encoded store against the amount
// reported, stars, boss and progress keys, for campaign, event and endless rounds; and the
// purchase offer that may come before the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "framework/popups/PopupManager.h"
#include "framework/GameContext.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyTaskManager.h"
#include "liveops/HomeOffers.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/Subscriptions.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/lives/RevivePurchase.h"
#include "round/results/RoundResults.h"
#include "scenes/GameRegistry.h"
#include "services/AdmobManager.h"
#include "support/EngineTest.h"

namespace {

// Controller and results share one object, and the wave and the passed bosses come in through two
// replaceable sources, so a test ends a round at any wave without playing it. Each test sets the
// static level, difficulty and stored progress, calls a Show method, then compares what was
// reported in goldMake with what reached the store.
class RoundResultsTest : public testsupport::EngineTest {
protected:
    GameManager* gm = nullptr;
    RoundResults* results = nullptr;
    int wave = 0;

    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        // Tutorial rounds pay a fixed amount, which would hide the formulas in the other tests.
        GameContext::Instance()->isTutorial = false;
        auto* go = engine::GameObject::Create("Round");
        gm = go->AddComponent<GameManager>();
        // The results read the controller's flags; its own frame loop is not under test.
        gm->SetEnabled(false);
        results = go->AddComponent<RoundResults>();
        // The lambda reads the member at call time, so a test may change wave between two results.
        results->waveSource = [this] { return wave; };
        results->passedBossesSource = [] { return std::vector<EndlessWave>{}; };
        DecodeData::Set(GAMESTATE::GOLD, 1000);
        // Store and cache start equal at 1000, so a credit that reaches only one of them shows up
        // as a difference.
        GoldInapp::gold = 1000;
    }

    // The default of -1 keeps a missing entry from passing as an empty balance.
    static int StoredGold() { return DecodeData::Get(GAMESTATE::GOLD, -1); }
    static int Stars(int level) { return DecodeData::Get(GAMESTATE::PASS_CAMPAIGN + std::to_string(level), 0); }
};

// A win counts as a first clear when level equals progress, except on the last level. gold
// includes the boss share, and both are given after the bonus factors.
struct WinCase {
    const char* name;
    int level, difficulty, vip, progress, storedStars;  // storedStars 0: never cleared
    bool x2Gold, golden;
    int gold, boss, starsAfter;
};

TEST_F(RoundResultsTest, CampaignWinCreditsWhatItReportsAndStoresStars) {
    // Level 8 pays 1800 + 400 = 2200; x2Gold makes it 4400, the subscription adds a fifth for
    // 2640, and with both only the doubling counts. A replay pays in full and adds a star when the
    // stored stars equal the difficulty, otherwise a tenth. Level 12 replayed with a subscription:
    // (220 + 50) * 1.2 = 324, of which the boss is 60.
    const std::vector<WinCase> cases = {
        {"first clear, boss level", 8, 0, 0, 8, 0, false, false, 2200, 400, 1},
        {"first clear with x2Gold", 8, 0, 0, 8, 0, true, false, 4400, 800, 1},
        {"first clear with subscription", 8, 0, 0, 8, 0, false, true, 2640, 480, 1},
        {"x2Gold and subscription never stack", 8, 0, 0, 8, 0, true, true, 4400, 800, 1},
        {"first clear at VIP 4", 40, 0, 4, 40, 0, false, false, 6400, 2400, 1},
        {"replay d0 stars 1: a tenth", 10, 0, 0, 20, 1, false, false, 200, 0, 1},
        {"replay d1 stars 1: full, stars 2", 10, 1, 0, 20, 1, false, false, 2500, 0, 2},
        {"replay d2 stars 2: full, stars 3", 10, 2, 0, 20, 2, false, false, 3000, 0, 3},
        {"replay d2 stars 3: a tenth", 10, 2, 0, 20, 3, false, false, 300, 0, 3},
        {"replay of a boss level, subscription", 12, 0, 0, 30, 3, false, true, 324, 60, 3},
        // The progress stays on the last level, so it is always paid and starred as a replay.
        {"last level, never cleared: a replay", 160, 0, 0, 160, 0, false, false, 1000, 270, 0},
        {"last level replay keeps its stars", 160, 1, 0, 160, 2, false, false, 1180, 270, 2},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::levelScene = c.level;
        GameManager::difficultLevelCampaign = c.difficulty;
        ItemManager::vip = c.vip;
        DecodeData::Set(GAMESTATE::LEVEL, c.progress);
        // 0 stars means no entry is written, so the row meets the store as it is before a clear.
        if (c.storedStars > 0) DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::to_string(c.level), c.storedStars);
        engine::Prefs::SetInt("x2Gold", c.x2Gold ? 1 : 0);
        engine::Prefs::SetInt("Golden_Subscription", c.golden ? 1 : 0);
        // Otherwise the panel of the previous row would satisfy the check below even if this win
        // opened nothing.
        results->openPanel = RoundResults::Panel::None;
        // The balance keeps growing over the rows, so each one is judged by its difference.
        const int before = StoredGold();

        results->ShowWin();

        EXPECT_EQ(GameManager::goldMake, c.gold);
        EXPECT_EQ(GameManager::goldBossMake, c.boss);
        EXPECT_EQ(StoredGold() - before, c.gold);
        // The cached balance has to move together with the stored one, because purchases and
        // labels read both.
        EXPECT_EQ(GoldInapp::gold, StoredGold());
        EXPECT_EQ(Stars(c.level), c.starsAfter);
        EXPECT_EQ(results->openPanel, RoundResults::Panel::Win);
        EXPECT_FALSE(ItemManager::life || ItemManager::activeBoom || ItemManager::activeInvi);
        // Several rows use the same level; without this the stars of one would turn the next first
        // clear into a starred level.
        DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::to_string(c.level), 0);
    }
}

TEST_F(RoundResultsTest, FirstClearBookkeeping) {
    GameManager::levelScene = 8;
    DecodeData::Set(GAMESTATE::LEVEL, 8);
    // The stuck-level counters are set as three failed turns on this level would leave them, so
    // the win has something to clear: the stuck level moves on to 9 and the turns go back to 0.
    engine::Prefs::SetInt("LevelStuck", 8);
    engine::Prefs::SetInt("TotalTurn", 3);
    GAMESTATE::lastLoseLevel = 8;
    // The counter is a running total, so only its growth is compared.
    const int hooks = AchivermentManager::updates();

    results->ShowWin();

    // The key joins level 8 and difficulty 0, so each difficulty of a boss level has its own first
    // win.
    EXPECT_EQ(engine::Prefs::GetInt("WinBoss80", 0), 1);
    EXPECT_TRUE(gm->firstWinLevelBoss);
    EXPECT_EQ(engine::Prefs::GetInt("LevelBoss", 0), 8);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::LEVEL_BOSS, 0), 8);
    EXPECT_EQ(engine::Prefs::GetInt("LevelStuck", 0), 9);
    EXPECT_EQ(engine::Prefs::GetInt("TotalTurn", -1), 0);
    EXPECT_EQ(GAMESTATE::lastLoseLevel, 0);
    EXPECT_EQ(engine::Prefs::GetInt("PushPermission", 0), 1);
    EXPECT_TRUE(ItemManager::isPassCampaign && ItemManager::statusFirstGame);
    EXPECT_EQ(AchivermentManager::updates(), hooks + 1);

    // A second win of the same boss level at that difficulty is not a first boss win.
    gm->firstWinLevelBoss = false;
    results->openPanel = RoundResults::Panel::None;
    results->ShowWin();
    EXPECT_FALSE(gm->firstWinLevelBoss);
}

TEST_F(RoundResultsTest, LastLevelWinStopsProgressHooks) {
    GameManager::levelScene = 160;
    DecodeData::Set(GAMESTATE::LEVEL, 160);
    const int hooks = AchivermentManager::updates();
    results->ShowWin();
    // There is no level after 160, so the progress stays put and the achievement hook is not
    // called.
    EXPECT_EQ(DecodeData::Get(GAMESTATE::LEVEL, 0), 160);
    EXPECT_EQ(AchivermentManager::updates(), hooks);
}

// wave is the one the round ended on; gold is the amount both shown and credited.
struct LoseCase {
    const char* name;
    int level, difficulty, wave;
    bool x2Gold, golden;
    int gold;
};

TEST_F(RoundResultsTest, CampaignLossPaysPerWaveAndCreditsWhatItShows) {
    // The wave being fought is not paid. Level 10 gives 20 per finished wave, so wave 6 pays 5 *
    // 20 = 100, doubled to 200 or raised to 120; at difficulty 2 it is 30, so wave 11 pays 10 * 30
    // = 300. Waves 0 and 1 both give 0, never a negative amount.
    const std::vector<LoseCase> cases = {
        {"wave 1 pays nothing", 10, 0, 1, false, false, 0},
        {"wave 0 pays nothing", 10, 0, 0, false, false, 0},
        {"wave 6 of level 10", 10, 0, 6, false, false, 100},
        {"with x2Gold", 10, 0, 6, true, false, 200},
        {"with subscription, credited as shown", 10, 0, 6, false, true, 120},
        {"difficulty 2", 10, 2, 11, false, false, 300},
    };
    for (const LoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::levelScene = c.level;
        GameManager::difficultLevelCampaign = c.difficulty;
        // Read by the wave source installed in SetUp.
        wave = c.wave;
        engine::Prefs::SetInt("x2Gold", c.x2Gold ? 1 : 0);
        engine::Prefs::SetInt("Golden_Subscription", c.golden ? 1 : 0);
        results->openPanel = RoundResults::Panel::None;
        const int before = StoredGold();

        results->ShowLose();

        EXPECT_EQ(GameManager::goldMake, c.gold);
        EXPECT_EQ(StoredGold() - before, c.gold);
        EXPECT_EQ(results->openPanel, RoundResults::Panel::Lose);
        EXPECT_TRUE(gm->checkGameOver);
        // A loss records its level, which a first win on that level sets back to 0.
        EXPECT_EQ(GAMESTATE::lastLoseLevel, c.level);
    }
}

TEST_F(RoundResultsTest, ResultsRunOnce) {
    GameManager::levelScene = 10;
    wave = 6;
    // The turn counter rises only for the level the player is stuck on, so the stuck level is set
    // to the one being lost.
    engine::Prefs::SetInt("LevelStuck", 10);
    results->ShowLose();
    // The Lose panel is already open, so this call must neither pay another 100 nor count another
    // turn.
    results->ShowLose();
    EXPECT_EQ(StoredGold(), 1100);
    EXPECT_EQ(engine::Prefs::GetInt("TotalTurn", 0), 1);

    // Win() runs once per round, guarded by the controller's checkDelay.
    results->openPanel = RoundResults::Panel::None;
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    results->Win();
    // With the panel closed again, only checkDelay is left to stop the second Win from paying.
    results->openPanel = RoundResults::Panel::None;
    results->Win();
    EXPECT_TRUE(gm->checkDelay);
    // 1000 at the start, 100 for the loss and 2000 for the first clear of level 10.
    EXPECT_EQ(StoredGold(), 1100 + 2000);
}

TEST_F(RoundResultsTest, BossCampaignLossSeenAtBossWave) {
    GameManager::levelScene = 4;
    wave = 9;  // level 4's boss comes at wave 9
    results->ShowLose();
    // Reaching the boss is enough for the boss entry; the round does not have to be won.
    EXPECT_EQ(DecodeData::Get(GAMESTATE::LEVEL_BOSS, 0), 4);
    EXPECT_FALSE(ItemManager::powerUp || ItemManager::superPower || ItemManager::life);
}

TEST_F(RoundResultsTest, EventRoundsCountCoinsNotGold) {
    gm->isEvent = true;
    GameManager::levelScene = 20;
    results->ShowWin();
    // The last event level pays 50 coins and marks the whole event as passed; the gold balance
    // must not move.
    EXPECT_EQ(GameManager::goldMake, 50);
    EXPECT_EQ(engine::Prefs::GetInt("PassAll" + GAMESTATE::nameEvent, 0), 1);
    EXPECT_EQ(StoredGold(), 1000);

    GameManager::levelScene = 3;
    results->openPanel = RoundResults::Panel::None;
    results->ShowWin();
    EXPECT_EQ(GameManager::goldMake, 10);
    // A win below the last event level stores the next one to play, 3 + 1.
    EXPECT_EQ(DecodeData::Get("Level" + GAMESTATE::nameEvent, 0), 4);

    // A revived level 20 pays only what the revive did not already pay.
    GameManager::levelScene = 20;
    GameManager::relifeInlevel = 1;
    // Stands for 20 coins already paid at the revive: 50 - 20 leaves 30 to pay.
    GameManager::goldMake = 20;
    results->openPanel = RoundResults::Panel::None;
    results->ShowWin();
    EXPECT_EQ(GameManager::goldMake, 30);

    GameManager::levelScene = 3;
    wave = 5;
    // The Win panel is still open here, and it does not hold back a loss. The 4 coins for wave 5
    // replace the 30 in goldMake and are not added to them.
    results->ShowLose();
    EXPECT_EQ(GameManager::goldMake, 4);
    EXPECT_EQ(StoredGold(), 1000);
}

TEST_F(RoundResultsTest, EndlessGameOverCreditsWavesAndBosses) {
    gm->endless = true;
    // A saved run is marked, and the game over has to drop it so that a finished run cannot be
    // continued.
    engine::Prefs::SetInt("SaveGameNew", 1);
    wave = 2;
    results->ShowEndLess();
    EXPECT_EQ(GameManager::goldMake, 10);
    EXPECT_EQ(StoredGold(), 1010);
    EXPECT_EQ(engine::Prefs::GetInt("SaveGameNew", -1), 0);
    EXPECT_EQ(results->openPanel, RoundResults::Panel::Endless);

    // With bosses passed and the permanent double gold; no subscription factor in endless.
    results->openPanel = RoundResults::Panel::None;
    engine::Prefs::SetInt("x2Gold", 1);
    engine::Prefs::SetInt("Golden_Subscription", 1);
    // A boss at level 40 is worth 120 and wave 11 is worth 150. Doubled that is 540, with 240 for
    // the boss; a subscription factor would have shown as more.
    results->passedBossesSource = [] {
        std::vector<EndlessWave> bosses(1);
        bosses[0].level = 40;
        return bosses;
    };
    wave = 11;
    results->ShowEndLess();
    EXPECT_EQ(GameManager::goldMake, 540);
    EXPECT_EQ(GameManager::goldBossMake, 240);
    EXPECT_EQ(StoredGold(), 1010 + 540);

    // A tournament pays nothing here and an announced end shows nothing.
    results->openPanel = RoundResults::Panel::None;
    gm->endless = false;
    gm->isTournament = true;
    gm->endEvent = true;
    // The end of the event was already announced to the player, so a result panel on top is
    // suppressed.
    gm->showEndTournament = true;
    results->ShowEndLess();
    EXPECT_EQ(results->openPanel, RoundResults::Panel::None);
    // A run whose ship died as the play period ended had no end message: it ends on its panel.
    gm->showEndTournament = false;
    // The previous calls may have marked the round as over, so it is opened again before the
    // second case.
    gm->checkGameOver = false;
    results->ShowEndLess();
    EXPECT_EQ(results->openPanel, RoundResults::Panel::Endless);
}

TEST_F(RoundResultsTest, SpecialMissionOpensItsPanelAndPaysNothingHere) {
    ItemManager::isSpecialMode = true;
    // Picks the drone result among the special mission panels.
    ItemManager::isSpecialDrone = true;
    GameManager::levelScene = 3;
    results->ShowWin();
    EXPECT_TRUE(gm->isWinSpecialMode);
    EXPECT_EQ(results->openPanel, RoundResults::Panel::SpecialDroneResult);
    // Win and loss share the panel, so isWinSpecialMode is what tells them apart and must be
    // lowered again.
    results->ShowLose();
    EXPECT_FALSE(gm->isWinSpecialMode);
    EXPECT_EQ(StoredGold(), 1000);
}

TEST_F(RoundResultsTest, TrialRoundShowsNoPanelAndLeaves) {
    GameManager::levelScene = 0;
    // The ship on loan for the trial; ending the round has to put the choice back to 0.
    ItemManager::startShip = 3;
    results->ShowWin();
    EXPECT_EQ(results->openPanel, RoundResults::Panel::None);
    EXPECT_EQ(results->endTrialCount, 1);
    EXPECT_EQ(ItemManager::startShip, 0);
    // A trial win must not leave a star entry for level 0.
    EXPECT_EQ(Stars(0), 0);
    results->ShowLose();
    EXPECT_EQ(results->openPanel, RoundResults::Panel::None);
    EXPECT_EQ(results->endTrialCount, 2);
    // At a difficulty that matches the trial's default stars it still shows no panel.
    GameManager::difficultLevelCampaign = 1;
    ItemManager::startShip = 3;
    results->ShowWin();
    EXPECT_EQ(results->openPanel, RoundResults::Panel::None);
    EXPECT_EQ(results->endTrialCount, 3);
    EXPECT_EQ(ItemManager::startShip, 0);
}

TEST_F(RoundResultsTest, RoundGoldFillsTheDailyGoldTaskUpToItsCap) {
    // The running totals are static, so amounts from earlier rounds would otherwise count towards
    // the cap.
    DailyTaskManager::goldCampaign = DailyTaskManager::goldEndless = 0;
    GameManager::levelScene = 10;
    wave = 6;
    results->ShowLose();  // 100 gold
    EXPECT_EQ(engine::Prefs::GetInt("DTCampaign", -1), 100);
    results->openPanel = RoundResults::Panel::None;
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    results->ShowWin();  // first clear: 2000 gold, capped at 1000
    EXPECT_EQ(engine::Prefs::GetInt("DTCampaign", -1), 1000);
    gm->endless = true;
    wave = 11;
    results->ShowEndLess();
    // Endless gold has its own total. Wave 11 pays 150, below the cap, so the full amount arrives
    // and the campaign total below stays at 1000.
    EXPECT_EQ(engine::Prefs::GetInt("DTEndless", -1), GameManager::goldMake);
    EXPECT_EQ(engine::Prefs::GetInt("DTCampaign", -1), 1000);
}

TEST_F(RoundResultsTest, TutorialPaysFixedAmount) {
    GameContext::Instance()->isTutorial = true;
    GameManager::levelScene = 1;
    DecodeData::Set(GAMESTATE::LEVEL, 1);
    results->ShowWin();
    // By the level formula level 1 would pay 1100, so 1000 shows that the fixed amount is used.
    EXPECT_EQ(GameManager::goldMake, 1000);
    EXPECT_EQ(StoredGold(), 2000);
}

TEST(RoundResultsSumDown, Triangular) {
    EXPECT_EQ(RoundResults::GetSumDown(0), 0);
    EXPECT_EQ(RoundResults::GetSumDown(-3), 0);
    // 4 + 3 + 2 + 1; zero and negative input give 0.
    EXPECT_EQ(RoundResults::GetSumDown(4), 10);
}

// The end of a round passes through the offer chain: when the show order and the end-of-round
// rate offer one, a purchase offer opens first and the result opens once, when it closes.
class OfferChainTest : public RoundResultsTest {
protected:
    using Panel = RoundResults::Panel;
    // Runs after the base setup, which creates the controller. The progress equals the level, so a
    // win here is a first clear, and the first-open setting is cleared so that the show order can
    // apply.
    void SetUp() override {
        RoundResultsTest::SetUp();
        gm->isCampaign = true;
        GameManager::levelScene = 10;
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        engine::Prefs::SetInt(stored_keys::CHECK_AD_SHOW_FIRST_OPEN, 0);
    }
    // The show order this run follows from now on.
    static void Pattern(const std::string& pattern) { AdmobManager::Instance()->handler = AdShowHandler(pattern, 2, 5); }
    static VASKPlugins::BasePopup* Top() {
        auto* m = VASKPlugins::PopupManager::Instance();
        // Before any popup was opened there may be no manager, which counts as nothing on top.
        return m ? m->TopPopup() : nullptr;
    }
};

TEST_F(OfferChainTest, AnOfferOpensFirstAndTheResultOpensOnceWhenItCloses) {
    Pattern("i");
    // A rate of 100 takes chance out of the test: the offer always comes when the show order
    // allows it.
    ItemManager::rateInappPopupEndgame = 100;
    engine::Prefs::SetInt(GAMESTATE::STARTER_PACK_BUYED, 1);  // the first offer is then the sale
    engine::Prefs::SetInt(stored_keys::ITEM_SALE, static_cast<int>(SalePackType::KingPack));
    results->Win();
    // The chain runs over frames, so time has to pass before the offer is up and again after it
    // closes.
    StepSeconds(0.5f);
    EXPECT_EQ(results->openPanel, Panel::None) << "the result waits for the offer";
    EXPECT_EQ(ItemManager::typeInappShow, 2);
    DialogSaleItem* sale = DialogSaleItem::Current();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->currentPack, static_cast<int>(SalePackType::KingPack));
    // Closing is what continues the chain; the result has no other trigger here.
    sale->ClickClose();
    StepSeconds(0.5f);
    EXPECT_EQ(results->openPanel, Panel::Win);
    EXPECT_EQ(Top(), nullptr) << "nothing else opened";
}

TEST_F(OfferChainTest, NoOfferWhenTheRateTheShowOrderOrTheCoolDownSaySo) {
    struct Case { const char* name; std::string pattern; int rate; bool coolDown; };
    for (const Case& c : {Case{"a rate of 0", "i", 0, false}, Case{"the show order's nothing", "n", 100, false},
                          Case{"an ad's turn", "a", 100, false}, Case{"inside the cool-down", "i", 100, true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh run, because the show order, the cool-down and the offer kind
        // are kept between rounds. The final teardown is left to the framework.
        EngineTest::TearDown();
        SetUp();
        Pattern(c.pattern);
        ItemManager::rateInappPopupEndgame = c.rate;
        if (c.coolDown) {
            ItemManager::cooldown_Popup_Inapp = 3600;
            // The first check passes and starts the cool-down, so the check made by Win falls
            // inside the 3600 and finds no offer.
            ASSERT_TRUE(ItemManager::Instance()->CheckShowPopupInapp()) << "the first pass of the run";
        }
        results->Win();
        StepSeconds(0.5f);
        EXPECT_EQ(results->openPanel, Panel::Win) << "the result at once";
        EXPECT_EQ(DialogSaleItem::Current(), nullptr);
        EXPECT_EQ(UIRecommendStartpack::Current(), nullptr);
    }
}

TEST_F(OfferChainTest, TheOfferKindMovesToTheSubscriptionOnceThenToRandomSalePacks) {
    // Kind 2 settled, a subscription to advertise: it comes once, then random sale packs.
    ItemManager::typeInappShow = 2;
    ClientSubscriptionManager::showSubscription = SubscriptionState::GoldenSubscription;
    // Without a cool-down the offers can follow one another directly.
    ItemManager::cooldown_Popup_Inapp = 0;
    // Kind 3 is the subscription and comes once; after it the kind stays at 4, the random sale
    // packs.
    for (int expected : {3, 4, 4}) {
        // The argument names the result that waits behind the offer, so the Lose panel has to open
        // after each close.
        RevivePurchase::CheckShowInapp(RevivePurchase::kLose);
        StepSeconds(0.5f);
        EXPECT_EQ(ItemManager::typeInappShow, expected);
        // The offer goes by its close button.
        if (expected == 3) {
            UiSubscription* sub = UiSubscription::Current();
            ASSERT_NE(sub, nullptr);
            sub->ClickClose();
        } else {
            DialogSaleItem* sale = DialogSaleItem::Current();
            ASSERT_NE(sale, nullptr);
            sale->ClickClose();
        }
        StepSeconds(0.5f);
        EXPECT_EQ(results->openPanel, Panel::Lose);
        results->openPanel = Panel::None;
    }
    // A random pack shown unsold three times is not offered again: the result opens at once.
    for (int pack = 0; pack < DialogSaleItem::kPackCount; ++pack)
        for (int k = 0; k < 3; ++k) ItemManager::SetCountNotSaleShow(pack, false);
    // Every pack has used up its three unsold showings, so whichever one the random pick lands on
    // is refused and the outcome does not depend on chance.
    RevivePurchase::CheckShowInapp(RevivePurchase::kLose);
    StepSeconds(0.5f);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(results->openPanel, Panel::Lose);
}

}  // namespace
