// The arena run: its fee, wins, hearts and reward table, and the arena home against the real
// server from paying the fee to the match's waiting room and to the claim.
#include <gtest/gtest.h>

#include "GameWithServer.h"
#include "../server/ClanPeer.h"
#include "backend/messages/LeaderboardMessages.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "support/UiDriver.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/NetworkReachability.h"
#include "profile/DecodeData.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/PvPBehaviours.h"
#include "engine/ui/Text.h"
#include "pvp/ArenaLeaderBoard.h"
#include "pvp/PVPArenaControler.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/RoomManager.h"
#include "pvp/UIArenaHome.h"
#include "pvp/UIQuickPlay.h"
#include "scenes/GameRegistry.h"
#include "support/FingerTap.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"
#include "engine/ui/Canvas.h"

namespace {

namespace wire = VaskClientLib::Message::Impl;

// Starts the game against the local server for each arena test, with one registered player whose
// profile is past its first PvP match.
class Arena : public pvptest::GameWithServer {
protected:
    // The base set-up comes first, and StartGame before the profile writes, so the game is
    // registered and the player known when a test opens a scene.
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-arena", "ARENAME001");
        DecodeData::Set(stored_keys::LEVEL, 10);
        engine::Prefs::SetInt(stored_keys::PVP1_PLAYED, 1);
    }
    // The home picks its intro, progress or victory panel from the stored run as it loads, so a
    // test that wants a run in progress or finished stores it before calling this. Returns null if
    // the scene has no arena home.
    UIArenaHome* OpenArena() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ArenaHome"));
        StepFrames(2);
        return engine::FindObjectOfType<UIArenaHome>();
    }
    static std::string NextScene() { return WaitScene::Instance()->nameSceneNext; }
};

TEST_F(Arena, TheRunCountsWinsOncePerMatchAndPaysByItsResult) {
    struct Fee {
        int cp, crystals;
    };
    // The fee steps up with combat power: 59999 still costs 1 crystal and 60000 costs 2; 399999
    // costs 4 and 400000 costs 5.
    for (const Fee f : {Fee{0, 1}, Fee{59999, 1}, Fee{60000, 2}, Fee{399999, 4}, Fee{400000, 5}}) {
        ItemManager::combatPower = f.cp;
        EXPECT_EQ(PVPArenaControler::GetJoinCost(), f.crystals) << f.cp;
    }
    EXPECT_EQ(PVPArenaControler::GetReward(0, 0).quality, 1000);
    EXPECT_EQ(PVPArenaControler::GetReward(0, 0).bonusType, BonusType::Gold);
    EXPECT_EQ(PVPArenaControler::GetReward(11, 1).quality, 7);
    // Hearts left matter at twelve wins: three pay 20 crystals, two pay 12 and one pays 10.
    for (const auto& [hearts, crystals] : {std::pair{3, 20}, {2, 12}, {1, 10}})
        EXPECT_EQ(PVPArenaControler::GetReward(12, hearts).quality, crystals) << hearts;

    // One controller stands for one match, so its second WinArena adds nothing. The count is read
    // through a new controller, which shows that the win was stored and not just held in this
    // object.
    PVPArenaControler run;
    run.WinArena();
    run.WinArena();
    EXPECT_EQ(PVPArenaControler().winCount, 1) << "one win per match";
    // Each loss uses a new controller, so all five count as matches; the hearts stop at 0 instead
    // of going below.
    for (int k = 0; k < 5; ++k) PVPArenaControler().LoseArena();
    EXPECT_EQ(PVPArenaControler().GetRemainHeart(), 0);
    // A stored count above the run's length reads as 12, which keeps the reward lookup within its
    // last rows.
    ItemManager::SetArenaWin(15);
    EXPECT_EQ(PVPArenaControler().GetTotalWin(), 12);
}

