// Money on the clan screens, tapped as people tap (twice, or on two rows before an answer came)
// against the real in-process server: the join fee taken and given back is the one the server
// recorded, each withdrawal and each mail pays its own amount once, a refused request's fee comes
// back, a donation is paid once and only when taken, a popup opened twice is one entry of the
// stack, and leaving asks first. The mailbox on the home screen's mail button keeps a system gift
// within reach behind its tab and says when the server is gone.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ClanTestSupport.h"
#include "backend/BackendUrls.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanOperations.h"
#include "clans/MailBox.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/NetworkReachability.h"
#include "profile/CurrencyReasons.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "support/StallingProxy.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"
#include "DrawnFrame.h"
#include "server/ClanPeer.h"
#include "backend/messages/LeaderboardMessages.h"
#include "framework/screenkit/ScreenKit.h"
#include "competitions/boards/UIFriendLeaderboard.h"

namespace {

using clantest::Exec;

std::string Loc(const std::string& key, const std::string& value = "") {
    auto* loc = Localization::LocalizationManager::Instance();
    return value.empty() ? loc->GetLocalizedValue(key) : loc->GetLocalizedValue(key, value, "");
}

class ClanMoneyTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        // The request registry outlives the screens, as the game's does: joining and leaving
        // reload the clan home.
        engine::DontDestroyOnLoad(engine::GameObject::Find("registry"));
        scenes::RegisterGame();
        StepFrames(1);
        // Two clans led by players, so requests wait for an answer: "Stars" asks 5000, "Far" 20000.
        Exec(server->store(),
             "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('PLAYERBBBB', 'd', x'00', 0),"
             " ('PLAYERCCCC', 'e', x'00', 0);"
             "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
             " clan_point, clan_gold, max_size) VALUES (60, 'Stars', 0, 0, 0, 0, 0, '', 0, 5000, 0, 0, 20),"
             " (61, 'Far', 0, 0, 0, 0, 0, '', 0, 20000, 0, 0, 20);"
             "INSERT INTO clan_members VALUES ('PLAYERBBBB', 60, 'Lin', 0, 0, 0, 0, 0, 0),"
             " ('PLAYERCCCC', 61, 'Mo', 0, 0, 0, 0, 0, 0);");
    }
    ClanHomeManager* Open() {
        bool read = false;
        PeyroRequestBehaviour::mReadClanInfor->Request([&](bool ok) { read = ok; }, [](const std::string&) {});
        Settle();
        EXPECT_TRUE(read);
        // One clan home at a time: a screen an earlier step reloaded goes first.
        while (engine::GameObject* old = engine::GameObject::Find(scene_names::kClanHome)) engine::DestroyImmediate(old);
        ClanHomeManager::BuildScene();
        StepFrames(1);
        Settle();
        return ClanHomeManager::Existing();
    }
    engine::Button* Button(const std::string& path) {
        engine::GameObject* found = engine::GameObject::Find(path);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    }
    void Tap(const std::string& path) { EXPECT_TRUE(testsupport::Click(Button(path))) << path; }
    std::string TakeDialog() {
        DialogConfirm* d = DialogConfirm::Current();
        if (!d || !d->isShowed || !d->textContent) return "";
        const std::string text = d->textContent->text();
        d->OnClickOk();
        StepSeconds(0.5f);
        return text;
    }
    int64_t Query(const std::string& sql) { return testsupport::QueryInt(server->store(), sql); }
    void SetGold(int gold) { GoldInapp::UpdateGold(gold - GoldInapp::gold, CollectGold::Cho); }
};

// The list showed 5000; the clan asked 30000 by the time the request reached the server. The
// player pays the 30000 the server recorded and gets the same 30000 back on withdrawing.
TEST_F(ClanMoneyTest, TheJoinFeeTakenAndGivenBackIsTheOneTheServerRecorded) {
    ClanHomeManager* home = Open();
    ASSERT_TRUE(home->noClan->activeSelf());
    SetGold(50000);
    Tap("ClanHome/Tabs/BtnMainSearch");
    home->nameSearch->SetText("Stars");
    Tap("ClanHome/Search/BtnSearch");
    Settle();
    ASSERT_EQ(home->searched.size(), 1u);
    EXPECT_EQ(home->searched.front().joinFee, 5000);
    Exec(server->store(), "UPDATE clans SET join_fee = 30000 WHERE id = 60");
    Tap("ClanHome/Search/List/Content/Clan0/BtnJoin");
    EXPECT_FALSE(testsupport::Click(Button("ClanHome/Search/List/Content/Clan0/BtnJoin"))) << "the asked clan's card goes at once";
    Settle();
    EXPECT_EQ(GoldInapp::gold, 20000) << "the recorded fee, once for two taps";
    EXPECT_EQ(Query("SELECT fee FROM clan_requests WHERE player_id = 'PLAYERAAAA'"), 30000);
    StepSeconds(1.0f);
    Settle();

    home = ClanHomeManager::Existing();
    ASSERT_NE(home, nullptr);
    Tap("ClanHome/NoClan/BtnSentList");
    Settle();
    ASSERT_EQ(home->sentReqs.size(), 1u);
    Tap("ClanHome/PopupSentListAskJoinClan/List/Content/Req0/BtnCancelRequestJoinClan");
    Settle();
    EXPECT_EQ(TakeDialog(), Loc("txt_success"));
    EXPECT_EQ(GoldInapp::gold, 50000) << "as rich as before";
}

