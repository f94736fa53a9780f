// The realtime-database client of the game against the real server: the "Control" switches gate
// which reads start (by level), gifts are granted once per title, offers reach the rent manager
// and the best-sale window opens per device.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/identity/BackendIdentity.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/HandleAward.h"
#include "liveops/Rentmanager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "services/FirebaseManager.h"
#include "services/NotificationManager.h"
#include "support/EngineTest.h"
#include "support/VoidrushServer.h"

namespace {

using Reads = std::vector<std::string>;

// Fixture that keeps the server as a member: it is built before SetUp runs and outlives TearDown,
// so AbortAll ends the open requests while the server is still there.
class LiveOpsNodes : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.UseForGame();
    }
    void TearDown() override {
        engine::net::WebRequest::AbortAll();
        EngineTest::TearDown();
    }
    // One start of the client: reads "Control" and whatever it switches on, with every answer
    // in (lock-step: a frame per exchange).
    FirebaseManager* Start() {
        auto* fm = FirebaseManager::Instance();
        StepFrames(6);
        return fm;
    }
    // The client's "Control" read again, as a new run would do it.
    void ReadControl() {
        // Resets the client's own statics, such as the list of started reads, and nothing in
        // GAMESTATE or Rentmanager. Tests rely on that: they clear those values themselves when a
        // second read must show what it sets.
        FirebaseManager::ResetStatics();
        FirebaseManager::Instance()->GetControl();
        StepFrames(6);
    }
    testsupport::VoidrushServer server;
};

// The table pins the level at which each read starts: the gift is read at 3, rent and live-ops
// from 4, the best sale from 6. Switches must be integers: the string "1" starts nothing and
// `true` for isClan turns clans off, whereas a missing isClan leaves them on.
TEST_F(LiveOpsNodes, TheSwitchesStartTheirReadsFromTheirLevels) {
    const char* all = R"({"isGiveForAllUser":1,"isGiveByCheck":1,"isLiveOps":1,"isBestSale":1,"isListGive":1})";
    struct Case {
        const char* name;
        std::string control;  // empty: no node at all
        int level;
        Reads reads;
        bool clan;
        int listGift;
    };
    const Case cases[] = {
        {"no node: nothing applied", "", 10, {"Control"}, true, 0},
        {"an empty node keeps clans on", "{}", 10, {"Control"}, true, 0},
        {"clans off, nothing else read", R"({"isClan":0})", 10, {"Control"}, false, 0},
        {"level 3: only the gift", all, 3, {"Control", "Award/AllUser"}, true, 1},
        {"level 4: rent before live-ops", all, 4, {"Control", "Award/AllUser", "LiveOpsAndRent/Rent_v2", "LiveOpsAndRent/LiveOps"}, true, 1},
        {"level 5: no best sale yet", all, 5, {"Control", "Award/AllUser", "LiveOpsAndRent/Rent_v2", "LiveOpsAndRent/LiveOps"}, true, 1},
        {"level 6: the best sale too", all, 6,
         {"Control", "Award/AllUser", "LiveOpsAndRent/Rent_v2", "LiveOpsAndRent/LiveOps", "DataBestSale1"}, true, 1},
        {"a switch that is not an integer is off", R"({"isGiveForAllUser":"1","isClan":true})", 10, {"Control"}, false, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.control.empty()) {
            server.PutNode("Control", "null");
        } else {
            // The database keeps no empty objects, so "{}" is written as a node holding one switch
            // the client does not know; that covers a node that exists but sets nothing. Null,
            // above, stands for no node.
            server.PutNode("Control", c.control == "{}" ? R"({"unknown":1})" : c.control);
        }
        // Both values are put back for each case, because the client leaves them alone when a
        // switch is missing and the last case's result would show through.
        GAMESTATE::isClan = true;
        GAMESTATE::IsListGift = 0;
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        ReadControl();
        EXPECT_EQ(FirebaseManager::startedReads(), c.reads);
        EXPECT_EQ(GAMESTATE::isClan, c.clan);
        EXPECT_EQ(GAMESTATE::IsListGift, c.listGift);
    }
}

