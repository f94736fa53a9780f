// Lives, game over and revive in the real "Level" scene: the revive allowance by VIP level, the
// revive popup's layouts and count-down, the ways to decline, paying for a revive, and the
// world boss's time-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/banners/WaveDisplay.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/bullets/BulletTimer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/backkey/EventBackButton.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/TimeController.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "round/results/UIDoubleGold.h"
#include "round/hud/DialogPauseAds.h"
#include "round/DrawnTexts.h"
#include "support/DrawnFrame.h"
#include "round/lives/ReviveGold.h"
#include "round/lives/RevivePurchase.h"
#include "round/lives/UISaveMe.h"
#include "services/RewardedVideo.h"
#include "round/results/RoundResults.h"
#include "scenes/GameRegistry.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/Round.h"
#include "support/StillLevel.h"

namespace {

using S = GameManager::State;

// A level of our own (not a boss level); its gold revive costs 8000 at normal difficulty.
constexpr int kLevel = 147;

// A null reference counts as not shown, so checks need no null guard. The whole parent chain has
// to be active, so a button switched on inside a closed popup is still hidden. Being shown says
// nothing about being interactable.
bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

// Matches the exact name over the whole analytics log, so an expected count of 1 also proves that
// the event was not sent twice.
int CountEvents(const std::string& name) {
    int n = 0;
    for (const auto& e : AnalysticManager::Instance()->events()) n += e.name == name ? 1 : 0;
    return n;
}

class LivesTest : public testsupport::EngineTest {
protected:
    // The still round is prepared first and its player is then made a new one: progress 1 and an
    // empty wallet. Tests that need a returning or richer player override this before StartRound.
    // The fixed seed makes the engine's random draws repeat from run to run.
    void SetUp() override {
        EngineTest::SetUp();
        // Unlike a fresh start: a campaign round of the still level, not yet started.
        testsupport::PrepareStillRound(kLevel);
        SetProgress(1);
        Fund(0, 0);
        engine::Random::InitState(7);
    }
    // The time scale is static and outlives a test, so it goes back to 1 whatever state the test
    // ended in.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    static void SetProgress(int level) { DecodeData::Set(GAMESTATE::LEVEL, level); }
    // A balance lives in two places, the stored value and GoldInapp's static copy. Both are
    // written together so that they agree; Gold() and Crystal() read the stored one.
    static void Fund(int gold, int crystal) {
        DecodeData::Set(GAMESTATE::GOLD, gold);
        DecodeData::Set(GAMESTATE::CRYSTAl, crystal);
        GoldInapp::gold = gold;
        GoldInapp::crystal = crystal;
    }
    static int Gold() { return DecodeData::Get(GAMESTATE::GOLD, 0); }
    static int Crystal() { return DecodeData::Get(GAMESTATE::CRYSTAl, 0); }
    // Replaces the shared config with a default one, under which the popup shows its count-down.
    // Tests call it before StartRound.
    static void ShowCountDown() { VASKPlugins::CrossAdsManager::config = VASKPlugins::CrossAdsConfig{}; }

    // Loads the round and waits until the ship has flown in and can be hit.
    void StartRound() {
        // The helper returns void because the ASSERT_ macros need that. A failed assertion leaves
        // this helper, not the test that called it.
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        StepUntil([] { return GameManager::state == S::Playing; }, 120);
        ASSERT_EQ(GameManager::state, S::Playing);
        ASSERT_NE(Player::Instance.get(), nullptr) << "no player ship template";
        StepSeconds(6.0f);
    }
    GameManager* Round() const { return GameManager::Instance.get(); }
    engine::GameObject* Ship() const { return Round()->player.get(); }

