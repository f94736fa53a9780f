#pragma once
// One integer read from a running server's store, for tests that check what the server kept
// (-1 when the query gives no row), on whichever back-end the server stores in.
#include <cstdint>
#include <string>

#include "server/store/Store.h"

namespace testsupport {

inline int64_t QueryInt(server::Store& store, const std::string& sql) {
    return store.WithDb([&](server::db::Connection& db) -> int64_t {
        server::db::Statement statement(db, sql.c_str());
        if (statement && statement.Step() == server::db::kRow) return statement.ColumnInt(0);
        return -1;
    });
}

}  // namespace testsupport
