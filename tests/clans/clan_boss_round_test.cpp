// The clan boss fight in the real round scene against the real in-process server: the boss home
// starts the fight, the round's boss carries the server's hit points per part, the end screen
// pushes the fight's damage once within the server's cap, and its Home button (or the pause
// menu's way out) reads the boss again and shows the lowered hit points, with the fighter's
// score in the ranking. A boss with little left is beaten and the server records it dead.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ClanTestSupport.h"
#include "DrawnFrame.h"
#include "backend/messages/LeaderboardMessages.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "server/backend/WireCodec.h"
#include "support/FingerTap.h"
#include "engine/input/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "profile/CurrencyReasons.h"
#include "profile/GoldInapp.h"
#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "clans/ClanActivityScreens.h"
#include "clans/ClanBossRound.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/SceneNames.h"
#include "framework/GameContext.h"
#include "framework/time/TimeFromToGoogle.h"
#include "player/Player.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/pause/PauseActions.h"
#include "scenes/GameRegistry.h"
#include "server/clans/ClanBoss.h"
#include "support/Round.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"
#include "clans/ClanOperations.h"

namespace {

using clantest::Exec;

// Drives the fight from the boss home to the result screen and back on one in-process server,
// whose store the tests seed and read directly. The usual order is EnterBossHome, StartFight, then
// ResultScreen. Each scene change replaces the scene's objects, so a test fetches ClanBossHome
// again after returning instead of keeping the earlier pointer.
class ClanBossRoundTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        scenes::RegisterGame();
        // The registry lives across the scenes, as the game's does.
        engine::DontDestroyOnLoad(PeyroRequestBehaviour::Existing()->gameObject());
        GameContext::Instance()->isTutorial = false;
        ItemManager::isSpecialMode = false;
        clantest::LeadMoons(server->store());
        // 10:00; the boss opens at noon: into the window, on the server's clock and the trusted one.
        const int64_t wait = 2 * 3600 + 60;
        // The wait is 2 * 3600 + 60 = 7260 seconds, so 10:00 becomes 12:01, one minute inside the
        // window. The server, the engine clock and the trusted time must all move by the same
        // amount, or the two sides would disagree on whether the boss is open.
        server->AdvanceClock(wait);
        engine::Clock::Advance(static_cast<double>(wait));
        TimeFromToGoogle::GoogleTimeGMT = TimeFromToGoogle::GoogleTimeGMT + TimeSpan::FromWholeSeconds(wait);
    }

    // Compares the active scene's name only, so it cannot tell a reloaded scene from the one that
    // was there before.
    static bool In(const char* scene) { return engine::SceneManager::GetActiveScene().name == scene; }

    // A board record for `id`, so that the profile card can be read for them.
    void PutOnBoard(const std::string& id, const std::string& name) {
        VaskClientLib::Data::UserScore record;
        record.k = id;
        record.n = name;
        record.idCountry = "us";
        const std::string bytes = server::backend::Write(record);
        std::string hex;
        // The record is binary, so it goes into the SQL as a hex blob literal. Each byte gives two
        // digits, high half first: 0x4B becomes "4B". Reading the bytes as unsigned keeps the
        // index into the digits within 0 to 15.
        for (unsigned char b : bytes) {
            static const char* digits = "0123456789ABCDEF";
            hex += digits[b >> 4];
            hex += digits[b & 15];
        }
        // Replacing on conflict lets a test put the same player on the board again without a
        // constraint error.
        Exec(server->store(), "INSERT OR REPLACE INTO leaderboard (player_id, country, weight, record, at_ms) VALUES ('" + id +
                                  "', 'us', 1, X'" + hex + "', 0)");
    }
    // Gives null both when there is no card and when the card exists but is not showing, so
    // RunUntil can poll it directly.
    static UIFriendLeaderboard* ProfileShown() {
        UIFriendLeaderboard* p = UIFriendLeaderboard::Current();
        return p && p->IsShowed() ? p : nullptr;
    }

    // The boss home, entered as the clan home does: through the boss's read.
    ClanBossHome* EnterBossHome() {
        // The read is asynchronous, so the scene and its ClanBossHome are polled for together. A
        // null return means they did not both appear in time, and callers assert on it before
        // using the home.
        PeyroRequestBehaviour::InitClanBoss();
        if (!RunUntil([] { return In(scene_names::kBossClan) && ClanBossHome::Existing(); })) return nullptr;
        StepFrames(2);
        return ClanBossHome::Existing();
    }

    // From the boss home into the fight, until the boss has flown in and the round plays.
    MGBossController* StartFight(ClanBossHome& home) {
        home.PlayBossClan();
        // The scene name alone is not enough: the round manager, its boss controller and the
        // Playing state may come later. Each pointer is checked before it is used because the poll
        // also runs while the scene is still being set up. Null is returned if this takes longer
        // than the limit of 20.
        const bool playing = RunUntil(
            [] {
                GameManager* gm = GameManager::Instance.get();
                MGBossController* c = gm ? gm->clanBossController.get() : nullptr;
                return In(scene_names::kClanBossPlay) && c && c->started() && c->gameObject()->activeInHierarchy() &&
                       GameManager::state == GameManager::State::Playing;
            },
            20.0);
        if (!playing) return nullptr;
        StepFrames(120);  // the boss flies in
        return GameManager::Instance->clanBossController.get();
    }

    // Reads clan 6's remaining hit points as the server stores them: one number per boss part,
    // separated by commas, such as "500000,250000,250000". It returns an empty string when the
    // clan has no boss row or the query fails.
    std::string StoredHp() {
        return server->store().WithConnection([](sqlite3* db) {
            sqlite3_stmt* stmt = nullptr;
            std::string hp;
            if (sqlite3_prepare_v2(db, "SELECT curr_hp FROM clan_bosses WHERE clan_id = 6", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW) {
                // The text belongs to the statement, so it is copied into the string before the
                // statement is finalized.
                hp = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
            // Runs on every path. When the prepare failed the statement is still null, which
            // sqlite3_finalize accepts as a no-op.
            sqlite3_finalize(stmt);
            return hp;
        });
    }

    // Works for the win and the lose screen alike, since both have hasPushed. The screen is
    // searched for on every poll because it does not exist until the fight ends. The final Settle
    // lets the pushed damage reach the store before a test reads it.
    template <class Screen>
    Screen* ResultScreen() {
        Screen* screen = nullptr;
        RunUntil([&] {
            screen = engine::FindObjectOfType<Screen>();
            return screen && screen->hasPushed;
        });
        Settle();
        return screen;
    }
};

TEST_F(ClanBossRoundTest, ALostFightPushesItsDamageAndTheBossHomeShowsTheLoweredHitPointsAndTheRanking) {
    ClanBossHome* home = EnterBossHome();
    ASSERT_NE(home, nullptr);
    // At 12:01 the window that opened at noon is still running, hence OnGoing and not Waiting.
    ASSERT_EQ(home->state, ClanBossState::OnGoing);
    MGBossController* boss = StartFight(*home);
    ASSERT_NE(boss, nullptr);
    const std::vector<long long> full(server::clans::kBossStartHp.begin(), server::clans::kBossStartHp.end());
    EXPECT_EQ(boss->Multi_GetBossHP(), full) << "each part as the server keeps it";
    EXPECT_EQ(StoredHp(), "500000,250000,250000");

    // Three hits on the first part, then the ship is lost.
    MGBaseModule* first = boss->childModules.front().get();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i) {
        testsupport::ShootAt(first, 1000.0f);
        StepFrames(1);
    }
    // The damage is read back from the boss instead of being assumed to be 3 * 1000, and every
    // later figure is derived from it: the push, the stored hit points, the score and the ranking.
    const int64_t dealt = boss->Multi_GetDamageTaken().front();
    ASSERT_GT(dealt, 0);
    ItemManager::isInvi = false;
    testsupport::LoseShip(Player::Instance->gameObject());
    auto* lost = ResultScreen<UiLoseClanBoss>();
    ASSERT_NE(lost, nullptr);
    // One entry per boss part, in the boss's order. Only the first part was hit, so the other two
    // push 0 and keep their 250000 in the store.
    EXPECT_EQ(lost->pushed, (std::vector<int64_t>{dealt, 0, 0}));
    EXPECT_EQ(lost->txtTotalDame->text(), GoldInapp::FormatBalance(dealt));
    EXPECT_EQ(StoredHp(), std::to_string(500000 - dealt) + ",250000,250000");

    // Home reads the boss again: the boss home shows what is left and the ranking the score.
    RunUntil([&] { return lost->Ui->activeSelf(); });
    ASSERT_TRUE(testsupport::Click(lost->Home.get()));
    // A second tap straight after the first, with its result left unchecked: a double tap must
    // still end in the boss home.
    testsupport::Click(lost->Home.get());
    ASSERT_TRUE(RunUntil([] { return In(scene_names::kBossClan) && ClanBossHome::Existing(); }));
    StepFrames(2);
    home = ClanBossHome::Existing();
    // The home shows the sum over the parts: 500000 + 250000 + 250000 = 1,000,000 in full, less
    // what this fight dealt.
    EXPECT_EQ(home->txtHpFrame->text(), GoldInapp::FormatBalance(1000000 - dealt) + "/1,000,000");
    EXPECT_EQ(home->txtMyScore->text(), GoldInapp::FormatBalance(dealt));
    EXPECT_EQ(home->txtEntry->text(), "2") << "one of three free fights spent";
    home->TopScore();
    Settle();
    ASSERT_TRUE(home->popupTop->activeSelf());
    StepFrames(1);
    // The ranking's row: the rank, the member's face, name and score, as drawn.
    engine::GameObject* firstRow = home->rankRows[0]->gameObject();
    for (const std::string& shown : {std::string("1"), std::string("Kai"), GoldInapp::FormatBalance(dealt)}) {
        EXPECT_TRUE(clanframe::ShowsTextIn(firstRow, shown)) << shown;
    }
    EXPECT_FALSE(clanframe::PicturesIn(home->rankRows[0]->clickAvatar->gameObject()).empty()) << "the member's face";
    // Rows without a fighter are switched off, so with one score in the ranking the second row
    // must be inactive.
    EXPECT_FALSE(home->rankRows[1]->gameObject()->activeSelf()) << "one member fought";
    // The face opens the member's profile.
    PutOnBoard("PLAYERAAAA", "Kai");
    ASSERT_TRUE(testsupport::FingerTap(home->rankRows[0]->clickAvatar));
    ASSERT_TRUE(RunUntil([] { return ProfileShown() != nullptr; })) << "the member's profile";
    EXPECT_EQ(ProfileShown()->user.k, "PLAYERAAAA");
}