TEST_F(Arena, AJoinedRunPlaysItsMatchInTheArenasWaitingRoom) {
    ItemManager::combatPower = 100000;  // a fee of 2
    // Five crystals against a fee of 2 leave the 3 checked after joining.
    GoldInapp::UpdateCrystal(5, CollectCrystal::PvP);
    UIArenaHome* home = OpenArena();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->introArena->activeSelf());
    EXPECT_FALSE(home->progressArena->activeSelf());

    // Stored before joining and kept by it: the match range checked further down is the one for 5
    // wins and 2 hearts.
    ItemManager::SetArenaWin(5);
    ItemManager::SetArenaRemainHeart(2);
    // Raises the event directly instead of pressing the join button; the fee is taken at once, and
    // the home is then loaded again.
    EventManager::TriggerEvent(EventName::JoinArena);
    EXPECT_EQ(GoldInapp::crystal, 3);
    EXPECT_EQ(NextScene(), "ArenaHome");
    // The arena home comes back with the run in progress.
    ASSERT_TRUE(RunUntil([] {
        // The home is looked up on each pass because the reload replaces it; the pointer from
        // OpenArena belongs to the scene being left.
        auto* h = engine::FindObjectOfType<UIArenaHome>();
        return h && h->progressArena && h->progressArena->activeSelf();
    }));
    auto* progress = engine::FindObjectOfType<UIArenaProgress>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(ItemManager::pvpMode, PvPMode::PVPArena);
    progress->OnClickPlay();
    // The server matches 5 wins and 2 hearts into range 52; the flow then loads the arena's room.
    ASSERT_TRUE(RunUntil([] { return NextScene() == "RoomArena"; }, 20.0));
    const auto config = PvPGameFlowHandler::Instance()->Config();
    // The flow's configuration is optional, so it has to be present before its fields are read.
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->pvpType, PVPType::PVPArena);
    // The run's fee was paid on joining, so the match itself carries no stake.
    EXPECT_EQ(config->bet, 0);
    EXPECT_EQ(config->roomFilters, std::vector<int32_t>{52});
    // The arena's waiting room is the two-seat room, waiting for the opponent of that range.
    ASSERT_TRUE(RunUntil([] {
        auto* room = engine::FindObjectOfType<RoomManager>();
        return room && room->playerProfiles.size() == 2;
    }, 20.0));
}

TEST_F(Arena, TheRewardTableOffersOnlyTheRunsRowAndTheClaimResetsTheRun) {
    // A joined run with twelve wins is complete, which is why the home opens on its victory panel.
    engine::Prefs::SetInt(stored_keys::JOIN_ARENA, 1);
    ItemManager::SetArenaWin(12);
    ItemManager::SetArenaRemainHeart(2);
    UIArenaHome* home = OpenArena();
    ASSERT_TRUE(home->victoryArena->activeSelf());

    ArenaRewardPopup* table = ArenaRewardPopup::Instance();
    // The first argument decides whether claiming is offered. With false no row may be claimable,
    // even though the run has a reward waiting.
    table->Show(false, true);
    for (const auto& row : table->listItem) EXPECT_FALSE(row.canClaim) << "the reward button only shows the table";
    table->Show(true, true);
    // Counts over the whole table, so a second claimable row would fail the test even when the
    // right one is offered. Rows run from the best result down: twelve wins with three hearts at
    // index 0, with two hearts at index 1.
    int claimable = 0;
    for (const auto& row : table->listItem) claimable += row.canClaim ? 1 : 0;
    EXPECT_EQ(claimable, 1);
    EXPECT_TRUE(table->listItem[1].canClaim) << "12 wins with 2 hearts sits second from the top";

    const int crystals = GoldInapp::crystal;
    table->OnClaimClick();
    EXPECT_EQ(GoldInapp::crystal, crystals + 12);
    // A new controller reads the stored state, so these checks show that the claim itself wiped
    // the run: joinable again, no wins, and the full three hearts.
    PVPArenaControler after;
    EXPECT_EQ(after.GetCurrentState(), ArenaState::Joinable);
    EXPECT_EQ(after.winCount, 0);
    EXPECT_EQ(after.GetRemainHeart(), 3);
    ASSERT_TRUE(RunUntil([] { return NextScene() == "ArenaHome"; }));
}

