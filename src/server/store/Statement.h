#pragma once
// One prepared statement of the store's connection, finalized when it goes out of scope. Values
// are bound as parameters, never spliced into the statement's text.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    void Text(int i, std::string_view v) {
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void Blob(int i, const void* data, size_t size) {
        sqlite3_bind_blob(stmt_, i, data, static_cast<int>(size), SQLITE_TRANSIENT);
    }
    void Int(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(stmt_); }

    std::optional<std::string> ColumnText(int i) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return text ? std::optional<std::string>(text) : std::nullopt;
    }
    int64_t ColumnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
    const void* ColumnBlob(int i) const { return sqlite3_column_blob(stmt_, i); }
    size_t ColumnBytes(int i) const { return static_cast<size_t>(sqlite3_column_bytes(stmt_, i)); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace server
