// Pausing and resuming the round, leaving it by its kind, the switches, and the sprite-button
// actions that spend currency or change boosters.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backend/Tutorial.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Text.h"
#include "framework/SceneComponents.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/time/NetworkReachability.h"
#include "framework/sound/SoundManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/hud/DialogPauseAds.h"
#include "round/actions/ButtonActions.h"
#include "round/pause/PauseActions.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

namespace {

// Pausing works on process-wide state: the round state, the booster flags, the time scale and the
// audio volume. The fixture therefore sets a known level and a running clock before each test, and
// the tests set the other statics they depend on themselves.
class PauseTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        // Unlike a fresh start: a round of campaign level 5.
        GameManager::levelScene = 5;
        // Tests that pause leave the time scale at 0, so it is set on the way in as well as on the
        // way out.
        engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        // Done before the base teardown, so a test that ends or fails while paused does not hand a
        // stopped clock to the next one.
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
};

TEST_F(PauseTest, PausesOnlyWhilePlayingAndResumeRestoresEverything) {
    int opened = 0;
    // None of these states may pause: the call returns false, the callback is not run and the
    // clock keeps going. The counter is shared by the loop and the playing case below, so it must
    // still be 0 here and exactly 1 after the accepted pause.
    for (auto state : {GameManager::State::WaitWin, GameManager::State::Win, GameManager::State::GameOver}) {
        GameManager::state = state;
        EXPECT_FALSE(PauseActions::PauseActive([&] { ++opened; }));
    }
    EXPECT_EQ(opened, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    GameManager::state = GameManager::State::Playing;
    EXPECT_TRUE(PauseActions::PauseActive([&] { ++opened; }));
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    // This flag is separate from the time scale, so Resume has to undo both as well as the volume.
    EXPECT_TRUE(ItemManager::isPause);

    // Resume accepts null and still restores the clock, the sound and the flag.
    PauseActions::Resume(nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), SoundManager::MAX_VOLUME);
    EXPECT_FALSE(ItemManager::isPause);
}