// A person taps twice when nothing seems to happen, and again while the panel closes: every
// claim and the fee still move once. The taps land as a finger's would, on what is drawn on top.
class ArenaTaps : public Arena {
protected:
    // The screen gets a fixed portrait size because taps are placed by position, and the layout
    // decides what lies under them.
    void SetUp() override {
        Arena::SetUp();
        engine::Canvas::SetScreenSize({540, 960});
    }
    // True when the tap reached the button, false when it did not, for instance because a panel
    // drawn above took it.
    static bool Tap(engine::Button* b) { return testsupport::FingerTap(b); }
};

TEST_F(ArenaTaps, TheRewardTablePaysOnceForTapsDuringItsClose) {
    engine::Prefs::SetInt(stored_keys::JOIN_ARENA, 1);
    ItemManager::SetArenaWin(5);
    ItemManager::SetArenaRemainHeart(3);
    ASSERT_NE(OpenArena(), nullptr);
    ArenaRewardPopup* table = ArenaRewardPopup::Instance();
    table->Show(true, true);
    // Gives the popup time to finish opening before its row is tapped.
    StepSeconds(0.5f);
    // The last row is for 0 wins and the rows climb by one win each, so five wins sit five rows
    // above the end.
    engine::Button* claim = table->listItem[ArenaRewardPopup::kRows - 1 - 5].claimButton.get();
    ASSERT_TRUE(claim);
    const int gold = GoldInapp::gold;
    EXPECT_TRUE(Tap(claim));
    EXPECT_FALSE(Tap(claim)) << "a second tap in the same frame";
    StepSeconds(0.1f);  // the table is still closing
    EXPECT_FALSE(Tap(claim)) << "a tap during its close";
    // Taps are already stopped by the closing table; this direct call checks that the claim also
    // refuses a second payment by itself.
    table->OnClaimClick();  // a call that bypasses the touch, as the headless pilot's
    // Waits for the home to be on its way and the popup to be gone, so a late second payment would
    // show in the gold checked next.
    ASSERT_TRUE(RunUntil([] { return NextScene() == "ArenaHome" && !ArenaRewardPopup::Current(); }));
    EXPECT_EQ(GoldInapp::gold, gold + 10000) << "five wins pay 10,000 gold once";
    EXPECT_EQ(PVPArenaControler().GetCurrentState(), ArenaState::Joinable);
}

TEST_F(ArenaTaps, TheVictoryPanelPaysOnceForTapsDuringItsWait) {
    engine::Prefs::SetInt(stored_keys::JOIN_ARENA, 1);
    ItemManager::SetArenaWin(12);
    // Twelve wins with all three hearts is the best result, worth 20 crystals and no gold.
    ItemManager::SetArenaRemainHeart(3);
    UIArenaHome* home = OpenArena();
    ASSERT_TRUE(home && home->victoryArena->activeSelf());
    engine::Button* claim = testsupport::FindButton(home->victoryArena.get(), "claimButton");
    ASSERT_TRUE(claim);
    const int crystals = GoldInapp::crystal;
    const int gold = GoldInapp::gold;
    EXPECT_TRUE(Tap(claim));
    EXPECT_FALSE(Tap(claim)) << "the loading panel covers the screen from the first tap";
    // One second into the two-second wait, so the old home still exists for the direct claim
    // below; the 1.5 seconds after it carry the test past the end of the wait.
    StepSeconds(1.0f);
    EXPECT_FALSE(Tap(claim)) << "a tap during the two-second wait";
    home->victoryArena->GetComponent<UIArenaEnd>()->OnClickClaim();  // past the panel
    StepSeconds(1.5f);
    ASSERT_TRUE(RunUntil([] {
        auto* h = engine::FindObjectOfType<UIArenaHome>();
        return h && h->introArena && h->introArena->activeSelf();
    }));
    EXPECT_EQ(GoldInapp::crystal, crystals + 20) << "twelve wins with three hearts pay 20 crystals once";
    // After the first claim the stored run has 0 wins, and a run without wins is worth 1000 gold.
    // A second claim that read it would show up here and not in the crystals.
    EXPECT_EQ(GoldInapp::gold, gold) << "the claimed run pays no 0-win gold on top";
    EXPECT_FALSE(WaitScene::Blocking()) << "the home takes taps again";
}