// Two requests withdrawn within one round trip (and the first tapped twice): each gives its own
// fee back, once.
TEST_F(ClanMoneyTest, TwoWithdrawalsInOneRoundTripEachGiveTheirOwnFeeOnce) {
    SetGold(100000);
    int answered = 0;
    // Two joins sent in one frame: each takes its own clan's fee.
    PeyroRequestBehaviour::mAskJoinCLan->Request(5000, 60, [&](bool ok) { answered += ok; }, [](const std::string&) {});
    PeyroRequestBehaviour::mAskJoinCLan->Request(20000, 61, [&](bool ok) { answered += ok; }, [](const std::string&) {});
    Settle();
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(GoldInapp::gold, 75000);

    ClanHomeManager* home = Open();
    Tap("ClanHome/NoClan/BtnSentList");
    Settle();
    ASSERT_EQ(home->sentReqs.size(), 2u);
    Tap("ClanHome/PopupSentListAskJoinClan/List/Content/Req0/BtnCancelRequestJoinClan");
    Tap("ClanHome/PopupSentListAskJoinClan/List/Content/Req0/BtnCancelRequestJoinClan");
    Tap("ClanHome/PopupSentListAskJoinClan/List/Content/Req1/BtnCancelRequestJoinClan");
    Settle();
    EXPECT_EQ(GoldInapp::gold, 100000) << "5000 and 20000 back, each once";
    EXPECT_EQ(Query("SELECT count(*) FROM clan_requests WHERE status < 2"), 0) << "both withdrawn";
    EXPECT_FALSE(home->sentRows[0].object->activeSelf());
    EXPECT_FALSE(home->sentRows[1].object->activeSelf());
}

// A clan said no: the fee is paid back as the sent list clears the request, and only then told;
// the list opened twice pays once.
TEST_F(ClanMoneyTest, ARejectedRequestsFeeIsPaidBackOnce) {
    SetGold(10000);
    Exec(server->store(),
         "INSERT INTO clan_requests (clan_id, player_id, name, cp, fee, at_ms, status) VALUES (60, 'PLAYERAAAA', 'Kai', 0, 5000, 0, 1)");
    ClanHomeManager* home = Open();
    Tap("ClanHome/NoClan/BtnSentList");
    Tap("ClanHome/NoClan/BtnSentList");
    Settle();
    EXPECT_EQ(GoldInapp::gold, 15000);
    EXPECT_EQ(TakeDialog(), Loc("clan_txt127", "5000"));
    home->BackAction();
    Tap("ClanHome/NoClan/BtnSentList");
    Settle();
    EXPECT_EQ(GoldInapp::gold, 15000) << "cleared from the server, paid once";
    EXPECT_TRUE(home->noSentJoin->activeSelf());
    EXPECT_EQ(TakeDialog(), "");
}

// The server stalls past the game's wait on a join request: it records the request with its fee,
// the player hears there is no answer yet and nothing is taken. What the server says of the
// request later settles its fee once: listed as waiting or found to have taken the player in, the
// fee is taken (and a withdrawal gives back exactly that); refused by the clan, it is cleared with
// nothing given back, since nothing was taken; asked again, the standing request is the answer.
TEST_F(ClanMoneyTest, AJoinRequestAnsweredAfterTheWaitTakesItsFeeOnce) {
    enum class Then { Listed, Refused, TakenIn, AskedAgain };
    const struct {
        const char* name;
        const char* clan;
        int32_t clanId;
        Then then;
        int goldAfter;  // once settled, from 50000
    } cases[] = {
        {"listed as waiting, then withdrawn", "Stars", 60, Then::Listed, 45000},
        {"refused by the clan", "Far", 61, Then::Refused, 50000},
        {"taken in at once", "Open", 62, Then::TakenIn, 42000},
        {"asked again", "Stars", 60, Then::AskedAgain, 45000},
    };
    // "Open" is led by the server, which admits at once; it asks 8000.
    Exec(server->store(),
         "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('seed-lead1', 'f', x'00', 0);"
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (62, 'Open', 0, 0, 0, 0, 0, '', 0, 8000, 0, 0, 20);"
         "INSERT INTO clan_members VALUES ('seed-lead1', 62, 'Bot', 0, 0, 0, 0, 0, 0);");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(server->store(), "DELETE FROM clan_requests; DELETE FROM clan_members WHERE player_id = 'PLAYERAAAA'");
        testsupport::StallingProxy front(server->url());
        auto through = [](const std::string& base) {
            auto& ask = PeyroRequestBehaviour::mAskJoinCLan;
            ask->testUrl = base + std::string(backend_urls::kClanPath);
            for (auto& u : ask->prodUrls) u = ask->testUrl;
        };
        through(front.url());
        ClanHomeManager* home = Open();
        ASSERT_TRUE(home->noClan->activeSelf());
        SetGold(50000);
        auto search = [&] {
            // The open tab takes no tap.
            if (!home->nameSearch->gameObject()->activeInHierarchy()) Tap("ClanHome/Tabs/BtnMainSearch");
            home->nameSearch->SetText(c.clan);
            Tap("ClanHome/Search/BtnSearch");
            Settle();
            ASSERT_EQ(home->searched.size(), 1u);
        };
        search();
        front.Stall(7.0);
        Tap("ClanHome/Search/List/Content/Clan0/BtnJoin");
        ASSERT_TRUE(RunUntil([&] { return TakeDialog() == Loc("msg_no_answer_yet"); }, 60.0)) << "told there is no answer yet";
        EXPECT_EQ(front.held(), 1);
        EXPECT_EQ(Query("SELECT count(*) FROM clan_requests WHERE player_id = 'PLAYERAAAA'") +
                      Query("SELECT count(*) FROM clan_members WHERE player_id = 'PLAYERAAAA'"),
                  1)
            << "the server recorded it";
        EXPECT_EQ(GoldInapp::gold, 50000) << "nothing taken without an answer";
        front.Resume();
        Settle();
        switch (c.then) {
            case Then::Listed:
            case Then::Refused:
                if (c.then == Then::Refused) Exec(server->store(), "UPDATE clan_requests SET status = 1");
                Tap("ClanHome/Tabs/BtnMainMyclan");
                Tap("ClanHome/NoClan/BtnSentList");
                Settle();
                EXPECT_EQ(TakeDialog(), "") << "nothing given back to tell";
                break;
            case Then::TakenIn:
                home = Open();
                ASSERT_TRUE(home->myClan->activeSelf());
                break;
            case Then::AskedAgain:
                search();
                Tap("ClanHome/Search/List/Content/Clan0/BtnJoin");
                Settle();
                EXPECT_EQ(TakeDialog(), Loc("clan_txt64")) << "the standing request is the answer";
                break;
        }
        EXPECT_EQ(GoldInapp::gold, c.goldAfter);
        // Seen again: nothing more.
        home = Open();
        if (home->noClan->activeSelf()) {
            Tap("ClanHome/NoClan/BtnSentList");
            Settle();
        }
        EXPECT_EQ(TakeDialog(), "");
        EXPECT_EQ(GoldInapp::gold, c.goldAfter) << "settled once";
        if (c.then == Then::Refused) {
            EXPECT_EQ(Query("SELECT count(*) FROM clan_requests WHERE status < 2"), 0) << "the refused request is cleared";
        }
        if (c.then == Then::Listed) {
            ASSERT_EQ(home->sentReqs.size(), 1u);
            Tap("ClanHome/PopupSentListAskJoinClan/List/Content/Req0/BtnCancelRequestJoinClan");
            Settle();
            EXPECT_EQ(TakeDialog(), Loc("txt_success"));
            EXPECT_EQ(GoldInapp::gold, 50000) << "the fee taken, given back once";
        }
        through(server->url());
    }
}