// A clan of fifty fighters: the ranking's fiftieth row is dragged into sight, drawn, and its face
// opens that member's profile.
TEST_F(ClanBossRoundTest, TheRankingReachesItsFiftiethFighterByADragAndTheirFaceOpensTheirProfile) {
    // Fighters are stored per whole UTC day, counted as Unix seconds divided by 86400. The rows
    // must carry the server's current day to appear in today's ranking.
    const int64_t day = server->clockUnixSeconds() / 86400;
    std::string sql;
    for (int i = 0; i < ClanBossHome::kRankRows; ++i) {
        // Padding to two digits keeps every id ten characters long, like PLAYERAAAA: 7 gives
        // FIGHTER007 and 49 gives FIGHTER049.
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        // The scores fall by one per fighter, so there are no ties and the order is fixed: fighter
        // 0 has 100000 and is first, fighter 49 has 99951 and is fiftieth.
        sql += "INSERT INTO clan_boss_fighters VALUES ('FIGHTER0" + n + "', " + std::to_string(day) + ", 6, 'Fighter " + n + "', " +
               std::to_string(100000 - i) + ", 1, 0, 0);";
    }
    Exec(server->store(), sql);
    // Only this fighter's face is tapped, so only this one needs a board record for the profile
    // card.
    PutOnBoard("FIGHTER049", "Fighter 49");
    ClanBossHome* home = EnterBossHome();
    ASSERT_NE(home, nullptr);
    home->TopScore();
    Settle();
    StepFrames(1);
    ASSERT_TRUE(home->popupTop->activeSelf());
    TopClanBoss* last = home->rankRows.back();
    ASSERT_TRUE(last->gameObject()->activeInHierarchy()) << "a row for every fighter";
    // The row is active but outside the visible part of the list, so the check is on the drawn
    // text and not on the active flag.
    EXPECT_FALSE(clanframe::ShowsTextIn(last->gameObject(), "Fighter 49")) << "below the view at first";
    auto* scroll = home->rankList->transform()->parent()->GetComponent<engine::ScrollRect>();
    // The distance is a multiple of the screen height, far enough to bring the last row into view
    // at the tested resolution. The frames that follow let the list move before it is read.
    ASSERT_TRUE(testsupport::DragScroll(scroll, {0, static_cast<float>(engine::Screen::height()) * 8.0f}, 40, true));
    StepFrames(30);
    for (const std::string& shown : {std::string("50"), std::string("Fighter 49"), GoldInapp::FormatBalance(100000 - 49)}) {
        EXPECT_TRUE(clanframe::ShowsTextIn(last->gameObject(), shown)) << shown;
    }
    ASSERT_TRUE(testsupport::FingerTap(last->clickAvatar)) << "the last face is in reach";
    ASSERT_TRUE(RunUntil([] { return ProfileShown() != nullptr; })) << "the fighter's profile";
    EXPECT_EQ(ProfileShown()->user.k, "FIGHTER049");
}

