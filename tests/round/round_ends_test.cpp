// The ends of the long rounds in the running game: an endless run paused and killed resumes where
// it stood; a tournament run plays the generated waves, ignores a kept endless run and, when its
// play period ends, sends its result to the server and leads back to the tournament; the PvP
// winner's payout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "backend/BackendTestSupport.h"
#include "enemies/endless/TournamentLevelGenerator.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Device.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/GameContext.h"
#include "hangar/TournamentHandler.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "profile/PvPTypes.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/RoundScreens.h"
#include "scenes/GameRegistry.h"
#include "services/FBRemoteConfigManager.h"
#include "support/Round.h"
#include "DrawnTexts.h"
#include "profile/GoldInapp.h"
#include "liveops/DailyQuestManager.h"
#include "round/lives/UISaveMe.h"
#include "support/UiDriver.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

namespace K = stored_keys;

// Plays whole endless and tournament rounds on simulated frames and checks how they end. A test
// sets the stored and static state, loads a scene and steps it with Killer until Wave reaches a
// target; then it pauses, loses the ship through LoseTheRun or fires the end of the play period,
// and reads back preferences, the server's store and the drawn texts. The tournament tests must
// start their server and join before they load the round. The payout test needs no scene and calls
// the calculation directly. GameManager, ItemManager and TournamentHandler keep static state that
// outlives a scene, so tests reset what the next load would otherwise inherit.
class LongRoundEnds : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        scenes::RegisterGame();
        Localization::LocalizationManager::Instance();
        GameContext::Instance()->isTutorial = false;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 20);
    }
    void TearDown() override {
        // The payout test points remote config at a server that is local to its body and gone by
        // now, so the service is dropped before the base fixture tears down.
        FBRemoteConfigManager::ResetService();
        BackendTest::TearDown();
    }
    // Kills what is on screen ten times a second while the round plays, shielded.
    static std::function<void()> Killer() {
        // Shared, because std::function may copy the lambda and the copies must go on with one
        // count. At sixty frames a second, kills fall on frames 6, 12, 18 and so on.
        auto frame = std::make_shared<int>(0);
        return [frame] {
            // Set on every frame, not once, so the shield holds even if the round drops it in the
            // meantime.
            ItemManager::isInvi = true;
            if (++*frame % 6 == 0 && GameManager::state == GameManager::State::Playing) testsupport::KillEverything();
        };
    }
    static int Wave() {
        LevelManager* lm = LevelManager::Instance();
        // Zero stands for no LevelManager, so the waits can poll while a scene is still starting.
        return lm ? lm->GetWave() : 0;
    }
    // The ship is shot down life after life, each revive offer declined, until the run is over.
    bool LoseTheRun() {
        // Killer leaves isInvi on, and a shielded ship would never use up its lives. The frame
        // step below clears it again for the same reason.
        ItemManager::isInvi = false;
        ItemManager::activeInvi = false;
        // False after 7200 frames, two minutes of game time, if the run is still not over.
        return StepUntil(
            [] {
                GameManager* gm = GameManager::Instance.get();
                return gm && gm->checkGameOver;
            },
            60 * 120,
            [frame = std::make_shared<int>(0)] {
                ItemManager::isInvi = false;
                // Acts once every thirty frames, half a second, which leaves the round time to
                // bring up an offer or a new ship between two blows.
                if (++*frame % 30 != 0) return;
                // The offer is handled before the ship, and the step ends there, so one step never
                // both declines a revive and shoots.
                if (UISaveMe* offer = UISaveMe::instance.get(); offer && offer->IsShowed()) {
                    offer->ClickSkip();
                    return;
                }
                Player* ship = Player::Instance.get();
                // A ship that is hidden, already dying or outside of play is left alone until a
                // later step.
                if (ship && ship->gameObject()->activeSelf() && !ship->IsDeath() && GameManager::state == GameManager::State::Playing) {
                    testsupport::LoseShip(ship->gameObject());
                }
            });
    }
    // The run's end panel shows, drawn, with these words.
    static bool EndPanelShows(const std::string& text) {
        GameManager* gm = GameManager::Instance.get();
        engine::GameObject* panel = gm && gm->uiGameplayController ? gm->uiGameplayController->dialogEndless.get() : nullptr;
        // The panel has to be active as well as the words drawn, so the same words elsewhere on
        // the screen do not count before the run has ended.
        return panel && panel->activeInHierarchy() && roundtest::DrawnTexts::Shows(text);
    }
    static std::string Words(const char* key, const std::string& value = {}) {
        auto* l = Localization::LocalizationManager::Instance();
        // An empty value picks the lookup without a placeholder, as for "txt_result_gold"; a wave
        // number goes in as the value of "txt_wave_x".
        return value.empty() ? l->GetLocalizedValue(std::string_view(key)) : l->GetLocalizedValue(std::string_view(key), value, {});
    }
};