// Taken into one clan, the player's requests to the others are closed by the server, not lost
// with their fees: the clan home read after the admission withdraws them and each fee this device
// took comes back once, by the amount the server recorded. A withdrawal or a listing whose answer
// comes after the game's wait goes again at the next read and still pays once; a request whose own answer never came (its fee never taken here) gives
// nothing back.
TEST_F(ClanMoneyTest, TheFeesOfTheRequestsAnAdmissionClosedComeBackOnce) {
    enum class Late { None, Withdrawal, Listing, FarsOwnAnswer };
    const struct {
        const char* name;
        Late late;
        int goldBeforeRead;  // from 100000: Stars' 5000 and Far's 20000 taken (Far's unless late)
    } cases[] = {
        {"answered at once", Late::None, 75000},
        {"the withdrawal answered after the wait", Late::Withdrawal, 75000},
        {"the listing answered after the wait", Late::Listing, 75000},
        {"the request to Far itself answered after the wait", Late::FarsOwnAnswer, 95000},
    };
    // Stars' leader answers requests from a device of its own.
    servertest::ClanPeer lin(server->url(), "LINLEADERS");
    Exec(server->store(), "DELETE FROM clan_members WHERE clan_id = 60; INSERT INTO clan_members VALUES ('" + lin.id +
                              "', 60, 'Lin', 0, 0, 0, 0, 0, 0)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(server->store(), "DELETE FROM clan_requests; DELETE FROM clan_members WHERE player_id = 'PLAYERAAAA';"
                              "DELETE FROM clan_departures");
        engine::Prefs::DeleteKey(stored_keys::ID_CLAN);
        ClanHomeManager* home = Open();
        ASSERT_TRUE(home->noClan->activeSelf());
        SetGold(100000);
        testsupport::StallingProxy front(server->url());
        const auto through = [](auto& behaviour, const std::string& base) {
            behaviour->testUrl = base + std::string(backend_urls::kClanPath);
            for (auto& u : behaviour->prodUrls) u = behaviour->testUrl;
        };
        PeyroRequestBehaviour::mAskJoinCLan->Request(5000, 60, [](bool) {}, [](const std::string&) {});
        Settle();
        if (c.late == Late::FarsOwnAnswer) {
            through(PeyroRequestBehaviour::mAskJoinCLan, front.url());
            front.Stall(7.0);
        }
        bool heard = false;
        PeyroRequestBehaviour::mAskJoinCLan->Request(20000, 61, [&](bool) { heard = true; }, [](const std::string&) {});
        ASSERT_TRUE(RunUntil([&] { return heard; }, 60.0));
        front.Resume();
        through(PeyroRequestBehaviour::mAskJoinCLan, server->url());
        ASSERT_EQ(GoldInapp::gold, c.goldBeforeRead);
        ASSERT_EQ(Query("SELECT count(*) FROM clan_requests WHERE player_id = 'PLAYERAAAA' AND status = 0"), 2);

        // Stars takes the player in.
        Clan::ApproveJoinClanRequest approve;
        approve.userId = lin.id;
        approve.reqId = std::to_string(Query("SELECT id FROM clan_requests WHERE clan_id = 60"));
        approve.accept = true;
        ASSERT_EQ(lin.Send<Clan::ApproveJoinClanResponse>(approve).status, 0);
        EXPECT_EQ(Query("SELECT status FROM clan_requests WHERE clan_id = 61"), 1) << "Far's request closed, its fee owed";

        if (c.late == Late::Withdrawal) through(PeyroRequestBehaviour::mCancelSentJoin, front.url());
        if (c.late == Late::Listing) through(PeyroRequestBehaviour::mFethSentJoinClan, front.url());
        if (c.late == Late::Withdrawal || c.late == Late::Listing) front.Stall(7.0);
        home = Open();
        ASSERT_TRUE(home->myClan->activeSelf()) << "a member of Stars";
        if (c.late == Late::Withdrawal || c.late == Late::Listing) {
            ASSERT_TRUE(RunUntil([&] { return front.held() == 1; }, 60.0));
            // The game gives up on it.
            ASSERT_TRUE(RunUntil([&] {
                return PeyroRequestBehaviour::mCancelSentJoin->CallsPending() == 0 &&
                       PeyroRequestBehaviour::mFethSentJoinClan->CallsPending() == 0;
            }, 60.0));
            EXPECT_EQ(GoldInapp::gold, 75000) << "nothing given back without an answer";
            if (c.late == Late::Withdrawal) {
                EXPECT_EQ(Query("SELECT status FROM clan_requests WHERE clan_id = 61"), 2) << "the server withdrew it";
            }
            front.Resume();
            through(PeyroRequestBehaviour::mCancelSentJoin, server->url());
            through(PeyroRequestBehaviour::mFethSentJoinClan, server->url());
            home = Open();
        }
        Settle();
        EXPECT_EQ(GoldInapp::gold, 95000) << "Far's fee back once, Stars' paid for the place";
        EXPECT_EQ(Query("SELECT status FROM clan_requests WHERE clan_id = 61"), 2) << "Far's request withdrawn";
        // Read again: nothing more.
        home = Open();
        Settle();
        EXPECT_EQ(GoldInapp::gold, 95000) << "given back once";
        EXPECT_EQ(TakeDialog(), "");
        // Out of Stars again for the next case.
        Exec(server->store(), "DELETE FROM clan_members WHERE player_id = 'PLAYERAAAA'");
    }
}

