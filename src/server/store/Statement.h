#pragma once
// One prepared statement of the store's connection. Values are bound as parameters, never
// spliced into the statement's text. Inside Store::WithConnection and Store::WithReader the
// connection keeps its statements prepared: a Statement then borrows the prepared one for its
// text and hands it back, reset and unbound, when it goes out of scope; elsewhere it is prepared
// and finalized on its own.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace server {

// The prepared statements of one connection, by their text. Only the holder of the connection
// (its lock or its turn in the reader pool) uses it.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache() { Clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    sqlite3* db() const { return db_; }
    // Finalizes every kept statement (before the connection closes).
    void Clear() {
        for (auto& [sql, entry] : entries_) sqlite3_finalize(entry.stmt);
        entries_.clear();
    }

    struct Entry {
        sqlite3_stmt* stmt;
        bool busy;
    };
    // The kept statement for `sql` when it is free; nullptr when it is in use (or cannot be
    // kept), and the caller prepares its own.
    Entry* Borrow(const char* sql) {
        auto it = entries_.find(std::string_view(sql));
        if (it == entries_.end()) {
            if (entries_.size() >= kMaxKept) return nullptr;
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK || !stmt) {
                sqlite3_finalize(stmt);
                return nullptr;
            }
            it = entries_.emplace(std::string(sql), Entry{stmt, false}).first;
        }
        if (it->second.busy) return nullptr;
        it->second.busy = true;
        return &it->second;
    }
    static void GiveBack(Entry* entry) {
        sqlite3_reset(entry->stmt);
        sqlite3_clear_bindings(entry->stmt);
        entry->busy = false;
    }

    // The cache of the connection the current thread holds (set by the store's scopes).
    static StatementCache*& Current() {
        thread_local StatementCache* current = nullptr;
        return current;
    }
    // Makes `cache` current for a scope.
    class Scope {
    public:
        explicit Scope(StatementCache* cache) : previous_(Current()) { Current() = cache; }
        ~Scope() { Current() = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        StatementCache* previous_;
    };

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Statements whose text is built at run time could grow the cache without end.
    static constexpr std::size_t kMaxKept = 512;
    sqlite3* db_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (StatementCache* cache = StatementCache::Current(); cache && cache->db() == db) {
            if ((kept_ = cache->Borrow(sql))) {
                stmt_ = kept_->stmt;
                return;
            }
        }
        sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() {
        if (kept_) {
            StatementCache::GiveBack(kept_);
        } else {
            sqlite3_finalize(stmt_);
        }
    }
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
    void Double(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
    void Null(int i) { sqlite3_bind_null(stmt_, i); }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(stmt_); }

    std::optional<std::string> ColumnText(int i) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return text ? std::optional<std::string>(text) : std::nullopt;
    }
    int64_t ColumnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
    double ColumnDouble(int i) const { return sqlite3_column_double(stmt_, i); }
    bool IsNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    const void* ColumnBlob(int i) const { return sqlite3_column_blob(stmt_, i); }
    size_t ColumnBytes(int i) const { return static_cast<size_t>(sqlite3_column_bytes(stmt_, i)); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    StatementCache::Entry* kept_ = nullptr;
};

}  // namespace server
