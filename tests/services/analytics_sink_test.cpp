// Every analytics call reaches the server's sink under its exact name and parameters; a sink
// that is down loses the batch (analytics is lossy) and the game goes on.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/net/WebRequest.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "server/analytics/AnalyticsSink.h"
#include "server/http/VoidrushServer.h"
#include "services/AnalysticManager.h"
#include "services/FiBAnalytic.h"
#include "services/AnalyticStandard.h"
#include "backend/reports/ReportBehaviours.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/input/Device.h"
#include "server/store/Store.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "support/EngineTest.h"
#include "support/VoidrushServer.h"

namespace {

// Drives analytics calls through the uploader to a real test server and compares what the server's
// store holds with what was called. Events wait in the uploader until fifty have gathered, thirty
// seconds have passed or Deliver() flushes them, so the store is read only after one of these.
// Most tests go through the analytics manager, whose own event list serves as the second record to
// compare with. The standard event set and the engagement sender are components, so their tests
// register a template and instantiate it first.
class AnalyticsSink : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The server is a member of the fixture, so it already exists when the game is pointed at
        // it here.
        EngineTest::SetUp();
        server.UseForGame();
    }
    void TearDown() override {
        // Requests still under way are dropped first, while the engine and the server member both
        // exist; members are destroyed only after TearDown() returns.
        engine::net::WebRequest::AbortAll();
        EngineTest::TearDown();
    }
    void Deliver() {
        // Flushing sends what waits without the fifty-event or thirty-second condition, and the
        // two frames give the upload time to reach the store.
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
    // This call sets a user property and sends no event, so the eight calls here leave seven
    // events.
    am->SetGameStateProperties(103);
    Deliver();
    const auto stored = server::analytics::Events(server.store());
    // The loop below uses one index for both lists, so a difference in length has to end the test.
    ASSERT_EQ(stored.size(), am->events().size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(stored[i].name);
        const auto& logged = am->events()[i];
        EXPECT_EQ(stored[i].name, logged.name);
        const auto params = nlohmann::json::parse(stored[i].params);
        // Equal sizes together with every logged key being present mean that the server holds no
        // extra parameter.
        ASSERT_EQ(params.size(), logged.parameters.size());
        for (const auto& [key, value] : logged.parameters) {
            ASSERT_TRUE(params.contains(key)) << key;
            // The manager logs values as text while the store may hold JSON numbers. A string is
            // taken without its quotes and a number is dumped, so 500 compares equal to "500".
            EXPECT_EQ(params[key].is_string() ? params[key].get<std::string>() : params[key].dump(), value);
        }
    }
    std::vector<std::string> names;
    for (const auto& e : stored) names.push_back(e.name);
    // The loop compares two records of the same calls; this list ties both to literal names.
    // BossMode(2, 7), for instance, must arrive as "BossModeHard".
    EXPECT_EQ(names, (std::vector<std::string>{"Earn_Gold", "Spend_Crystal", "BossModeHard", "PlayMode", "SpamInter",
                                               "Chest_Epic_Collect", "PercentDropHttpReq"}));
    // Checked apart from the loop, whose conversion to text would accept the string "500" as well.
    EXPECT_EQ(nlohmann::json::parse(stored[0].params)["Value"], 500) << "whole numbers go as integers";
    EXPECT_EQ(server::analytics::UserProperty(server.store(), "", "GameState"), "103");
}