// The clan the player asked is deleted by its leader before answering: the request stays with the
// server as turned down, and the sent list opened next (twice) gives its fee back once, by the
// amount recorded, and tells it; a request whose own answer never came (its fee never taken here)
// gives nothing back. The list then shows nothing waiting.
TEST_F(ClanMoneyTest, ADeletedClansWaitingRequestGivesItsFeeBackOnce) {
    const struct {
        const char* name;
        bool askAnsweredLate;
        int goldAfter;  // from 50000, Stars asking 5000
    } cases[] = {
        {"the request answered at once", false, 50000},
        {"the request's own answer came after the wait", true, 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        servertest::ClanPeer lin(server->url(), "LINLEADERS");
        Exec(server->store(), "DELETE FROM clan_requests; DELETE FROM clan_members WHERE clan_id = 60;"
                              " DELETE FROM clan_members WHERE player_id = 'PLAYERAAAA';"
                              "INSERT OR IGNORE INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag,"
                              " description, req_level, join_fee, clan_point, clan_gold, max_size)"
                              " VALUES (60, 'Stars', 0, 0, 0, 0, 0, '', 0, 5000, 0, 0, 20);"
                              "INSERT INTO clan_members VALUES ('" + lin.id + "', 60, 'Lin', 0, 0, 0, 0, 0, 0)");
        ClanHomeManager* home = Open();
        ASSERT_TRUE(home->noClan->activeSelf());
        SetGold(50000);
        testsupport::StallingProxy front(server->url());
        auto through = [](const std::string& base) {
            auto& ask = PeyroRequestBehaviour::mAskJoinCLan;
            ask->testUrl = base + std::string(backend_urls::kClanPath);
            for (auto& u : ask->prodUrls) u = ask->testUrl;
        };
        if (c.askAnsweredLate) {
            through(front.url());
            front.Stall(7.0);
        }
        bool heard = false;
        PeyroRequestBehaviour::mAskJoinCLan->Request(5000, 60, [&](bool) { heard = true; }, [](const std::string&) {});
        ASSERT_TRUE(RunUntil([&] { return heard; }, 60.0));
        front.Resume();
        through(server->url());
        Settle();
        EXPECT_EQ(GoldInapp::gold, c.askAnsweredLate ? 50000 : 45000);
        ASSERT_EQ(Query("SELECT count(*) FROM clan_requests WHERE player_id = 'PLAYERAAAA' AND status = 0"), 1);

        ASSERT_EQ(lin.Send<Clan::DeleteClanResponse>(Clan::DeleteClanRequest{}).status, 0);
        EXPECT_EQ(Query("SELECT count(*) FROM clans WHERE id = 60"), 0);
        EXPECT_EQ(Query("SELECT fee FROM clan_requests WHERE player_id = 'PLAYERAAAA' AND status = 1"), 5000)
            << "kept, turned down, with its fee";

        home = Open();
        ASSERT_TRUE(home->noClan->activeSelf());
        Tap("ClanHome/NoClan/BtnSentList");
        Tap("ClanHome/NoClan/BtnSentList");
        Settle();
        EXPECT_EQ(TakeDialog(), c.askAnsweredLate ? "" : Loc("clan_txt127", "5000"));
        EXPECT_EQ(GoldInapp::gold, c.goldAfter);
        EXPECT_FALSE(home->sentRows[0].object->activeSelf()) << "no row for the turned-down request";
        home->BackAction();
        Tap("ClanHome/NoClan/BtnSentList");
        Settle();
        EXPECT_EQ(TakeDialog(), "");
        EXPECT_EQ(GoldInapp::gold, c.goldAfter) << "given back once";
        EXPECT_TRUE(home->noSentJoin->activeSelf()) << "nothing listed any more";
        EXPECT_EQ(Query("SELECT status FROM clan_requests WHERE player_id = 'PLAYERAAAA'"), 2) << "withdrawn";
    }
}

// The server stalls past the game's wait on a ladder claim: it records the tier, the player hears
// there is no answer yet and nothing is paid. Once it answers, the tier is paid once, whether the
// player taps it again (the server's count shows it recorded, so no second claim goes) or the
// clan home reads the ladder again; the next tier is then claimed as usual.
TEST_F(ClanMoneyTest, ALadderClaimAnsweredAfterTheWaitIsPaidOnce) {
    const struct {
        const char* name;
        bool tappedAgain;  // else the clan home is opened again
    } cases[] = {{"tapped again", true}, {"ladder read again", false}};
    clantest::LeadMoons(server->store());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(server->store(), "UPDATE clan_members SET point = 5500, claimed_tiers = 0 WHERE player_id = 'PLAYERAAAA'");
        testsupport::StallingProxy front(server->url());
        auto through = [](const std::string& base) {
            auto& claim = PeyroRequestBehaviour::mClaimAccumClan;
            claim->testUrl = base + std::string(backend_urls::kClanPath);
            for (auto& u : claim->prodUrls) u = claim->testUrl;
        };
        through(front.url());
        ClanHomeManager* home = Open();
        ASSERT_TRUE(home->myClan->activeSelf());
        home->ShowClanPointReward();
        ASSERT_TRUE(home->bgSelect[0]->activeSelf()) << "5500 points reach tier 1";
        SetGold(0);
        front.Stall(7.0);
        ASSERT_TRUE(testsupport::Click(home->btnReceive[0]));
        ASSERT_TRUE(RunUntil([&] { return TakeDialog() == Loc("msg_no_answer_yet"); }, 60.0)) << "told there is no answer yet";
        EXPECT_EQ(front.held(), 1);
        EXPECT_EQ(Query("SELECT claimed_tiers FROM clan_members WHERE player_id = 'PLAYERAAAA'"), 1) << "the server recorded it";
        EXPECT_EQ(GoldInapp::gold, 0) << "nothing paid without an answer";
        front.Resume();
        Settle();
        if (c.tappedAgain) {
            ASSERT_TRUE(testsupport::Click(home->btnReceive[0]));
        } else {
            home = Open();
            home->ShowClanPointReward();
        }
        Settle();
        EXPECT_EQ(TakeDialog(), "") << "no refusal";
        EXPECT_EQ(GoldInapp::gold, 1000) << "tier 1 pays 1000 gold, once";
        EXPECT_EQ(Query("SELECT claimed_tiers FROM clan_members WHERE player_id = 'PLAYERAAAA'"), 1) << "no second claim";
        EXPECT_TRUE(home->bgReceived[0]->activeSelf());
        EXPECT_TRUE(home->bgSelect[1]->activeSelf()) << "tier 2 is next";
        // Read again: nothing more.
        home = Open();
        home->ShowClanPointReward();
        Settle();
        EXPECT_EQ(GoldInapp::gold, 1000);
        ASSERT_TRUE(testsupport::Click(home->btnReceive[1]));
        Settle();
        EXPECT_EQ(GoldInapp::gold, 3000) << "tier 2 pays 2000 gold";
        EXPECT_EQ(Query("SELECT claimed_tiers FROM clan_members WHERE player_id = 'PLAYERAAAA'"), 2);
        through(server->url());
    }
}

