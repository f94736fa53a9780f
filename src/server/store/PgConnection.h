#pragma once
// The PostgreSQL back-end of the store's connection (through libpq, in its pipeline mode). A
// server built without libpq still understands a postgresql:// address and refuses it with the
// reason.
#include <memory>
#include <string>
#include <string_view>

#include "server/store/Db.h"

namespace server::db {

// Whether this server was built with the PostgreSQL client library.
bool PostgresAvailable();

// Whether `address` names a PostgreSQL database rather than an SQLite file.
bool IsPostgresUrl(std::string_view address);

// The parts of postgresql://USER@HOST:PORT/DB. Only a loopback host is taken: this server
// connects to nothing off its own machine. A password in the address is refused, since every
// user of the machine can read a process's arguments: libpq reads it from $PGPASSFILE or
// ~/.pgpass instead.
struct PostgresUrl {
    std::string user, host, database;
    int port = 5432;
    std::string error;  // why the address was refused; empty when it was taken
};
PostgresUrl ParsePostgresUrl(std::string_view url);

// One connection to the database `url` names; nullptr with the reason in `error`.
std::unique_ptr<Connection> ConnectPostgres(std::string_view url, std::string& error);

}  // namespace server::db
