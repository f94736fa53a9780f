#pragma once
// The SQLite file behind Prefs: one table, one prepared statement per kind of write, each write
// its own committed transaction with synchronous=FULL so it survives a crash once it returns,
// unless a batch groups several writes into one transaction.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The file format, shared with the benchmark so its raw baseline writes the same way.
inline constexpr const char* kPrefsTableSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
inline constexpr const char* kPrefsUpsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
inline constexpr const char* kPrefsJournalModeSql = "PRAGMA journal_mode = WAL";
inline constexpr const char* kPrefsSynchronousSql = "PRAGMA synchronous = FULL";
// Type tags stored in the type column.
inline constexpr const char* kPrefsTypeInt = "int";
inline constexpr const char* kPrefsTypeFloat = "float";
inline constexpr const char* kPrefsTypeString = "string";

class PrefsStore {
public:
    // Opens or creates the file and loads every readable row into values. On failure returns
    // null and sets error to "<path>: <cause>"; the file is left untouched.
    static std::unique_ptr<PrefsStore> Open(const std::string& path, PrefsMap& values,
                                            std::string& error);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Each returns false with error set when the write did not reach the file.
    bool WriteInt(std::string_view key, int value, std::string& error);
    bool WriteFloat(std::string_view key, float value, std::string& error);
    bool WriteString(std::string_view key, std::string_view value, std::string& error);
    bool Delete(std::string_view key, std::string& error);
    bool DeleteAll(std::string& error);

    // A batch: the writes between Begin and Commit land as one transaction with one sync.
    // A process that dies before Commit leaves the file as it was at Begin.
    bool Begin(std::string& error);
    bool Commit(std::string& error);
    void Rollback();

    const std::string& path() const { return path_; }

private:
    explicit PrefsStore(std::string path) : path_(std::move(path)) {}
    bool Run(sqlite3_stmt* statement, std::string& error);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
