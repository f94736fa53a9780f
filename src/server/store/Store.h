#pragma once
// The server's store: an SQLite file (or a private in-memory database) or, named by a
// postgresql:// address, a PostgreSQL database that several servers can share. One writer
// connection behind a mutex and a pool of connections that read at once beside it (for SQLite, a
// file in WAL), and on PostgreSQL a pool that writes beside it too (WithDbConcurrent), each
// connection keeping its prepared statements. The boards' places are kept in memory beside it
// (places()). Opening checks the file before anything is written to it: a file that is not a
// database, is damaged, belongs to another program or was written by a newer server is refused
// with the reason and left exactly as it was. A file of
// ours at an older schema version is brought up to date by the migrations, each in its own
// transaction, counted by PRAGMA user_version (in PostgreSQL, by the voidrush_schema table).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "server/reports/ReportSink.h"
#include "server/store/AnswerCache.h"
#include "server/store/Db.h"
#include "server/store/PlaceIndex.h"
#include "server/store/Statement.h"

struct sqlite3;

namespace server {

// What carries the boards' writes between the servers that share a store. Each server keeps the
// boards' places in its memory; a write tells every server which member changed, and each reads
// that member's row again: O(log n) on every server, never a reload of the whole board.
class BoardFeed {
public:
    using Changed = std::function<void(const std::string& family, const std::vector<std::string>& members)>;
    virtual ~BoardFeed() = default;
    // After a write of `member` on the boards of `family` has committed: tells every server, this
    // one included. Never waits on the others: what cannot be told now is told once it can be.
    virtual void Tell(const std::string& family, const std::string& member) = 0;
    // Starts handing on what the servers tell, on a thread of the feed's own: `changed(family,
    // members)` for rows to read again, `missed()` when some may have been missed (the feed was cut
    // off), after which every board is read again. Call once, before the boards are first filled.
    virtual void Follow(Changed changed, std::function<void()> missed) = 0;
    // Before a read: waits (a moment at most) until this server has read every write some server
    // had answered when the read began. False when that cannot be known (the feed is away): the
    // read then serves the boards as they stand here.
    virtual bool CatchUp() = 0;
};

class Store {
public:
    struct Opened;
    // ":memory:" gives a private in-memory database (the in-process test fixture); a
    // postgresql://USER@HOST:PORT/DB address, that PostgreSQL database; anything else is a file.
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
    // The same reading, or nothing at once while the writer is held (perhaps by the caller: a
    // module reads "now" inside its own transaction, where waiting for the writer never ends).
    std::optional<int64_t> TryManualClockReading();
    void SetManualClockReading(int64_t unixSeconds);
    // Moves the stored manual reading on and answers the new one; false when none is stored.
    std::optional<int64_t> AdvanceManualClock(int64_t seconds);

    db::Dialect dialect() const { return writer_->dialect(); }