TEST_F(PauseTest, LeavingGoesByRoundKindAndClearsTheRound) {
    auto* go = engine::GameObject::Create("Round");
    GameManager* gm = go->AddComponent<GameManager>();
    // The controller is only a holder of flags here; disabled, its frame updates cannot change
    // them between the checks.
    gm->SetEnabled(false);
    EXPECT_STREQ(PauseActions::SceneFor(PauseActions::PrepareLeave(gm)), "Home");
    gm->isEvent = true;
    EXPECT_STREQ(PauseActions::SceneFor(PauseActions::PrepareLeave(gm)), "Event");
    // isEvent is still true at this point, so this also fixes the precedence: boss world is tested
    // before event. Swapping the two checks would send a boss world round to the event scene.
    gm->isBossWorld = true;
    EXPECT_STREQ(PauseActions::SceneFor(PauseActions::PrepareLeave(gm)), "BossWorldZurez");

    // Everything a round can leave behind is set first, so the checks after the call show that
    // leaving cleared it and not that it was never set.
    ItemManager::life = ItemManager::activeBoom = true;
    ItemManager::isPause = true;
    GameManager::difficultLevelCampaign = 2;
    engine::Time::SetTimeScale(0.0f);
    // The stored skin choice is loaded back into the static on leaving, so a skin worn only for
    // the round gives way to the saved one, here 2.
    engine::Prefs::SetInt("SkinActive3", 2);
    PauseActions::PrepareLeave(gm);
    EXPECT_FALSE(ItemManager::life || ItemManager::activeBoom || ItemManager::isPause);
    EXPECT_EQ(GameManager::difficultLevelCampaign, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(ItemManager::indexSkinSpaceship3, 2);
}

TEST_F(PauseTest, TrialLeaveDropsUnownedBombAndShieldChoices) {
    // Level 0 is the trial round, where a bomb or shield can be in use without being owned. The
    // null argument shows that this cleanup does not depend on a controller.
    GameManager::levelScene = 0;
    ItemManager::typeActiveBomb = 1;
    ItemManager::typeActiveInvi = 2;
    PauseActions::PrepareLeave(nullptr);
    EXPECT_EQ(ItemManager::typeActiveBomb, 0);
    EXPECT_EQ(ItemManager::typeActiveInvi, 0);

    // Now the matching items are in the store: the thunder bomb belongs to bomb type 1 and the
    // fire shield to shield type 2, so both choices survive the same call.
    DecodeData::Set(GAMESTATE::ITEM_BOMB_THUNDER, 1);
    DecodeData::Set(GAMESTATE::ITEM_SHIELD_FIRE, 1);
    // The first leave reset both choices to 0, so they have to be made again.
    ItemManager::typeActiveBomb = 1;
    ItemManager::typeActiveInvi = 2;
    PauseActions::PrepareLeave(nullptr);
    EXPECT_EQ(ItemManager::typeActiveBomb, 1);
    EXPECT_EQ(ItemManager::typeActiveInvi, 2);
}

TEST_F(PauseTest, SwitchesShareOneEncoding) {
    EXPECT_TRUE(PauseActions::SoundOn());
    // A toggle returns the new value, 1 for on and 0 for off. The setting starts on, so the first
    // toggle gives 0.
    EXPECT_EQ(PauseActions::ToggleSound(), 0);
    // The default of -1 tells a stored 0 apart from a key that was not written.
    EXPECT_EQ(engine::Prefs::GetInt("Sound", -1), 0);
    // The running copy has to follow the stored value, or the switch would only take effect after
    // a reload.
    EXPECT_EQ(Context::soundSetting, 0);
    // The sprite button reads and writes the same setting.
    ButtonContext ctx;
    // The action shows this object while the sound is on and hides it while it is off.
    ctx.gob = engine::GameObject::Create("OnMark");
    ASSERT_TRUE(ButtonActions::Dispatch("Sound", ctx));
    EXPECT_EQ(engine::Prefs::GetInt("Sound", -1), 1);
    EXPECT_TRUE(ctx.gob->activeSelf());
    ASSERT_TRUE(ButtonActions::Dispatch("Sound", ctx));
    EXPECT_FALSE(ctx.gob->activeSelf());

    EXPECT_EQ(PauseActions::ToggleMusic(), 0);
    EXPECT_EQ(PauseActions::ToggleMusic(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Music", -1), 1);
    EXPECT_EQ(PauseActions::ToggleVibrate(), 0);
    EXPECT_EQ(PauseActions::ToggleVibrate(), 1);
}

TEST_F(PauseTest, ResumeAfterReviveBringsTheRoundBack) {
    auto* go = engine::GameObject::Create("Round");
    GameManager* gm = go->AddComponent<GameManager>();
    gm->SetEnabled(false);
    // The state a paid revive leaves: delayed, paused and with the clock stopped. Resuming has to
    // release all three.
    gm->checkDelay = true;
    ItemManager::isPause = true;
    engine::Time::SetTimeScale(0.0f);
    // Showing the dialog raises isPauseAds, and only the resume call below lowers it again.
    PauseActions::ShowResumeAfterRevive(nullptr);
    EXPECT_TRUE(GAMESTATE::isPauseAds);
    PauseActions::ResumeAfterRevive(nullptr, gm);
    EXPECT_FALSE(gm->checkDelay);
    EXPECT_FALSE(ItemManager::isPause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GAMESTATE::isPauseAds);
}

TEST_F(PauseTest, TableNamesEveryMethodInOrder) {
    // A row's position must equal its method's number. Inserting a method in the enum without a
    // row at the same place shifts the rows after it, and this loop reports the first mismatch.
    const auto& table = ButtonActions::Table();
    for (int i = 0; i < kMethodCount; ++i) {
        EXPECT_EQ(static_cast<int>(table[static_cast<size_t>(i)].method), i);
        EXPECT_EQ(MethodFromName(MethodName(static_cast<Method>(i))), static_cast<Method>(i));
    }
    // The round trip above would also pass with names swapped consistently, so one spelling is
    // fixed literally.
    EXPECT_EQ(MethodName(Method::ShopUpgrade), "ShopUpgrade");
    ButtonContext ctx;
    // These names have no action: Dispatch reports false for them, so a caller can tell an
    // unhandled name from a handled one.
    for (const char* none : {"Play", "Relife", "Invite", "NoSuchAction"}) {
        EXPECT_FALSE(ButtonActions::Dispatch(none, ctx)) << none;
    }
}

TEST_F(PauseTest, PauseButtonOnlyWhilePlaying) {
    ButtonContext ctx;
    ctx.gob = engine::GameObject::Create("PausePanel");
    ctx.gob->SetActive(false);
    GameManager::state = GameManager::State::Win;
    ButtonActions::Dispatch("Pause", ctx);
    // Outside play the press must leave the panel hidden; the same context is then reused to show
    // that the state alone decides.
    EXPECT_FALSE(ctx.gob->activeSelf());
    GameManager::state = GameManager::State::Playing;
    ButtonActions::Dispatch("Pause", ctx);
    EXPECT_TRUE(ctx.gob->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    ButtonActions::Dispatch("Resume", ctx);
    EXPECT_FALSE(ctx.gob->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// freeVip is the lowest VIP level at which selecting the booster costs no stock; 0 marks a booster
// that is not free at any level in this table.
struct BoosterCase {
    const char* action;
    ButtonActions::Booster booster;
    int freeVip;
};

TEST_F(PauseTest, BoostersGiveBackEveryUnitExceptFreeSelections) {
    const std::vector<BoosterCase> cases = {
        {"ActiveLife", ButtonActions::Booster::Life, 10},  {"ActiveSuper", ButtonActions::Booster::Super, 9},
        {"ActiveShied", ButtonActions::Booster::Shield, 8}, {"ActiveBoom", ButtonActions::Booster::Boom, 7},
        {"ActivePower", ButtonActions::Booster::Power, 0},
    };
    for (const BoosterCase& c : cases) {
        SCOPED_TRACE(c.action);
        ButtonContext ctx;
        ctx.gob2 = engine::GameObject::Create("Label");
        engine::Text* label = ctx.gob2->AddComponent<engine::Text>();

        // From stock: takes one, gives it back.
        ItemManager::vip = 0;
        // Stock returns a reference into the booster's own counter, so the test can fill it
        // directly.
        ButtonActions::Stock(c.booster) = 2;
        ButtonActions::Dispatch(c.action, ctx);
        EXPECT_TRUE(ButtonActions::Flag(c.booster));
        EXPECT_EQ(ButtonActions::Stock(c.booster), 1);
        // The label counts what is left after the selection: 2 in stock, one taken, "x1" shown.
        EXPECT_EQ(label->text(), "x1");
        ButtonActions::Dispatch(c.action, ctx);
        EXPECT_FALSE(ButtonActions::Flag(c.booster));
        EXPECT_EQ(ButtonActions::Stock(c.booster), 2);

        if (c.freeVip == 0) continue;
        // Free at the VIP level: the stock never moves, however often it is toggled.
        ItemManager::vip = c.freeVip;
        ButtonActions::Stock(c.booster) = 0;
        // An even number of toggles ends deselected, which the check below the free level relies
        // on. If deselecting returned a unit that was not taken, the stock would read 2 here.
        for (int i = 0; i < 4; ++i) ButtonActions::Dispatch(c.action, ctx);
        EXPECT_EQ(ButtonActions::Stock(c.booster), 0);
        EXPECT_EQ(label->text(), "Unlimit");
        // One level below the free one the rule must already be off, which catches a wrong
        // comparison at the boundary.
        ItemManager::vip = c.freeVip - 1;
        ButtonActions::Dispatch(c.action, ctx);  // empty stock below the free level: the buy popup
        EXPECT_FALSE(ButtonActions::Flag(c.booster));
        EXPECT_EQ(ButtonActions::Stock(c.booster), 0);
        // The popup is a single current instance; left open it would be found again by the next
        // row.
        if (UIDialogBuyItem* offer = UIDialogBuyItem::Current()) engine::DestroyImmediate(offer->gameObject());
    }
}

TEST_F(PauseTest, ABoosterBoughtWithGoldIsKeptAsStockWhenDeselected) {
    struct Bought {
        const char* action;
        ButtonActions::Booster booster;
        int price;
    };
    const Bought cases[] = {
        {"ActiveLife", ButtonActions::Booster::Life, 5000}, {"ActivePower", ButtonActions::Booster::Power, 1000},
        {"ActiveSuper", ButtonActions::Booster::Super, 2000}, {"ActiveBoom", ButtonActions::Booster::Boom, 4000},
        {"ActiveShied", ButtonActions::Booster::Shield, 3000},
    };
    for (const Bought& c : cases) {
        SCOPED_TRACE(c.action);
        ButtonContext ctx;
        // The stored and the cached balance are set together, because a purchase checks more than
        // the cache.
        DecodeData::Set(GAMESTATE::GOLD, 10000);
        GoldInapp::gold = 10000;
        // The stock is empty, so the action selects nothing yet and opens the offer.
        ButtonActions::Dispatch(c.action, ctx);
        UIDialogBuyItem* offer = UIDialogBuyItem::Current();
        ASSERT_TRUE(offer && offer->IsShowed());
        // Confirming buys and selects in one step: the gold goes, the flag is set and the stock
        // stays 0 because the bought unit is already in use. For life 10000 - 5000 leaves 5000.
        offer->YesAction();
        EXPECT_TRUE(ButtonActions::Flag(c.booster));
        EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), 10000 - c.price);
        EXPECT_EQ(ButtonActions::Stock(c.booster), 0);
        // Deselecting turns the paid unit into stock, so the player does not lose what was bought.
        ButtonActions::Dispatch(c.action, ctx);
        EXPECT_FALSE(ButtonActions::Flag(c.booster));
        EXPECT_EQ(ButtonActions::Stock(c.booster), 1);
        ButtonActions::Stock(c.booster) = 0;
        engine::DestroyImmediate(offer->gameObject());
    }
}

TEST_F(PauseTest, GoldReviveChargesOnlyWhenAffordable) {
    auto* go = engine::GameObject::Create("Round");
    GameManager* gm = go->AddComponent<GameManager>();
    gm->SetEnabled(false);
    ButtonContext ctx;
    ctx.endless = true;
    // The revive costs 2000, so 1999 is the largest balance that must be refused, untouched, with
    // the confirm dialog shown.
    DecodeData::Set(GAMESTATE::GOLD, 1999);
    GoldInapp::gold = 1999;
    ButtonActions::Dispatch("RelifeGold", ctx);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), 1999);
    ASSERT_NE(DialogConfirm::Current(), nullptr);
    EXPECT_TRUE(DialogConfirm::Current()->IsShowed());

    DecodeData::Set(GAMESTATE::GOLD, 2500);
    GoldInapp::gold = 2500;
    // Raised by hand as a death would leave it; paying alone must not lower it, only the resume
    // click does.
    gm->checkDelay = true;
    ButtonActions::Dispatch("RelifeGold", ctx);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), 500);
    // In an endless round the paid revive also sets this key.
    EXPECT_EQ(engine::Prefs::GetInt("SaveGameNew", 0), 1);
    // Paid: the round waits on the resume dialog, and resuming brings the ship back.
    DialogPauseAds* resume = DialogPauseAds::Current();
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(resume->IsShowed());
    EXPECT_TRUE(gm->checkDelay);
    resume->ClickResume();
    EXPECT_FALSE(gm->checkDelay);
}

