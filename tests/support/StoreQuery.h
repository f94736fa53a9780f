#pragma once
// One integer read from a running server's store, for tests that check what the server kept
// (-1 when the query gives no row).
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "server/store/Store.h"

namespace testsupport {

inline int64_t QueryInt(server::Store& store, const std::string& sql) {
    return store.WithConnection([&](sqlite3* db) {
        sqlite3_stmt* stmt = nullptr;
        int64_t n = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            n = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return n;
    });
}

}  // namespace testsupport