TEST_F(ClanBossRoundTest, ABeatenBossIsRecordedDeadOnceAndTheWinScreenPushesWhatWasLeft) {
    // The row is seeded before the boss home reads it, with today's day and the hour 12, so the
    // fight starts from 300, 200 and 100 and not from the full hit points.
    Exec(server->store(), "INSERT INTO clan_bosses (clan_id, hour, day, curr_hp, defeated_at) VALUES (6, 12, "
                          + std::to_string(server->clockUnixSeconds() / 86400) + ", '300,200,100', 0)");
    ClanBossHome* home = EnterBossHome();
    ASSERT_NE(home, nullptr);
    MGBossController* boss = StartFight(*home);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Multi_GetBossHP(), (std::vector<long long>{300, 200, 100}));
    const auto pilot = testsupport::WinningPilot();
    UiWinClanBoss* won = nullptr;
    // The pilot has to act on each poll, as nothing else plays the round. The win screen is looked
    // up again each time because it appears only after the last part is beaten.
    ASSERT_TRUE(RunUntil(
        [&] {
            pilot();
            won = engine::FindObjectOfType<UiWinClanBoss>();
            return won && won->hasPushed;
        },
        60.0));
    Settle();
    EXPECT_EQ(won->pushed, (std::vector<int64_t>{300, 200, 100}));
    EXPECT_EQ(StoredHp(), "0,0,0");
    EXPECT_GT(testsupport::QueryInt(server->store(), "SELECT defeated_at FROM clan_bosses WHERE clan_id = 6"), 0);
    // The score is the damage summed over the parts: 300 + 200 + 100 = 600.
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT score FROM clan_boss_fighters WHERE player_id = 'PLAYERAAAA'"), 600);

    // The defeated boss's home: the banner, no play button.
    ASSERT_TRUE(RunUntil([&] { return won->Ui->activeSelf(); }));
    won->HomeAction();
    ASSERT_TRUE(RunUntil([] { return In(scene_names::kBossClan) && ClanBossHome::Existing(); }));
    StepFrames(2);
    EXPECT_TRUE(ClanBossHome::Existing()->defeatedBanner->activeSelf());
    EXPECT_FALSE(ClanBossHome::Existing()->btnPlay->activeSelf());
}