TEST_F(LiveOpsNodes, ThePlainStoreSwitchHoldsForTheRunAndStartsOffInTheNext) {
    server.PutNode("Control", R"({"isUseDataDecode":1})");
    Start();
    EXPECT_TRUE(GAMESTATE::isUseDataDecode);
    server.PutNode("Control", R"({"isUseDataDecode":0})");
    // The flag lives in GAMESTATE, which ReadControl does not reset, so this is a second read
    // within the same run.
    ReadControl();
    EXPECT_TRUE(GAMESTATE::isUseDataDecode) << "a zero never turns it back off in the run";
    GAMESTATE::ResetStatics();  // the next run
    ReadControl();
    EXPECT_FALSE(GAMESTATE::isUseDataDecode);
}

TEST_F(LiveOpsNodes, AGiftIsGrantedOncePerTitle) {
    server.PutNode("Control", R"({"isGiveForAllUser":1})");
    server.PutNode("Award/AllUser", R"({"Tit":"winter","Set1":"[1,2]","Set2":"","Set3":""})");
    Start();
    EXPECT_EQ(GAMESTATE::IsGift, 1);
    EXPECT_EQ(HandleAward::Tit, "winter");
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::TIT_GIFT_ALL, ""), "winter");

    // The same title with other sets: stored, not granted again.
    GAMESTATE::IsGift = 0;
    server.PutNode("Award/AllUser", R"({"Tit":"winter","Set1":"[9,9]"})");
    // The title "winter" is already stored under TIT_GIFT_ALL, so the award's sets are replaced
    // but IsGift, cleared above, stays 0.
    ReadControl();
    EXPECT_EQ(GAMESTATE::award.Set1, "[9,9]");
    EXPECT_EQ(GAMESTATE::IsGift, 0);
    EXPECT_EQ(HandleAward::Tit, "winter");

    // A new title grants again.
    server.PutNode("Award/AllUser", R"({"Tit":"spring"})");
    ReadControl();
    EXPECT_EQ(HandleAward::Tit, "spring");
    EXPECT_EQ(GAMESTATE::IsGift, 1);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::TIT_GIFT_ALL, ""), "spring");

    // A node that is not an award changes nothing.
    server.PutNode("Award/AllUser", R"(["not","an","award"])");
    ReadControl();
    EXPECT_EQ(HandleAward::Tit, "spring");
    EXPECT_EQ(GAMESTATE::award.Tit, "spring");
}

TEST_F(LiveOpsNodes, OffersReachTheRentManagerUnlessAlreadyTaken) {
    server.PutNode("Control", R"({"isGiveByCheck":1,"isLiveOps":1})");
    // `_reference` and `reference` name the Prefs keys that say whether an offer has been taken.
    // The keys are unset at first, so both offers arrive; the second half sets them and the same
    // node then gives nothing. HasShip9 stays 1 throughout, so it is not what makes the
    // difference.
    server.PutNode("LiveOpsAndRent", R"({"Rent_v2":{"_id":3,"index":7,"_reference":"RentTaken7","_price1":10,"_price2":20},
                                         "LiveOps":{"id":2,"reference":"LiveOpsBought2","referenceShip":"HasShip9","price":99}})");
    DecodeData::Set(GAMESTATE::LEVEL, 4);
    engine::Prefs::SetInt("HasShip9", 1);
    Start();
    EXPECT_EQ(GAMESTATE::has_rentpack, 1);
    ASSERT_TRUE(Rentmanager::current_rentpack);
    EXPECT_EQ(Rentmanager::current_rentpack->index, 7);
    EXPECT_EQ(GAMESTATE::hasLiveOps, 1);
    ASSERT_TRUE(Rentmanager::current_liveops);
    EXPECT_EQ(Rentmanager::current_liveops->price, 99);

    // Both flags and the manager's offers are cleared by hand; the 1s of the first read would
    // otherwise still stand.
    GAMESTATE::has_rentpack = 0;
    GAMESTATE::hasLiveOps = 0;
    Rentmanager::ResetStatics();
    engine::Prefs::SetInt("RentTaken7", 1);
    engine::Prefs::SetInt("LiveOpsBought2", 1);
    ReadControl();
    EXPECT_EQ(GAMESTATE::has_rentpack, 0);
    EXPECT_EQ(GAMESTATE::hasLiveOps, 0);
}