    // An enemy bullet on the ship; the round controller's next frame runs the game over.
    void LoseShip() { testsupport::LoseShip(Ship()); }
    // Null covers two cases: no popup exists, or one exists but has already been decided. A popup
    // object that is still around after closing therefore does not count as an offer.
    UISaveMe* Offer() const {
        UISaveMe* p = UISaveMe::instance.get();
        return p && p->IsOffering() ? p : nullptr;
    }
    // Insists that the button is shown, as a player could not tap it otherwise. It does not check
    // whether the button is locked. Tests that tap during closing call the button's own Press()
    // instead.
    void Press(const engine::Ref<engine::Button>& b) {
        ASSERT_TRUE(Shown(b));
        b->Press();
    }
    DialogPauseAds* ResumeDialog() const {
        DialogPauseAds* d = DialogPauseAds::Current();
        return d && d->IsShowed() ? d : nullptr;
    }
    // Taps resume on the resume dialog and waits out the ship's safe time.
    void Resume() {
        // The dialog is looked for one frame after the payment. Callers can lose the ship again
        // straight after this helper, because it ends only with the state back at Playing and the
        // ship active.
        StepFrames(1);
        DialogPauseAds* d = ResumeDialog();
        ASSERT_NE(d, nullptr);
        d->ClickResume();
        StepSeconds(3.5f);
        ASSERT_EQ(GameManager::state, S::Playing);
        ASSERT_TRUE(Ship()->activeSelf());
    }
    // Looks the results up in the scene on each call; Panel() reads a missing one as None, so "no
    // result yet" needs no special case.
    RoundResults* Results() const { return engine::FindObjectOfType<RoundResults>(); }
    RoundResults::Panel Panel() const { return Results() ? Results()->openPanel : RoundResults::Panel::None; }
    // The round was lost for good: the lose result is open and the ship stays gone.
    void ExpectLost() {
        EXPECT_EQ(Offer(), nullptr);
        EXPECT_EQ(Panel(), RoundResults::Panel::Lose);
        EXPECT_EQ(ResumeDialog(), nullptr);
        EXPECT_FALSE(Ship()->activeSelf());
        // Exactly one lose event is expected over the whole log, so calling this helper a second
        // time in a test also proves that nothing was reported again.
        EXPECT_EQ(CountEvents("Campaign_Medium_Lose"), 1);
    }
};

// ---- prices ----

TEST(ReviveGoldPrices, ByModeAndBand) {
    const ReviveGold calc;
    struct Row {
        int level, difficulty, price;
    };
    // The rows fit a band price plus 1000 per difficulty step: level 131 at difficulty 2 costs
    // 8000 + 2 * 1000 = 10000. Levels of zero and below take the top band's price, so -3 at
    // difficulty 1 costs 9000.
    for (const Row& r : {Row{1, 0, 1000}, Row{10, 0, 1000}, Row{11, 0, 2000}, Row{31, 1, 4000}, Row{50, 2, 5000},
                         Row{70, 0, 4000}, Row{90, 0, 5000}, Row{110, 0, 6000}, Row{130, 0, 7000},
                         Row{131, 2, 10000}, Row{0, 0, 8000}, Row{-3, 1, 9000}}) {
        EXPECT_EQ(calc.CampainReviveGold(r.level, r.difficulty), r.price) << "campaign " << r.level;
    }
    struct Pair {
        int at, price;
    };
    // The pairs sit on both sides of each step, such as 4 and 5 or 23 and 24. Stage 0 is priced
    // like the last band, not like the first.
    for (const Pair& p : {Pair{1, 1000}, Pair{2, 2000}, Pair{4, 2000}, Pair{5, 3000}, Pair{9, 3000},
                          Pair{10, 4000}, Pair{15, 4000}, Pair{16, 5000}, Pair{23, 5000}, Pair{24, 6000},
                          Pair{0, 6000}}) {
        EXPECT_EQ(calc.EndlessReviveGold(p.at), p.price) << "endless stage " << p.at;
    }
    // The price rises by 1000 every four levels up to level 20, then drops back to 1000 from level
    // 21.
    for (const Pair& p : {Pair{1, 1000}, Pair{4, 1000}, Pair{5, 2000}, Pair{8, 2000}, Pair{9, 3000},
                          Pair{13, 4000}, Pair{17, 5000}, Pair{20, 5000}, Pair{21, 1000}, Pair{40, 1000}}) {
        EXPECT_EQ(calc.EventReviveGold(p.at), p.price) << "event level " << p.at;
    }
}

TEST(ReviveGoldPrices, BossTablesAndCrystalPrice) {
    struct Boss {
        int number, gold, crystal;
    };
    // Gold and crystal prices step at different bosses, so neighbours are tested in pairs: from 13
    // to 14 only the crystals change, from 14 to 15 only the gold, from 24 to 25 the crystals and
    // from 27 to 28 the gold.
    for (const Boss& b : {Boss{1, 5000, 1}, Boss{2, 5000, 1}, Boss{3, 10000, 1}, Boss{5, 10000, 1},
                          Boss{6, 20000, 2}, Boss{9, 20000, 2}, Boss{10, 30000, 2}, Boss{13, 30000, 2},
                          Boss{14, 30000, 3}, Boss{15, 40000, 3}, Boss{20, 40000, 3}, Boss{21, 50000, 3},
                          Boss{24, 50000, 3}, Boss{25, 50000, 4}, Boss{27, 50000, 4}, Boss{28, 60000, 4},
                          Boss{35, 60000, 4}, Boss{36, 70000, 8}, Boss{40, 70000, 8}}) {
        EXPECT_EQ(RevivePurchase::BossGoldPrice(b.number), b.gold) << "boss " << b.number;
        EXPECT_EQ(RevivePurchase::BossCrystalPrice(b.number), b.crystal) << "boss " << b.number;
    }
    // A boss number outside the table is priced by its nearest end, never read past it.
    EXPECT_EQ(RevivePurchase::BossGoldPrice(41), 70000);
    EXPECT_EQ(RevivePurchase::BossCrystalPrice(0), 1);

    struct Crystal {
        int countRelife, vip, level, boss, price;
    };
    // Without a boss, the first crystal revive costs 1 at level 50 and 2 at level 101. Later ones
    // go by VIP instead: 1 at VIP 4, 2 from VIP 5, and 4 at VIP 12 once two have been bought. A
    // boss number overrides all of this, so boss 36 costs 8 in both of its rows.
    for (const Crystal& c : {Crystal{0, 12, 50, 0, 1}, Crystal{1, 12, 50, 0, 2}, Crystal{2, 12, 50, 0, 4},
                             Crystal{3, 12, 50, 0, 4}, Crystal{0, 0, 101, 0, 2}, Crystal{1, 4, 101, 0, 1},
                             Crystal{5, 4, 50, 0, 1}, Crystal{1, 5, 50, 0, 2}, Crystal{2, 11, 50, 0, 2},
                             Crystal{2, 12, 50, 36, 8}, Crystal{0, 0, 50, 36, 8}}) {
        EXPECT_EQ(RevivePurchase::CrystalPrice(c.countRelife, c.vip, c.level, c.boss), c.price)
            << "after " << c.countRelife << " at VIP " << c.vip << " level " << c.level << " boss " << c.boss;
    }
}

// With 13 as the first argument the chance is 10 only inside a window of the second: 2499999 falls
// below it and 3000000 is past it, both giving 0, while 2600000 lies inside.
TEST(ReviveGoldPrices, GoldButtonChanceFallsWithTheWave) {
    EXPECT_EQ(ReviveGold::GoldButtonChance(3, 0), 100);
    EXPECT_EQ(ReviveGold::GoldButtonChance(13, 2600000), 10);
    EXPECT_EQ(ReviveGold::GoldButtonChance(13, 3000000), 0);
    EXPECT_EQ(ReviveGold::GoldButtonChance(13, 2499999), 0);
}

// ---- the allowance by VIP level ----

struct Allowance {
    int vip;
    int revives;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, which
// would otherwise appear as raw bytes.
void PrintTo(const Allowance& c, std::ostream* os) { *os << "vip " << c.vip; }

class AllowanceByVip : public LivesTest, public ::testing::WithParamInterface<Allowance> {};

// A new player revives free the first time and for crystals after; the game over after the
// allowance offers nothing and the round is lost.
TEST_P(AllowanceByVip, RevivesUpToTheAllowanceThenLoses) {
    const Allowance a = GetParam();
    ItemManager::vip = a.vip;
    // The second argument stands for a boss on screen and is worth one more revive at every VIP
    // level tested here.
    EXPECT_EQ(ReviveGold::Allowance(a.vip, false), a.revives);
    EXPECT_EQ(ReviveGold::Allowance(a.vip, true), a.revives + 1);
    // With no gold, crystals are the one currency that can pay. Three paid revives, the most any
    // row needs, cost at most 3 * 4 = 12 of the 100, so no payment is refused for lack of funds.
    Fund(0, 100);
    StartRound();
    int spent = 0;
    for (int i = 1; i <= a.revives; ++i) {
        LoseShip();
        UISaveMe* p = Offer();
        ASSERT_NE(p, nullptr) << "game over " << i;
        // countSave counts game overs, not revives. It already includes the current one while the
        // popup is open, and it ends one above the allowance.
        EXPECT_EQ(GameManager::countSave, i);
        EXPECT_TRUE(engine::bullets::BulletTimer::paused());
        if (i == 1) {
            EXPECT_TRUE(Shown(p->btnRelifeFree));
            EXPECT_FALSE(Shown(p->btnRelifeGold) || Shown(p->btnRelifeCrystal) || Shown(p->btnRelifeVideo));
            Press(p->btnRelifeFree);
        } else {
            EXPECT_FALSE(Shown(p->btnRelifeFree));
            // The price is read before the press, because a crystal purchase raises the count from
            // which the next price is worked out.
            const int price = RevivePurchase::GetCrystalRelife();
            EXPECT_EQ(p->txtCrystal->text(), std::to_string(price));
            spent += price;
            Press(p->btnRelifeCrystal);
        }
        Resume();
        // This stays at 1 after each revive of the round; it does not add up.
        EXPECT_EQ(GameManager::relifeInlevel, 1);
        EXPECT_FALSE(engine::bullets::BulletTimer::paused());
        EXPECT_EQ(Crystal(), 100 - spent);
    }
    LoseShip();
    StepFrames(5);
    EXPECT_EQ(GameManager::countSave, a.revives + 1);
    ExpectLost();
}

// The VIP values sit on both sides of the steps: 4 and 5, where the allowance goes from 2 to 3,
// and 11 and 12, where it goes from 3 to 4.
INSTANTIATE_TEST_SUITE_P(Vip, AllowanceByVip,
                         ::testing::Values(Allowance{0, 2}, Allowance{4, 2}, Allowance{5, 3}, Allowance{11, 3},
                                           Allowance{12, 4}),
                         testsupport::CaseName{});

// VIP 4 with a boss on screen: the third game over is the boss's extra revive, priced by the boss.
TEST_F(LivesTest, BossOnScreenGrantsOneExtraRevivePricedByTheBoss) {
    ItemManager::vip = 4;
    Fund(100000, 100);
    StartRound();
    // The revive rules take the boss from this static number. Boss 36 is the first in the dearest
    // price band, 70000 gold or 8 crystals, so its prices cannot be mistaken for the level's own.
    NameBossView::levelBossNow = 36;
    for (int i = 1; i <= 2; ++i) {
        LoseShip();
        UISaveMe* p = Offer();
        ASSERT_NE(p, nullptr);
        // The boss is already there, but the two ordinary revives of VIP 4 are used up first. The
        // boss's number is recorded only once its extra revive is offered.
        EXPECT_EQ(Round()->dieByBossCampaign, 0);
        Press(i == 1 ? p->btnRelifeFree : p->btnRelifeCrystal);
        Resume();
    }
    const int crystalsBefore = Crystal();
    LoseShip();
    UISaveMe* p = Offer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Round()->dieByBossCampaign, 36);
    EXPECT_TRUE(RevivePurchase::Hud()->isShowReviveBoss);
    EXPECT_TRUE(Shown(p->btnRelifeGold));
    EXPECT_TRUE(Shown(p->btnRelifeCrystal));
    EXPECT_EQ(p->txtGold->text(), "70,000");
    EXPECT_EQ(p->txtCrystal->text(), "8");
    Press(p->btnRelifeCrystal);
    EXPECT_EQ(Crystal(), crystalsBefore - 8);
    Resume();
    // The extra revive is granted once: the fourth game over loses the round although the boss
    // number is still set.
    LoseShip();
    StepFrames(5);
    ExpectLost();
}

// ---- rounds that never revive ----

struct NoRevive {
    const char* name;
    void (*setup)(GameManager&);
};

class NeverRevives : public LivesTest, public ::testing::WithParamInterface<NoRevive> {};

TEST_P(NeverRevives, TheFirstGameOverEndsTheRound) {
    StartRound();
    // The round loads as an ordinary campaign round and its kind is switched afterwards, just
    // before the ship is lost. The setups capture nothing, so they convert to the plain function
    // pointer.
    GetParam().setup(*Round());
    LoseShip();
    StepFrames(5);
    EXPECT_EQ(Offer(), nullptr);
    // The game over is counted even though no popup was offered for it.
    EXPECT_EQ(GameManager::countSave, 1);
    EXPECT_TRUE(Round()->checkDelay);
    // The trial round returns to the hangar instead of opening a result panel.
    if (GameManager::levelScene == 0) EXPECT_EQ(Results()->endTrialCount, 1);
    else EXPECT_EQ(Panel(), RoundResults::Panel::Lose);
}

INSTANTIATE_TEST_SUITE_P(Rounds, NeverRevives,
                         ::testing::Values(NoRevive{"trial", [](GameManager&) { GameManager::levelScene = 0; }},
                                           NoRevive{"worldBoss", [](GameManager& gm) { gm.isBossWorld = true; }},
                                           NoRevive{"clanBoss", [](GameManager& gm) { gm.isClanBoss = true; }}),
                         testsupport::CaseName{});

// ---- declining ----

struct Decline {
    const char* name;
    bool countDown;
    void (*act)(LivesTest&, UISaveMe&);
};

// StepSeconds is not reachable from the free lambdas in the table below, so this class offers it
// to them through a public method.
class Declining : public LivesTest, public ::testing::WithParamInterface<Decline> {
public:
    void Step(float seconds) { StepSeconds(seconds); }
};

TEST_P(Declining, LeadsToTheLoseResultOnce) {
    const Decline& d = GetParam();
    // Only the time-out row asks for the count-down, and it must do so before the round loads and
    // the popup opens.
    if (d.countDown) ShowCountDown();
    StartRound();
    LoseShip();
    UISaveMe* p = Offer();
    ASSERT_NE(p, nullptr);
    d.act(*this, *p);
    StepFrames(2);
    ExpectLost();
    // A later decline or revive call changes nothing.
    if (UISaveMe* again = UISaveMe::instance.get()) again->ClickSkip();
    Round()->Relife();
    // Six seconds outlast a full five-second count-down, so a popup, a ship or a second result
    // brought back by the late calls would show in the check that follows.
    StepSeconds(6.0f);
    ExpectLost();
    EXPECT_EQ(Round()->gameOverCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, Declining,
                         ::testing::Values(Decline{"skip", false, [](LivesTest&, UISaveMe& p) { p.btnSkip->Press(); }},
                                           Decline{"backKey", false,
                                                   [](LivesTest&, UISaveMe&) {
                                                       auto* back = engine::FindObjectOfType<EventBackButton>();
                                                       ASSERT_NE(back, nullptr);
                                                       back->HandlerClick();
                                                   }},
                                           Decline{"timeOut", true,
                                                   [](LivesTest& test, UISaveMe&) {
                                                       // The cast is valid because the test body passes its
                                                       // own fixture, which is a Declining. Half a second
                                                       // beyond the five-second count makes sure that it
                                                       // has run out.
                                                       static_cast<Declining&>(test).Step(5.5f);
                                                   }}),
                         testsupport::CaseName{});

// A tournament that ends during the revive closes the popup; its own end decides the round.
TEST_F(LivesTest, HidingThePopupForAnotherEndOpensNoResult) {
    StartRound();
    LoseShip();
    ASSERT_NE(Offer(), nullptr);
    // Unlike a decline, this closes the offer without opening the lose result. The second that
    // follows gives a late result or resume dialog time to appear.
    RevivePurchase::HideSaveMe();
    StepSeconds(1.0f);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(Panel(), RoundResults::Panel::None);
    EXPECT_EQ(ResumeDialog(), nullptr);
    EXPECT_FALSE(Ship()->activeSelf());
}

TEST_F(LivesTest, EndlessRoundDeclinesToTheEndlessResult) {
    StartRound();
    Round()->endless = true;
    // The game over is set up by hand here, with the ship off and the state at GameOver, and the
    // round acts on it in the next frames.
    Ship()->SetActive(false);
    GameManager::state = S::GameOver;
    StepFrames(2);
    UISaveMe* p = Offer();
    ASSERT_NE(p, nullptr);
    Press(p->btnSkip);
    StepFrames(2);
    EXPECT_EQ(Panel(), RoundResults::Panel::Endless);
    // An endless round that ends must not be reported as a lost campaign level as well.
    EXPECT_EQ(CountEvents("Campaign_Medium_Lose"), 0);
}

// ---- the count-down ----

TEST_F(LivesTest, CountDownRunsOnlyWhileShownAndStopsAndResumes) {
    ShowCountDown();
    StartRound();
    LoseShip();
    UISaveMe* p = Offer();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Shown(p->obCountSave));
    EXPECT_FALSE(Shown(p->txtResurrect));
    StepSeconds(2.0f);
    EXPECT_EQ(p->txtCountdown->text(), "3");
    // After two of five seconds three are left, so the ring is filled to 3 / 5 = 0.6. The
    // tolerance of 0.02 allows for 0.1 seconds of frame timing.
    EXPECT_NEAR(p->imgAround->fillAmount(), 0.6f, 0.02f);
    // Stopped (a popup above it), the count-down waits; resumed, it runs out and declines.
    p->StopCountDown();
    // Ten seconds is twice the whole count, so an offer that is still open proves that the clock
    // stood still. Three seconds were left, so 3.5 after resuming are enough to end it.
    StepSeconds(10.0f);
    ASSERT_EQ(Offer(), p);
    p->ResumeCountDown();
    StepSeconds(3.5f);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(Panel(), RoundResults::Panel::Lose);
}

// What the player reads while the offer decides: its count from 5 down to 1, one a second,
// then the lose result. The offer stays up for its whole count.
TEST_F(LivesTest, TheReviveOfferIsDrawnForItsWholeCountDown) {
    ShowCountDown();
    StartRound();
    LoseShip();
    UISaveMe* p = Offer();
    ASSERT_NE(p, nullptr);
    StepFrames(1);
    // The skip button's label serves as the sign that the popup is on screen. It must not be
    // empty, or finding it would prove nothing.
    const std::string skip = p->btnSkip->GetComponentInChildren<engine::Text>(true)->text();
    ASSERT_FALSE(skip.empty());
    // Reads the texts drawn in the current frame under the popup rather than the component's
    // field, so a number that is set but not drawn does not pass.
    const auto offerReads = [p](const std::string& text) {
        const std::vector<std::string> drawn = testsupport::DrawnFrame::Now().TextsOf(p->gameObject());
        return std::find(drawn.begin(), drawn.end(), text) != drawn.end();
    };
    for (int left = 5; left >= 1; --left) {
        SCOPED_TRACE(left);
        EXPECT_TRUE(offerReads(std::to_string(left)));
        EXPECT_TRUE(offerReads(skip)) << "the offer is drawn";
        EXPECT_EQ(Panel(), RoundResults::Panel::None);
        // The last step is shorter: 4 * 1.0 + 0.9 = 4.9 seconds, which stays just inside the fifth
        // second. The 0.5 after the loop carries the clock past five.
        StepSeconds(left == 1 ? 0.9f : 1.0f);
    }
    EXPECT_EQ(Offer(), p) << "still deciding within its fifth second";
    StepSeconds(0.5f);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(Panel(), RoundResults::Panel::Lose);
    EXPECT_FALSE(roundtest::DrawnTexts::Shows(skip)) << "the offer is gone with its count";
}

TEST_F(LivesTest, HiddenCountDownNeverRunsOut) {
    VASKPlugins::CrossAdsConfig config;
    config.offCountSaveMe = true;
    VASKPlugins::CrossAdsManager::config = config;
    StartRound();
    LoseShip();
    UISaveMe* p = Offer();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(Shown(p->obCountSave));
    EXPECT_TRUE(Shown(p->txtResurrect));
    // More than twice the normal count: with the count-down switched off the offer waits for the
    // player without limit of time.
    StepSeconds(12.0f);
    EXPECT_EQ(Offer(), p);
    EXPECT_EQ(Panel(), RoundResults::Panel::None);
}

// ---- paying ----

// A returning player's first revive: gold at the level's price. Short of it nothing is taken and
// the popup stays; with it the price is taken once, before the ship comes back.
TEST_F(LivesTest, GoldReviveChargesOnceAndARefusedPaymentRevivesNothing) {
    // Progress above the first level makes this a returning player, who gets the gold and video
    // buttons in place of the free one. The price still comes from the level being played, 8000
    // for level 147.
    SetProgress(5);
    const int price = ReviveGold().CampainReviveGold(kLevel, 0);
    Fund(price - 1, 0);
    StartRound();
    LoseShip();
    UISaveMe* p = Offer();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(Shown(p->btnRelifeFree));
    EXPECT_TRUE(Shown(p->btnRelifeVideo));
    EXPECT_EQ(p->GoldCost, price);
    EXPECT_EQ(p->txtGold->text(), GoldInapp::FormatBalance(price));
    Press(p->btnRelifeGold);
    StepFrames(2);
    EXPECT_EQ(Gold(), price - 1);
    EXPECT_EQ(Offer(), p);
    EXPECT_NE(UIDialogBuyItem::Current(), nullptr);
    EXPECT_EQ(ResumeDialog(), nullptr);
    EXPECT_FALSE(Ship()->activeSelf());
    EXPECT_EQ(GameManager::state, S::GameOver);

    // Enough for two revives: only one is bought, whatever is tapped while the popup closes.
    Fund(2 * price + 500, 0);
    // Three attempts follow one another with no frame between them, starting from 2 * 8000 + 500 =
    // 16500 gold. One payment leaves 8500; a second would leave 500. The buttons are pressed
    // directly because Press() requires them to be shown, which a closing popup need not satisfy.
    p->btnRelifeGold->Press();
    p->btnRelifeGold->Press();
    RevivePurchase::ClickRelifeGold();
    EXPECT_EQ(Gold(), price + 500);
    StepFrames(1);
    EXPECT_FALSE(Ship()->activeSelf()) << "the ship waits for resume";
    Resume();
    EXPECT_EQ(Gold(), price + 500);
    // Gold revives do not raise this count, so they do not make later crystal revives dearer.
    EXPECT_EQ(RevivePurchase::Hud()->countRelife, 0);
}

// The "not enough" offer stops the revive's count-down; closed by either of its own buttons it
// gives the count-down back, which then runs out as usual.
class ShortOfGold : public LivesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShortOfGold, TheOfferGivesTheCountDownBackWhenItCloses) {
    const bool buy = GetParam();
    ShowCountDown();
    SetProgress(5);
    const int price = ReviveGold().CampainReviveGold(kLevel, 0);
    // One gold short of the price, with plenty of crystals to buy the missing amount.
    Fund(price - 1, 1000);
    StartRound();
    LoseShip();
    UISaveMe* p = Offer();
    ASSERT_NE(p, nullptr);
    Press(p->btnRelifeGold);
    // Held as a reference because the dialog may be gone after closing; the check below accepts
    // both a destroyed dialog and a hidden one.
    engine::Ref<UIDialogBuyItem> offer(UIDialogBuyItem::Current());
    ASSERT_TRUE(offer);
    ASSERT_TRUE(offer->IsShowed());
    StepSeconds(10.0f);
    ASSERT_EQ(Offer(), p) << "the count-down waits while the offer is up";

