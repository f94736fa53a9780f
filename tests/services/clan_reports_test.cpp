// What the clan screens report to analytics, played on the clan home against the real server and
// read back from the server's analytics sink: a leader's kick, hand-over and answers to join
// requests, a clan-point reward collected, a member leaving and a clan founded.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanOperations.h"
#include "clans/ClanTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "scenes/GameRegistry.h"
#include "server/analytics/AnalyticsSink.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"

namespace {

using clantest::Exec;

struct Reported {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;
    bool operator==(const Reported&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reported& r) {
    out << r.name;
    for (const auto& [k, v] : r.params) out << " " << k << "=" << v;
    return out;
}

class ClanReports : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        scenes::RegisterGame();
        StepFrames(1);
        Seed();
        // The game's request registry outlives its scenes, as the one the game makes does: the
        // clan home reloads itself after a hand-over or a leave.
        engine::DontDestroyOnLoad(PeyroRequestBehaviour::Existing()->gameObject());
    }
    ClanHomeManager* Open() {
        bool read = false;
        PeyroRequestBehaviour::mReadClanInfor->Request([&](bool ok) { read = ok; }, [](const std::string&) {});
        Settle();
        EXPECT_TRUE(read);
        ClanHomeManager::BuildScene();
        StepFrames(1);
        Settle();
        return ClanHomeManager::Existing();
    }
    // Answers the open question with yes, or closes the open message.
    void Yes() {
        StepSeconds(0.5f);
        DialogConfirm* d = DialogConfirm::Current();
        ASSERT_TRUE(d && d->isShowed);
        d->OnClickYes();
        StepSeconds(0.5f);
        Settle();
    }
    void CloseMessage() {
        if (DialogConfirm* d = DialogConfirm::Current(); d && d->isShowed) d->OnClickOk();
        StepSeconds(0.5f);
    }
    // The clan events the server's sink holds, in the order they came.
    std::vector<Reported> ClanEvents() {
        analytics::AnalyticsUploader::Flush();
        StepFrames(3);
        Settle();
        static const std::set<std::string> kClanEvents = {"CreateClan",   "AcceptJoinClan", "RejectJoinClan",
                                                          "LeaderAciton", "MemberAction",   "ExchangeRewardClan"};
        std::vector<Reported> out;
        for (const auto& e : server::analytics::Events(server->store())) {
            if (!kClanEvents.contains(e.name)) continue;
            Reported r{e.name, {}};
            const nlohmann::json params = nlohmann::json::parse(e.params);
            for (const auto& [key, value] : params.items()) {
                r.params.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
            }
            out.push_back(std::move(r));
        }
        return out;
    }
    // The clan home the screen reloads into once `old` has gone.
    ClanHomeManager* Reloaded(const engine::Ref<ClanHomeManager>& old) {
        EXPECT_TRUE(RunUntil([&] { return !old && ClanHomeManager::Existing(); }, 10.0)) << "the clan home reloads";
        StepFrames(2);
        Settle();
        return ClanHomeManager::Existing();
    }
    static int RowOf(ClanHomeManager* home, const std::string& name) {
        for (size_t i = 0; i < home->shownMembers.size(); ++i) {
            if (home->shownMembers[i].name.value_or("") == name) return static_cast<int>(i);
        }
        return -1;
    }
};

