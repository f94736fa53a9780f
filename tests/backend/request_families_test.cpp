// The tournament, PvP, event-award and profile request behaviours: what each tells its caller
// of the answers the server gives. Against the real in-process server (which answers the codes
// without a module yet "not available", refuses an award claim before any event has ended and
// knows no card of an unknown player), and against a loopback server with scripted answers for
// the shapes a real module will give.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BackendTestSupport.h"
#include "backend/ClamAwardEvent.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/ProfileBehaviour.h"
#include "backend/RequestMananger.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/net/MsgPack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/WebServiceConfig.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "support/TestHttpServer.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"

namespace {

using namespace VaskClientLib::Message::Impl;
using testsupport::ScriptedResponse;
using testsupport::TestHttpServer;

// Every request family here posts to this one path, so the scripted server cannot tell them apart.
// A test therefore scripts the answer it needs before each step and lets the requests finish
// before scripting the next.
constexpr const char* kPath = "/api1/as/pack";

template <class T>
std::string Body(const T& message) {
    const auto bytes = engine::net::Pack(message);
    return std::string(bytes.begin(), bytes.end());
}

class FamiliesTest : public backendtest::BackendTest {
protected:
    // The localization manager is created here and given a frame because the privilege gate test
    // compares the dialog's text with the values it looks up.
    void SetUp() override {
        BackendTest::SetUp();
        scenes::RegisterGame();
        Localization::LocalizationManager::Instance();
        StepFrames(1);
    }
    // Presses the open dialog's OK and lets it hide.
    void PressOk() {
        // A failed ASSERT in a helper leaves only the helper, not the calling test. The test then
        // goes on with the dialog still open.
        DialogConfirm* d = DialogConfirm::Current();
        ASSERT_TRUE(d);
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(d->gameObject(), "Frame/BtnOk")));
        StepSeconds(0.5f);
    }
};

// Every family against the game's own server, whose modules for these codes are still to come.
class NotAvailableTest : public FamiliesTest {
protected:
    void SetUp() override {
        FamiliesTest::SetUp();
        server.UseForGame();
    }
    testsupport::VoidrushServer server;
};

TEST_F(NotAvailableTest, TournamentBehavioursTellTheirCallersAsEachPromises) {
    RequestMananger* registry = RequestMananger::Instance();
    int configCalls = 0;
    bool configEmpty = false;
    // Captures its counters by reference and can be called repeatedly. That lets the test ask
    // twice and tell a cached answer from a fresh request.
    auto readConfig = [&] {
        registry->ReadTournamentConfig->ReadConfig([&](const auto& config, const auto& rewards) {
            ++configCalls;
            // True only when the config and the rewards are both missing; one of them alone would
            // count as a real answer.
            configEmpty = !config && !rewards;
        });
    };
    readConfig();
    Settle();
    EXPECT_EQ(configCalls, 1);
    EXPECT_TRUE(configEmpty);
    EXPECT_FALSE(registry->ReadTournamentConfig->isConfigLoaded) << "a refused answer is not kept";
    readConfig();
    // Checked before Settle on purpose. An answer from a cache would have called back inside
    // readConfig and made the count 2 already.
    EXPECT_EQ(configCalls, 1) << "not answered from a cache";
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 1u) << "but asked of the server again";
    Settle();
    EXPECT_EQ(configCalls, 2);
    EXPECT_TRUE(configEmpty);

    std::optional<std::pair<int, int>> played;
    registry->PlayTournament->Play("2026/01/15", "10:00", 500, [&](int players, int rewards) {
        played = {players, rewards};
    });
    std::optional<std::string> topRank;
    bool topEmpty = false;
    registry->ReadTopAllTournament->ReadTopAll("PLAYER", [&](const auto& records, const std::string& rank) {
        topEmpty = !records;
        topRank = rank;
    });
    Settle();  // the board is read before the score below can put the caller on it
    bool updated = false;
    registry->UpdateTopAllTournament->UpdateScore({}, [&] { updated = true; });
    Settle();
    // The optional starts unset, so a pair of zeros proves that the callback ran. Zeros here mean
    // a refusal, and a caller cannot tell them from a real count of zero.
    EXPECT_EQ(played, (std::pair<int, int>{0, 0})) << "a refusal still hands over the answer's members";
    EXPECT_EQ(topRank, "") << "the caller is on no board yet";
    EXPECT_FALSE(topEmpty) << "an empty board is an empty list";
    EXPECT_TRUE(updated) << "a refused score still calls back";
}