    if (buy) offer->OnClickYes();
    else offer->OnClickNo();
    StepSeconds(1.0f);
    EXPECT_TRUE(!offer || !offer->IsShowed());
    // Buying tops the gold up by just the missing 1, from 7999 to 8000. It does not pay for the
    // revive itself, so the popup is still waiting.
    EXPECT_EQ(Gold(), buy ? price : price - 1);
    ASSERT_EQ(Offer(), p);
    StepSeconds(6.0f);
    EXPECT_EQ(Offer(), nullptr) << "resumed, the count-down runs out";
    EXPECT_EQ(Panel(), RoundResults::Panel::Lose);
}

INSTANTIATE_TEST_SUITE_P(Closing, ShortOfGold, ::testing::Values(false, true),
                         [](const auto& row) { return row.param ? "BoughtTheGold" : "Closed"; });

TEST_F(LivesTest, CrystalRevivesCountAndRefuseWhenShort) {
    ItemManager::vip = 12;
    SetProgress(5);
    // The first revive is paid in gold to keep all four crystals. Two crystal revives at 2 each
    // then use them up exactly.
    Fund(100000, 4);
    StartRound();
    LoseShip();
    Press(Offer()->btnRelifeGold);
    Resume();
    // Later revives are sold for crystals: above level 100 the first costs 2, then 2 and 4 at
    // VIP 12 (by then none are left: refused).
    const std::vector<int> prices{2, 2};
    for (size_t i = 0; i < prices.size(); ++i) {
        LoseShip();
        UISaveMe* p = Offer();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->txtCrystal->text(), std::to_string(prices[i]));
        const int before = Crystal();
        Press(p->btnRelifeCrystal);
        EXPECT_EQ(Crystal(), before - prices[i]);
        EXPECT_EQ(RevivePurchase::Hud()->countRelife, static_cast<int>(i) + 1);
        Resume();
    }
    // VIP 12 allows four revives, so the fourth game over still opens the popup. Its price of 4
    // meets an empty balance: no revive, and the purchase count stays at 2.
    LoseShip();
    UISaveMe* p = Offer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtCrystal->text(), "4");
    Press(p->btnRelifeCrystal);
    StepFrames(2);
    EXPECT_EQ(Crystal(), 0);
    EXPECT_EQ(Offer(), p);
    EXPECT_EQ(ResumeDialog(), nullptr);
    EXPECT_EQ(RevivePurchase::Hud()->countRelife, 2);
}