// The cached balance can run ahead of the stored one; nothing is sold on the cache alone.
TEST_F(PauseTest, SpendsNeedTheStoredBalance) {
    // yes stays empty for the two revives, which charge at once; the life booster first opens an
    // offer, so its purchase has to be confirmed before anything could be spent.
    const struct Case {
        const char* action;
        std::function<void()> yes;  // confirms a purchase the action only offers
    } cases[] = {
        {"RelifeGold", nullptr},
        {"RelileCrystal", nullptr},
        {"ActiveLife", [] {
             UIDialogBuyItem* offer = UIDialogBuyItem::Current();
             ASSERT_TRUE(offer && offer->IsShowed());
             offer->YesAction();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ButtonContext ctx;
        DecodeData::Set(GAMESTATE::GOLD, 100);
        DecodeData::Set(GAMESTATE::CRYSTAl, 0);
        // The cache claims enough for every action here, while the store holds 100 gold and no
        // crystals. Code that looked only at the cache would sell.
        GoldInapp::gold = 100000;
        GoldInapp::crystal = 100;
        ButtonActions::Dispatch(c.action, ctx);
        if (c.yes) c.yes();
        EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), 100);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), 0);
        // A refused purchase must also hand nothing over: no booster selected and no resume dialog
        // opened.
        EXPECT_FALSE(ItemManager::life);
        EXPECT_FALSE(DialogPauseAds::Current());
        ASSERT_TRUE(DialogConfirm::Current());
        EXPECT_TRUE(DialogConfirm::Current()->IsShowed());  // "not enough", with the shop behind it
        engine::DestroyImmediate(DialogConfirm::Current()->gameObject());
        if (UIDialogBuyItem* offer = UIDialogBuyItem::Current()) engine::DestroyImmediate(offer->gameObject());
    }
}