TEST_F(ClanBossRoundTest, ThePauseMenusWayOutReadsTheBossAgainAndPushesNothing) {
    ClanBossHome* home = EnterBossHome();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(StartFight(*home), nullptr);
    // The round is left with no result screen in between, so the boss home must come back while
    // the stored hit points keep their starting values.
    PauseActions::LeaveRound(nullptr, GameManager::Instance.get());
    ASSERT_TRUE(RunUntil([] { return In(scene_names::kBossClan) && ClanBossHome::Existing(); }));
    EXPECT_EQ(StoredHp(), "500000,250000,250000");
}

TEST_F(ClanBossRoundTest, TheLeadersHourIsRefusedWhileTheWindowIsOpenThenMovesTheWindowAndReloadsTheBossHome) {
    // Makes the local player the leader in the client's own state; the server's side of it was set
    // up by LeadMoons.
    GAMESTATE::idLeader = GAMESTATE::user_id;
    ClanBossHome* home = EnterBossHome();
    ASSERT_NE(home, nullptr);
    home->ModifyClan();
    PopupModifyClanBoss* editor = home->popupModify;
    ASSERT_TRUE(editor->gameObject()->activeSelf());
    EXPECT_EQ(editor->timeSelect->text(), "00:00:00 UTC");
    StepFrames(1);
    EXPECT_EQ(editor->timeUtc->text().substr(0, 3), "12:") << "the trusted time";
    editor->Previous();
    // The hour wraps around at midnight: one step back from 0 is 23, and two steps forward from
    // there pass 0 and stop at 1.
    EXPECT_EQ(editor->timeSelect->text(), "23:00:00 UTC");
    editor->Next();
    editor->Next();
    EXPECT_EQ(editor->timeSelect->text(), "01:00:00 UTC");

    // The window is open: the server refuses, the message shows and the popup stays.
    editor->Apply();
    Settle();
    StepFrames(30);
    EXPECT_TRUE(editor->gameObject()->activeSelf());
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT hour FROM clan_bosses WHERE clan_id = 6"), 12);
    ASSERT_NE(DialogConfirm::Current(), nullptr);
    EXPECT_TRUE(DialogConfirm::Current()->IsShowed());
    DialogConfirm::Current()->Hide();
    home->Back();
    EXPECT_FALSE(editor->gameObject()->activeSelf()) << "the back key closes it";

    // After the window: 10:00 UTC goes out as 17 (UTC+7) and the boss home comes back with it.
    server->AdvanceClock(4 * 3600);
    // Four more hours take 12:01 to 16:01, after the window has closed. As in SetUp, all three
    // clocks move together.
    engine::Clock::Advance(4.0 * 3600);
    TimeFromToGoogle::GoogleTimeGMT = TimeFromToGoogle::GoogleTimeGMT + TimeSpan::FromWholeSeconds(4 * 3600);
    home = EnterBossHome();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->state, ClanBossState::Waiting);
    home->ModifyClan();
    editor = home->popupModify;
    EXPECT_EQ(editor->timeSelect->text(), "00:00:00 UTC") << "every opening starts at midnight";
    for (int i = 0; i < 10; ++i) editor->Next();
    editor->Apply();
    // A reload keeps the scene's name, so the new boss home is recognised by being a different
    // object from the old one.
    ASSERT_TRUE(RunUntil([&] { return ClanBossHome::Existing() && ClanBossHome::Existing() != home; }));
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT hour FROM clan_bosses WHERE clan_id = 6"), 10);
    // beginTime is in milliseconds. Dividing by 1000 gives seconds, and the remainder by 86400 is
    // the second of the UTC day: 10:00 is 36000.
    EXPECT_EQ(PeyroRequestBehaviour::mReadConfigBoss->boss.beginTime / 1000 % 86400, 10 * 3600);
}

