// The developer test components: the test request goes to the configured test server on this
// machine (nowhere when none is configured) and hands back the raw answer; the ranking test makes
// users within their ranges and opens the ranking scene.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "backend/BackendTestSupport.h"
#include "backend/messages/EventMessages.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "engine/net/MsgPack.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "support/VoidrushServer.h"
#include "tools/DeveloperTests.h"
#include <ResourceDir.h>

namespace {

using VaskClientLib::Message::VaskRequestType;
using namespace VaskClientLib::Message::Impl::WorldBoss;

class DeveloperTestsTest : public backendtest::BackendTest {};

TEST_F(DeveloperTestsTest, OnlyTheTwoWorldBossRequestsAreSerialised) {
    JoinWorldBossRequest join;
    join.bossId = 7;
    join.left = true;
    ReadWorldBossConfigRequest read;
    read.timestamp = 1234567;
    struct Case {
        const char* name;
        // The request is a variant, so a row can pair any held request, or none, with any type,
        // including pairs that do not belong together.
        TestScriptRequest request;
        VaskRequestType type;
        std::vector<uint8_t> body;
    };
    // A body is produced only when the held request and the named type agree. The last three rows
    // break that agreement in different ways and must give empty bytes, not an exception or a body
    // of the wrong kind.
    const Case cases[] = {
        {"join", join, VaskRequestType::JOIN_WORLD_BOSS, engine::net::Pack(join)},
        {"read the configuration", read, VaskRequestType::READ_WORLD_BOSS_CONFIG, engine::net::Pack(read)},
        {"a join named as another type", join, VaskRequestType::READ_TOP_WORLD_BOSS, {}},
        {"a request of the other kind", read, VaskRequestType::JOIN_WORLD_BOSS, {}},
        {"no request", std::monostate{}, VaskRequestType::READ_WORLD_BOSS_CONFIG, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TestScripts::Body(c.request, c.type), c.body);
    }
    // The table compares Pack with Pack, which cannot show that the fields survive. Unpacking the
    // join again and finding boss 7 and left set does.
    const auto decoded = engine::net::TryUnpack<JoinWorldBossRequest>(TestScripts::Body(join, VaskRequestType::JOIN_WORLD_BOSS));
    ASSERT_TRUE(decoded.value) << decoded.error;
    EXPECT_EQ(decoded.value->bossId, 7);
    EXPECT_TRUE(decoded.value->left);
}

TEST_F(DeveloperTestsTest, TheTestRequestIsAnsweredByTheTestServer) {
    testsupport::VoidrushServer::Options options;
    options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";  // its world boss is on now
    testsupport::VoidrushServer server(options);
    // The game has to be pointed at this server before Request is called; the next test leaves
    // this step out and expects an error instead.
    server.UseForGame();
    engine::Device::SetDeviceUniqueIdentifier("device-T");
    engine::Prefs::SetString(stored_keys::CURRENT_ID, "TESTER0001");
    // An optional keeps "no answer yet" apart from an answer that arrived with no bytes.
    std::optional<std::vector<uint8_t>> answer;
    TestScripts* scripts = TestScripts::Instance();
    // Set before the request goes out, because the answer reaches the test only through this
    // callback.
    scripts->Res = [&answer](const std::vector<uint8_t>& bytes) { answer = bytes; };
    ReadWorldBossConfigRequest read;
    // The server's clock gives seconds and the request carries milliseconds, hence the factor of
    // 1000. Using the server's own clock keeps the two sides in agreement about the time.
    read.timestamp = server.clockUnixSeconds() * 1000;
    scripts->Request(read, VaskRequestType::READ_WORLD_BOSS_CONFIG);
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }, 20.0)) << "no answer";
    // The logged size is that of the packed message alone, so it can be computed here by packing
    // the same request again.
    EXPECT_TRUE(log.Contains("Send: " + std::to_string(engine::net::Pack(read).size())));
    const auto decoded = engine::net::TryUnpack<ReadWorldBossConfigResponse>(*answer);
    ASSERT_TRUE(decoded.value) << decoded.error;
    EXPECT_EQ(decoded.value->status, 0) << "the server took it as the session's request";
    ASSERT_TRUE(decoded.value->boss);
    EXPECT_EQ(decoded.value->boss->id, 1);
}

TEST_F(DeveloperTestsTest, WithoutATestServerNothingIsSent) {
    bool answered = false;
    TestScripts* scripts = TestScripts::Instance();
    scripts->Res = [&answered](const std::vector<uint8_t>&) { answered = true; };
    scripts->Request(JoinWorldBossRequest{}, VaskRequestType::JOIN_WORLD_BOSS);
    // Anything wrongly sent gets time to finish first; checking at once could pass simply because
    // nothing had happened yet.
    Settle();
    EXPECT_FALSE(answered);
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error While Sending: the backend's test server is not configured"));
}

TEST_F(DeveloperTestsTest, RankingTestUsersStayInTheirRangesAndTheRankingOpens) {
    scenes::RegisterGame();
    auto* ranking = engine::GameObject::Create("TestPVPRanking")->AddComponent<TestPVPRanking>();
    std::set<PvPBadge> badges;
    // Many draws are needed for the badge check after the loop. If the six badges are equally
    // likely, the chance that 300 draws miss one is about 1 in 10^23.
    for (int i = 0; i < 300; ++i) {
        ranking->ClickAddUser();
        const PvPRankUser& u = ranking->pvpRankUser;
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        ASSERT_EQ(u.id.rfind("DJSndfh", 0), 0u) << u.id;
        ASSERT_EQ(u.nickname.rfind("Lumis1", 0), 0u) << u.nickname;
        // The offsets are the prefix lengths, 7 and 6. The 1 in "Lumis1" belongs to the prefix, so
        // "Lumis142" gives 42, and stoi throws if no digits follow.
        const int idNumber = std::stoi(u.id.substr(7)), nickNumber = std::stoi(u.nickname.substr(6));
        ASSERT_TRUE(idNumber >= 0 && idNumber <= 99999 && nickNumber >= 0 && nickNumber <= 99999);
        ASSERT_TRUE(u.pvpPoint >= 10 && u.pvpPoint <= 999) << u.pvpPoint;
        ASSERT_TRUE(u.stars >= 1 && u.stars <= 3) << u.stars;
        ASSERT_TRUE(u.userId.empty());
        badges.insert(u.badge);
    }
    EXPECT_EQ(badges.size(), 6u) << "every badge from None to Diamond comes up";

    ranking->ClickPVPRanking();
    StepFrames(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "PvPRanking");
}

TEST_F(DeveloperTestsTest, TheTransformTimingKeepsTheTransformAndLogsEachWay) {
    auto* speed = engine::GameObject::Create("speed")->AddComponent<TestTransformSpeed>();
    // Set before the first frame, which is when the timing runs; a small count keeps the test
    // quick.
    speed->iterations = 10;
    speed->transform()->SetPosition({3.0f, 4.0f, 0.0f});
    StepFrames(1);
    EXPECT_EQ(speed->myTransform, speed->transform());
    // The object started at x = 3, so reading 0 shows that the timed loops really wrote to the
    // position. What stays the same is the transform object itself, checked just above.
    EXPECT_EQ(speed->transform()->position().x, 0.0f);
    for (const char* way : {"GetComponent: ", "transform: ", "field: ", "property: "}) {
        EXPECT_EQ(log.Count(way), 1) << way;
    }
}

}  // namespace
