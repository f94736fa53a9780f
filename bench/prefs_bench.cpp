// What one durable preferences write costs through Prefs, beside the same upsert done straight
// on SQLite (same schema, pragmas and prepared statement), so the ratio is the layer's own cost.
// The files live under $TMPDIR (default /tmp); point it at a real disk to see fsync costs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "TempPrefsFile.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PrefsStore.h"

namespace {


// SQLite skips a write whose bytes equal what is stored, so each iteration changes the text.
class OneKiBText {
public:
    const std::string& Next() {
        ++counter_;
        for (size_t i = 0; i < 16; ++i) {
            text_[i] = static_cast<char>('a' + ((counter_ >> (4 * i)) & 0xf));
        }
        return text_;
    }

private:
    std::string text_ = std::string(1024, 'q');
    uint64_t counter_ = 0;
};

// The baseline: what a caller writing SQLite by hand would do for one write.
class RawStore {
public:
    explicit RawStore(const std::string& path) {
        ok_ = sqlite3_open(path.c_str(), &db_) == SQLITE_OK &&
              sqlite3_exec(db_, engine::kPrefsJournalModeSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db_, engine::kPrefsSynchronousSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db_, engine::kPrefsTableSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, engine::kPrefsUpsertSql, -1, &upsert_, nullptr) == SQLITE_OK;
    }
    ~RawStore() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }

    bool Upsert(const char* key, const char* type, auto bindValue) {
        sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
        bindValue(upsert_);
        bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        return done;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool ok_ = false;
};

bool OpenPrefs(benchmark::State& state, const bench::TempPrefsFile& file) {
    if (!file.ok() || !engine::Prefs::OpenFile(file.path()).ok) {
        state.SkipWithError("cannot open the preferences file");
        return false;
    }
    return true;
}

void BM_PrefsSetInt(benchmark::State& state) {
    bench::TempPrefsFile file;
    if (!OpenPrefs(state, file)) return;
    int value = 0;
    for (auto _ : state) engine::Prefs::SetInt("GoldDC", ++value);
    if (engine::Prefs::GetInt("GoldDC") != value) state.SkipWithError("a write was lost");
    engine::Prefs::Close();
}
BENCHMARK(BM_PrefsSetInt);

void BM_RawSqliteUpsertInt(benchmark::State& state) {
    bench::TempPrefsFile file;
    RawStore raw(file.path());
    if (!file.ok() || !raw.ok()) {
        state.SkipWithError("cannot open the database");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        ++value;
        bool done = raw.Upsert("GoldDC", engine::kPrefsTypeInt,
                               [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_RawSqliteUpsertInt);

void BM_PrefsSetString1KiB(benchmark::State& state) {
    bench::TempPrefsFile file;
    if (!OpenPrefs(state, file)) return;
    OneKiBText text;
    for (auto _ : state) engine::Prefs::SetString("Profile", text.Next());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
    engine::Prefs::Close();
}
BENCHMARK(BM_PrefsSetString1KiB);

void BM_RawSqliteUpsertString1KiB(benchmark::State& state) {
    bench::TempPrefsFile file;
    RawStore raw(file.path());
    if (!file.ok() || !raw.ok()) {
        state.SkipWithError("cannot open the database");
        return;
    }
    OneKiBText text;
    for (auto _ : state) {
        const std::string& value = text.Next();
        bool done = raw.Upsert("Profile", engine::kPrefsTypeString, [&value](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        });
        benchmark::DoNotOptimize(done);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_RawSqliteUpsertString1KiB);

// Reads are served from memory; level maps read up to 160 keys in a row.
void BM_PrefsGetInt(benchmark::State& state) {
    bench::TempPrefsFile file;
    if (!OpenPrefs(state, file)) return;
    for (int level = 1; level <= 160; ++level) {
        engine::Prefs::SetInt("PassCampaignDC" + std::to_string(level), level % 4);
    }
    const std::string key = "PassCampaignDC140";
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt(key, 1));
    engine::Prefs::Close();
}
BENCHMARK(BM_PrefsGetInt);

// Opening keeps the log quiet so the benchmark output stays readable.
[[maybe_unused]] const bool kQuietLog = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    return true;
}();

}  // namespace