TEST_F(LiveOpsNodes, TheBestSaleWindowOpensOncePerDeviceWithinItsDays) {
    server.PutNode("Control", R"({"isBestSale":1})");
    DecodeData::Set(GAMESTATE::LEVEL, 6);
    Start();
    const auto days = [](int d) { return TimeSpan::FromWholeSeconds(int64_t{86400} * d); };
    const auto hours = [](int h) { return TimeSpan::FromWholeSeconds(int64_t{3600} * h); };
    struct Case {
        const char* name;
        TimeSpan startAgo;         // the sale's start, before now (negative: ahead)
        int days;
        std::optional<TimeSpan> storedAgo;  // this device's window start, before now
        int typeDevice;
        bool open;
        bool storedChanges;
        bool scheduled;
    };
    // A device that has a start of its own is measured from that start, not from the sale's. Row
    // two: the sale began 5 days ago and lasts 3, yet the device began 2 days ago, so it is open.
    // Row three: 4 days on the device is past 3, so it is closed. Row four: a device start 9 days
    // ago is older than a sale begun an hour ago, so it is replaced.
    const Case cases[] = {
        {"first seen 2 days into a 3-day sale", days(2), 3, std::nullopt, 0, true, true, false},
        {"the device window still runs", days(5), 3, days(2), 0, true, false, false},
        {"the device window is over", days(6), 3, days(4), 0, false, false, false},
        {"a newer sale replaces an older device start", hours(1), 1, days(9), 1, true, true, false},
        {"starts in 12 hours: closed, reminders scheduled", -hours(12), 1, std::nullopt, 0, false, false, true},
        {"starts in 2 days: nothing scheduled", -days(2), 1, std::nullopt, 0, false, false, false},
        {"another device type: no window", hours(1), 3, std::nullopt, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One reading of the clock serves both stamps. The rows stay at least an hour away from
        // the window's bounds, so the frames stepped later do not tip a case over.
        const DateTime now = TimeFromToGoogle::Instance()->UtcNow();
        const DateTime start = now - c.startAgo;
        if (c.storedAgo) TimeFromToGoogle::WriteTimeStamp(stored_keys::OUT_OF_DATE_TIME, now - *c.storedAgo);
        else engine::Prefs::DeleteKey(stored_keys::OUT_OF_DATE_TIME);
        const std::string storedBefore = engine::Prefs::GetString(stored_keys::OUT_OF_DATE_TIME, "");
        server.PutNode("DataBestSale1", nlohmann::json{{"outOfDate", TimeFromToGoogle::ToTimeStamp(start)},
                                                       {"type", 2},
                                                       {"typeDevice", c.typeDevice},
                                                       {"totalDaySale", c.days}}
                                            .dump());
        // Starts at the opposite of the expected answer, so the client must set the flag itself.
        // For device type 2 it must not, and the opposite value still stands at the check.
        GAMESTATE::isBestSale = !c.open;
        const int pushesBefore = NotificationManager::Instance()->bestSalePushes();
        ReadControl();
        ASSERT_TRUE(GAMESTATE::dataBestSale);
        EXPECT_EQ(GAMESTATE::dataBestSale->typeDevice, c.typeDevice);
        if (c.typeDevice == 2) {
            EXPECT_EQ(GAMESTATE::isBestSale, !c.open) << "no window computed";
        } else {
            EXPECT_EQ(GAMESTATE::isBestSale, c.open);
        }
        EXPECT_EQ(engine::Prefs::GetString(stored_keys::OUT_OF_DATE_TIME, "") != storedBefore, c.storedChanges);
        EXPECT_EQ(NotificationManager::Instance()->bestSalePushes() - pushesBefore, c.scheduled ? 1 : 0);
        if (c.open && !c.storedChanges) {
            EXPECT_EQ(TimeFromToGoogle::ToTimeStamp(GAMESTATE::timeStartBestSaleInDevice), storedBefore);
        }
    }
}

// The window's bounds are exclusive: exactly at the sale's start and exactly its length later it
// is closed. (The record arrives the same way from the backend's best-sale reply.)
TEST_F(LiveOpsNodes, TheBestSaleWindowIsClosedOnBothBounds) {
    auto* fm = Start();
    // Day 0 puts the sale's start at now; day 1 puts the start plus its one-day length at now.
    // GetTimeBestSale is called with no frame stepped after `now` is read, since a clock that
    // moved on would leave the bound.
    for (int daysAgo : {0, 1}) {
        SCOPED_TRACE(daysAgo);
        engine::Prefs::DeleteKey(stored_keys::OUT_OF_DATE_TIME);
        const DateTime now = TimeFromToGoogle::Instance()->UtcNow();
        DataBestSale sale;
        sale.outOfDate = TimeFromToGoogle::ToTimeStamp(now - TimeSpan::FromWholeSeconds(int64_t{86400} * daysAgo));
        sale.totalDaySale = 1;
        GAMESTATE::dataBestSale = sale;
        GAMESTATE::isBestSale = true;
        fm->GetTimeBestSale();
        EXPECT_FALSE(GAMESTATE::isBestSale);
        EXPECT_EQ(engine::Prefs::GetString(stored_keys::OUT_OF_DATE_TIME, ""), "");
    }
    // Not a date stamp: nothing changes.
    GAMESTATE::dataBestSale->outOfDate = "soon";
    // Here true must stay: a stamp that cannot be read leaves the flag as it was instead of
    // closing the window.
    GAMESTATE::isBestSale = true;
    fm->GetTimeBestSale();
    EXPECT_TRUE(GAMESTATE::isBestSale);
}

// The real start-up: "LoadStart" enables the client, which reads the seeded switches from the
// server the game was pointed at.
TEST_F(LiveOpsNodes, StartUpAppliesTheServersSwitches) {
    server.PutNode("Control", R"({"isClan":0,"isGiveForAllUser":1})");
    server.PutNode("Award/AllUser", R"({"Tit":"welcome"})");
    scenes::RegisterGame();
    // The test does not call FirebaseManager itself, so the results below come from what loading
    // the first scene sets going.
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scenes::FirstSceneName()));
    StepSeconds(3.0f);
    EXPECT_FALSE(GAMESTATE::isClan);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::TIT_GIFT_ALL, ""), "welcome");
    EXPECT_EQ(GAMESTATE::IsGift, 1);
}