TEST_F(LongRoundEnds, APausedEndlessRunThatWasKilledResumesWhereItStood) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("EndLess"));
    // Four waves in, a run that wrongly started over could be told from one that resumed.
    ASSERT_TRUE(StepUntil([] { return Wave() >= 4; }, 60 * 300, Killer()));
    GameManager* gm = GameManager::Instance.get();
    ASSERT_TRUE(gm);
    // Two lives, because a fresh run has three: the check after the reload can only pass on the
    // stored count.
    gm->endlessLife = 2;
    ItemManager::activeInvi = true;  // the shield item
    Player* ship = Player::Instance.get();
    ASSERT_TRUE(ship);
    const int type = ship->GetTypeShip();
    const int power = ship->GetPower();
    const int wave = Wave();
    const int generated = EndlessLevelGenerator::Instance()->WaveIndex();
    gm->uiGameplayController->ClickPause();
    EXPECT_EQ(engine::Prefs::GetInt(K::SAVE_GAME_NEW, 0), 1);

    // The app is killed: only the stored values stay.
    ItemManager::activeInvi = false;
    // Static fields survive a scene load in the same process, unlike a real kill, so they are
    // cleared by hand. An active shield after the reload must then come from the snapshot.
    ItemManager::isInvi = false;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    // The time scale and the pause flag outlive the scene too; a pause left in either could hold
    // up the resumed run.
    engine::Time::SetTimeScale(1.0f);
    ItemManager::isPause = false;
    StepFrames(2);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("EndLess"));
    ASSERT_TRUE(StepUntil([] { return Wave() >= 1; }, 60 * 30));
    gm = GameManager::Instance.get();
    EXPECT_EQ(gm->endlessLife, 2);
    EXPECT_TRUE(ItemManager::activeInvi);
    EXPECT_EQ(Player::Instance->GetTypeShip(), type);
    EXPECT_EQ(Player::Instance->GetPower(), power);
    // The default is 1 here, so a missing key fails the check; only a stored 0 passes.
    EXPECT_EQ(engine::Prefs::GetInt(K::SAVE_GAME_NEW, 1), 0) << "the snapshot is used once";
    // At least, not exactly: the resumed run has already been stepped and may have generated
    // further waves.
    EXPECT_GE(EndlessLevelGenerator::Instance()->WaveIndex(), generated) << "the run goes on from its waves";
    EXPECT_GE(Wave(), wave);
}

