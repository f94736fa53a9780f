// Every analytics call reaches the server's sink under its exact name and parameters; a sink
// that is down loses the batch (analytics is lossy) and the game goes on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "server/analytics/AnalyticsSink.h"
#include "server/http/VoidrushServer.h"
#include "services/AnalysticManager.h"
#include "services/FiBAnalytic.h"
#include "support/EngineTest.h"
#include "support/VoidrushServer.h"

namespace {

class AnalyticsSink : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.UseForGame();
    }
    void TearDown() override {
        engine::net::WebRequest::AbortAll();
        EngineTest::TearDown();
    }
    void Deliver() {
        analytics::AnalyticsUploader::Flush();
        StepFrames(2);
    }
    testsupport::VoidrushServer server;
};

TEST_F(AnalyticsSink, EveryCallArrivesWithItsExactNameAndParameters) {
    auto* am = AnalysticManager::Instance();
    am->CollectGold("DailyQuest", 500);
    am->SpendCrystal("Upgrade", 20);
    am->BossMode(2, 7);
    am->PlayMode(ModePlay::EndLess);
    am->SpamInter(1);
    am->CollectEpicChest("Shop");
    am->PercentDropHttpReq("ok", "http://127.0.0.1/x");
    am->SetGameStateProperties(103);
    Deliver();
    const auto stored = server::analytics::Events(server.store());
    ASSERT_EQ(stored.size(), am->events().size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(stored[i].name);
        const auto& logged = am->events()[i];
        EXPECT_EQ(stored[i].name, logged.name);
        const auto params = nlohmann::json::parse(stored[i].params);
        ASSERT_EQ(params.size(), logged.parameters.size());
        for (const auto& [key, value] : logged.parameters) {
            ASSERT_TRUE(params.contains(key)) << key;
            EXPECT_EQ(params[key].is_string() ? params[key].get<std::string>() : params[key].dump(), value);
        }
    }
    std::vector<std::string> names;
    for (const auto& e : stored) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Earn_Gold", "Spend_Crystal", "BossModeHard", "PlayMode", "SpamInter",
                                               "Chest_Epic_Collect", "PercentDropHttpReq"}));
    EXPECT_EQ(nlohmann::json::parse(stored[0].params)["Value"], 500) << "whole numbers go as integers";
    EXPECT_EQ(server::analytics::UserProperty(server.store(), "", "GameState"), "103");
}

TEST_F(AnalyticsSink, FiftyEventsMakeABatchAndASinkThatIsDownLosesItQuietly) {
    auto* am = AnalysticManager::Instance();
    for (int i = 0; i < 49; ++i) am->SpamInter(i);
    StepFrames(2);
    EXPECT_TRUE(server::analytics::Events(server.store()).empty()) << "49 wait for more or for 30 seconds";
    am->SpamInter(49);
    StepFrames(2);
    EXPECT_EQ(server::analytics::Events(server.store()).size(), 50u);

    am->SpamInter(50);
    StepSeconds(31.0f);
    EXPECT_EQ(server::analytics::Events(server.store()).size(), 51u) << "a lone event goes after 30 seconds";

    server.server().Stop();
    am->SpamInter(51);
    Deliver();
    EXPECT_EQ(analytics::AnalyticsUploader::droppedBatches(), 1);
    EXPECT_EQ(analytics::AnalyticsUploader::waiting(), 0u) << "not kept for a retry";
    EXPECT_EQ(am->events().back().name, "SpamInter") << "the game's own record goes on";
}

TEST_F(AnalyticsSink, TheDesktopBuildsSmallComponentLogsNothing) {
    auto* fib = FiBAnalytic::Instance();
    fib->Init(true);
    FiBAnalytic::LogEvent(GameEvent::home_scene);
    FiBAnalytic::LogEvent(GameEvent::pause_click_replay, "x");
    FiBAnalytic::LogEvent(GameEvent::matchtime_pvp, 2.5f);
    Deliver();
    EXPECT_TRUE(server::analytics::Events(server.store()).empty());
    EXPECT_FALSE(FiBAnalytic::collectionEnabled());
    EXPECT_EQ(GameEventName(GameEvent::pause_click_replay), "pause_click_replay");
    EXPECT_EQ(GameEventName(GameEvent::inapp_buy_remove_ads_click), "inapp_buy_remove_ads_click");
}

}  // namespace