// Kai leads "Stars" with Lin and Mo and holds 1000 clan points; Ned and Oz have asked to join.
TEST_F(ClanReports, ALeadersDoingsAndAMembersLeavingAndFoundingAreReported) {
    Exec(server->store(),
         "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('PLAYERBBBB', 'd', x'00', 0),"
         " ('PLAYERCCCC', 'e', x'00', 0), ('PLAYERDDDD', 'f', x'00', 0), ('PLAYEREEEE', 'g', x'00', 0);"
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (50, 'Stars', 0, 0, 0, 0, 0, 'Ours', 0, 0, 0, 100, 20);"
         "INSERT INTO clan_members VALUES ('PLAYERAAAA', 50, 'Kai', 0, 0, 1000, 0, 0, 0),"
         " ('PLAYERBBBB', 50, 'Lin', 1, 0, 500, 0, 0, 0), ('PLAYERCCCC', 50, 'Mo', 1, 0, 200, 0, 0, 0);"
         "INSERT INTO clan_requests (clan_id, player_id, name, cp, fee, at_ms, status)"
         " VALUES (50, 'PLAYERDDDD', 'Ned', 1234, 0, 0, 0), (50, 'PLAYEREEEE', 'Oz', 99, 0, 1, 0);");
    ClanHomeManager* home = Open();
    ASSERT_TRUE(home && home->myClan->activeSelf());

    // The sign-in brings the points to the ladder's first tier, which is collected.
    home->GetRewardClan();
    Settle();
    CloseMessage();
    home->CheckAttend();
    Settle();
    home->GetRewardClan();
    ASSERT_TRUE(home->popupClanPointReward->activeSelf());
    ASSERT_TRUE(testsupport::Click(home->btnReceive[0]));
    Settle();
    home->BackAction();

    // A kick, then both join requests answered.
    home->ReadTopMember();
    Settle();
    const int mo = RowOf(home, "Mo");
    ASSERT_GE(mo, 0);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->memberRows[static_cast<size_t>(mo)].object, "BtnKich")));
    ASSERT_NO_FATAL_FAILURE(Yes());
    CloseMessage();
    home->BackAction();
    home->GetListAskJoinClan();
    Settle();
    ASSERT_EQ(home->received.size(), 2u);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->askRows[0].object, "BtnAccept")));
    Settle();
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->askRows[1].object, "BtnReject")));
    Settle();
    home->BackAction();

    // The lead goes to Lin; Kai, a member now, leaves and founds a clan of his own.
    home->ReadTopMember();
    Settle();
    const int lin = RowOf(home, "Lin");
    ASSERT_GE(lin, 0);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->memberRows[static_cast<size_t>(lin)].object, "BtnTranfer")));
    engine::Ref<ClanHomeManager> leading(home);
    ASSERT_NO_FATAL_FAILURE(Yes());
    home = Reloaded(leading);
    CloseMessage();
    ASSERT_TRUE(home && home->myClan->activeSelf());
    ASSERT_FALSE(PeyroRequestBehaviour::CheckLeaderClan());
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->myClan, "BtnLeave")));
    engine::Ref<ClanHomeManager> member(home);
    ASSERT_NO_FATAL_FAILURE(Yes());
    home = Reloaded(member);
    CloseMessage();
    ASSERT_TRUE(home && home->noClan->activeSelf()) << "out of the clan";
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT count(*) FROM clan_members WHERE player_id = 'PLAYERAAAA'"), 0);

    GoldInapp::UpdateGold(150000 - GoldInapp::gold, CollectGold::Cho);
    GoldInapp::UpdateCrystal(15 - GoldInapp::crystal, CollectCrystal::Cho);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->noClan, "BtnCreate")));
    ASSERT_TRUE(home->popupCreatClan->activeSelf());
    home->createName->SetText("Night Owls");
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->popupCreatClan, "BtnCreat")));
    Settle();
    StepSeconds(1.0f);
    Settle();
    ASSERT_EQ(GAMESTATE::clanInfo.name.value_or(""), "Night Owls");

    const std::vector<Reported> expected = {
        {"ExchangeRewardClan", {{"IdReward", "1"}}},
        {"LeaderAciton", {{"Action", "Kich"}}},
        {"AcceptJoinClan", {}},
        {"RejectJoinClan", {}},
        {"LeaderAciton", {{"Action", "TranferLeaderClan"}}},
        {"MemberAction", {{"Action", "Leave"}}},
        {"CreateClan", {}},
    };
    EXPECT_EQ(ClanEvents(), expected);
}

// Answers the server refuses report nothing: a kick of a member who has already gone and a
// second answer to a settled request; the kick that goes through after them reports once.
TEST_F(ClanReports, ActionsTheServerRefusesReportNothing) {
    Exec(server->store(),
         "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('PLAYERBBBB', 'd', x'00', 0),"
         " ('PLAYERCCCC', 'e', x'00', 0), ('PLAYERDDDD', 'f', x'00', 0);"
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (50, 'Stars', 0, 0, 0, 0, 0, 'Ours', 0, 0, 0, 100, 20);"
         "INSERT INTO clan_members VALUES ('PLAYERAAAA', 50, 'Kai', 0, 0, 1000, 0, 0, 0),"
         " ('PLAYERBBBB', 50, 'Lin', 1, 0, 500, 0, 0, 0), ('PLAYERCCCC', 50, 'Mo', 1, 0, 200, 0, 0, 0);"
         "INSERT INTO clan_requests (clan_id, player_id, name, cp, fee, at_ms, status)"
         " VALUES (50, 'PLAYERDDDD', 'Ned', 1234, 0, 0, 0);");
    ClanHomeManager* home = Open();
    ASSERT_TRUE(home && home->myClan->activeSelf());
    home->ReadTopMember();
    Settle();
    const int lin = RowOf(home, "Lin");
    ASSERT_GE(lin, 0);
    // Lin leaves on her own device before the kick arrives.
    Exec(server->store(), "DELETE FROM clan_members WHERE player_id = 'PLAYERBBBB';");
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->memberRows[static_cast<size_t>(lin)].object, "BtnKich")));
    ASSERT_NO_FATAL_FAILURE(Yes());
    CloseMessage();
    home->BackAction();
    home->GetListAskJoinClan();
    Settle();
    ASSERT_EQ(home->received.size(), 1u);
    // It was answered already, on another device.
    Exec(server->store(), "UPDATE clan_requests SET status = 1 WHERE player_id = 'PLAYERDDDD';");
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->askRows[0].object, "BtnAccept")));
    Settle();
    CloseMessage();
    home->BackAction();
    home->ReadTopMember();
    Settle();
    const int mo = RowOf(home, "Mo");
    ASSERT_GE(mo, 0);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(home->memberRows[static_cast<size_t>(mo)].object, "BtnKich")));
    ASSERT_NO_FATAL_FAILURE(Yes());
    CloseMessage();
    EXPECT_EQ(testsupport::QueryInt(server->store(), "SELECT count(*) FROM clan_members WHERE player_id = 'PLAYERCCCC'"), 0);
    EXPECT_EQ(ClanEvents(), (std::vector<Reported>{{"LeaderAciton", {{"Action", "Kich"}}}}));
}

}  // namespace