// A donation the server refuses (the player is no longer in the clan there) costs nothing.
TEST_F(ClanMoneyTest, ARefusedDonationCostsNothing) {
    Exec(server->store(), "INSERT INTO clan_members VALUES ('PLAYERAAAA', 61, 'Kai', 1, 0, 0, 0, 0, 0)");
    ClanHomeManager* home = Open();
    ASSERT_TRUE(home->myClan->activeSelf());
    SetGold(40000);
    GoldInapp::UpdateCrystal(5 - GoldInapp::crystal, CollectCrystal::Cho);
    Tap("ClanHome/MyClan/BtnDonate");
    ASSERT_TRUE(home->popupDonate->activeSelf());
    Exec(server->store(), "DELETE FROM clan_members WHERE player_id = 'PLAYERAAAA'");
    Tap("ClanHome/PopupDonate/Donate");
    Tap("ClanHome/PopupDonate/Donate");
    Settle();
    EXPECT_NE(TakeDialog(), "") << "the refusal is told";
    EXPECT_EQ(GoldInapp::gold, 40000);
    EXPECT_EQ(GoldInapp::crystal, 5);
    EXPECT_EQ(Query("SELECT clan_gold FROM clans WHERE id = 61"), 0);
}

// The clan ranking tapped twice before its list came: one popup, one entry, one back press.
TEST_F(ClanMoneyTest, TheRankingTappedTwiceIsOnePopupEntry) {
    ClanHomeManager* home = Open();
    Tap("ClanHome/BtnTop");
    Tap("ClanHome/BtnTop");
    Settle();
    ASSERT_TRUE(home->popupTopClan->activeSelf());
    EXPECT_EQ(home->popup.size(), 1u);
    Tap("ClanHome/BtnTop");
    EXPECT_EQ(home->popup.size(), 1u) << "the list kept, shown again";
    home->BackAction();
    EXPECT_FALSE(home->popupTopClan->activeSelf());
    EXPECT_TRUE(home->popup.empty());
}