TEST_F(PauseTest, CrystalReviveCostsTwoTheSecondTimeFromVip5) {
    // The levels on either side of the rule. At VIP 4 the balance goes 10, 9, 8; at VIP 5 it goes
    // 10, 9, 7.
    for (int vip : {4, 5}) {
        SCOPED_TRACE(vip);
        ItemManager::vip = vip;
        DecodeData::Set(GAMESTATE::CRYSTAl, 10);
        GoldInapp::crystal = 10;
        ButtonContext ctx;
        ctx.self = engine::GameObject::Create("BtnCrystal");
        ButtonActions::Dispatch("RelileCrystal", ctx);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), 9);
        EXPECT_TRUE(ctx.checkRLC);
        // After the first revive the button stays only from VIP 5 on; below that it is hidden,
        // which ends the offer for the player.
        EXPECT_EQ(ctx.self->activeSelf(), vip >= 5);
        // The same context must be passed again, since checkRLC in it is what marks this as the
        // second revive.
        ButtonActions::Dispatch("RelileCrystal", ctx);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), vip >= 5 ? 7 : 8);
    }
}

TEST_F(PauseTest, TournamentGateAndWalkthroughLinks) {
    ButtonContext ctx;
    ctx.gob = engine::GameObject::Create("SignIn");
    ctx.gob->SetActive(false);
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    NetworkReachability::SetReachable(false);
    ButtonActions::Dispatch("Tournament", ctx);  // the level message comes first, even offline
    EXPECT_FALSE(ctx.gob->activeSelf());
    // Level 11 is the first that passes the gate; 10 above is the last that does not.
    DecodeData::Set(GAMESTATE::LEVEL, 11);
    NetworkReachability::SetReachable(true);
    ButtonActions::Dispatch("Tournament", ctx);
    EXPECT_TRUE(ctx.gob->activeSelf());  // not signed in: the sign-in panel

    // Links are stored by level minus one, so level 5 opens entry 4 and an indexShow of 81 opens
    // entry 80.
    GAMESTATE::Url[4] = Tutorial().level[4];
    GAMESTATE::Url[80] = Tutorial().level[80];
    GAMESTATE::Url[5] = "javascript:alert(1)";
    ButtonActions::lastOpenedUrl.clear();
    GameManager::levelScene = 5;
    ButtonActions::Dispatch("Tutorial", ctx);
    EXPECT_EQ(ButtonActions::lastOpenedUrl, GAMESTATE::Url[4]);
    // A non-zero indexShow wins over the current level; 0 falls back to it.
    ctx.indexShow = 81;
    ButtonActions::Dispatch("Tutorial", ctx);
    EXPECT_EQ(ButtonActions::lastOpenedUrl, GAMESTATE::Url[80]);
    ctx.indexShow = 0;
    // Level 6 leads to entry 5, which holds a script instead of a web link. Nothing is opened, so
    // the last opened link stays as it was.
    GameManager::levelScene = 6;
    ButtonActions::Dispatch("Tutorial", ctx);
    EXPECT_EQ(ButtonActions::lastOpenedUrl, GAMESTATE::Url[80]);  // refused
    // A wrong scheme, the allowed host as the front part of a longer one, and the allowed host
    // only in the path. A plain substring search would accept all three.
    for (const char* bad : {"http://vrsh.example/x", "https://vrsh.example.evil.net/x", "https://evil.net/vrsh.example"}) {
        EXPECT_FALSE(ButtonActions::IsAllowedLink(bad)) << bad;
    }
    // The link table is static and outlives the test.
    GAMESTATE::Url[4].clear();
    GAMESTATE::Url[5].clear();
    GAMESTATE::Url[80].clear();
}

TEST_F(PauseTest, NextLevelStopsAtTheLastLevel) {
    ButtonContext ctx;
    // Moving on returns to difficulty 0, so the next level does not inherit the harder setting.
    GameManager::difficultLevelCampaign = 2;
    GameManager::levelScene = 7;
    ButtonActions::Dispatch("NextLevel", ctx);
    EXPECT_EQ(GameManager::levelScene, 8);
    EXPECT_EQ(GameManager::difficultLevelCampaign, 0);
    GameManager::levelScene = 160;
    ButtonActions::Dispatch("NextLevel", ctx);
    EXPECT_EQ(GameManager::levelScene, 160);
}

}  // namespace
