// The random-ship window as the game learns it from the real server: the hub's entry from the
// home screen reads the window and starts the mode's controller with the server's answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <tuple>

#include "GameWithServer.h"
#include "backend/RequestMananger.h"
#include "engine/SceneManager.h"
#include "hangar/HomeController.h"
#include "pvp/PVPRandomModeController.h"

namespace {

class RandomShipWindow : public pvptest::GameWithServer {
protected:
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-randomship", "RANDOMWIN1");
    }
};

TEST_F(RandomShipWindow, InsideTheServersWindowTheHomesPvPEntryOpensTheMode) {
    server->AdvanceClock(3 * 3600);  // 13:00 UTC, an hour before the noon window closes

    std::optional<std::tuple<bool, bool, int64_t>> heard;
    RequestMananger::Instance()->ReadPvPRandomInfoBehaviour->Request(
        [&](bool enable, bool ontime, int64_t ms) { heard = {enable, ontime, ms}; });
    ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }));
    EXPECT_EQ(heard, (std::tuple<bool, bool, int64_t>{true, true, 3600 * 1000}));

    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepFrames(2);
    HomeController* home = HomeController::Existing();
    ASSERT_NE(home, nullptr);
    ASSERT_FALSE(PVPRandomModeController::Instance()->IsInitialize());
    home->ClickMultiplayer();
    ASSERT_TRUE(RunUntil([] { return NextScene() == "EndLessChose"; }));
    EXPECT_TRUE(PVPRandomModeController::Instance()->IsInitialize());
    EXPECT_TRUE(PVPRandomModeController::Instance()->IsRandomShipOpening());
}

}  // namespace
