#pragma once
// The store's connection as the modules see it, whichever database the server was started on (an
// SQLite file, or a PostgreSQL database shared by several servers): statements with bound
// parameters, transactions and the text of a statement in each SQL dialect where the two differ.
//
// A statement's parameters are written ?1, ?2 ... in either dialect (the PostgreSQL connection
// numbers them $1, $2 ... itself); values are always bound, never spliced into the text. Step
// answers the same codes on both back-ends: kRow for each row, then kDone, kConstraint when a
// key or a check refused the row, and another code for any other failure.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/store/Statement.h"

namespace server::db {

enum class Dialect { Sqlite, Postgres };

inline constexpr int kRow = SQLITE_ROW;
inline constexpr int kDone = SQLITE_DONE;
inline constexpr int kConstraint = SQLITE_CONSTRAINT;
inline constexpr int kError = SQLITE_ERROR;

// A statement whose text differs between the dialects.
struct Sql {
    const char* sqlite;
    const char* postgres;
};

// A prepared statement of a back-end other than SQLite (SQLite's own go through server::Statement,
// with its kept statements, unchanged).
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual bool ok() const = 0;
    virtual void Text(int i, std::string_view v) = 0;
    virtual void Blob(int i, const void* data, size_t size) = 0;
    virtual void Int(int i, int64_t v) = 0;
    virtual void Double(int i, double v) = 0;
    virtual void Null(int i) = 0;
    virtual int Step() = 0;
    // See Statement::StepLater.
    virtual bool StepLater() = 0;
    virtual bool IsNull(int i) const = 0;
    virtual std::optional<std::string> ColumnText(int i) const = 0;
    virtual int64_t ColumnInt(int i) const = 0;
    virtual double ColumnDouble(int i) const = 0;
    virtual const void* ColumnBlob(int i) const = 0;
    virtual size_t ColumnBytes(int i) const = 0;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual Dialect dialect() const = 0;
    // The SQLite handle; nullptr on any other back-end.
    virtual sqlite3* sqlite() = 0;
    // A statement of another back-end (never called on SQLite's).
    virtual std::unique_ptr<Cursor> Prepare(const char* sql) = 0;
    // Runs statements without parameters (several, separated by semicolons).
    virtual bool Exec(const char* sql, std::string& error) = 0;
    bool Exec(const char* sql) {
        std::string ignored;
        return Exec(sql, ignored);
    }
    // The rows the last statement inserted, changed or deleted.
    virtual int64_t Changes() = 0;
    // The last failure's message.
    virtual std::string Error() = 0;
    // One write transaction: on SQLite BEGIN IMMEDIATE (the writer's lock at once), so a
    // transaction never fails half-way for another writer.
    virtual bool Begin() = 0;
    virtual bool Commit() = 0;
    virtual void Rollback() = 0;

    const char* Pick(const Sql& sql) const { return dialect() == Dialect::Sqlite ? sql.sqlite : sql.postgres; }
};

// SQLite's connection: the handle of the store's writer or of one of its readers.
class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    Dialect dialect() const override { return Dialect::Sqlite; }
    sqlite3* sqlite() override { return db_; }
    std::unique_ptr<Cursor> Prepare(const char*) override { return nullptr; }
    bool Exec(const char* sql, std::string& error) override {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        error = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }
    using Connection::Exec;
    int64_t Changes() override { return sqlite3_changes64(db_); }
    std::string Error() override { return sqlite3_errmsg(db_); }
    // Kept statements rather than Exec, which prepares its text again at each call: every write
    // transaction runs these, on the writer, while the other writes wait.
    bool Begin() override { return Run("BEGIN IMMEDIATE"); }
    bool Commit() override { return Run("COMMIT"); }
    // Only an open transaction: a failed COMMIT (a full disk) has already ended its own, and a
    // ROLLBACK then would leave "no transaction is active" as the last failure's words.
    void Rollback() override {
        if (!sqlite3_get_autocommit(db_)) Run("ROLLBACK");
    }

private:
    bool Run(const char* sql) {
        server::Statement statement(db_, sql);
        return statement && statement.Step() == SQLITE_DONE;
    }
    sqlite3* db_;
};

// One statement on either back-end.
class Statement {
public:
    Statement(Connection& db, const char* sql) {
        if (sqlite3* handle = db.sqlite()) {
            lite_.emplace(handle, sql);
        } else {
            other_ = db.Prepare(sql);
        }
    }
    Statement(Connection& db, const Sql& sql) : Statement(db, db.Pick(sql)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return lite_ ? static_cast<bool>(*lite_) : other_ && other_->ok(); }
    void Text(int i, std::string_view v) { lite_ ? lite_->Text(i, v) : other_->Text(i, v); }
    void Blob(int i, const void* data, size_t size) { lite_ ? lite_->Blob(i, data, size) : other_->Blob(i, data, size); }
    void Int(int i, int64_t v) { lite_ ? lite_->Int(i, v) : other_->Int(i, v); }
    void Double(int i, double v) { lite_ ? lite_->Double(i, v) : other_->Double(i, v); }
    void Null(int i) { lite_ ? lite_->Null(i) : other_->Null(i); }
    void TextOrNull(int i, const std::optional<std::string>& v) { v ? Text(i, *v) : Null(i); }
    int Step() { return lite_ ? lite_->Step() : other_->Step(); }
    // For a statement inside a transaction whose only answer wanted is that it succeeded (a row
    // lock, a write whose key cannot be refused): on PostgreSQL it goes to the database with the
    // next statement that waits for its rows, or with the COMMIT, in the same round trip; its
    // failure then fails that statement or the commit, and the transaction with it. Changes() does
    // not count it. On SQLite, and outside a transaction, it runs at once. False when it failed at
    // once (kRow and kDone both succeed).
    bool StepLater() {
        if (!lite_) return other_->StepLater();
        const int rc = lite_->Step();
        return rc == kDone || rc == kRow;
    }

    bool IsNull(int i) const { return lite_ ? lite_->IsNull(i) : other_->IsNull(i); }
    std::optional<std::string> ColumnText(int i) const { return lite_ ? lite_->ColumnText(i) : other_->ColumnText(i); }
    int64_t ColumnInt(int i) const { return lite_ ? lite_->ColumnInt(i) : other_->ColumnInt(i); }
    double ColumnDouble(int i) const { return lite_ ? lite_->ColumnDouble(i) : other_->ColumnDouble(i); }
    const void* ColumnBlob(int i) const { return lite_ ? lite_->ColumnBlob(i) : other_->ColumnBlob(i); }
    size_t ColumnBytes(int i) const { return lite_ ? lite_->ColumnBytes(i) : other_->ColumnBytes(i); }

private:
    std::optional<server::Statement> lite_;
    std::unique_ptr<Cursor> other_;
};

// A write transaction for a scope: undone unless Commit was called and succeeded.
class Transaction {
public:
    explicit Transaction(Connection& db) : db_(db), open_(db.Begin()) {}
    ~Transaction() {
        if (open_) db_.Rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // False when the transaction could not begin.
    explicit operator bool() const { return open_; }
    bool Commit() {
        if (!open_) return false;
        open_ = false;
        if (db_.Commit()) return true;
        db_.Rollback();
        return false;
    }
    void Rollback() {
        if (open_) db_.Rollback();
        open_ = false;
    }

private:
    Connection& db_;
    bool open_;
};

}  // namespace server::db