TEST_F(ArenaTaps, JoiningTakesTheFeeOnceForARun) {
    ItemManager::combatPower = 100000;  // a fee of 2
    GoldInapp::UpdateCrystal(5, CollectCrystal::PvP);
    UIArenaHome* home = OpenArena();
    ASSERT_TRUE(home && home->introArena->activeSelf());
    engine::Button* join = testsupport::FindButton(home->introArena.get(), "joinButton");
    ASSERT_TRUE(join);
    EXPECT_TRUE(Tap(join));
    EXPECT_FALSE(Tap(join)) << "the loading panel covers the screen while the home reloads";
    // Raises the join again without a tap, so only the join logic itself can keep the fee from
    // being taken twice.
    EventManager::TriggerEvent(EventName::JoinArena);  // past the panel
    // Joining a run that is already paid for succeeds without charging, so the balance stays at 5
    // - 2 = 3.
    EXPECT_TRUE(PVPArenaControler().JoinArena()) << "a run paid for needs no second fee";
    EXPECT_EQ(GoldInapp::crystal, 3);
    ASSERT_TRUE(RunUntil([] {
        auto* h = engine::FindObjectOfType<UIArenaHome>();
        return h && h->progressArena && h->progressArena->activeSelf();
    }));
    // Checked again after the reload, since a charge made while the home came back would be missed
    // by the first check.
    EXPECT_EQ(GoldInapp::crystal, 3) << "one run, one fee";
}

TEST_F(Arena, TheBoardShowsTheServersRunsWithShortNamesAndAFlagForEveryRow) {
    auto* push = Make<PushPvPArenaBehaviour>();
    VaskClientLib::Data::PvPArenaRecord mine;
    mine.id = "pvp-arena";
    mine.nickname = "AVeryLongPilotName";
    mine.userId = "ARENAME001";
    mine.win = 7;
    mine.lose = 2;
    // Empty until the server answers, so status 0 can be told from no answer yet. The callback
    // writes to this local, so the test waits for it before going on.
    std::optional<int> pushed;
    push->Request(mine, [&](int status) { pushed = status; });
    ASSERT_TRUE(RunUntil([&] { return pushed.has_value(); }));
    ASSERT_EQ(*pushed, 0);

    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ArenaLeaderBoard"));
    auto* board = engine::FindObjectOfType<ArenaLeaderBoard>();
    ASSERT_NE(board, nullptr);
    // A row is shown once it has a run to display, so the first row becoming active means that the
    // board's answer has arrived.
    ASSERT_TRUE(RunUntil([board] { return board->listRankItem[0]->gameObject()->activeSelf(); }));
    ArenaTopPlayerItem* first = board->listRankItem[0].get();
    // The name has 18 letters and the row keeps the first ten.
    EXPECT_EQ(first->nickName->text(), "AVeryLongP");
    EXPECT_EQ(first->totalWin->text(), "7");
    // The heart label shows the record's lose value as it stands, 2 here, without taking it from
    // the three hearts of a run.
    EXPECT_EQ(first->remainHeart->text(), "2");
    // The pushed record names no country, and the row still gets a flag name.
    EXPECT_EQ(first->flagCountry, "unknown");
    // One run was pushed, so the second row has to stay hidden.
    EXPECT_FALSE(board->listRankItem[1]->gameObject()->activeSelf());
}

// Letters here take one to three bytes in UTF-8. The first ten bytes of this name end inside the
// third letter of its second word's start, so a cut by bytes would leave a broken character, while
// ten letters end at the A.
TEST_F(Arena, TheBoardCutsANameByLettersNeverInsideOne) {
    auto* push = Make<PushPvPArenaBehaviour>();
    VaskClientLib::Data::PvPArenaRecord mine;
    mine.id = "pvp-arena";
    mine.nickname = "Phạm Đức Anh Tuấn";
    mine.userId = "ARENAME002";
    mine.win = 4;
    mine.lose = 1;
    std::optional<int> pushed;
    push->Request(mine, [&](int status) { pushed = status; });
    ASSERT_TRUE(RunUntil([&] { return pushed.has_value(); }));
    ASSERT_EQ(*pushed, 0);

    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ArenaLeaderBoard"));
    auto* board = engine::FindObjectOfType<ArenaLeaderBoard>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(RunUntil([board] { return board->listRankItem[0]->gameObject()->activeSelf(); }));
    EXPECT_EQ(board->listRankItem[0]->nickName->text(), "Phạm Đức A") << "ten letters, each whole";
}

