#include "server/app/AdminDump.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "server/store/Statement.h"
#include "server/store/Store.h"

namespace server {

namespace {

// A name from the database's own catalogue, quoted for a statement.
std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// On PostgreSQL: each row as the database writes it in JSON, binary columns as their length.
bool DumpPostgres(Store& store, const std::string& table, std::FILE* out, std::string& error) {
    return store.WithDb([&](db::Connection& db) {
        std::string columns;
        {
            db::Statement known(db, "SELECT column_name, data_type FROM information_schema.columns"
                                    " WHERE table_schema = current_schema() AND table_name = ?1 ORDER BY ordinal_position");
            known.Text(1, table);
            while (known.Step() == db::kRow) {
                const std::string column = Quoted(known.ColumnText(0).value_or(""));
                if (!columns.empty()) columns += ", ";
                columns += known.ColumnText(1).value_or("") == "bytea"
                               ? "octet_length(" + column + ")::text || ' bytes' AS " + column
                               : column;
            }
        }
        if (columns.empty()) {
            error = "the database has no table '" + table + "'";
            return false;
        }
        // The names come from the catalogue, never from the argument as given.
        const std::string sql = "SELECT row_to_json(r)::text FROM (SELECT " + columns + " FROM " + Quoted(table) + ") r";
        db::Statement rows(db, sql.c_str());
        int step;
        while ((step = rows.Step()) == db::kRow) {
            const auto row = nlohmann::ordered_json::parse(rows.ColumnText(0).value_or("{}"), nullptr, false);
            std::fprintf(out, "%s\n", row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        }
        if (step != db::kDone) {
            error = db.Error();
            return false;
        }
        return true;
    });
}

}  // namespace

bool DumpTable(Store& store, const std::string& table, std::FILE* out, std::string& error) {
    if (store.dialect() == db::Dialect::Postgres) return DumpPostgres(store, table, out, error);
    return store.WithConnection([&](sqlite3* db) {
        // The name must be one of the store's own tables; the query then names that table as the
        // store spells it, so the argument never becomes part of a statement.
        std::string name;
        {
            Statement known(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1"
                                " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
            known.Text(1, table);
            if (known.Step() == SQLITE_ROW) name = known.ColumnText(0).value_or("");
        }
        if (name.empty()) {
            error = "the database has no table '" + table + "'";
            return false;
        }
        const std::string sql = "SELECT * FROM \"" + name + "\" ORDER BY rowid";
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK) {
            // A table without row ids: in the store's own order.
            sqlite3_finalize(rows);
            rows = nullptr;
            const std::string plain = "SELECT * FROM \"" + name + "\"";
            if (sqlite3_prepare_v2(db, plain.c_str(), -1, &rows, nullptr) != SQLITE_OK) {
                error = sqlite3_errmsg(db);
                sqlite3_finalize(rows);
                return false;
            }
        }
        int step;
        while ((step = sqlite3_step(rows)) == SQLITE_ROW) {
            nlohmann::ordered_json row = nlohmann::ordered_json::object();
            for (int i = 0; i < sqlite3_column_count(rows); ++i) {
                const char* column = sqlite3_column_name(rows, i);
                switch (sqlite3_column_type(rows, i)) {
                    case SQLITE_INTEGER: row[column] = sqlite3_column_int64(rows, i); break;
                    case SQLITE_FLOAT: row[column] = sqlite3_column_double(rows, i); break;
                    case SQLITE_TEXT:
                        row[column] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, i)),
                                                  static_cast<size_t>(sqlite3_column_bytes(rows, i)));
                        break;
                    case SQLITE_BLOB:
                        row[column] = std::to_string(sqlite3_column_bytes(rows, i)) + " bytes";
                        break;
                    default: row[column] = nullptr; break;
                }
            }
            // Stored text is whatever a client sent: never let it break the line format.
            std::fprintf(out, "%s\n", row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        }
        sqlite3_finalize(rows);
        if (step != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            return false;
        }
        return true;
    });
}

}  // namespace server