// Leaving, and deleting the clan as its last member, wait for a Yes.
TEST_F(ClanMoneyTest, LeavingAndDeletingAskYesOrNoFirst) {
    struct Case {
        const char* who;
        int role;  // 0 leader (alone: the clan is deleted), 1 member
        const char* left;
    };
    const Case cases[] = {
        {"a member leaves", 1, "SELECT count(*) FROM clan_members WHERE player_id = 'PLAYERAAAA'"},
        {"the last member deletes", 0, "SELECT count(*) FROM clans WHERE id = 70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        Exec(server->store(), "DELETE FROM clan_members WHERE player_id = 'PLAYERAAAA'; DELETE FROM clans WHERE id = 70;"
                              "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description,"
                              " req_level, join_fee, clan_point, clan_gold, max_size) VALUES (70, 'Home', 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 20);");
        Exec(server->store(), "INSERT INTO clan_members VALUES ('PLAYERAAAA', 70, 'Kai', " + std::to_string(c.role) + ", 0, 0, 0, 0, 0)");
        ClanHomeManager* home = Open();
        ASSERT_TRUE(home->myClan->activeSelf());
        Tap("ClanHome/MyClan/BtnLeave");
        Settle();
        DialogConfirm* ask = DialogConfirm::Current();
        ASSERT_TRUE(ask && ask->isShowed);
        EXPECT_EQ(ask->textContent->text(), Loc("clan_txt61"));
        EXPECT_EQ(Query(c.left), 1) << "nothing sent before the answer";
        ask->OnClickNo();
        StepSeconds(0.5f);
        Settle();
        EXPECT_EQ(Query(c.left), 1) << "No keeps the clan";
        Tap("ClanHome/MyClan/BtnLeave");
        Settle();
        ask = DialogConfirm::Current();
        ASSERT_TRUE(ask && ask->isShowed);
        ask->OnClickYes();
        StepSeconds(0.5f);
        Settle();
        StepSeconds(1.0f);
        Settle();
        EXPECT_EQ(Query(c.left), 0);
    }
}

TEST_F(ClanMoneyTest, TheClanHomePlaysItsMusicAndTheHomeNoLongerRecommendsClans) {
    engine::Prefs::DeleteKey(GAMESTATE::FIRST_PLAY_CLAN);
    Open();
    EXPECT_EQ(engine::Prefs::GetInt(GAMESTATE::FIRST_PLAY_CLAN, 0), 1);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(sound && sound->musicSource && sound->musicSource->clip);
    EXPECT_EQ(sound->musicSource->clip->name, GAMESTATE::MUSIC_CLAN);
}

