#pragma once
// What the event, boss and board handlers share: one write transaction and the place of a score.
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "server/store/Db.h"
#include "server/store/Statement.h"

namespace server::events {

// Runs `work` inside BEGIN IMMEDIATE ... COMMIT (ROLLBACK when it answers false).
template <class Work>
bool InTransaction(sqlite3* db, Work&& work) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    const bool ok = work();
    sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

template <class Work>
bool InTransaction(db::Connection& db, Work&& work) {
    if (!db.Begin()) return false;
    const bool ok = work();
    if (!ok) {
        db.Rollback();
        return false;
    }
    return db.Commit();
}

// The rank text of the first column of `statement` (already bound), or empty without a row.
inline std::string RankText(Statement& statement) {
    return statement.Step() == SQLITE_ROW ? std::to_string(statement.ColumnInt(0)) : std::string();
}

inline std::string RankText(db::Statement& statement) {
    return statement.Step() == db::kRow ? std::to_string(statement.ColumnInt(0)) : std::string();
}

}  // namespace server::events
