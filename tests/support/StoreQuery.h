#pragma once
// One integer read from a running server's store, for tests that check what the server kept
// (-1 when the query gives no row), on whichever back-end the server stores in; and a social
// account bound to a player, for tests that need one.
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

// Binds social account `subject` of the development provider ("fb") to `player`, as a verified
// sign-in and link would; true when stored.
inline bool BindSocialAccount(server::Store& store, const std::string& player, const std::string& subject) {
    return store.WithDb([&](server::db::Connection& db) {
        server::db::Statement bind(db, "INSERT INTO social_bindings (provider, subject, player_id, bound_at) VALUES ('fb', ?1, ?2, 0)");
        if (!bind) return false;
        bind.Text(1, subject);
        bind.Text(2, player);
        return bind.Step() == server::db::kDone;
    });
}

}  // namespace testsupport