// A row's avatar opens that player's profile as the server has it; a row without a player id
// answers nothing.
TEST_F(Arena, ABoardRowsAvatarOpensThatPlayersProfile) {
    // The request registry the game starts with (the profile is read through it).
    PeyroRequestBehaviour::Ready();
    StepFrames(1);
    // A second player on the same server, talking to it directly and not through the game.
    servertest::ClanPeer other(server->url(), "ARENAOTHER");
    wire::UpdateLeaderboardRequest theirs;
    // The score is optional and must be created before its fields are filled. Sending it first
    // gives the server the data that the profile is later compared with.
    theirs.score.emplace();
    theirs.score->n = "Rival";
    theirs.score->c = 33;
    ASSERT_EQ(other.Send<wire::UpdateLeaderboardResponse>(theirs, "/api1/as/pack").status, 0);
    // Two runs on the board, each pushed by its own player: one with a player id, one without.
    servertest::ClanPeer anonymous(server->url(), "ARENAANON1");
    // Both runs differ in id, so neither replaces the other, and 9 wins against 1 put Rival in the
    // first row. The anonymous run leaves userId empty, which is the case under test.
    for (servertest::ClanPeer* peer : {&other, &anonymous}) {
        const bool named = peer == &other;
        pvp_balance_wire::PushPvPArenaRequest run;
        run.record.emplace();
        run.record->id = peer->id;
        run.record->nickname = named ? "Rival" : "Nobody";
        run.record->userId = named ? peer->id : "";
        run.record->win = named ? 9 : 1;
        ASSERT_EQ(peer->SendTo<pvp_balance_wire::PushPvPArenaResponse>("/api1/as/pack", run).status, 0);
    }
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ArenaLeaderBoard"));
    auto* board = engine::FindObjectOfType<ArenaLeaderBoard>();
    ASSERT_NE(board, nullptr);
    // Waiting for the second row is enough for both, as the rows are filled from the top.
    ASSERT_TRUE(RunUntil([board] { return board->listRankItem[1]->gameObject()->activeSelf(); }));
    ArenaTopPlayerItem* rival = board->listRankItem[0].get();
    ArenaTopPlayerItem* nobody = board->listRankItem[1].get();
    ASSERT_EQ(rival->nickName->text(), "Rival");
    ASSERT_TRUE(rival->avatar);

    // The row without an id is clicked first: once the rival's profile is open, the check that
    // nothing is showing could no longer be made. The 30 frames give a wrongly opened profile time
    // to appear.
    ASSERT_TRUE(testsupport::Click(nobody->avatar->gameObject()->GetComponent<engine::Button>()));
    StepFrames(30);
    EXPECT_FALSE(UIFriendLeaderboard::Current()) << "a row without a player id opens nothing";

    // The row carries the userId of the pushed run, and it is this value that the profile request
    // depends on.
    ASSERT_EQ(rival->facebookId, other.id);
    ASSERT_TRUE(testsupport::Click(rival->avatar->gameObject()->GetComponent<engine::Button>()));
    // The profile comes from the server, so it appears some frames after the click and has to be
    // waited for.
    ASSERT_TRUE(RunUntil([] {
        UIFriendLeaderboard* p = UIFriendLeaderboard::Current();
        return p && p->IsShowed();
    }));
    EXPECT_EQ(UIFriendLeaderboard::Current()->user.k, "ARENAOTHER");
    EXPECT_EQ(UIFriendLeaderboard::Current()->user.n, "Rival");
}

}  // namespace