TEST_F(ClanBossRoundTest, WithoutFreeFightsTheCrystalEntryIsPaidOnlyOnceTheServerLetsThePlayerIn) {
    const std::string day = std::to_string(server->clockUnixSeconds() / 86400);
    // The day's ten fights are used: the join is refused and nothing is paid.
    Exec(server->store(), "INSERT INTO clan_boss_fighters (player_id, day, clan_id, name, score, fights, open_fight, joined_at)"
                          " VALUES ('PLAYERAAAA', " + day + ", 6, 'Kai', 0, 10, 0, 0)");
    // UpdateCrystal takes a change, not a total, so the difference from the current balance brings
    // it to exactly 5 whatever the player had before.
    GoldInapp::UpdateCrystal(5 - GoldInapp::crystal, CollectCrystal::IAP);
    ClanBossHome* home = EnterBossHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->txtEntry->text(), "0");
    EXPECT_TRUE(home->feePlay->activeSelf());
    home->PlayBossClan();
    Settle();
    StepFrames(30);
    EXPECT_EQ(GoldInapp::crystal, 5) << "a refused join costs nothing";
    EXPECT_TRUE(In(scene_names::kBossClan));
    ASSERT_NE(DialogConfirm::Current(), nullptr);
    EXPECT_TRUE(DialogConfirm::Current()->IsShowed());
    DialogConfirm::Current()->Hide();

    // Three fights used: no free fight left, the crystals are taken once the server said yes.
    Exec(server->store(), "UPDATE clan_boss_fighters SET fights = 3 WHERE player_id = 'PLAYERAAAA'");
    // The same open home is used without a new read. The store now says three fights, so this join
    // is accepted, the fee is taken from the 5 crystals and the server counts a fourth fight.
    home->PlayBossClan();
    ASSERT_TRUE(RunUntil([] { return In(scene_names::kClanBossPlay); }));
    EXPECT_EQ(GoldInapp::crystal, 5 - ClanBossHome::kCrystalFee);
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT fights FROM clan_boss_fighters WHERE player_id = 'PLAYERAAAA'"), 4);
}

