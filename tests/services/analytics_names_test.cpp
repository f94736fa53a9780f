// The analytics names are an outside interface: each operation sends its event under its exact
// name with its exact parameters, balances go in their coarse buckets, and the batch of user
// properties goes once per run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "support/EngineTest.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;
// Checks the analytics manager against literal event names, parameters and property values. Run()
// notes how many events the manager holds, makes one call and returns just the entries added
// since, as Sent values that can be compared and printed. The bucket test calls two static
// functions with no stored state, while the property tests first write stored values and then read
// back what the manager made of them. Those property tests depend on the order of their steps,
// because earlier calls leave properties and counters behind for later checks.
struct Sent {
    std::string name;
    Params parameters;
    bool operator==(const Sent& o) const { return name == o.name && parameters == o.parameters; }
};
// GoogleTest uses this to print a failed comparison, for example "Endless{Wave=12,}" instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Sent& s) {
    out << s.name << "{";
    for (const auto& [k, v] : s.parameters) out << k << "=" << v << ",";
    return out << "}";
}

class AnalyticsNames : public testsupport::EngineTest {
protected:
    // Events are picked by position: whatever stands at or after the old length belongs to this
    // call. That holds only while the manager appends to its list, so a call that cleared or
    // reordered the list could not be measured this way.
    std::vector<Sent> Run(const std::function<void(AnalysticManager&)>& call) {
        AnalysticManager* am = AnalysticManager::Instance();
        const size_t before = am->events().size();
        call(*am);
        std::vector<Sent> sent;
        for (size_t i = before; i < am->events().size(); ++i) sent.push_back({am->events()[i].name, am->events()[i].parameters});
        return sent;
    }
};