TEST_F(AnalyticsSink, FiftyEventsMakeABatchAndASinkThatIsDownLosesItQuietly) {
    auto* am = AnalysticManager::Instance();
    // One event short of a full batch. The two frames that follow are far less than thirty
    // seconds, so neither condition for sending is met.
    for (int i = 0; i < 49; ++i) am->SpamInter(i);
    StepFrames(2);
    EXPECT_TRUE(server::analytics::Events(server.store()).empty()) << "49 wait for more or for 30 seconds";
    am->SpamInter(49);
    StepFrames(2);
    EXPECT_EQ(server::analytics::Events(server.store()).size(), 50u);

    am->SpamInter(50);
    // The batch of fifty has left this event alone in the queue, so only the passing of time can
    // send it; 31 seconds is just beyond the limit.
    StepSeconds(31.0f);
    EXPECT_EQ(server::analytics::Events(server.store()).size(), 51u) << "a lone event goes after 30 seconds";

    // The server goes down before the next event is logged, so the flush in Deliver() has nowhere
    // to send it. The batch is counted as dropped and leaves the queue, while the manager's own
    // list still ends with the event.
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
    // The three calls cover the forms without a value, with a string and with a float.
    FiBAnalytic::LogEvent(GameEvent::home_scene);
    FiBAnalytic::LogEvent(GameEvent::pause_click_replay, "x");
    FiBAnalytic::LogEvent(GameEvent::matchtime_pvp, 2.5f);
    // Without this flush an empty store could also mean that events were still waiting in the
    // uploader.
    Deliver();
    EXPECT_TRUE(server::analytics::Events(server.store()).empty());
    EXPECT_FALSE(FiBAnalytic::collectionEnabled());
    EXPECT_EQ(GameEventName(GameEvent::pause_click_replay), "pause_click_replay");
    EXPECT_EQ(GameEventName(GameEvent::inapp_buy_remove_ads_click), "inapp_buy_remove_ads_click");
}

// Every event of a player's doings that the game reports by name reaches the sink with its
// parameters: the drones bought and raised, and what happens in clans.
TEST_F(AnalyticsSink, TheDroneAndClanEventsArriveUnderTheirNames) {
    auto* am = AnalysticManager::Instance();
    using Params = std::map<std::string, std::string>;
    struct Case {
        std::function<void()> call;
        const char* name;
        Params params;
    };
    // Accepting and rejecting a join request use one method and differ by its flag, but go out as
    // two event names. The kick and the hand-over share one event name and differ in "Action".
    // Names are matched exactly as spelled here.
    const Case cases[] = {
        {[am] { am->BuyMiniShip(3, 2, 41); }, "BuyMiniShip", {{"Type", "3"}, {"Currency", "2"}, {"Level", "41"}}},
        {[am] { am->UpdateMiniShip(3, 1, 1, 41); }, "UpgradeMiniShip", {{"Type", "3"}, {"Times", "1"}, {"Currency", "1"}, {"Level", "41"}}},
        {[am] { am->CreateClan(); }, "CreateClan", {}},
        {[am] { am->HanddlerRequestJoinClan(true); }, "AcceptJoinClan", {}},
        {[am] { am->HanddlerRequestJoinClan(false); }, "RejectJoinClan", {}},
        {[am] { am->ExchangeRewardClan(4); }, "ExchangeRewardClan", {{"IdReward", "4"}}},
        {[am] { am->KichUserClan(); }, "LeaderAciton", {{"Action", "Kich"}}},
        {[am] { am->TranferLeaderClan(); }, "LeaderAciton", {{"Action", "TranferLeaderClan"}}},
        {[am] { am->LeaveClan(); }, "MemberAction", {{"Action", "Leave"}}},
    };
    // All nine calls go before a single flush, and the loop then pairs events with cases by index,
    // so the order of arrival is checked too.
    for (const Case& c : cases) c.call();
    Deliver();
    const auto stored = server::analytics::Events(server.store());
    ASSERT_EQ(stored.size(), std::size(cases));
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(stored[i].name, cases[i].name);
        Params got;
        // The parsed object needs a name of its own: items() refers to it, so it must live as long
        // as the loop.
        const nlohmann::json params = nlohmann::json::parse(stored[i].params);
        // Copying into a map makes the order of keys irrelevant, and numbers become text, so 41
        // matches "41" in the table.
        for (const auto& [key, value] : params.items()) got[key] = value.is_string() ? value.get<std::string>() : value.dump();
        EXPECT_EQ(got, cases[i].params);
    }
    // The VIP level the encoded store holds is the player's "Vip" property.
    DecodeData::Set(GAMESTATE::VIP, 4);
    am->SetVIPProperties();
    Deliver();
    EXPECT_EQ(server::analytics::UserProperty(server.store(), "", "Vip"), "4");
}