TEST_F(LiveOpsNodes, TheEventGiftCheckReadsOnlyThePlayersOwnEntries) {
    Start();
    // The first check fetches the install's identity before it reads.
    GAMESTATE::user_id = "NOBODY0001";
    // Called for the identity it fetches, with no callback to answer. PlayerId() is needed
    // afterwards as the key of the nodes below.
    FirebaseManager::Instance()->CheckGiveGift(nullptr);
    StepFrames(6);
    const std::string me = BackendIdentity::PlayerId();
    ASSERT_FALSE(me.empty());
    struct Case {
        const char* name;
        std::string check, award;  // the player's nodes; empty: none
        std::string id;            // GAMESTATE::user_id; empty: the player's own
        int outcome;
        AwardEvent expected;
    };
    // Outcome 2 means claimed before, 1 an award found, 0 none, and 9 is the value set before each
    // check, so it means the check left it alone. Amounts may be numbers or digits in a string
    // ("7" gives 7), a negative amount becomes 0 (-500 gold with 3 crystals gives 0 and 3), and an
    // award without Gold counts as none.
    const Case cases[] = {
        {"claimed before: the award is not read", R"({"id":"x"})", R"({"Gold":500,"Crytals":5})", "", 2, {}},
        {"an award waits", "", R"({"Gold":500,"Crytals":"7"})", "", 1, {500, 7}},
        {"an award without gold", "", R"({"Crytals":7})", "", 0, {}},
        {"nothing for the player", "", "", "", 0, {}},
        {"a negative award gives nothing", "", R"({"Gold":-500,"Crytals":3})", "", 1, {0, 3}},
        {"another player's entries are not readable", "", "", "SOMEONEELSE1", 9, {}},
        {"an id that is not one path part", "", "", "a/b", 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.PutNode("Check/" + me, c.check.empty() ? "null" : c.check);
        server.PutNode("AwardEvent/" + me, c.award.empty() ? "null" : c.award);
        // The other player's award really exists, so a result of 0 and 0 shows that it was not
        // handed over.
        server.PutNode("AwardEvent/SOMEONEELSE1", R"({"Gold":999,"Crytals":9})");
        GAMESTATE::user_id = c.id.empty() ? me : c.id;
        GAMESTATE::CheckClamGive = 9;
        GAMESTATE::awardevent = AwardEvent{};
        GAMESTATE::GetEvent = false;
        int answers = 0;
        bool answer = false;
        FirebaseManager::Instance()->CheckGiveGift([&](bool ok) {
            ++answers;
            answer = ok;
        });
        StepFrames(6);
        // The callback comes once and with true in each case, refused ids included; the outcome is
        // told by CheckClamGive.
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(answer);
        EXPECT_TRUE(GAMESTATE::GetEvent);
        EXPECT_EQ(GAMESTATE::CheckClamGive, c.outcome);
        EXPECT_EQ(GAMESTATE::awardevent.Gold, c.expected.Gold);
        EXPECT_EQ(GAMESTATE::awardevent.Crytals, c.expected.Crytals);
    }
}

}  // namespace
