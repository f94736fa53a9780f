#pragma once
// A real server with players talking to its general API (/api1/as/pack), each over its own
// connection and under its own id.
#include <gtest/gtest.h>

#include <string>

#include "ClanPeer.h"
#include "support/VoidrushServer.h"

namespace servertest {

class GeneralApiServer : public ::testing::Test {
protected:
    testsupport::VoidrushServer server;
    ClanPeer Peer(const std::string& id) {
        ClanPeer peer(server.url(), id);
        peer.endpoint = "/api1/as/pack";
        return peer;
    }
};

}  // namespace servertest