// Without an ad network no video plays: the video revive is locked, gives nothing and the popup
// stays; once a video can play the button opens (its check looks ten times a second).
TEST_F(LivesTest, VideoReviveWithoutAVideoRevivesNothing) {
    SetProgress(5);
    StartRound();
    LoseShip();
    UISaveMe* p = Offer();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->btnRelifeVideo->IsInteractable()) << "no video to play";
    // Press() accepts a button that is shown but locked, so this proves that tapping the locked
    // button has no effect.
    Press(p->btnRelifeVideo);
    StepSeconds(1.0f);
    EXPECT_EQ(Offer(), p);
    EXPECT_EQ(ResumeDialog(), nullptr);
    EXPECT_FALSE(Ship()->activeSelf());
    // An earned video does revive, once.
    RewardedVideo::show = [](std::function<void()> earned) {
        earned();
        return true;
    };
    // The button looks for a video every 0.1 seconds, so 0.2 is enough for it to notice and
    // unlock.
    StepSeconds(0.2f);
    Press(p->btnRelifeVideo);
    StepFrames(2);
    EXPECT_NE(ResumeDialog(), nullptr);
    EXPECT_EQ(CountEvents("Video_Watched"), 1);
    Resume();
}

// ---- once ----

TEST_F(LivesTest, GameOverRunsOncePerLostShip) {
    StartRound();
    LoseShip();
    StepSeconds(1.0f);
    // Forces the game over state again and calls the handler directly. Neither may count a second
    // game over, open a second popup or send its event again while the ship is still lost.
    GameManager::state = S::GameOver;
    Round()->GameOver();
    StepFrames(3);
    EXPECT_EQ(Round()->gameOverCount, 1);
    EXPECT_EQ(GameManager::countSave, 1);
    EXPECT_EQ(engine::FindObjectsOfType<UISaveMe>().size(), 1u);
    EXPECT_EQ(CountEvents("ShowSaveMe"), 1);
    // A revive clears the guard: the next lost ship is a new game over.
    Press(Offer()->btnRelifeFree);
    Resume();
    LoseShip();
    EXPECT_EQ(Round()->gameOverCount, 2);
    EXPECT_EQ(GameManager::countSave, 2);
}