TEST_F(NotAvailableTest, PvPBehavioursReportFailureWithTheirRefusalValues) {
    RequestMananger* registry = RequestMananger::Instance();
    // Each result has its own optional because five requests go out before the single Settle.
    // Nothing here depends on the order in which their answers arrive.
    std::optional<int> balance, arena, stored;
    registry->PvPBalanceTrafficBehaviour2Vs2->Request(50000, static_cast<int>(PVPType::PvP2vs2), 100, BetType::Gold, 4,
                                                      "PLAYER", [&](int idx, auto&, auto&, auto&) { balance = idx; });
    registry->PvPArenaMatchingBehaviour->Request("PLAYER", 1, 2, 50000, [&](int idx) { arena = idx; });
    registry->StorePvPHistoryBehaviour->Request({}, [&](int r) { stored = r; });
    std::optional<std::tuple<bool, bool, int64_t>> random;
    registry->ReadPvPRandomInfoBehaviour->Request([&](bool e, bool o, int64_t t) { random = {e, o, t}; });
    std::optional<std::pair<int, int>> ship;
    registry->PvPRandomTrafficBehaviour->Request({}, [&](int idx, int shipId) { ship = {idx, shipId}; });
    Settle();
    EXPECT_EQ(balance, 1013) << "the balance answer is the two-against-two room filter";
    EXPECT_EQ(arena, 12) << "the arena's matching is answered: 1 win and 2 hearts play in range 12";
    // The store request is empty, with no match record in it, and the refusal reaches the caller
    // as -1 instead of silence.
    EXPECT_EQ(stored, -1);
    // The members are enabled, on time, and milliseconds. Enabled but not yet on time, the figure
    // counts down to the opening: 2 x 60 x 60 x 1000 = 7200000.
    EXPECT_EQ(random, (std::tuple<bool, bool, int64_t>{true, false, 7200000})) << "the window opens two hours after this server's clock";
    EXPECT_EQ(ship, (std::pair<int, int>{-1, -1})) << "no ship is handed out while the window is closed";

    // The gate before a match: this server bars no device, so it lets this one play at once.
    std::optional<bool> mayPlay;
    RequestMananger::ValidateBeforePlay([&](bool ok) { mayPlay = ok; });
    Settle();
    EXPECT_EQ(mayPlay, true);
    DialogConfirm* dialog = DialogConfirm::Current();
    // The dialog object may exist while hidden, so the test accepts either no dialog or one that
    // is not showing.
    EXPECT_FALSE(dialog && dialog->IsShowed());
}

TEST_F(NotAvailableTest, TheAwardClaimAndTheProfileCardReadTheirRefusals) {
    PeyroRequestBehaviour::Instance();
    StepFrames(1);  // the registry adds its behaviours when it starts
    std::optional<AwardClaim> claimed;
    std::optional<bool> profileError;
    bool profileShown = false;
    PeyroRequestBehaviour::clamAwardEvent->RequestAwardEvent([&](AwardClaim r) { claimed = r; });
    PeyroRequestBehaviour::mProfileBehaviour->RequestData(
        "someone", [&](const GetUserScoreResponse&) { profileShown = true; }, [&](bool r) { profileError = r; });
    Settle();
    EXPECT_EQ(claimed, AwardClaim::Refused) << "a refusal is told apart from no answer";
    // The failure callback ran and was handed false. An unset optional would mean that neither
    // callback was called, and would fail this check.
    EXPECT_EQ(profileError, false);
    EXPECT_FALSE(profileShown);
}

// The answer shapes a real module gives, from a scripted loopback server.
class ScriptedAnswerTest : public FamiliesTest {
protected:
    void SetUp() override {
        FamiliesTest::SetUp();
        Point(host);
    }
    // Cuts the 13 characters of kPath off the full URL, leaving the base to which the client adds
    // the path itself. Both backend hosts get the same base, so whichever one a request uses, it
    // lands on the scripted server.
    static void Point(const TestHttpServer& s) {
        std::string url = s.url(kPath);
        url.resize(url.size() - std::string_view(kPath).size());
        WebServiceConfig::Override(WebServiceConfig::kBackendHost1, url);
        WebServiceConfig::Override(WebServiceConfig::kBackendHost2, url);
    }
    template <class T>
    void Answer(const T& message) {
        host.Respond(kPath, ScriptedResponse::Reply(200, Body(message)));
    }
    TestHttpServer host;
};