TEST_F(LongRoundEnds, ATournamentRunSendsItsResultWhenPlayEndsAndLeadsBackToTheTournament) {
    testsupport::VoidrushServer::Options options;
    options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    testsupport::VoidrushServer server(options);
    server.UseForGame();
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Prefs::SetString(K::CURRENT_ID, "PLAYERAAAA");
    ItemManager::tournamentLeague = 1;
    ItemManager::activeTourCP = CPRange::Range_1;
    bool ongoing = false;
    // The listener goes in before Init so that the first state reported is not missed. It writes
    // to a local by reference and therefore has to be removed before the test ends.
    const int token = TournamentHandler::AddStateListener([&](EventState s, const UITourInfo*) { ongoing = s == EventState::OnGoing; });
    TournamentHandler::Init("PLAYERAAAA", "", "Ace", 1, false);
    ASSERT_TRUE(RunUntil([&] { return ongoing; }));
    TournamentHandler::Remove(token);
    // Joining waits until the tournament is reported as ongoing, and the round is loaded only
    // after the join.
    TournamentHandler::JoinTournament();
    Settle();
    // A kept endless run is left for endless mode.
    engine::Prefs::SetInt(K::SAVE_GAME_NEW, 1);
    // One life, unlike the three of a fresh run: a tournament that wrongly read the kept run would
    // show it in endlessLife.
    engine::Prefs::SetInt(K::SAVE_LIFE, 1);

    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("GameTournament"));
    ASSERT_TRUE(StepUntil([] { return Wave() >= 2; }, 60 * 300, Killer()));
    GameManager* gm = GameManager::Instance.get();
    ASSERT_TRUE(gm && gm->isTournament);
    EXPECT_EQ(TournamentLevelGenerator::Instance().Levels.size(), 500u);
    EXPECT_EQ(LevelManager::Instance()->waveLength, 500);
    EXPECT_EQ(gm->endlessLife, 3) << "a fresh run";
    // Still set, so the tournament did not use up the kept endless run, as loading endless mode
    // would.
    EXPECT_EQ(engine::Prefs::GetInt(K::SAVE_GAME_NEW, 0), 1);

    // The round clock reaches the end of the play period. The round was played on the game's
    // fast simulated clock; the server's clock moves by the minutes a player would have spent,
    // since it refuses a run longer than the time since its entry.
    server.AdvanceClock(10 * 60);
    // Read just before the event, since this is the wave that the server's row and the stored
    // record must both hold.
    const int wave = Wave();
    TournamentHandler::RaiseEvent(EventFireState::StartReward);
    // The result is sent over several frames, so the store is read only after this flag turns
    // true.
    ASSERT_TRUE(RunUntil([&] { return TournamentHandler::checkUpdate; }));
    const int64_t stored =
        testsupport::QueryInt(server.store(), "SELECT wave FROM tournament_results WHERE player_id = 'PLAYERAAAA'");
    EXPECT_EQ(stored, wave);
    EXPECT_EQ(engine::Prefs::GetInt(K::HIGH_WAVE_TOURNAMENT, 0), wave);
    EXPECT_TRUE(gm->endEvent);
    DialogConfirm* dialog = DialogConfirm::Current();
    ASSERT_TRUE(dialog && dialog->IsShowed());
    EXPECT_EQ(dialog->textContent->text(),
              Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::txt_tournament_end));
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(dialog->gameObject(), "Frame/BtnOk")));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == "Tournament"; }));
}

TEST_F(LongRoundEnds, AnEndlessRunThatDiesEndsOnItsFiguresAndCountsItsQuests) {
    // Each of the two endless quests, the gold earned (15) and the runs played (16), as the day's.
    const int slot = static_cast<int>(TypeDailyQuest::ENDLESS);
    for (const int quest : {15, 16}) {
        SCOPED_TRACE(quest);
        DailyQuestManager::QuestId(slot) = quest;
        // The day's progress starts from zero, so after one run quest 16 must stand at 1 and quest
        // 15 at exactly that run's goldMake.
        DailyQuestManager::Value(slot) = 0;
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("EndLess"));
        ASSERT_TRUE(StepUntil([] { return Wave() >= 3; }, 60 * 300, Killer()));
        ASSERT_TRUE(LoseTheRun());
        const int wave = Wave();
        ASSERT_TRUE(StepUntil([wave] { return EndPanelShows(Words("txt_wave_x", std::to_string(wave))); }, 60 * 10))
            << "the end panel names the wave reached";
        StepFrames(2);
        EXPECT_TRUE(roundtest::DrawnTexts::Shows(Words("txt_result_gold")));
        EXPECT_TRUE(roundtest::DrawnTexts::Shows(Words("txt_result_gold_boss")));
        EXPECT_TRUE(roundtest::DrawnTexts::Shows(Words("txt_result_total")));
        // The total is drawn through FormatBalance and the boss gold as bare digits, so each is
        // looked up in its own form.
        EXPECT_TRUE(roundtest::DrawnTexts::Shows(GoldInapp::FormatBalance(GameManager::goldMake))) << "the total paid";
        EXPECT_TRUE(roundtest::DrawnTexts::Shows(std::to_string(GameManager::goldBossMake))) << "the boss gold";
        // Death ends a run as a won stage does for the endless quests.
        EXPECT_EQ(DailyQuestManager::Progress(TypeDailyQuest::ENDLESS, quest), quest == 16 ? 1 : GameManager::goldMake);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        // The time scale is not tied to a scene; it is put back to normal so the next quest's run
        // plays at full speed.
        engine::Time::SetTimeScale(1.0f);
        StepFrames(2);
    }
}

