#include "engine/PrefsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>
#include <fmt/ranges.h>
#include <limits>
#include <optional>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

// Long enough to ride over another writer's short transaction, short enough that a stuck lock
// costs a frame hitch rather than a freeze.
constexpr int kBusyTimeoutMs = 100;

std::string Cause(sqlite3* db, int rc) {
    std::string cause = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // The OS reason ("Permission denied", "No space left on device") is what the user can act on.
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
            if (db && sqlite3_system_errno(db) != 0) {
                cause += fmt::format(" ({})", std::strerror(sqlite3_system_errno(db)));
            }
            break;
        default: break;
    }
    return cause;
}

struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// An empty view may carry a null pointer, which SQLite would bind as NULL rather than as "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// Reads the file before anything writes to it, so that a file that is not ours is refused as it
// is. Returns an empty string when the file is a preferences file or an empty database.
std::string CheckSchema(sqlite3* db, bool& hasPrefs) {
    Statement objects;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master", -1, &objects.handle, nullptr);
    hasPrefs = false;
    int objectCount = 0;
    if (rc != SQLITE_OK) return Cause(db, rc);
    while ((rc = sqlite3_step(objects.handle)) == SQLITE_ROW) {
        ++objectCount;
        if (ColumnText(objects.handle, 0) == "prefs") hasPrefs = true;
    }
    if (rc != SQLITE_DONE) return Cause(db, rc);
    if (!hasPrefs) {
        return objectCount == 0 ? std::string{}
                                : "not a preferences file (the database has no 'prefs' table)";
    }

    Statement columns;
    rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1,
                            &columns.handle, nullptr);
    std::vector<std::string> names;
    bool keyIsPrimary = false;
    if (rc != SQLITE_OK) return Cause(db, rc);
    while ((rc = sqlite3_step(columns.handle)) == SQLITE_ROW) {
        names.emplace_back(ColumnText(columns.handle, 0));
        if (names.back() == "key" && sqlite3_column_int(columns.handle, 1) == 1) keyIsPrimary = true;
    }
    if (rc != SQLITE_DONE) return Cause(db, rc);
    if (names != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary) {
        return fmt::format("wrong schema: table 'prefs' has columns ({}), expected (key primary "
                           "key, type, value)",
                           fmt::join(names, ", "));
    }
    return {};
}

// A damaged file can pass the schema read and still break every later write (a damaged index
// makes the upsert fail or add a second row for a key), so the whole file is checked before use.
// Only reads: a refused file stays as it was.
std::string CheckIntegrity(sqlite3* db, const std::string& path) {
    Statement check;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &check.handle, nullptr);
    if (rc != SQLITE_OK) return "damaged file: " + Cause(db, rc);
    rc = sqlite3_step(check.handle);
    if (rc != SQLITE_ROW) return "damaged file: " + Cause(db, rc);
    if (std::string_view verdict = ColumnText(check.handle, 0); verdict != "ok") {
        return fmt::format("damaged file: {}", verdict);
    }
    // SQLite reads a torn last page as if zero-filled and would pad the file on the next write.
    Statement pageSize;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &pageSize.handle, nullptr) != SQLITE_OK ||
        sqlite3_step(pageSize.handle) != SQLITE_ROW) {
        return "damaged file: " + Cause(db, sqlite3_errcode(db));
    }
    const auto page = static_cast<std::uintmax_t>(sqlite3_column_int64(pageSize.handle, 0));
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && page > 0 && size % page != 0) {
        return fmt::format("damaged file: its length ({} bytes) is not a whole number of {}-byte pages",
                           size, page);
    }
    return {};
}

// SQLite reports a folder it cannot create the file (or its journal) in as a missing or
// read-only database; the folder is what the user has to fix.
std::string FolderProblem(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        return fmt::format("the folder {} cannot be reached ({})", folder.string(), ec.message());
    }
    if (!fs::is_directory(status)) return fmt::format("the folder {} does not exist", folder.string());
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return fmt::format("the folder {} cannot be written ({})", folder.string(), std::strerror(errno));
    }
    return {};
}

// Counts commits by other connections; unchanged means the rows read are still the file's.
sqlite3_int64 DataVersion(sqlite3* db) {
    Statement version;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &version.handle, nullptr) != SQLITE_OK ||
        sqlite3_step(version.handle) != SQLITE_ROW) {
        return -1;
    }
    return sqlite3_column_int64(version.handle, 0);
}