TEST_F(ScriptedAnswerTest, ThePrivilegeGateShowsTheServersReasonLocalisedWhenItHasAKey) {
    // Set before the first request because the body inspected after the loop must carry this id.
    engine::Device::SetDeviceUniqueIdentifier("device-A");
    struct Case {
        const char* name;
        const char* msg;
        const char* msgCode;
        // Held as a string because the second expectation is looked up while the test runs. The
        // text is thus compared with the current language's value, not with one fixed wording.
        std::string shown;
    } const cases[] = {
        {"text only", "You are banned", "", "You are banned"},
        {"with a key", "ignored", "txt_msg_server_error",
         Localization::LocalizationManager::Instance()->GetLocalizedValue("txt_msg_server_error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValidatePvPPrivilegeResponse refused;
        refused.ok = false;
        refused.msg = c.msg;
        refused.msgCode = c.msgCode;
        Answer(refused);
        std::optional<bool> mayPlay;
        RequestMananger::ValidateBeforePlay([&](bool ok) { mayPlay = ok; });
        Settle();
        ASSERT_TRUE(DialogConfirm::Current());
        EXPECT_EQ(DialogConfirm::Current()->textContent->text(), c.shown);
        // The dialog is closed in every pass, so the next case and the check after the allowed
        // answer do not find this one still showing.
        PressOk();
        EXPECT_EQ(mayPlay, false);
    }
    // Copies the body out, so it stays valid whatever happens to the list that requests() handed
    // back. It belongs to the last case of the loop.
    const std::string last = host.requests().back().body;
    const auto sent = engine::net::TryUnpack<ValidatePvPPrivilegeRequest>(std::vector<uint8_t>(last.begin(), last.end()));
    ASSERT_TRUE(sent.ok()) << sent.error;
    EXPECT_EQ(sent->id, "device-A");
    EXPECT_EQ(sent->opId, std::nullopt);

    ValidatePvPPrivilegeResponse allowed;
    allowed.ok = true;
    Answer(allowed);
    std::optional<bool> mayPlay;
    RequestMananger::ValidateBeforePlay([&](bool ok) { mayPlay = ok; });
    Settle();
    EXPECT_EQ(mayPlay, true);
    EXPECT_FALSE(DialogConfirm::Current() && DialogConfirm::Current()->isShowed);

    ValidatePvPPrivilegeResponse silent;  // ok false with nothing to say
    Answer(silent);
    // Calls the behaviour directly instead of going through ValidateBeforePlay, to see the three
    // raw values of the answer: an empty refusal stays empty and no text is made up for it.
    auto* behaviour = Make<ValidatePvPPrivilegeBehaviour>();
    std::optional<std::tuple<bool, std::string, std::string>> heard;
    behaviour->Request("device-A", [&](bool ok, const std::string& msg, const std::string& code) { heard = {ok, msg, code}; });
    Settle();
    EXPECT_EQ(heard, (std::tuple<bool, std::string, std::string>{false, "", ""}));
}

TEST_F(ScriptedAnswerTest, TheRoomRangeRequestCarriesThePlayersRecordAndTheLocalRangeRule) {
    // These stored values are not passed to Request below. They must turn up in the body as
    // winCount 7, loseCount 3 and pvpPoint 1200, which shows that the behaviour gathers the record
    // itself.
    engine::Prefs::SetInt("WinMulti2", 7);
    engine::Prefs::SetInt("LoseMulti2", 3);
    DecodeData::Set(GAMESTATE::PVP_POINT, 1200);
    PvPBalance::PvPBalanceTrafficResponse answer;
    answer.idx = 4;
    answer.msgCode = "code";
    Answer(answer);
    auto* behaviour = RequestMananger::Instance()->PvPBalanceTrafficBehaviour1Vs1;
    std::optional<int> idx;
    std::string code;
    behaviour->Request(90000, static_cast<int>(PVPType::PvP1vs1), 500, BetType::Crystal, 2, "PLAYER",
                       [&](int i, auto&, const std::string& c, auto&) {
                           idx = i;
                           code = c;
                       });
    Settle();
    EXPECT_EQ(idx, 4);
    EXPECT_EQ(code, "code");
    const std::string body = host.requests().back().body;
    const auto sent = engine::net::TryUnpack<PvPBalance::PvPBalanceTrafficRequest>(std::vector<uint8_t>(body.begin(), body.end()));
    ASSERT_TRUE(sent.ok()) << sent.error;
    EXPECT_EQ(sent->winCount, 7);
    EXPECT_EQ(sent->loseCount, 3);
    EXPECT_EQ(sent->pvpPoint, 1200);
    EXPECT_EQ(sent->photonVersion, 25);
    EXPECT_EQ(sent->betType, BetType::Crystal);
    EXPECT_EQ(sent->platform, VaskClientLib::Data::DeviceType::ANDROID);
    // Only checked for not being empty, since its value depends on the language in force.
    EXPECT_FALSE(sent->lang.empty());

    // The range index grows with cp from 0 and then stops. At 44000 a two-player room is already
    // in range 1 while larger rooms are still in 0; 449999 and 5000000 both give 29 for two
    // players and 9 for the others.
    struct Range {
        int cp, twoPlayers, others;
    } const ranges[] = {{29999, 0, 0}, {30000, 0, 0}, {44000, 1, 0}, {449999, 29, 9}, {5000000, 29, 9}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.cp);
        // The rule reads the room size from this field, so the same cp gives different indexes as
        // it changes. It has to be set before each call.
        behaviour->maxPlayer = 2;
        EXPECT_EQ(behaviour->UseDefaultRangeIdx(r.cp), r.twoPlayers);
        behaviour->maxPlayer = 4;
        EXPECT_EQ(behaviour->UseDefaultRangeIdx(r.cp), r.others);
    }
}

TEST_F(ScriptedAnswerTest, AnswersAndFailuresReachEachCallerAsItExpects) {
    {
        SCOPED_TRACE("random mode closed but on time");
        ReadPvPRandomInfoResponse info;
        // The two flags reach the caller unchanged, but with the mode closed the remaining time is
        // dropped: the 5000 sent here arrives as 0.
        info.enable = false;
        info.ontime = true;
        info.tillEndMs = 5000;
        Answer(info);
        std::optional<std::tuple<bool, bool, int64_t>> heard;
        Make<ReadPvPRandomInfoBehaviour>()->Request([&](bool e, bool o, int64_t t) { heard = {e, o, t}; });
        Settle();
        EXPECT_EQ(heard, (std::tuple<bool, bool, int64_t>{false, true, 0}));
    }
    {
        SCOPED_TRACE("a profile without its player");
        // The answer arrives and decodes, but holds no user. The behaviour treats that as a
        // failure, so the success callback may read the user without a check, as the next block
        // does.
        Answer(GetUserScoreResponse{});
        std::optional<bool> error;
        bool shown = false;
        Make<ProfileBehaviour>()->RequestData("x", [&](auto&) { shown = true; }, [&](bool r) { error = r; });
        Settle();
        EXPECT_EQ(error, false);
        EXPECT_FALSE(shown);
    }
    {
        SCOPED_TRACE("a profile with its player");
        GetUserScoreResponse found;
        found.user = VaskClientLib::Data::UserScore{};
        found.user->n = "Ace";
        found.rankGlobal = "12";
        Answer(found);
        std::optional<std::string> shown;
        Make<ProfileBehaviour>()->RequestData("x", [&](const GetUserScoreResponse& r) { shown = r.user->n + r.rankGlobal; },
                                               [](bool) { ADD_FAILURE(); });
        Settle();
        EXPECT_EQ(shown, "Ace12");
    }
    {
        SCOPED_TRACE("an award claim answered with nothing");
        // A 200 without a body counts as NoAnswer, unlike the Refused that the real server's
        // refusal gives in the test above. A caller can thus tell a decision from silence.
        host.Respond(kPath, ScriptedResponse::Reply(200));
        std::optional<AwardClaim> claimed;
        Make<ClamAwardEvent>()->RequestAwardEvent([&](AwardClaim r) { claimed = r; });
        Settle();
        EXPECT_EQ(claimed, AwardClaim::NoAnswer);
    }
    {
        SCOPED_TRACE("failed sends");
        // The one scripted 500 answers all five sends below. They go out together, and the checks
        // after Settle show how differently each behaviour reports the same failure.
        host.Respond(kPath, ScriptedResponse::Reply(500));
        std::optional<AwardClaim> claimHeard;
        Make<ClamAwardEvent>()->RequestAwardEvent([&](AwardClaim r) { claimHeard = r; });
        auto* config = Make<ReadTournamentConfigBehaviour>();
        int configCalls = 0;
        config->ReadConfig([&](const auto& c, const auto& r) {
            ++configCalls;
            // This check runs only if the callback does, so configCalls is counted beside it and
            // verified after Settle.
            EXPECT_FALSE(c || r);
        });
        std::optional<std::string> topRank;
        Make<ReadTopAllTournamentBehaviour>()->ReadTopAll("x", [&](const auto& records, const std::string& rank) {
            EXPECT_FALSE(records);
            topRank = rank;
        });
        bool arenaTopHeard = false;
        Make<ReadTopPvPArenaBehaviour>()->Request("x", [&](auto&, auto&) { arenaTopHeard = true; });
        std::optional<std::string> privilegeText;
        Make<ValidatePvPPrivilegeBehaviour>()->Request("x", [&](bool, const std::string& msg, auto&) { privilegeText = msg; });
        Settle();
        EXPECT_EQ(claimHeard, AwardClaim::NoAnswer) << "a failed claim is told: nothing may be paid for it";
        EXPECT_FALSE(arenaTopHeard) << "the arena top list says nothing of a failed send";
        EXPECT_EQ(configCalls, 1);
        EXPECT_FALSE(config->isConfigLoaded) << "so the next read asks again";
        // An empty rank alone also fits a caller who is on no board. What marks the failure is the
        // missing record list, checked in the callback above.
        EXPECT_EQ(topRank, "");
        ASSERT_TRUE(privilegeText.has_value());
        EXPECT_FALSE(privilegeText->empty()) << "the HTTP client's error text";
        // The fixed fallback text is for something else: here the caller must get the transport's
        // own message.
        EXPECT_NE(*privilegeText, ValidatePvPPrivilegeBehaviour::kUnknownError);
    }
}

TEST_F(ScriptedAnswerTest, TheRegistryAsksForTheWalkthroughOnceAndKeepsTheBestSale) {
    PeyroRequestBehaviour* registry = PeyroRequestBehaviour::Instance();
    StepFrames(1);
    Ext::GetTutorialResponse links;
    links.json = "{\"links\":[]}";
    Answer(links);
    registry->RequestTutorial();
    // Called again with no Settle between, so the once-only rule cannot wait for the first answer;
    // it has to hold from the moment the first request is made.
    registry->RequestTutorial();
    Settle();
    EXPECT_EQ(host.requestCount(), 1u) << "asked once per registry";
    EXPECT_EQ(TutorialRequest::links, "{\"links\":[]}");

    Ext::GetDataBestSaleResponse sale;
    sale.data = ::DataBestSale{};
    sale.data->outOfDate = "2026-02-01";
    sale.data->typeDevice = GAMESTATE::typeDevice + 1;  // another platform's sale
    Answer(sale);
    PeyroRequestBehaviour::GetDataBestSale();
    Settle();
    // The platform is not filtered when the sale is stored, so code that shows the sale must
    // compare typeDevice itself.
    ASSERT_TRUE(GAMESTATE::dataBestSale.has_value()) << "stored whatever platform it is for";
    EXPECT_EQ(GAMESTATE::dataBestSale->outOfDate, "2026-02-01");

    // Cleared by hand, so the check below shows only that an answer without a sale stores none. It
    // does not tell what becomes of a sale already held.
    GAMESTATE::dataBestSale.reset();
    Answer(Ext::GetDataBestSaleResponse{});  // accepted but without a sale
    PeyroRequestBehaviour::GetDataBestSale();
    Settle();
    EXPECT_FALSE(GAMESTATE::dataBestSale.has_value());
}

TEST(LeaderboardRecordTest, AProfileRowAndABoardRecordCarryTheSameMembersButWeightOneWay) {
    User user;
    user.n = "Ace";
    user.a = 10;
    user.winRate = 0.5f;
    // Too large for 32 bits, so a conversion that narrowed this member would change it and be
    // caught.
    user.listSpaceShip = 1234567890123;
    user.clanAvatarVip = 3;
    user.weight = 9;
    const auto score = PeyroRequestBehaviour::ConvertToUserScore(user);
    EXPECT_EQ(score.n, "Ace");
    EXPECT_EQ(score.a, 10);
    EXPECT_FLOAT_EQ(score.winRate, 0.5f);
    EXPECT_EQ(score.listSpaceShip, 1234567890123);
    EXPECT_EQ(score.clanAvatarVip, 3);
    EXPECT_EQ(score.weight, 0) << "weight is not copied to the board record";
    // Weight gets a new value here because the first conversion left it at 0. The 4 then shows
    // that the way back does copy it, while 9 was lost on the way out.
    auto back = score;
    back.weight = 4;
    EXPECT_EQ(PeyroRequestBehaviour::ConvertToUser(back).weight, 4);
    EXPECT_EQ(PeyroRequestBehaviour::ConvertToUser(back).n, "Ace");
}

}  // namespace
