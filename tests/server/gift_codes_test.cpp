// Gift codes on the real in-process server, redeemed by players over their own connections: once
// per player and within the code's count, a one-time code used up by its first player, two
// players racing for the last use with exactly one winner, seeds checked whole; and the
// operators' message answered from the realtime tree.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "ClanPeer.h"
#include "StoreCase.h"
#include "backend/messages/ExtMessages.h"
#include "server/giftcodes/GiftCodes.h"
#include "server/store/Statement.h"
#include "server/store/Store.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

using namespace VaskClientLib::Message::Impl::Ext;
using servertest::ClanPeer;
namespace fs = std::filesystem;

// Each test drives a live server the way a game client would: it loads codes into the store, sends
// redeem requests through ClanPeer connections, then checks both the answer's status and the use
// rows left in the database. The fixture owns the server and a scratch folder for the seed file,
// and its helpers cover those three steps. Order matters inside a test, because codes must be
// seeded before they are redeemed and redemptions add up in the same store. The last two tests
// stand outside the fixture, since they need a server with a seed folder or one without any seeds.
constexpr const char* kGeneral = "/api1/as/pack";

class GiftCodeServer : public servertest::StoreCase {
protected:
    // The base class may skip the test, but a skip there returns from the base SetUp alone, so it
    // has to be checked here as well. The folder's name joins the process id and the test's name,
    // which keeps test processes running side by side apart. A parameterised test's name contains
    // a slash, so the path can be several levels deep and needs create_directories.
    void SetUp() override {
        StoreCase::SetUp();
        if (IsSkipped()) return;
        dir = fs::temp_directory_path() / ("voidrush-giftcodes-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    // gtest runs this after a skipped SetUp too. The path is still empty then, and there is
    // nothing to remove.
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the path is handed to a reader. A later call overwrites the same file. The fixed file name
    // matters: the test of bad seeds looks for it in the error text.
    std::string Write(const std::string& text) {
        const fs::path file = dir / "giftcodes.json";
        std::ofstream(file) << text;
        return file.string();
    }
    // ASSERT_TRUE in a helper leaves the helper and not the calling test, so after a failed seed
    // the test's remaining checks still run and may fail as well.
    void Seed(const std::string& text) {
        std::string error;
        ASSERT_TRUE(server::giftcodes::SeedGiftCodes(server.store(), Write(text), error)) << error;
    }
    // An empty claim stands for a request without one. The function touches no fixture state, so
    // racing threads can call it at once as long as each brings its own peer.
    static GetGiftcodeAwardResponse Redeem(ClanPeer& who, const std::string& code, const std::string& claim = "") {
        GetGiftcodeAwardRequest request;
        request.code = code;
        request.claimId = claim;
        return who.SendTo<GetGiftcodeAwardResponse>(kGeneral, request);
    }
    // Reads the table directly, so a test can tell a refusal that was merely answered from one
    // that also left a row behind. A count without a row gives -1, which matches no expected
    // number.
    int64_t Uses(const std::string& code) {
        return server.store().WithDb([&](server::db::Connection& db) {
            server::db::Statement count(db, "SELECT count(*) FROM gift_code_uses WHERE code = ?1");
            count.Text(1, code);
            return count.Step() == server::db::kRow ? count.ColumnInt(0) : int64_t{-1};
        });
    }
    // Built along with the fixture object, so it is already there when SetUp runs. gtest makes a
    // new fixture for each test, which gives each its own server object.
    testsupport::VoidrushServer server{ServerOptions()};
    fs::path dir;
};

// The award sets are JSON held inside JSON strings: the raw literal keeps the backslashes for the
// parser, and Set1 of EVERYONE ends up as the text {"coin": 1}. EVERYONE has no count, and the
// tests redeem it with more players than MULTI2 admits.
constexpr const char* kCodes = R"([
  {"code": "MULTI2", "type": 1, "count": 2, "Tit": "two players", "Set1": "{\"coin\": 500, \"DanB\": 5}", "Set2": "{\"Data\": 3}"},
  {"code": "EVERYONE", "type": 1, "Tit": "everyone", "Set1": "{\"coin\": 1}"},
  {"code": "SOLO", "type": 0, "Tit": "first one", "Set1": "{\"DanB\": 100}"},
  {"code": "OFF1", "type": 1, "enable": false, "Tit": "switched off", "Set1": "{\"coin\": 1}"}
])";