TEST_F(AnalyticsNames, EachOperationSendsItsEventUnderItsExactName) {
    struct Case {
        const char* name;
        std::function<void(AnalysticManager&)> call;
        std::vector<Sent> sent;
    };
    // The vectors are compared in order, so a Medium win of level 10 must send Campaign_Medium_Win
    // first and Campaign_Level_Pass10 second. The Hard win of level 10 and the Medium win of level
    // 25 show that neither the level nor the difficulty alone brings the second event.
    const Case cases[] = {
        {"a Medium win of level 10", [](auto& a) { a.WinCamPaign(LevelCaimpaign::Medium, 10, 2); },
         {{"Campaign_Medium_Win", {{"Level", "10"}, {"LastSpaceShip", "2"}}}, {"Campaign_Level_Pass10", {}}}},
        {"a Hard win of level 10", [](auto& a) { a.WinCamPaign(LevelCaimpaign::Hard, 10, 0); },
         {{"Campaign_Hard_Win", {{"Level", "10"}, {"LastSpaceShip", "0"}}}}},
        {"a Medium win of level 25", [](auto& a) { a.WinCamPaign(LevelCaimpaign::Medium, 25, 0); },
         {{"Campaign_Medium_Win", {{"Level", "25"}, {"LastSpaceShip", "0"}}}}},
        {"a Crazy loss", [](auto& a) { a.LoseCamPaign(LevelCaimpaign::Crazy, 7, 3); },
         {{"Campaign_Crazy_Lose", {{"Level", "7"}, {"Wave", "3"}}}}},
        {"a first win", [](auto& a) { a.FirstTimeLevelWin(4, 6); }, {{"LevelFirstWin_Medium", {{"Level", "4"}, {"Turn", "6"}}}}},
        {"an endless round", [](auto& a) { a.EndLess(12); }, {{"Endless", {{"Wave", "12"}}}}},
        {"an endless stage", [](auto& a) { a.StateVictoryEndless(2); }, {{"StateVictory", {{"State", "2"}}}}},
        {"a special mission", [](auto& a) { a.WinSpecial(1, 3); }, {{"WinMission", {{"type", "1"}, {"level", "3"}}}}},
        {"a lost special mission", [](auto& a) { a.LoseSpecial(0, 3); }, {{"LoseMission", {{"type", "0"}, {"level", "3"}}}}},
        {"a drone mission", [](auto& a) { a.WinDroneMission(2, 1); },
         {{"WinDroneMission", {{"level", "2"}, {"difficult", "1"}}}}},
        {"a play mode by its name", [](auto& a) { a.PlayMode(ModePlay::EndLess); }, {{"PlayMode", {{"Mode", "EndLess"}}}}},
        {"a watched video", [](auto& a) { a.VideoWatched("X2WeekyQuest"); }, {{"Video_Watched", {{"Where", "X2WeekyQuest"}}}}},
        {"the daily gift", [](auto& a) { a.DailyGift(3); }, {{"DailyGift", {{"Day", "3"}}}}},
        {"the service popup", [](auto& a) { a.SubMenuAction(3); }, {{"SubMenu_Action", {{"Where", "3"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.call), c.sent);
    }
}

TEST_F(AnalyticsNames, BalancesGoInTheirBuckets) {
    struct Case {
        int balance, crystal, gold;
    };
    // The rows sit on both sides of each edge. Crystal keeps the leading digit and zeroes the
    // rest, so 99 gives 90 and 999 gives 900, with a ceiling of 10000. Gold does the same to whole
    // thousands: 99999 is 99 thousands and gives 90. Negative balances give 0 in both.
    const Case cases[] = {{9, 9, 0},          {10, 10, 0},        {99, 90, 0},          {100, 100, 0},
                          {999, 900, 0},      {1000, 1000, 1},    {9999, 9000, 9},      {10000, 10000, 10},
                          {99999, 10000, 90}, {100000, 10000, 100}, {9999999, 10000, 9000}, {10000000, 10000, 10000},
                          {-500, 0, 0},       {-1000, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        EXPECT_EQ(AnalysticManager::CrystalBucket(c.balance), c.crystal);
        EXPECT_EQ(AnalysticManager::GoldBucket(c.balance), c.gold);
    }
}

TEST_F(AnalyticsNames, TheBatchOfUserPropertiesGoesOncePerRunInItsOrder) {
    // The stored values must be in place before the first SetPropertiesUser(), since a second
    // batch in the same run changes nothing.
    DecodeData::Set(GAMESTATE::LEVEL, 12);
    DecodeData::Set(GAMESTATE::GOLD, 25000);
    DecodeData::Set(GAMESTATE::CRYSTAl, 345);
    engine::Prefs::SetInt(stored_keys::COMBAT_POWER, 12345);
    AnalysticManager* am = AnalysticManager::Instance();
    am->SetPropertiesUser();
    EXPECT_EQ(am->UserProperty("Level"), "12");
    // 25000 is 25 thousands, and the bucket keeps the leading digit, giving 20.
    EXPECT_EQ(am->UserProperty("Gold"), "20");
    EXPECT_EQ(am->UserProperty("Crystal"), "300");
    // Combat power goes as whole thousands without the coarse bucket: 12345 gives 12, where a
    // bucket would give 10.
    EXPECT_EQ(am->UserProperty("CP"), "12");
    EXPECT_EQ(am->UserProperty("CombatPower"), "");
    EXPECT_NE(am->UserProperty("DayLastPlay"), "");
    EXPECT_EQ(am->UserProperty("TryUser"), "") << "not written while the try count is 0";

    DecodeData::Set(GAMESTATE::LEVEL, 13);
    am->SetPropertiesUser();
    EXPECT_EQ(am->UserProperty("Level"), "12") << "the batch goes once per run";

    // A stored level outside the campaign sets no "Level".
    DecodeData::Set(GAMESTATE::LEVEL, 200);
    // Called directly because the batch has already gone in this run and would leave "Level" at 12
    // whatever the store held.
    am->SetLevelProperties();
    EXPECT_EQ(am->UserProperty("Level"), "12");
}

TEST_F(AnalyticsNames, AttributionDataSetsItsThreePropertiesAndCountsWhatCameWithoutASource) {
    AnalysticManager* am = AnalysticManager::Instance();
    am->SetAFConvertionDataProperties(R"({"campaign":"spring"})");
    am->SetAFConvertionDataProperties(R"({"install_time":"2026-01-01"})");
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::AF_DATA_GOT, 0), 2);
    // Neither payload so far names a media source. The second one has no campaign either, and it
    // leaves the earlier "spring" in place.
    EXPECT_EQ(am->UserProperty("AFMediaSource"), "");
    EXPECT_EQ(am->UserProperty("AFCampain"), "spring");
    const auto sent = Run([](auto& a) { a.SetAFConvertionDataProperties(R"({"media_source":"ads","campaign":"c2"})"); });
    // The counter stood at 2 after two payloads without a media source; this single payload with
    // one takes it to 4.
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::AF_DATA_GOT, 0), 4);
    EXPECT_EQ(am->UserProperty("AFMediaSource"), "ads");
    EXPECT_EQ(am->UserProperty("AFCampain"), "c2");
    // Stops the test here if nothing was sent, because the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "AFConData");
}

}  // namespace
