#pragma once
// The server's one SQLite connection, behind a mutex. Opening checks the file before anything
// is written to it: a file that is not a database, is damaged, belongs to another program or was
// written by a newer server is refused with the reason and left exactly as it was. A file of
// ours at an older schema version is brought up to date by the migrations, each in its own
// transaction, counted by PRAGMA user_version.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/reports/ReportSink.h"

struct sqlite3;

namespace server {

class Store {
public:
    struct Opened;
    // ":memory:" gives a private in-memory database (the in-process test fixture).
    static Opened Open(const std::string& path);

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The schema version this server writes; a file above it is refused.
    static int CurrentSchemaVersion();
    // Marks the file as this server's (PRAGMA application_id).
    static constexpr int32_t kApplicationId = 0x56525356;  // "VRSV"

    int SchemaVersion();
    std::optional<int64_t> ManualClockReading();
    void SetManualClockReading(int64_t unixSeconds);
    // Moves the stored manual reading on and answers the new one; false when none is stored.
    std::optional<int64_t> AdvanceManualClock(int64_t seconds);

    // Runs `work(sqlite3*)` on the connection under the store's lock and answers its result: the
    // modules' own statements go through here (bound parameters only, never text built from
    // input).
    template <class Work>
    auto WithConnection(Work&& work) {
        std::lock_guard lock(mutex_);
        return work(db_);
    }
    // The installation reports, in the order received.
    bool AddReport(const StoredReport& report, std::string& error);
    std::vector<StoredReport> Reports();

private:
    explicit Store(sqlite3* db) : db_(db) {}
    std::mutex mutex_;
    sqlite3* db_;
};

struct Store::Opened {
    std::unique_ptr<Store> store;
    std::string error;  // why the file was refused; empty when `store` is set
    explicit operator bool() const { return store != nullptr; }
};

}  // namespace server
