// The tournament scene against the real server when the device's own date is not the day: the
// day's configuration is read on the web clock's date, read again as soon as the clock syncs when
// it could not wait for it, and an answer with no tournament in it is never kept for the run, so
// the player sees the on-going round and not "the tournament has ended" until a restart.
#include <gtest/gtest.h>

#include <string>

#include "CompetitionsTest.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "framework/SceneNames.h"
#include "framework/time/AsynDateTime.h"
#include "framework/time/WebServiceConfig.h"
#include "hangar/DrawnFrame.h"
#include "backend/RequestMananger.h"
#include "profile/ItemManager.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace {

using competitionstest::CompetitionsTest;

class TournamentClock : public CompetitionsTest {
protected:
    // What the scene draws: "ongoing", "ended" or "" (still loading).
    static std::string Drawn() {
        const drawn::Frame frame = drawn::Frame::Now();
        engine::GameObject* going = engine::GameObject::Find("Tournament/OnGoing");
        engine::GameObject* ended = engine::GameObject::Find("Tournament/End");
        if (going && going->activeInHierarchy() && frame.WidthDrawn(going->transform()->Find("League")->gameObject()) > 0.0f) {
            return "ongoing";
        }
        const std::string endText = Localization::LocalizationManager::Instance()->GetLocalizedValue("txt_tournament_end");
        if (ended && ended->activeInHierarchy() && frame.ShowsText(endText, ended)) {
            return "ended";
        }
        return "";
    }
    void Exec(const std::string& sql) {
        server.store().WithDb([&](server::db::Connection& db) {
            std::string error;
            ASSERT_TRUE(db.Exec(sql.c_str(), error)) << error;
        });
    }
};

TEST_F(TournamentClock, TheRoundShowsOnceTheDayIsKnownAndAnEmptyAnswerIsNeverKept) {
    enum class Then { Nothing, ClockReachable, ScheduleBackAndReopened };
    const struct {
        const char* name;
        bool deviceDateWrong;  // a year behind the day
        bool clockReachable;   // at first
        bool schedule;         // the server has today's tournament at first
        Then then;
        const char* first;  // the first view the player sees
    } cases[] = {
        {"the device a year behind, the web clock answering", true, true, true, Then::Nothing, "ongoing"},
        {"the device a year behind, the web clock answering only later", true, false, true, Then::ClockReachable, "ended"},
        {"no tournament today at first, then one scheduled", false, true, false, Then::ScheduleBackAndReopened, "ended"},
    };
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ItemManager::tournamentLeague = 2;
    ItemManager::activeTourCP = static_cast<CPRange>(2);
    const int64_t today = engine::Clock::UtcNowTicks();
    Exec("CREATE TABLE kept_schedules AS SELECT * FROM tournament_schedules");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a fresh run of the game: no clock synced yet, nothing read.
        if (AsynDateTime::mInstance) engine::DestroyImmediate(AsynDateTime::mInstance->gameObject());
        RequestMananger::Instance()->ReadTournamentConfig->isConfigLoaded = false;
        engine::Clock::SetFixed(c.deviceDateWrong ? today - 365 * engine::Clock::TicksPerDay : today, 0);
        WebServiceConfig::Override(WebServiceConfig::kWebTimeUrl, c.clockReachable ? server.url("/") : "http://127.0.0.1:1/");
        if (!c.schedule) Exec("DELETE FROM tournament_schedules");

        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kTournament));
        std::string first;
        ASSERT_TRUE(RunUntil([&] { return !(first = Drawn()).empty(); }, 60.0)) << "the scene shows a view";
        EXPECT_EQ(first, c.first);
        switch (c.then) {
            case Then::Nothing: break;
            case Then::ClockReachable:
                WebServiceConfig::Override(WebServiceConfig::kWebTimeUrl, server.url("/"));
                break;
            case Then::ScheduleBackAndReopened:
                Exec("INSERT INTO tournament_schedules SELECT * FROM kept_schedules");
                ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kTournament));
                break;
        }
        EXPECT_TRUE(RunUntil([] { return Drawn() == "ongoing"; }, 60.0)) << "the day's round is on";
        EXPECT_EQ(Drawn(), "ongoing");
    }
}

}  // namespace
