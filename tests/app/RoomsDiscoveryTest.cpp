// The executable learns where its server keeps the multiplayer rooms from the server's discovery
// document, so a match can connect without a second address on the command line.
#include <gtest/gtest.h>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "framework/time/WebServiceConfig.h"
#include "support/VoidrushServer.h"

namespace {

TEST(RoomsDiscovery, TheRunTakesTheRoomsAddressItsServerNames) {
    testsupport::VoidrushServer server;
    WebServiceConfig::Reset();
    RunOptions o;
    o.pilot = false;
    o.seconds = 0.1;
    o.prefsPath = TempProfile("rooms_discovery");
    o.server = server.url();
    // Read while the run is under way (the run puts the settings back when it ends).
    std::string rooms;
    o.beforeStep = [&] { rooms = WebServiceConfig::Get(WebServiceConfig::kRoomsUrl); };
    EXPECT_EQ(RunGame(o), 0);
    EXPECT_EQ(rooms, server.roomsUrl());
    WebServiceConfig::Reset();
}

}  // namespace