TEST_P(GiftCodeServer, ACodeIsRedeemedOncePerPlayerAndWithinItsCount) {
    Seed(kCodes);
    ClanPeer a(server.url(), "GIFTA00001"), b(server.url(), "GIFTB00001"), c(server.url(), "GIFTC00001");
    struct Case {
        ClanPeer* who;
        const char* code;
        int32_t status;
    };
    // The rows run in order against one store, so moving one changes what later ones should get.
    // SOLO goes to b first; then a hears that it is used up, while b hears that it was redeemed
    // before, so a player's own use is reported ahead of the code's exhaustion. The last unknown
    // code is 17 characters long.
    const Case cases[] = {
        {&a, "MULTI2", 0},
        {&a, "MULTI2", server::giftcodes::kRedeemedBefore},
        {&b, "MULTI2", 0},
        {&c, "MULTI2", server::giftcodes::kUsedUp},  // its count of two players is reached
        {&a, "EVERYONE", 0},
        {&b, "EVERYONE", 0},
        {&c, "EVERYONE", 0},
        {&b, "SOLO", 0},
        {&a, "SOLO", server::giftcodes::kUsedUp},
        {&b, "SOLO", server::giftcodes::kRedeemedBefore},
        {&a, "OFF1", server::giftcodes::kDisabled},
        {&a, "NOSUCHCODE", server::giftcodes::kUnknownCode},
        {&a, "multi2", server::giftcodes::kUnknownCode},  // codes are exact
        {&a, "../Award", server::giftcodes::kUnknownCode},
        {&a, "", server::giftcodes::kUnknownCode},
        {&a, "ABCDEFGHIJKLMNOPQ", server::giftcodes::kUnknownCode},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.who->id + " " + t.code);
        const auto answer = Redeem(*t.who, t.code);
        // A refusal is still a successful HTTP exchange; the reason travels in the body's status.
        EXPECT_EQ(t.who->httpStatus, 200);
        EXPECT_EQ(answer.status, t.status);
        // An award comes with status 0 and with no other, so a client may take its presence as
        // success.
        EXPECT_EQ(answer.data.has_value(), t.status == 0);
    }
    EXPECT_EQ(Uses("MULTI2"), 2);
    EXPECT_EQ(Uses("SOLO"), 1);
    EXPECT_EQ(Uses("OFF1"), 0);

    // The award travels as its texts, untouched.
    ClanPeer d(server.url(), "GIFTD00001");
    // A fourth player is needed here, since the other three have redeemed EVERYONE already and
    // would be refused.
    const auto answer = Redeem(d, "EVERYONE");
    ASSERT_TRUE(answer.data);
    EXPECT_EQ(answer.data->Tit, "everyone");
    EXPECT_EQ(answer.data->Set1, R"({"coin": 1})");
    EXPECT_EQ(answer.data->type, VaskClientLib::Data::GiftcodeType::MULTI_TIME);
}