TEST_F(ClanBossRoundTest, TheVideoTurnIsOfferedWithoutFreeFightsAndWithNoVideoGrantsNothing) {
    Exec(server->store(), "INSERT INTO clan_boss_fighters (player_id, day, clan_id, name, score, fights, open_fight, joined_at)"
                          " VALUES ('PLAYERAAAA', " + std::to_string(server->clockUnixSeconds() / 86400) + ", 6, 'Kai', 0, 3, 0, 0)");
    ClanBossHome* home = EnterBossHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->videoFree->gameObject()->activeSelf());
    home->FreeTurnByVideo();
    StepFrames(30);
    // The default of 0 makes a missing entry and a stored 0 count alike: no turn was granted. The
    // server's count of fights stays at 3 as well.
    EXPECT_EQ(engine::Prefs::GetInt(ClanBossHome::kFreeTurnByVideo, 0), 0) << "no video, no turn";
    EXPECT_TRUE(In(scene_names::kBossClan));
    ASSERT_NE(DialogConfirm::Current(), nullptr);
    EXPECT_TRUE(DialogConfirm::Current()->IsShowed());
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT fights FROM clan_boss_fighters WHERE player_id = 'PLAYERAAAA'"), 3);
}

TEST(ClanBossHour, TheChosenUtcHourIsSentInUtcPlusSeven) {
    struct Case {
        int utc, sent;
    };
    // The sent hour is the UTC hour plus 7, wrapped at 24: 17 + 7 = 24 goes out as 0, and 23 + 7 =
    // 30 goes out as 6. The cases cover both sides of the wrap.
    for (const Case c : {Case{0, 7}, Case{17, 0}, Case{23, 6}, Case{10, 17}}) {
        EXPECT_EQ(PopupModifyClanBoss::SentHour(c.utc), c.sent) << c.utc;
    }
    EXPECT_EQ(PopupModifyClanBoss::HourText(7), "07:00:00 UTC");
}

TEST(ClanBossDamage, APushKeepsToTheRecordsPartsWhatEachHasLeftAndTheCapOfOneFight) {
    // The client and the server each declare this cap, so changing one without the other fails
    // here.
    EXPECT_EQ(clan_boss_round::kMaxDamagePerFight, server::clans::kBossMaxDamagePerFight) << "the server's cap";
    struct Case {
        const char* what;
        std::vector<long long> taken;
        std::vector<int64_t> left;
        std::vector<int64_t> pushed;
    };
    // The pushed list has the length of what is left, not of what was taken. The cap is used up
    // from the first part on: with 100000 dealt to each of three parts, the first pushes 100000,
    // the second the remaining 50000 and the third 0, which makes 150000 in total.
    const Case cases[] = {
        {"as dealt", {10, 20, 30}, {100, 100, 100}, {10, 20, 30}},
        {"no hit: zeros, one per part", {0, 0, 0}, {100, 100, 100}, {0, 0, 0}},
        {"at most what a part has left", {500, 20, 30}, {100, 100, 100}, {100, 20, 30}},
        {"a boss part the record lacks brings nothing", {10, 20, 30, 40}, {100, 100, 100}, {10, 20, 30}},
        {"a part the boss lacks pushes 0", {10}, {100, 100}, {10, 0}},
        {"the cap, part by part in order", {100000, 100000, 100000}, {500000, 250000, 250000}, {100000, 50000, 0}},
        {"nothing negative", {-5, 7}, {100, 100}, {0, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clan_boss_round::DamageToPush(c.taken, c.left, clan_boss_round::kMaxDamagePerFight), c.pushed) << c.what;
    }
}

}  // namespace
