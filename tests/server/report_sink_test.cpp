// The analytics-report endpoint of the real server: the game's reports are kept as sent, and a
// body that is not a report is refused with its reason and keeps nothing.
#include <gtest/gtest.h>

#include <httplib.h>

#include <optional>
#include <string>

#include "ServerTestSupport.h"
#include "backend/messages/ReportMessages.h"
#include "backend/reports/ReportBehaviours.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/net/MsgPack.h"
#include "framework/StoredKeys.h"
#include "server/reports/ReportSink.h"
#include "server/store/Store.h"
#include "services/VASKAnalyticManager.h"
#include "support/VoidrushServer.h"

namespace {

using namespace VaskClientLib::Message;

// Sends reports to an in-process server, first through the game's own senders and then as
// hand-made bodies, and reads back what the store has kept. A send from the game only completes in
// FinishRequests, so that call comes before any look at the rows or the callback's result. This
// struct and the next pack into proper MessagePack maps that must be refused for their content,
// one for its missing type and the other for a member of the wrong kind. The last test calls the
// decoder directly, without a server.
struct NoType {
    int32_t status = 0;
    MSGPACK_DEFINE_MAP(status);
};
// A first-open report with a number where the device id's text belongs.
struct WrongShape {
    int32_t type = 4;
    // The name fits but the value is an integer, so the body gets past the check of its type and
    // fails on this member.
    int32_t id = 17;
    MSGPACK_DEFINE_MAP(type, id);
};

class ReportSinkTest : public servertest::GameAgainstServer {
protected:
    void SetUp() override {
        GameAgainstServer::SetUp();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        server.UseForGame();
    }
    // GoogleTest builds a new fixture object for each test, so the server is new each time and one
    // test's reports don't count in another.
    testsupport::VoidrushServer server;
};

TEST_F(ReportSinkTest, TheGamesReportsAreKeptAsSent) {
    auto* manager = VASKAnalyticManager::Instance();
    StepFrames(1);
    manager->FirstOpenReport();
    // Finished before the second report is sent, which fixes the order of the rows below.
    FinishRequests();

    auto* activity = engine::GameObject::Create("Reports")->AddComponent<UserActivityBehaviour>();
    // Starts empty, so a callback that never ran is told apart from one that heard 0.
    std::optional<int> heard;
    activity->Send("device-2", "Android", "vn", std::nullopt, "house", 0, ActivityType::AD_REWARD, 0.35f, "USD",
                   [&](int result) { heard = result; });
    FinishRequests();
    EXPECT_EQ(heard, 0) << "the server accepts the report";

    const auto rows = server.store().Reports();
    // An assertion, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].type, static_cast<int>(ARRequestType::FIRST_OPEN));
    EXPECT_EQ(rows[0].deviceId, engine::Device::deviceUniqueIdentifier());
    EXPECT_EQ(rows[0].os, "Android");
    // What the report left out is kept as absent, not as an empty text.
    EXPECT_EQ(rows[0].country, std::nullopt);
    EXPECT_EQ(rows[0].campaign, std::nullopt);
    // Nothing moves the server's clock in this test, so the report is stamped with the very second
    // the server started at.
    EXPECT_EQ(rows[0].receivedAt, testsupport::VoidrushServer::StartUnixSeconds());
    EXPECT_EQ(rows[1].type, static_cast<int>(ARRequestType::USER_ACTIVITY));
    EXPECT_EQ(rows[1].network, "house");
    EXPECT_EQ(rows[1].actType, static_cast<int>(ActivityType::AD_REWARD));
    ASSERT_TRUE(rows[1].amount.has_value());
    // Cast back to float because 0.35 has no exact binary form: the float sent, once widened,
    // differs from the double 0.35.
    EXPECT_FLOAT_EQ(static_cast<float>(*rows[1].amount), 0.35f) << "the amount arrives as the float sent";
    EXPECT_EQ(rows[1].currency, "USD");
}

TEST_F(ReportSinkTest, ABodyThatIsNotAReportIsRefusedAndKeepsNothing) {
    // Copies the packed bytes by their length, so a zero byte inside doesn't end the body.
    const auto pack = [](const auto& message) {
        const auto bytes = engine::net::Pack(message);
        return std::string(bytes.begin(), bytes.end());
    };
    FirstOpenRequest ping;
    // Well packed and with an integer type, but of a kind that isn't kept as a report.
    ping.type = ARRequestType::PING;
    // The bodies fail one stage later each time, roughly: nothing there, a byte MessagePack never
    // uses, an array for a map, then type, members and finally a byte too many after a whole
    // report.
    const struct {
        const char* name;
        std::string body;
        const char* reason;
    } cases[] = {
        {"empty", "", "empty body"},
        {"not MessagePack", "\xc1", "undecodable"},
        {"an array", std::string("\x91\x04", 2), "not a map"},
        {"no type", pack(NoType{}), "no integer type"},
        {"a ping", pack(ping), "no report has type 1"},
        {"wrong member shape", pack(WrongShape{}), "expected shape"},
        {"trailing bytes", pack(FirstOpenRequest{}) + "x", "bytes after"},
    };
    httplib::Client client(server.url());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto res = client.Post("/api1/tolvar/pack", c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
        EXPECT_NE(res->body.find(c.reason), std::string::npos) << res->body;
    }
    // One look after the loop is enough, as a row kept by any of the bodies would still be there.
    EXPECT_TRUE(server.store().Reports().empty());
}

TEST(ReportSinkDecodeTest, EachKindKeepsItsOwnMembers) {
    UserEngagementRequest engagement;
    engagement.id = "d1";
    engagement.engageId = 9;
    const auto bytes = engine::net::Pack(engagement);
    // The view borrows the packed bytes, which have to live until decoding is done.
    const auto decoded = server::reports::DecodeReport(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(decoded.report) << decoded.error;
    EXPECT_EQ(decoded.report->engageId, 9);
    EXPECT_EQ(decoded.report->deviceId, "d1");
    // Members that belong to other kinds stay absent, so a reader can't mistake them for a sent 0.
    EXPECT_EQ(decoded.report->actType, std::nullopt);
    EXPECT_EQ(decoded.report->amount, std::nullopt);
}

}  // namespace