// A device whose answer was lost sends the same claim again: it hears the award it was given,
// and the code is used no more than once; any other claim of that player is refused as before.
TEST_P(GiftCodeServer, TheSameClaimSentAgainHearsItsAwardAndUsesNothingMore) {
    Seed(kCodes);
    ClanPeer a(server.url(), "GIFTA00002"), b(server.url(), "GIFTB00002");
    // Must outlive the table below, which keeps a bare pointer to its characters.
    const std::string tooLong(65, 'x');
    struct Case {
        ClanPeer* who;
        const char* code;
        const char* claim;
        int32_t status;
    };
    // A repeat counts as the same claim when player, code and claim id all agree: claim-1 from b
    // is not answered with a's award. The last two rows name an existing code that a has not
    // redeemed, so their refusal comes from the claim id's form or length.
    const Case cases[] = {
        {&a, "SOLO", "claim-1", 0},
        {&a, "SOLO", "claim-1", 0},  // sent again: answered as recorded
        {&a, "SOLO", "claim-2", server::giftcodes::kRedeemedBefore},
        {&a, "SOLO", "", server::giftcodes::kRedeemedBefore},
        {&b, "SOLO", "claim-1", server::giftcodes::kUsedUp},  // another player's claim under the same id
        {&a, "MULTI2", "claim-3", 0},
        {&a, "MULTI2", "claim-3", 0},
        {&b, "MULTI2", "claim-4", 0},
        {&a, "EVERYONE", "bad;id", server::giftcodes::kUnknownCode},
        {&a, "EVERYONE", tooLong.c_str(), server::giftcodes::kUnknownCode},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.who->id + " " + t.code + " " + t.claim);
        const auto answer = Redeem(*t.who, t.code, t.claim);
        EXPECT_EQ(answer.status, t.status);
        ASSERT_EQ(answer.data.has_value(), t.status == 0);
        // The rows that succeed use SOLO or MULTI2, so two titles cover them.
        if (answer.data) EXPECT_EQ(answer.data->Tit, std::string(t.code) == "SOLO" ? "first one" : "two players");
    }
    // SOLO was answered with an award twice and MULTI2 three times, yet the rows count players:
    // one and two.
    EXPECT_EQ(Uses("SOLO"), 1);
    EXPECT_EQ(Uses("MULTI2"), 2);
}

TEST_P(GiftCodeServer, PlayersRacingForTheLastUseHaveExactlyOneWinner) {
    Seed(R"([{"code": "LASTONE", "type": 0, "Tit": "one time"},
             {"code": "LASTSEAT", "type": 1, "count": 1, "Tit": "one player"}])");
    // The same limit of one is reached by two routes, a one-time code and a counted code whose
    // count is 1.
    for (const char* code : {"LASTONE", "LASTSEAT"}) {
        SCOPED_TRACE(code);
        std::vector<ClanPeer> players;
        // The code's fifth letter goes into the ids, giving RACERO1000 for LASTONE and RACERS1000
        // for LASTSEAT, so the second round has fresh players. The vector is filled before any
        // thread starts, because growing it would move the peers the threads point to.
        for (int i = 0; i < 8; ++i) players.emplace_back(server.url(), std::string("RACER") + code[4] + std::to_string(1000 + i));
        std::atomic<bool> go{false};
        std::atomic<int> winners{0}, usedUp{0};
        std::vector<std::thread> threads;
        for (auto& player : players) {
            // The threads spin until the flag is set, so that the requests overlap instead of
            // following the threads' start-up one by one.
            threads.emplace_back([&, who = &player] {
                while (!go) std::this_thread::yield();
                const int32_t status = Redeem(*who, code).status;
                if (status == 0) ++winners;
                if (status == server::giftcodes::kUsedUp) ++usedUp;
            });
        }
        go = true;
        for (auto& t : threads) t.join();
        // One winner and seven refusals add up to the eight players, so no request ended in some
        // other status. The joins come first, which makes the counts final.
        EXPECT_EQ(winners.load(), 1);
        EXPECT_EQ(usedUp.load(), 7);
        EXPECT_EQ(Uses(code), 1);
    }
}

