#pragma once
// A real server with players talking to its general API (/api1/as/pack), each over its own
// connection and under its own id. GeneralApiServerOnEachStore runs every case once on each store
// back-end (instantiated with VOIDRUSH_ON_EACH_STORE).
#include <gtest/gtest.h>

#include <string>

#include "ClanPeer.h"
#include "StoreCase.h"
#include "support/VoidrushServer.h"

namespace servertest {

inline testsupport::VoidrushServer::Options ServerOptionsFor(const ::testing::Test&) { return {}; }

template <class Base>
class GeneralApiServerOn : public Base {
protected:
    testsupport::VoidrushServer server{ServerOptionsFor(static_cast<const Base&>(*this))};
    ClanPeer Peer(const std::string& id) {
        ClanPeer peer(server.url(), id);
        peer.endpoint = "/api1/as/pack";
        return peer;
    }
};

using GeneralApiServer = GeneralApiServerOn<::testing::Test>;

inline testsupport::VoidrushServer::Options ServerOptionsFor(const StoreCase& test) { return test.ServerOptions(); }

using GeneralApiServerOnEachStore = GeneralApiServerOn<StoreCase>;

}  // namespace servertest