TEST_F(LivesTest, SaveLifeStoresTheLivesAndTheGameOvers) {
    StartRound();
    Round()->endlessLife = 2;
    GameManager::countSave = 3;
    Round()->SaveLife();
    // The default of -1 tells a key that was never written from a stored value.
    EXPECT_EQ(engine::Prefs::GetInt("SaveLife", -1), 2);
    EXPECT_EQ(engine::Prefs::GetInt("CountSaveMe", -1), 3);
}

// ---- world boss time-out ----

TEST_F(LivesTest, WorldBossTimeOutFliesTheShipOffAndShowsItsDialogOnce) {
    StartRound();
    GameManager* gm = Round();
    gm->isBossWorld = true;
    auto* dialog = engine::GameObject::Create("DialogOutOfTime");
    dialog->SetActive(false);
    RevivePurchase::Hud()->dialogOutOfTime = dialog;
    const float startY = Ship()->transform()->localPosition().y;
    // Puts the round's clock straight at the world boss limit, so the time-out starts without
    // playing the whole turn.
    gm->timeController->timebonus = GameManager::kWorldBossSeconds;
    StepSeconds(1.0f);
    EXPECT_EQ(gm->outOfTimeCount, 1);
    EXPECT_TRUE(gm->checkDelay);
    EXPECT_EQ(GameManager::state, GameManager::State::GameOver) << "the turn is no longer in play";
    EXPECT_FALSE(dialog->activeSelf());
    const float midY = Ship()->transform()->localPosition().y;
    EXPECT_GT(midY, startY);
    // After one second the ship is still on its way up to 1500 and the dialog has to wait. After
    // 2.2 seconds it has arrived and the dialog is open. Two more seconds show that the time-out
    // does not start again.
    EXPECT_LT(midY, 1500.0f);
    StepSeconds(1.2f);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_NEAR(Ship()->transform()->localPosition().y, 1500.0f, 0.01f);
    StepSeconds(2.0f);
    EXPECT_EQ(gm->outOfTimeCount, 1);
}

}  // namespace