    // Runs `work(db::Connection&)` on the writer connection under the store's lock and answers
    // its result: the modules' own statements go through here (bound parameters only, never
    // text built from input), on either back-end.
    template <class Work>
    auto WithDb(Work&& work) {
        const HeldWriter held(*this);
        StatementCache::Scope scope(writerStatements_.get());
        return work(*writer_);
    }
    // Runs `work(db::Connection&)` on a connection that writes beside the writer and the other
    // such connections, without the store's lock: on PostgreSQL one of a pool, elsewhere the
    // writer under its lock. Only for work that holds whatever else writes the same rows at the same
    // moment, as it must already when several servers share one PostgreSQL database: each step one
    // statement, or a transaction that locks the rows it reads before it writes what depends on them;
    // nothing kept in memory in step with the rows; no other WithDb inside it.
    //
    // On SQLite the writes go to the store's writing thread, which takes the writer for each turn
    // and with it every write queued meanwhile, together: one transaction, each write inside it in
    // a savepoint of its own (its own Begin, Commit and Rollback act on that savepoint), so one
    // write's refusal or failure undoes that write alone, and one commit for them all. The work
    // runs on that thread, so it must not wait for anything the caller's own thread holds. Each
    // caller gets its own work's result only once that commit has succeeded. When the shared transaction cannot commit (or a write's failure ended it),
    // every write of it runs again alone, so a work may run twice: it sets each of its outputs
    // from its start, and changes nothing outside the database before its caller has its result.
    template <class Work>
    auto WithDbConcurrent(Work&& work) {
        if (writers_.all.empty()) {
            if (!db_) return WithDb(std::forward<Work>(work));
            using Result = std::invoke_result_t<Work&, db::Connection&>;
            if constexpr (std::is_void_v<Result>) {
                QueuedWrite write{[&](db::Connection& db) { work(db); }, nullptr};
                WriteInTurn(write);
                return;
            } else {
                std::optional<Result> result;
                QueuedWrite write{[&](db::Connection& db) { result.emplace(work(db)); }, nullptr};
                WriteInTurn(write);
                return std::move(*result);
            }
        }
        Turn turn(writers_);
        StatementCache::Scope scope(turn.reader->statements.get());
        return work(*turn.reader->conn);
    }
    // Runs `work(db::Connection&)` on a connection of the reader pool, beside the writer and the
    // other readers; it sees every write committed before it began. An in-memory store has no
    // pool: the work then runs on the writer, under its lock. Never write through it.
    template <class Work>
    auto WithDbReader(Work&& work) {
        if (readers_.all.empty()) return WithDb(std::forward<Work>(work));
        Turn turn(readers_);
        StatementCache::Scope scope(turn.reader->statements.get());
        return work(*turn.reader->conn);
    }

    // Runs `work(sqlite3*)` on the SQLite writer under the store's lock: for the parts of the
    // server that still speak to SQLite alone. On any other back-end it throws.
    template <class Work>
    auto WithConnection(Work&& work) {
        if (!db_) throw std::logic_error("this part of the server needs the SQLite store");
        const HeldWriter held(*this);
        StatementCache::Scope scope(writerStatements_.get());
        return work(db_);
    }
    // Runs `work(sqlite3*)` on a read-only connection of the pool, beside the writer and the
    // other readers; it sees every write committed before it began. An in-memory store has no
    // pool: the work then runs on the writer, under its lock. Never write through it.
    template <class Work>
    auto WithReader(Work&& work) {
        if (!db_) throw std::logic_error("this part of the server needs the SQLite store");
        if (readers_.all.empty()) return WithConnection(std::forward<Work>(work));
        Turn turn(readers_);
        StatementCache::Scope scope(turn.reader->statements.get());
        return work(turn.reader->db);
    }
    // The in-memory place index of every board (each module fills and keeps its own in step
    // with its writes, under the writer's lock).
    PlaceBoards& places() { return places_; }
    // Board answers kept between writes (the board module drops them on each of its writes).
    AnswerCache& boardAnswers() { return boardAnswers_; }
    // With other servers writing the same boards: what tells them of this one's writes and this
    // one of theirs (none when this server is alone).
    void ShareBoards(std::unique_ptr<BoardFeed> feed) { boardFeed_ = std::move(feed); }
    BoardFeed* boardFeed() { return boardFeed_.get(); }
    // Held while a server puts its first-start data in: on PostgreSQL a lock on the database that
    // servers started at once take in turn, so the data goes in once and each finds it there.
    class SeedTurn {
    public:
        explicit SeedTurn(Store& store);
        ~SeedTurn();
        SeedTurn(const SeedTurn&) = delete;
        SeedTurn& operator=(const SeedTurn&) = delete;
        std::string error;  // why the lock could not be taken; empty when held (or nothing to hold)