TEST(MailBadge, HiddenAtNoneAndNinetyNinePlusAboveNinetyNine) {
    const std::pair<int, const char*> cases[] = {{0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {1200, "99+"}};
    for (const auto& [count, shown] : cases) EXPECT_EQ(MailHome::BadgeText(count), shown) << count;
}

TEST(MailRow, ATitleLongerThanTwentyFiveLettersIsCutAtTwentyTwo) {
    EXPECT_EQ(PopupBoxInbox::RowTitle("abcdefghijklmnopqrstuvwxy"), "abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(PopupBoxInbox::RowTitle("abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmnopqrstuv...");
    // Letters, not bytes: 25 Vietnamese letters stay whole.
    const std::string viet = "ĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐ";
    EXPECT_EQ(PopupBoxInbox::RowTitle(viet), viet);
    EXPECT_EQ(PopupBoxInbox::RowTime(0), "1970/01/01 00:00:00");
}

class MailBoxTest : public ClanMoneyTest {
protected:
    void SetUp() override {
        ClanMoneyTest::SetUp();
        // Five mails from a player, and two system gifts: 5000 gold and 20 crystals, 7000 gold.
        std::string sql;
        for (int i = 0; i < 5; ++i) {
            sql += "INSERT INTO mail (sender_id, sender_name, to_id, title, text, items_type, items_amount, at_ms, global, link)"
                   " VALUES ('PLAYERBBBB', 'Lin', 'PLAYERAAAA', 'Hi " + std::to_string(i) + "', 'text', '', '', " +
                   std::to_string(1000 + i) + ", 0, '');";
        }
        sql += "INSERT INTO mail (sender_id, sender_name, to_id, title, text, items_type, items_amount, at_ms, global, link)"
               " VALUES ('', 'Voidrush', NULL, 'Gift A', 'For you', '1,2', '5000,20', 900, 1, ''),"
               " ('', 'Voidrush', NULL, 'Gift B', 'More', '1', '7000', 800, 1, '');";
        Exec(server->store(), sql);
        NetworkReachability::SetReachable(true);
    }
    // The home screen as the game builds it, and its mail button's badge after its first count.
    MailHome* OpenHome() {
        engine::SceneManager::LoadScene(scene_names::kHome);
        StepFrames(2);
        MailHome* mail = engine::FindObjectOfType<MailHome>(true);
        if (!mail) return nullptr;
        // The button shows from level 10; this player is new.
        mail->gameObject()->SetActive(true);
        StepSeconds(MailHome::kFirstPoll + 0.1f);
        Settle();
        return mail;
    }
    PopupBoxInbox* Box() {
        PopupBoxInbox* box = PopupBoxInbox::Current();
        return box && box->IsShowed() ? box : nullptr;
    }
    int Row(PopupBoxInbox* box, const std::string& title) {
        for (size_t i = 0; i < box->mails.size(); ++i) {
            if (box->mails[i].title.value_or("") == title) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(MailBoxTest, TheHomeMailButtonCountsOpensAndKeepsTheSystemGiftsWithinReach) {
    MailHome* mail = OpenHome();
    ASSERT_NE(mail, nullptr) << "the home screen's mail button";
    EXPECT_EQ(mail->countUser, 5);
    EXPECT_EQ(mail->countGlobal, 2);
    EXPECT_TRUE(mail->ojNoti->activeSelf());
    EXPECT_EQ(mail->countMailUnRead->text(), "7");
    ASSERT_TRUE(testsupport::Click(mail->btnOpenMail.get()));
    Settle();
    PopupBoxInbox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->crTypeIb, typeIb::User);
    EXPECT_EQ(box->mails.size(), 5u);
    for (size_t i = 0; i < box->listMessage.size(); ++i) EXPECT_EQ(box->listMessage[i].object->activeSelf(), i < 5u) << i;
    EXPECT_TRUE(box->notiGlobal->activeSelf());

    // The gifts behind the system tab, both read before either answer came: each pays its own.
    SetGold(0);
    GoldInapp::UpdateCrystal(-GoldInapp::crystal, CollectCrystal::Cho);
    ASSERT_TRUE(testsupport::Click(box->btnSystem));
    Settle();
    EXPECT_EQ(box->crTypeIb, typeIb::System);
    EXPECT_FALSE(box->notiGlobal->activeSelf());
    const int a = Row(box, "Gift A"), b = Row(box, "Gift B");
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_FALSE(box->listMessage[static_cast<size_t>(a)].btnDel->activeSelf()) << "system mail is not deleted";
    box->ShowDetail(a);
    box->ShowDetail(a);
    box->ShowDetail(b);
    Settle();
    EXPECT_EQ(GoldInapp::gold, 12000);
    EXPECT_EQ(GoldInapp::crystal, 20);
    EXPECT_EQ(Query("SELECT count(*) FROM mail_state WHERE player_id = 'PLAYERAAAA' AND claimed = 1"), 2);
    box->ShowDetail(a);
    Settle();
    EXPECT_EQ(GoldInapp::gold, 12000) << "a gift pays once";

    // A player's mail deleted from its row.
    ASSERT_TRUE(testsupport::Click(box->btnUser));
    Settle();
    ASSERT_EQ(box->mails.size(), 5u);
    const std::string gone = box->mails[0].ibId.value_or("");
    box->Delete(0);
    box->Delete(0);
    Settle();
    EXPECT_EQ(box->mails.size(), 4u);
    EXPECT_FALSE(box->listMessage[4].object->activeSelf());
    EXPECT_EQ(Query("SELECT count(*) FROM mail_state WHERE deleted = 1 AND mail_id = " + gone), 1);
}

TEST_F(MailBoxTest, ClosedAndOpenedAgainBeforeTheAnswerItListsEachMailOnce) {
    MailHome::OpenMail(5, 2);
    PopupBoxInbox* first = PopupBoxInbox::Current();
    ASSERT_NE(first, nullptr);
    first->Close();
    MailHome::OpenMail(5, 2);
    Settle();
    StepSeconds(0.5f);
    Settle();
    PopupBoxInbox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mails.size(), 5u);
    std::set<std::string> ids;
    for (const Inbox& m : box->mails) ids.insert(m.ibId.value_or(""));
    EXPECT_EQ(ids.size(), 5u);
}

// The server stalls past the game's wait on a gift's claim (the read before it answered): it
// records the claim, the player is told there is no answer yet and nothing is paid. Once it
// answers, the gift is paid once, whether the player taps the mail again (the server answers it
// was claimed before) or opens the box again (it lists the mail as claimed); never twice, in
// this run or the next.
TEST_F(MailBoxTest, AGiftClaimAnsweredAfterTheWaitIsPaidOnce) {
    const struct {
        const char* gift;
        bool tappedAgain;  // else the box is opened again
        int gold, crystal;
    } cases[] = {{"Gift A", true, 5000, 20}, {"Gift B", false, 7000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gift);
        testsupport::StallingProxy front(server->url());
        // The mail's read and claim go through the stalling front.
        auto through = [](auto& behaviour, const std::string& base) {
            behaviour->testUrl = base + std::string(backend_urls::kClanPath);
            for (auto& u : behaviour->prodUrls) u = behaviour->testUrl;
        };
        through(PeyroRequestBehaviour::mReadInbox, front.url());
        through(PeyroRequestBehaviour::mClaimInbox, front.url());
        SetGold(0);
        GoldInapp::UpdateCrystal(-GoldInapp::crystal, CollectCrystal::Cho);
        MailHome::OpenMail(5, 2);
        Settle();
        PopupBoxInbox* box = Box();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(testsupport::Click(box->btnSystem));
        Settle();
        const int row = Row(box, c.gift);
        ASSERT_GE(row, 0);
        engine::Button* detail = testsupport::FindButton(box->listMessage[static_cast<size_t>(row)].object, "BtnDetail");
        front.StallAfter(1, 7.0);
        ASSERT_TRUE(testsupport::Click(detail));
        ASSERT_TRUE(RunUntil([&] { return TakeDialog() == Loc("msg_no_answer_yet"); }, 60.0)) << "told there is no answer yet";
        EXPECT_EQ(front.held(), 1) << "the claim's answer was held back";
        EXPECT_EQ(Query("SELECT count(*) FROM mail_state WHERE player_id = 'PLAYERAAAA' AND claimed = 1 AND mail_id = " +
                        box->mails[static_cast<size_t>(row)].ibId.value_or("0")),
                  1)
            << "the server recorded it";
        EXPECT_EQ(GoldInapp::gold, 0) << "nothing paid without an answer";
        front.Resume();
        Settle();
        if (c.tappedAgain) {
            ASSERT_TRUE(testsupport::Click(detail));
            Settle();
            StepSeconds(0.5f);
            Settle();
            PopupOpenMail* reading = PopupOpenMail::Current();
            ASSERT_TRUE(reading && reading->IsShowed());
            EXPECT_TRUE(clanframe::ShowsTextIn(reading->gameObject(), "For you")) << "the mail's words";
            EXPECT_EQ(TakeDialog(), "") << "and no refusal";
        } else {
            box->Close();
            StepSeconds(0.5f);
            MailHome::OpenMail(5, 2);
            Settle();
            box = Box();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(testsupport::Click(box->btnSystem));
            Settle();
        }
        EXPECT_EQ(GoldInapp::gold, c.gold);
        EXPECT_EQ(GoldInapp::crystal, c.crystal);
        // Tapped again, and the box opened once more: nothing more.
        ASSERT_TRUE(testsupport::Click(box->btnUser));
        Settle();
        ASSERT_TRUE(testsupport::Click(box->btnSystem));
        Settle();
        const int again = Row(box, c.gift);
        ASSERT_GE(again, 0);
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(box->listMessage[static_cast<size_t>(again)].object, "BtnDetail")));
        Settle();
        for (int i = 0; i < 3 && !TakeDialog().empty(); ++i) {
        }
        EXPECT_EQ(GoldInapp::gold, c.gold) << "paid once";
        EXPECT_EQ(GoldInapp::crystal, c.crystal);
        box->Close();
        StepSeconds(0.5f);
        through(PeyroRequestBehaviour::mReadInbox, server->url());
        through(PeyroRequestBehaviour::mClaimInbox, server->url());
    }
}

TEST_F(MailBoxTest, WithTheServerGoneTheMailboxSaysSo) {
    server.reset();
    MailHome::OpenMail(0, 0);
    Settle();
    PopupBoxInbox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->emptyMail->activeSelf());
    EXPECT_EQ(box->emptyText->text(), Loc("txt_no_mail"));
    EXPECT_EQ(TakeDialog(), Loc("msg_check_internet"));
}

}  // namespace