TEST_P(GiftCodeServer, ASeedFileIsCheckedWholeAndLoadsOnlyIntoAnEmptyTable) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case bad[] = {
        {"not an array", R"({"code": "ABCD"})", "not a JSON array"},
        {"a code with a slash", R"([{"code": "AB/CD", "Tit": "x"}])", "letters or digits"},
        {"a short code", R"([{"code": "ABC", "Tit": "x"}])", "letters or digits"},
        {"no title", R"([{"code": "ABCD"}])", "Tit"},
        {"a level past the campaign", R"([{"code": "ABCD", "Tit": "x", "Set1": "{\"level\": 161}"}])", "out of range"},
        {"a negative amount", R"([{"code": "ABCD", "Tit": "x", "Set1": "{\"coin\": -5}"}])", "out of range"},
        {"an unlock past its table", R"([{"code": "ABCD", "Tit": "x", "Set3": "{\"Data\": 41}"}])", "out of range"},
        {"a set that is not JSON", R"([{"code": "ABCD", "Tit": "x", "Set2": "Data=1"}])", "not a JSON object"},
        {"a code twice", R"([{"code": "ABCD", "Tit": "x"}, {"code": "ABCD", "Tit": "y"}])", "twice"},
        {"a bad kind", R"([{"code": "ABCD", "Tit": "x", "type": 2}])", "type"},
    };
    // A good first entry is never written when a later one is bad.
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        // Turns [{"code": "ABCD"}] into a list with GOODONE ahead of the bad entry. The case that
        // is not an array starts with a brace and stays as it is.
        if (text.front() == '[') text.insert(1, R"({"code": "GOODONE", "Tit": "good"}, )");
        std::string error;
        EXPECT_FALSE(server::giftcodes::SeedGiftCodes(server.store(), Write(text), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("giftcodes.json"), std::string::npos) << error;
    }
    ClanPeer a(server.url(), "SEEDA00001");
    // Checked after all the bad files, so one entry written by any of them would show here.
    EXPECT_EQ(Redeem(a, "GOODONE").status, server::giftcodes::kUnknownCode);

    // This loads only because the failed attempts left the table empty. The second call also has
    // to report success: skipping a filled table is not an error.
    Seed(R"([{"code": "FIRSTSEED", "type": 1, "Tit": "first"}])");
    Seed(R"([{"code": "SECONDSEED", "type": 1, "Tit": "second"}])");  // the table holds codes: skipped
    EXPECT_EQ(Redeem(a, "FIRSTSEED").status, 0);
    EXPECT_EQ(Redeem(a, "SECONDSEED").status, server::giftcodes::kUnknownCode);
}

VOIDRUSH_ON_EACH_STORE(GiftCodeServer);

TEST(GiftCodeSeeds, TheShippedCodesLoadWithTheServersSeedFolder) {
    testsupport::VoidrushServer::Options options;
    // The codes are loaded by the server itself from this folder, without a call to SeedGiftCodes
    // in the test.
    options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    testsupport::VoidrushServer server(options);
    ClanPeer a(server.url(), "SHIPPED001");
    GetGiftcodeAwardRequest request;
    request.code = "PLUVRO";
    const auto answer = a.SendTo<GetGiftcodeAwardResponse>(kGeneral, request);
    EXPECT_EQ(answer.status, 0);
    ASSERT_TRUE(answer.data);
    EXPECT_FALSE(answer.data->Tit.empty());

    // The operators' message is the seeded "Award/Message" node.
    const auto message = a.SendTo<GetMessageResponse>(kGeneral, GetMessageRequest{});
    EXPECT_EQ(message.status, 0);
    ASSERT_TRUE(message.data);
    EXPECT_NE(message.data->Content.find("Welcome"), std::string::npos);
}

TEST(GiftCodeMessage, NoMessageNodeIsARefusal) {
    testsupport::VoidrushServer server;
    ClanPeer a(server.url(), "MESSAGE001");
    EXPECT_EQ(a.SendTo<GetMessageResponse>(kGeneral, GetMessageRequest{}).status, server::giftcodes::kNoMessage);
    // The node is added while the server runs, and the same connection sees it on its next
    // request.
    server.PutNode("Award/Message", R"({"Content": "Double gold today", "Url": "https://voidrush.example/news", "type": 1})");
    const auto message = a.SendTo<GetMessageResponse>(kGeneral, GetMessageRequest{});
    ASSERT_TRUE(message.data);
    EXPECT_EQ(message.data->Content, "Double gold today");
    EXPECT_EQ(message.data->type, 1);
}

}  // namespace