    private:
        Store& store_;
        bool held_ = false;
    };
    // How many times writes of WithDbConcurrent were committed together, more than one in one
    // transaction, and how many wait for the writer now (for the tests and the benchmarks).
    uint64_t GroupCommits() const { return groupCommits_.load(); }
    size_t WritesWaiting();
    // The installation reports, in the order received.
    bool AddReport(const StoredReport& report, std::string& error);
    std::vector<StoredReport> Reports();

private:
    struct Reader {
        sqlite3* db = nullptr;  // nullptr on PostgreSQL
        std::unique_ptr<StatementCache> statements;
        std::unique_ptr<db::Connection> conn;
    };
    // Connections taken one at a time for a scope.
    struct Pool {
        std::vector<Reader> all;
        std::mutex mutex;
        std::condition_variable freed;
        std::vector<Reader*> free;
    };
    // One connection of a pool, taken for a scope (waiting while every one is out).
    class Turn {
    public:
        explicit Turn(Pool& pool);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Reader* reader;

    private:
        Pool& pool_;
    };

    // One write of WithDbConcurrent waiting for its turn on the SQLite writer.
    struct QueuedWrite {
        std::function<void(db::Connection&)> run;  // runs the caller's work and keeps its result
        std::exception_ptr thrown;
        std::binary_semaphore finished{0};  // released by the writing thread once the write is done
    };
    // Queues `write` for the writing thread and answers once it has committed (or failed).
    void WriteInTurn(QueuedWrite& write);
    // The writing thread: takes the writer and every write queued (at most kMostWritesTogether) as
    // soon as the turn before has committed, so the writer never waits for a caller's thread to
    // be woken and scheduled between two turns.
    void WriteLoop();
    // The writer's lock for anyone but the writing thread: while one waits for it, the writing
    // thread lets it go first between two of its turns (it would otherwise take the lock again
    // at once, turn after turn, and a module's own WithDb could wait for as long as writes came).
    class HeldWriter {
    public:
        explicit HeldWriter(Store& store);
        ~HeldWriter() { store_.mutex_.unlock(); }
        HeldWriter(const HeldWriter&) = delete;
        HeldWriter& operator=(const HeldWriter&) = delete;

    private:
        Store& store_;
    };
    std::atomic<int> othersWaiting_{0};
    // Under the writer's lock: the writes of one turn, together when there are several.
    void RunTogether(const std::vector<QueuedWrite*>& writes);
    void RunAlone(QueuedWrite& write);
    // At most this many writes share a commit, so none waits behind an unbounded line.
    static constexpr size_t kMostWritesTogether = 64;
    std::mutex queueMutex_;
    std::condition_variable writerWake_;
    std::deque<QueuedWrite*> queue_;
    bool writerIdle_ = false;
    bool writerStopping_ = false;
    std::thread writerThread_;
    std::atomic<uint64_t> groupCommits_{0};

    explicit Store(sqlite3* db)
        : db_(db), writerStatements_(std::make_unique<StatementCache>(db)), writer_(std::make_unique<db::SqliteConnection>(db)) {
        writerThread_ = std::thread([this] { WriteLoop(); });
    }
    explicit Store(std::unique_ptr<db::Connection> writer) : db_(nullptr), writer_(std::move(writer)) {}
    static Opened OpenPostgres(const std::string& url);
    std::mutex mutex_;
    sqlite3* db_;
    std::unique_ptr<StatementCache> writerStatements_;
    std::unique_ptr<db::Connection> writer_;
    Pool readers_;
    // PostgreSQL: the connections of WithDbConcurrent (none elsewhere).
    Pool writers_;
    PlaceBoards places_;
    AnswerCache boardAnswers_;
    std::unique_ptr<BoardFeed> boardFeed_;
    // Copies the log into the file beside the writer, so no request waits on the disk's flush
    // that a checkpoint makes (a file store only).
    void StartCheckpoints(const std::string& path);
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
};

struct Store::Opened {
    std::unique_ptr<Store> store;
    std::string error;  // why the file was refused; empty when `store` is set
    explicit operator bool() const { return store != nullptr; }
};

}  // namespace server