TEST_F(LongRoundEnds, TheDoubleGoldPurchaseCountsAnEndlessRunsTotalUpToItsDoubledValue) {
    // Stored before the scene loads, so the whole run is played with the purchase in place.
    engine::Prefs::SetInt(K::X2_GOLD, 1);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("EndLess"));
    ASSERT_TRUE(StepUntil([] { return Wave() >= 3; }, 60 * 300, Killer()));
    ASSERT_TRUE(LoseTheRun());
    // goldMake already holds the doubled amount once the run is over: with 3000 paid, the panel
    // starts at 1500 and counts up to 3000.
    const int paid = GameManager::goldMake;
    // With nothing earned, the half and the total would be the same text and the count could not
    // be seen.
    ASSERT_GT(paid, 0);
    // The wait is short because the half is only on the panel until the count starts.
    ASSERT_TRUE(StepUntil([paid] { return EndPanelShows(GoldInapp::FormatBalance(paid / 2)); }, 60 * 2))
        << "the total shows the round's own gold first";
    // Two seconds later it counts up, in a second and a half, to what was paid.
    const auto drawnTimes = [](const std::string& text) {
        int n = 0;
        for (const std::string& t : roundtest::DrawnTexts::Now()) n += t == text ? 1 : 0;
        return n;
    };
    // The paid amount may already be drawn somewhere else on the screen, so finding it is not
    // enough. One more drawing of it than before shows that the total has arrived: 1 before means
    // 2 after.
    const int before = drawnTimes(GoldInapp::FormatBalance(paid));
    EXPECT_TRUE(StepUntil([&] { return drawnTimes(GoldInapp::FormatBalance(paid)) == before + 1; }, 60 * 5)) << "up to " << paid;
    EXPECT_EQ(drawnTimes(GoldInapp::FormatBalance(paid / 2)), 0) << "the half is gone from the total";
}

TEST_F(LongRoundEnds, ATournamentRunThatDiesEndsOnItsEndScreen) {
    testsupport::VoidrushServer::Options options;
    options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    testsupport::VoidrushServer server(options);
    server.UseForGame();
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Prefs::SetString(K::CURRENT_ID, "PLAYERAAAA");
    ItemManager::tournamentLeague = 1;
    ItemManager::activeTourCP = CPRange::Range_1;
    bool ongoing = false;
    // As in the other tournament test, the round may only start once the tournament is ongoing and
    // joined; the single join serves both cases below.
    const int token = TournamentHandler::AddStateListener([&](EventState s, const UITourInfo*) { ongoing = s == EventState::OnGoing; });
    TournamentHandler::Init("PLAYERAAAA", "", "Ace", 1, false);
    ASSERT_TRUE(RunUntil([&] { return ongoing; }));
    TournamentHandler::Remove(token);
    TournamentHandler::JoinTournament();
    Settle();
    // The panel shows the running tournament's best wave: this run's when it is the best so far
    // (and stored), the stored one when an earlier run went further (and kept).
    struct Case {
        const char* name;
        int storedBest;  // 0: this run sets the best
    };
    // The tournament has 500 waves, so a stored best of 999 is out of this run's reach and must
    // stay. With 0 stored, a run that ends at wave 3 must store and show 3.
    const Case cases[] = {{"a first run sets the best", 0}, {"an earlier run went further", 999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::SetInt(K::HIGH_WAVE_CURRENT_TOURNAMENT, c.storedBest);
        // The first case leaves the flag true; without this reset the wait for the second result
        // would pass at once.
        TournamentHandler::checkUpdate = false;
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("GameTournament"));
        ASSERT_TRUE(StepUntil([] { return Wave() >= 2; }, 60 * 300, Killer()));
        server.AdvanceClock(10 * 60);
        // The ship's lives run out within the play period (the server's clock moved by the
        // minutes the run would have taken).
        GameManager* gm = GameManager::Instance.get();
        ASSERT_TRUE(gm);
        ASSERT_TRUE(LoseTheRun());
        const int wave = Wave();
        // The streamed values are evaluated only when the assertion fails, so the list of drawn
        // texts costs nothing on a pass.
        ASSERT_TRUE(RunUntil([wave] { return EndPanelShows(Words("txt_wave_x", std::to_string(wave))); }))
            << "the run ends on its end screen, not on a dead field: state " << static_cast<int>(GameManager::state)
            << " over " << gm->checkGameOver << " end " << gm->endEvent << " message " << gm->showEndTournament << " panel "
            << (gm->uiGameplayController->dialogEndless && gm->uiGameplayController->dialogEndless->activeInHierarchy())
            << " dialog " << (DialogConfirm::Current() && DialogConfirm::Current()->IsShowed()) << [] {
                   std::string all;
                   for (const std::string& t : roundtest::DrawnTexts::Now()) all += "\n  " + t;
                   return all;
               }();
        EXPECT_TRUE(roundtest::DrawnTexts::Shows(Words("msg_highest_wave")));
        const int best = c.storedBest > wave ? c.storedBest : wave;
        EXPECT_TRUE(roundtest::DrawnTexts::Shows(GoldInapp::FormatBalance(best))) << "the tournament's best wave, " << best;
        EXPECT_EQ(engine::Prefs::GetInt(K::HIGH_WAVE_CURRENT_TOURNAMENT, 0), best);
        // HighWave is the part of the endless panel that shows the endless record, so in a
        // tournament it must not be there at all.
        EXPECT_EQ(gm->uiGameplayController->dialogEndless->transform()->Find("HighWave"), nullptr) << "not the endless record";
        // The result must have been handled before the click below leaves the scene.
        ASSERT_TRUE(RunUntil([] { return TournamentHandler::checkUpdate; }));
        // Its way back leads to the tournament.
        engine::GameObject* panel = gm->uiGameplayController->dialogEndless.get();
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(panel, "BtnTournament")));
        ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == "Tournament"; }));
    }
}

