#pragma once
// The base of a server fixture whose every case runs once on each store back-end (SQLite and
// PostgreSQL); instantiate its cases with VOIDRUSH_ON_EACH_STORE(Fixture).
#include "support/TestStores.h"
#include "support/VoidrushServer.h"

namespace servertest {

// The store back-end a case runs on, as its server's options.
class StoreCase : public testsupport::OnEachStore {
public:
    testsupport::VoidrushServer::Options ServerOptions() const {
        testsupport::VoidrushServer::Options options;
        options.db = testStore_.address();
        return options;
    }
};

}  // namespace servertest