// Rows this build cannot read stay in the file untouched (a later write of the key replaces them).
void LoadRows(sqlite3* db, const std::string& path, PrefsMap& values, int& rc) {
    values.clear();
    Statement rows;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rows.handle, nullptr);
    if (rc != SQLITE_OK) return;
    while ((rc = sqlite3_step(rows.handle)) == SQLITE_ROW) {
        std::string key(ColumnText(rows.handle, 0));
        std::string_view type = ColumnText(rows.handle, 1);
        int valueType = sqlite3_column_type(rows.handle, 2);
        std::optional<PrefValue> value;
        if (type == kPrefsTypeInt && valueType == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(rows.handle, 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                value = static_cast<int>(v);
            }
        } else if (type == kPrefsTypeFloat &&
                   (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            value = static_cast<float>(sqlite3_column_double(rows.handle, 2));
        } else if (type == kPrefsTypeFloat && valueType == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            value = std::numeric_limits<float>::quiet_NaN();
        } else if (type == kPrefsTypeString && (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB)) {
            value = std::string(ColumnText(rows.handle, 2));
        }
        if (value) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::Warning(fmt::format("Prefs: {}: key '{}' skipped: unreadable value of type '{}'",
                                     path, key, type));
        }
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path, PrefsMap& values,
                                             std::string& error) {
    values.clear();
    if (path.empty()) {
        // SQLite would open a private temporary database for "", which would lose every write.
        error = "no path given";
        return nullptr;
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(path));
    auto fail = [&](std::string cause) {
        error = fmt::format("{}: {}", path, cause);
        values.clear();
        return nullptr;
    };

    // Nothing can be created or journalled in a folder that cannot be written.
    if (std::string cause = FolderProblem(path); !cause.empty()) {
        return fail(cause.find("does not exist") != std::string::npos
                        ? fmt::format("unable to open database file: {}", cause)
                        : cause);
    }
    int rc = sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    sqlite3* db = store->db_;
    if (rc != SQLITE_OK) return fail(Cause(db, rc));
    sqlite3_extended_result_codes(db, 1);
    // SQLite falls back to read-only when the file is write-protected; every write would fail.
    if (sqlite3_db_readonly(db, "main") == 1) return fail("the file is read-only (permission denied)");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Every check reads, in one read transaction, before anything writes: the journal-mode
    // switch rewrites the header, so a file refused after it would no longer be as it was.
    if ((rc = Exec(db, "BEGIN")) != SQLITE_OK) return fail(Cause(db, rc));
    bool hasTable = false;
    std::string cause = CheckSchema(db, hasTable);
    if (cause.empty()) cause = CheckIntegrity(db, path);
    if (cause.empty() && hasTable) {
        LoadRows(db, path, values, rc);
        if (rc != SQLITE_OK) cause = Cause(db, rc);
    }
    sqlite3_int64 versionRead = DataVersion(db);
    Exec(db, cause.empty() ? "COMMIT" : "ROLLBACK");
    if (!cause.empty()) return fail(cause);

    if ((rc = Exec(db, kPrefsJournalModeSql)) != SQLITE_OK) return fail(Cause(db, rc));
    if ((rc = Exec(db, kPrefsSynchronousSql)) != SQLITE_OK) return fail(Cause(db, rc));
    // Taking the write lock now reports a file held by another writer at open, not at first Set.
    if ((rc = Exec(db, "BEGIN IMMEDIATE")) != SQLITE_OK) return fail(Cause(db, rc));
    rc = Exec(db, kPrefsTableSql);
    // Another process may have written between the read and the lock: read its rows instead.
    if (rc == SQLITE_OK && DataVersion(db) != versionRead) LoadRows(db, path, values, rc);
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) {
        std::string writeCause = Cause(db, rc);
        Exec(db, "ROLLBACK");
        return fail(writeCause);
    }

    if ((rc = sqlite3_prepare_v3(db, kPrefsUpsertSql, -1, SQLITE_PREPARE_PERSISTENT,
                                 &store->upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1,
                                 SQLITE_PREPARE_PERSISTENT, &store->delete_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT,
                                 &store->deleteAll_, nullptr)) != SQLITE_OK) {
        return fail(Cause(db, rc));
    }
    return store;
}

PrefsStore::~PrefsStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    // The last connection to close checkpoints the write-ahead log back into the file.
    if (sqlite3_close(db_) != SQLITE_OK) {
        Log::Error(fmt::format("Prefs: {}: closing failed: {}", path_, sqlite3_errmsg(db_)));
    }
}

bool PrefsStore::Run(sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE;
    if (!ok) error = fmt::format("{}: {}", path_, Cause(db_, rc));
    sqlite3_reset(statement);
    // The bound key is a caller's view; drop it before it dangles.
    sqlite3_clear_bindings(statement);
    return ok;
}

bool PrefsStore::WriteInt(std::string_view key, int value, std::string& error) {
    BindText(upsert_, 1, key);
    sqlite3_bind_text(upsert_, 2, kPrefsTypeInt, -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 3, value);
    return Run(upsert_, error);
}

bool PrefsStore::WriteFloat(std::string_view key, float value, std::string& error) {
    BindText(upsert_, 1, key);
    sqlite3_bind_text(upsert_, 2, kPrefsTypeFloat, -1, SQLITE_STATIC);
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    return Run(upsert_, error);
}

bool PrefsStore::WriteString(std::string_view key, std::string_view value, std::string& error) {
    BindText(upsert_, 1, key);
    sqlite3_bind_text(upsert_, 2, kPrefsTypeString, -1, SQLITE_STATIC);
    BindText(upsert_, 3, value);
    return Run(upsert_, error);
}

bool PrefsStore::Delete(std::string_view key, std::string& error) {
    BindText(delete_, 1, key);
    return Run(delete_, error);
}

bool PrefsStore::DeleteAll(std::string& error) { return Run(deleteAll_, error); }

bool PrefsStore::Begin(std::string& error) {
    const int rc = Exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) error = fmt::format("{}: {}", path_, Cause(db_, rc));
    return rc == SQLITE_OK;
}

bool PrefsStore::Commit(std::string& error) {
    const int rc = Exec(db_, "COMMIT");
    if (rc == SQLITE_OK) return true;
    error = fmt::format("{}: {}", path_, Cause(db_, rc));
    Rollback();
    return false;
}

void PrefsStore::Rollback() {
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
}

}  // namespace engine