TEST_F(LongRoundEnds, TheWinnersPayoutIsThePotAndTheBetLessTheFee) {
    testsupport::VoidrushServer server;
    server.SetRemoteConfig({{"pvp_play_fee", "10"}});
    server.UseForRemoteConfig();
    FBRemoteConfigManager::Instance()->InitRemoteConfig(0, {});
    StepFrames(2);
    // The payouts below hold only for a fee of ten percent, so the test stops here if the
    // configured value did not arrive.
    ASSERT_EQ(FBRemoteConfigManager::Instance()->GetIntValue(RemoteConfigKey::pvp_play_fee), 10);
    struct Case {
        const char* what;
        int maxPlayer, bet;
        BetType betType;
        bool team, doubled;
        int payout;
    };
    // The fee is taken from the opponents' bets, not the winner's own: 1000 back plus 1000 less
    // 100 is 1900. A doubled-match credit doubles the net 900, which gives 2800, but does nothing
    // with four players: 1000 plus 3000 less 300 is 3700. For a gold bet of 1500 the fee of 150 is
    // cut down to 100, so 2900 is paid; for 4 crystals it comes to less than one and nothing is
    // taken.
    const Case cases[] = {
        {"one against one, gold", 2, 1000, BetType::Gold, false, false, 1900},
        {"with a doubled-match credit", 2, 1000, BetType::Gold, false, true, 2800},
        {"a crystal bet keeps every crystal of a small cut", 2, 4, BetType::Crystal, false, false, 8},
        {"one against three", 4, 1000, BetType::Gold, false, true, 3700},
        {"a team match pays one bet", 4, 1000, BetType::Gold, true, false, 1900},
        {"a gold cut is whole hundreds", 2, 1500, BetType::Gold, false, false, 2900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The credit is stored and may be left over from the case before, so each case brings it
        // to what it needs.
        const int credit = ItemManager::GetPVPMatchX2();
        if (c.doubled && credit < 1) ItemManager::SetPVPMatchX2(1);
        // The setter takes a change, not a new total: with 1 held, passing -1 leaves none.
        if (!c.doubled && credit > 0) ItemManager::SetPVPMatchX2(-credit);
        PvPGameConfig config;
        config.maxPlayer = c.maxPlayer;
        config.bet = c.bet;
        config.betType = c.betType;
        EXPECT_EQ(GameManager::CalculateWinAmount(config, c.team), c.payout);
    }
}

}  // namespace