namespace {

// A mail opens in its reading popup: the sender's face (the game's own for system mail) and name,
// when it came, its words and, for a gift, what was credited; a player's face opens their profile.
TEST_F(MailBoxTest, AReadMailShowsItsSenderItsTimeAndWhatItCredited) {
    SetGold(0);
    GoldInapp::UpdateCrystal(-GoldInapp::crystal, CollectCrystal::Cho);
    MailHome::OpenMail(5, 2);
    Settle();
    PopupBoxInbox* box = Box();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(testsupport::Click(box->btnSystem));
    Settle();
    const int gift = Row(box, "Gift A");
    ASSERT_GE(gift, 0);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(box->listMessage[static_cast<size_t>(gift)].object, "BtnDetail")));
    Settle();
    StepSeconds(0.5f);
    Settle();
    PopupOpenMail* reading = PopupOpenMail::Current();
    ASSERT_TRUE(reading && reading->IsShowed());
    engine::GameObject* shown = reading->gameObject();
    for (const std::string& words : std::vector<std::string>{"Gift A", "For you", "Voidrush", PopupBoxInbox::RowTime(900), "+5,000", "+20",
                                    screenkit::Localize("txt_mail_system")}) {
        EXPECT_TRUE(clanframe::ShowsTextIn(shown, words)) << words;
    }
    const auto pictures = clanframe::PicturesIn(shown);
    for (const char* picture : {PopupOpenMail::kSystemSender, "IconGold", "IconCrystal"}) {
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), picture), pictures.end()) << picture;
    }
    EXPECT_EQ(GoldInapp::gold, 5000);
    EXPECT_EQ(GoldInapp::crystal, 20);
    ASSERT_TRUE(testsupport::Click(reading->btnBack));
    StepSeconds(0.5f);

    // Read again: the words, and nothing credited or shown as credited.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(box->listMessage[static_cast<size_t>(gift)].object, "BtnDetail")));
    Settle();
    StepSeconds(0.5f);
    reading = PopupOpenMail::Current();
    ASSERT_TRUE(reading && reading->IsShowed());
    EXPECT_TRUE(clanframe::ShowsTextIn(reading->gameObject(), "For you"));
    EXPECT_FALSE(clanframe::ShowsTextIn(reading->gameObject(), "+5,000"));
    EXPECT_EQ(GoldInapp::gold, 5000);
    ASSERT_TRUE(testsupport::Click(reading->btnBack));
    StepSeconds(0.5f);

    // A player's mail: no system mark, and the face opens the sender's profile.
    servertest::ClanPeer lin(server->url(), "PLAYERLINN");
    ASSERT_FALSE(lin.id.empty());
    VaskClientLib::Message::Impl::UpdateLeaderboardRequest board;
    board.score.emplace();
    board.score->n = "Lin";
    board.score->c = 12;
    ASSERT_EQ(lin.Send<VaskClientLib::Message::Impl::UpdateLeaderboardResponse>(board, "/api1/as/pack").status, 0);
    Exec(server->store(), "UPDATE mail SET sender_id = '" + lin.id + "' WHERE title = 'Hi 0'");
    box->ClickSystem();
    Settle();
    ASSERT_TRUE(testsupport::Click(box->btnUser));
    Settle();
    const int note = Row(box, "Hi 0");
    ASSERT_GE(note, 0);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(box->listMessage[static_cast<size_t>(note)].object, "BtnDetail")));
    Settle();
    StepSeconds(0.5f);
    reading = PopupOpenMail::Current();
    ASSERT_TRUE(reading && reading->IsShowed());
    EXPECT_TRUE(clanframe::ShowsTextIn(reading->gameObject(), "Lin"));
    EXPECT_FALSE(clanframe::ShowsTextIn(reading->gameObject(), screenkit::Localize("txt_mail_system")));
    ASSERT_TRUE(testsupport::Click(reading->btnClickAvatar));
    for (int i = 0; i < 20 && !(UIFriendLeaderboard::Current() && UIFriendLeaderboard::Current()->IsShowed()); ++i) {
        Settle();
        StepSeconds(0.25f);
    }
    UIFriendLeaderboard* profile = UIFriendLeaderboard::Current();
    ASSERT_TRUE(profile && profile->IsShowed()) << "the sender's profile";
    EXPECT_EQ(profile->user.k, lin.id);
}

}  // namespace