// The standard event set, carried by a scene of its own as game code would place it: each call
// arrives as its lower-case event with the members' names as values.
TEST_F(AnalyticsSink, TheStandardEventSetArrivesAsNamed) {
    // The template gives the component an object to live on; Instantiate() then finds it by the
    // same path.
    engine::Resources::RegisterTemplate("Test/AnalyticStandard", [](engine::GameObject& root) {
        root.AddComponent<VASKAnalyticStandard::AnalyticStandard>();
    });
    auto* standard = engine::Instantiate("Test/AnalyticStandard")->GetComponent<VASKAnalyticStandard::AnalyticStandard>();
    ASSERT_NE(standard, nullptr);
    namespace std_ = VASKAnalyticStandard;
    // The progress is passed as the text "12" but is expected in the event as the number 12.
    standard->LogEventGameModeProgress(std_::GameMode::boss_hard, std_::ModeProgress::Level, "12");
    standard->LogEventRewardVideoAvailable(std_::VideoIn::revive);
    standard->LogEventSpendCurrency(std_::SpendSource::use_booster, std_::GameCurrency::type_2);
    standard->LogEventWinrate(std_::GameMode::pvp_team, 7, std_::EndGameState::lose);
    standard->SetDefaultUserProperties({{std_::UserProperties::gold, 12000LL}, {std_::UserProperties::vip, 3LL}});
    // This profile names last_session_date itself, so the whole call is ignored, crystal included.
    // The first profile did not name it, and the date found in the store below comes with that
    // one.
    standard->SetDefaultUserProperties({{std_::UserProperties::last_session_date, 1LL}, {std_::UserProperties::crystal, 9LL}});
    Deliver();
    const auto stored = server::analytics::Events(server.store());
    ASSERT_EQ(stored.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"game_mode_progress", R"({"game_mode":"boss_hard","mode_progress":"Level","progress":12})"},
        {"reward_video", R"({"status":"avail","video_place":"revive"})"},
        {"user_spend", R"({"game_currency":"type_2","spend_source":"use_booster"})"},
        {"win_rate", R"({"end_state":"lose","game_mode":"pvp_team","level":7})"},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stored[i].name, expected[i].first);
        // Both sides are parsed before comparing, so key order and spacing do not matter; the raw
        // text is printed on failure.
        EXPECT_EQ(nlohmann::json::parse(stored[i].params), nlohmann::json::parse(expected[i].second)) << stored[i].params;
    }
    EXPECT_EQ(server::analytics::UserProperty(server.store(), "", "gold"), "12000");
    EXPECT_EQ(server::analytics::UserProperty(server.store(), "", "vip"), "3");
    EXPECT_TRUE(server::analytics::UserProperty(server.store(), "", "last_session_date").has_value());
    EXPECT_FALSE(server::analytics::UserProperty(server.store(), "", "crystal").has_value())
        << "a profile that already names the session date sets nothing";
}

// The engagement report sender, carried by a scene of its own (the analytics manager adds the
// other four senders, not this one): its report reaches the server's sink as sent.
TEST_F(AnalyticsSink, TheEngagementReportReachesTheServersSink) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Resources::RegisterTemplate("Test/UserEngagement", [](engine::GameObject& root) {
        root.AddComponent<UserEngagementBehaviour>();
    });
    auto* sender = engine::Instantiate("Test/UserEngagement")->GetComponent<UserEngagementBehaviour>();
    ASSERT_NE(sender, nullptr);
    // Empty means that no answer has come yet, which has to be told apart from 0, the result
    // expected when the report is kept.
    std::optional<int> heard;
    sender->Send("device-engage", "Android", "vn", "spring", 42, [&](int result) { heard = result; });
    // Waits for the answer for at most 200 frames and stops at the first one. If none comes, the
    // optional stays empty and the check against 0 fails.
    for (int i = 0; i < 200 && !heard; ++i) StepFrames(1);
    ASSERT_EQ(heard, 0) << "the server keeps the report";
    const auto rows = server.store().Reports();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].type, static_cast<int>(ARRequestType::USER_ENGAGEMENT));
    EXPECT_EQ(rows[0].deviceId, "device-engage");
    EXPECT_EQ(rows[0].campaign, "spring");
    EXPECT_EQ(rows[0].engageId, 42);
}

}  // namespace
