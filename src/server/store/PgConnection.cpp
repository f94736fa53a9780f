#include "server/store/PgConnection.h"

#include "server/config/LoopbackAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#ifdef VOIDRUSH_WITH_POSTGRESQL
#include <libpq-fe.h>
#endif

namespace server::db {

namespace {

// User and database names are passed on in a connection string: only plain names are taken.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.size() <= 63 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

}  // namespace

bool IsPostgresUrl(std::string_view address) {
    return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

PostgresUrl ParsePostgresUrl(std::string_view url) {
    PostgresUrl out;
    const std::string shown(url);
    std::string_view rest = url;
    if (rest.rfind("postgresql://", 0) == 0) {
        rest.remove_prefix(13);
    } else if (rest.rfind("postgres://", 0) == 0) {
        rest.remove_prefix(11);
    } else {
        out.error = "a store address starts with postgresql://";
        return out;
    }
    const size_t at = rest.find('@');
    if (at == std::string_view::npos) {
        out.error = "the store address names no user (postgresql://USER@HOST:PORT/DB)";
        return out;
    }
    const std::string_view user = rest.substr(0, at);
    if (user.find(':') != std::string_view::npos) {
        // Never repeat the address itself: it holds the password.
        out.error = "the store address holds a password, which every user of the machine could read in the process "
                    "list: put it in $PGPASSFILE or ~/.pgpass";
        return out;
    }
    rest.remove_prefix(at + 1);
    if (rest.find_first_of("?#") != std::string_view::npos) {
        out.error = shown + ": options in a store address are not taken (postgresql://USER@HOST:PORT/DB)";
        return out;
    }
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        out.error = shown + " names no database (postgresql://USER@HOST:PORT/DB)";
        return out;
    }
    const std::string_view hostPort = rest.substr(0, slash);
    const std::string_view database = rest.substr(slash + 1);
    const config::HostPort where = config::ParseLoopbackHostPort(hostPort, out.port, shown);
    if (!where.error.empty()) {
        out.error = where.error;
        return out;
    }
    out.port = where.port;
    if (!IsPlainName(user) || !IsPlainName(database)) {
        out.error = shown + ": the user and the database are plain names (letters, digits, _ - .)";
        return out;
    }
    out.user = std::string(user);
    out.host = where.host;
    out.database = std::string(database);
    return out;
}


#ifndef VOIDRUSH_WITH_POSTGRESQL

bool PostgresAvailable() { return false; }

std::unique_ptr<Connection> ConnectPostgres(std::string_view url, std::string& error) {
    const PostgresUrl parsed = ParsePostgresUrl(url);
    error = parsed.error.empty() ? "this voidrush-server was built without the PostgreSQL client (libpq-dev)"
                                 : parsed.error;
    return nullptr;
}

#else

bool PostgresAvailable() { return true; }

namespace {

// ?1 ?2 ... (and a bare ?, numbered after the highest so far) become $1 $2 ...; quoted text,
// quoted names and comments are copied as they stand.
std::string Numbered(const char* sql, int& count) {
    std::string out;
    const std::string_view text(sql);
    out.reserve(text.size() + 8);
    count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            const size_t end = text.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? text.size() : end + 1;
            out.append(text.substr(i, stop - i));
            i = stop - 1;
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            const size_t end = text.find('\n', i);
            const size_t stop = end == std::string_view::npos ? text.size() : end;
            out.append(text.substr(i, stop - i));
            i = stop - 1;
        } else if (c == '?') {
            size_t j = i + 1;
            int n = 0;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') n = n * 10 + (text[j++] - '0');
            if (j == i + 1) n = count + 1;
            count = std::max(count, n);
            out += '$';
            out += std::to_string(n);
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// A failed statement's code: class 23 (a unique, foreign-key, not-null or check constraint refused
// the row) is kConstraint, anything else kError.
int CodeOf(const PGresult* r) {
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return state && std::strncmp(state, "23", 2) == 0 ? kConstraint : kError;
}

std::string Trimmed(const char* text) {
    std::string out = text ? text : "";
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// Whether `sql` calls a function of the server's own schema (named voidrush_..., followed by its
// arguments): those write.
bool CallsOwnFunction(std::string_view sql) {
    for (size_t at = sql.find("voidrush_"); at != std::string_view::npos; at = sql.find("voidrush_", at + 1)) {
        size_t end = at + 9;
        while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) ++end;
        if (end < sql.size() && sql[end] == '(') return true;
    }
    return false;
}

// A statement prepared on a connection, by the name it is prepared under.
struct Prepared {
    std::string name;
    int params = 0;
    bool reads = false;   // a SELECT without FOR UPDATE: sent again once on a connection found broken
    std::string text;     // as the server is given it ($1, $2 ...)
    bool onServer = false;  // prepared on the current connection (again after each reconnection)
};

// One statement of a round trip: a prepared one with its values, or a command without any.
struct Call {
    Prepared* prepared = nullptr;
    const char* command = nullptr;  // BEGIN, COMMIT: when `prepared` is nullptr
    std::vector<std::optional<std::string>> values;
};

class PgConnection;

class PgCursor final : public Cursor {
public:
    PgCursor(PgConnection& connection, Prepared& prepared)
        : connection_(connection), prepared_(prepared), values_(static_cast<size_t>(prepared.params)) {}

    bool ok() const override { return true; }
    void Text(int i, std::string_view v) override { Set(i, std::string(v)); }
    void Blob(int i, const void* data, size_t size) override {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string hex = "\\x";
        hex.reserve(2 + size * 2);
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t k = 0; k < size; ++k) {
            hex += kHex[bytes[k] >> 4];
            hex += kHex[bytes[k] & 15];
        }
        Set(i, std::move(hex));
    }
    void Int(int i, int64_t v) override { Set(i, std::to_string(v)); }
    void Double(int i, double v) override {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", v);
        Set(i, text);
    }
    void Null(int i) override {
        if (i >= 1 && static_cast<size_t>(i) <= values_.size()) values_[static_cast<size_t>(i) - 1].reset();
    }
    int Step() override;
    bool StepLater() override;

    bool IsNull(int i) const override { return !Has(i) || PQgetisnull(result_.get(), Row(), i); }
    std::optional<std::string> ColumnText(int i) const override {
        if (IsNull(i)) return std::nullopt;
        return std::string(PQgetvalue(result_.get(), Row(), i), static_cast<size_t>(PQgetlength(result_.get(), Row(), i)));
    }
    int64_t ColumnInt(int i) const override {
        if (IsNull(i)) return 0;
        const char* value = PQgetvalue(result_.get(), Row(), i);
        const std::string_view text(value, static_cast<size_t>(PQgetlength(result_.get(), Row(), i)));
        if (text == "t") return 1;
        if (text == "f") return 0;
        int64_t number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec == std::errc() && end == text.data() + text.size()) return number;
        return static_cast<int64_t>(std::strtod(value, nullptr));
    }
    double ColumnDouble(int i) const override {
        return IsNull(i) ? 0.0 : std::strtod(PQgetvalue(result_.get(), Row(), i), nullptr);
    }
    const void* ColumnBlob(int i) const override {
        const std::string* bytes = Bytes(i);
        return bytes && !bytes->empty() ? bytes->data() : nullptr;
    }
    size_t ColumnBytes(int i) const override {
        if (IsNull(i)) return 0;
        // A bytea column's size is that of its bytes; any other column's, that of its text.
        if (PQftype(result_.get(), i) == kByteaOid) return Bytes(i)->size();
        return static_cast<size_t>(PQgetlength(result_.get(), Row(), i));
    }

private:
    static constexpr Oid kByteaOid = 17;
    void Set(int i, std::string v) {
        if (i >= 1 && static_cast<size_t>(i) <= values_.size()) values_[static_cast<size_t>(i) - 1] = std::move(v);
    }
    int Row() const { return static_cast<int>(row_ - 1); }
    bool Has(int i) const { return result_ && row_ >= 1 && i >= 0 && i < PQnfields(result_.get()); }
    const std::string* Bytes(int i) const {
        if (IsNull(i)) return nullptr;
        auto it = blobs_.find(i);
        if (it == blobs_.end() || blobRow_ != row_) {
            if (blobRow_ != row_) blobs_.clear();
            blobRow_ = row_;
            size_t size = 0;
            unsigned char* bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result_.get(), Row(), i)), &size);
            std::string copy = bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
            PQfreemem(bytes);
            it = blobs_.emplace(i, std::move(copy)).first;
        }
        return &it->second;
    }

    PgConnection& connection_;
    Prepared& prepared_;
    std::vector<std::optional<std::string>> values_;
    bool executed_ = false;
    int failed_ = 0;
    Result result_;
    long row_ = 0;
    mutable std::unordered_map<int, std::string> blobs_;
    mutable long blobRow_ = -1;
};

// Through libpq itself, in its pipeline mode: what a request sends in one go reaches the database
// in one round trip. A transaction's BEGIN waits to go with its first statement, the writes whose
// only answer is whether they succeeded (StepLater) wait to go with the next statement that wants
// its rows or with the COMMIT, and each statement is prepared once per connection, its PREPARE
// sent in the same round trip as its first use. A save (the player's row lock, the newest version,
// the new version, the prune of the old ones, the commit) is two round trips rather than six.
class PgConnection final : public Connection {
public:
    // `conn` connected; the connection takes it.
    PgConnection(std::string options, PGconn* conn) : options_(std::move(options)), conn_(conn) {}
    ~PgConnection() override {
        if (conn_) PQfinish(conn_);
    }

    Dialect dialect() const override { return Dialect::Postgres; }
    sqlite3* sqlite() override { return nullptr; }
    std::unique_ptr<Cursor> Prepare(const char* sql) override {
        auto it = prepared_.find(std::string_view(sql));
        if (it == prepared_.end()) {
            Prepared prepared;
            prepared.text = Numbered(sql, prepared.params);
            prepared.name = "s" + std::to_string(prepared_.size() + 1);
            const std::string_view head(sql);
            // A call of one of the server's own functions (voidrush_...) writes, though it reads as
            // a SELECT: sent again after a broken connection, it could write twice.
            prepared.reads = head.rfind("SELECT ", 0) == 0 && head.find("FOR UPDATE") == std::string_view::npos &&
                             !CallsOwnFunction(head);
            it = prepared_.emplace(std::string(sql), std::move(prepared)).first;
        }
        // Elements of an unordered_map stay where they are as it grows: the cursor keeps a reference.
        return std::make_unique<PgCursor>(*this, it->second);
    }
    bool Exec(const char* sql, std::string& error) override {
        // What waits to be sent goes first, in its own round trip (a transaction's BEGIN among it).
        if (!queued_.empty()) {
            Result ignored;
            int code = 0;
            if (!Send({}, ignored, code)) {
                error = error_;
                return false;
            }
        }
        if (!inTransaction_ && !Connected()) {
            error = error_;
            return false;
        }
        Result result(PQexec(conn_, sql));
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            changes_ = std::atoll(PQcmdTuples(result.get()));
            return true;
        }
        error_ = error = result ? Trimmed(PQresultErrorMessage(result.get())) : Trimmed(PQerrorMessage(conn_));
        NoteBroken();
        return false;
    }
    using Connection::Exec;
    int64_t Changes() override { return changes_; }
    std::string Error() override { return error_; }
    bool Begin() override {
        if (inTransaction_) {
            error_ = "a transaction is already open";
            return false;
        }
        // Sent with the first statement; while nothing of the transaction has gone, a connection
        // found broken (the database went away and came back) connects again and sends it all once
        // more.
        inTransaction_ = true;
        begun_ = false;
        queued_.clear();
        queued_.push_back(Call{nullptr, "BEGIN", {}});
        return true;
    }
    bool Commit() override {
        if (!inTransaction_) {
            error_ = "no transaction is open";
            return false;
        }
        if (!begun_ && queued_.size() == 1) {  // nothing but the BEGIN: nothing to send
            EndTransaction();
            return true;
        }
        Result result;
        int code = 0;
        bool ok = Send(Call{nullptr, "COMMIT", {}}, result, code);
        // A transaction a failed statement had ended answers COMMIT with ROLLBACK.
        if (ok && std::strcmp(PQcmdStatus(result.get()), "COMMIT") != 0) {
            error_ = "the transaction was rolled back by the database";
            ok = false;
        }
        if (!ok) RollBackOnServer();
        EndTransaction();
        return ok;
    }
    void Rollback() override {
        if (!inTransaction_) return;
        RollBackOnServer();
        EndTransaction();
    }

    // Runs `call` after whatever waits to be sent, in one round trip, and answers its rows in `out`;
    // false with the failure's code when it (or something sent before it) failed.
    bool Run(Call call, Result& out, int& code) {
        if (!Send(std::move(call), out, code)) return false;
        changes_ = std::atoll(PQcmdTuples(out.get()));
        return true;
    }
    // Inside a transaction: `call` waits to go with the next statement that wants its answer. Outside
    // one it runs at once (it is its own transaction).
    bool Later(Call call) {
        if (!inTransaction_) {
            Result ignored;
            int code = 0;
            return Run(std::move(call), ignored, code);
        }
        queued_.push_back(std::move(call));
        return true;
    }

private:
    // What is waiting plus `last` (when it names a statement), in one round trip; `out` gets the
    // last statement's result. A read outside a transaction, or a transaction of which nothing was
    // sent yet, is sent once more on a connection made again when the first try finds it broken.
    bool Send(std::optional<Call> last, Result& out, int& code) {
        std::vector<Call> calls = std::move(queued_);
        queued_.clear();
        if (last) calls.push_back(std::move(*last));
        const bool startsTransaction = inTransaction_ && !begun_;
        const bool commits = !calls.empty() && calls.back().command && std::strcmp(calls.back().command, "COMMIT") == 0;
        const bool again = !commits && (startsTransaction || (!inTransaction_ && calls.size() == 1 && calls[0].prepared &&
                                                               calls[0].prepared->reads));
        if (!inTransaction_ || startsTransaction) {
            if (!Connected()) {
                code = kError;
                return false;
            }
        }
        bool ok = SendOnce(calls, out, code);
        if (!ok && broken_ && again && Reconnect()) ok = SendOnce(calls, out, code);
        if (inTransaction_) begun_ = true;
        return ok;
    }

    // One round trip: every call in pipeline mode, a sync at the end, and the results read in turn.
    bool SendOnce(const std::vector<Call>& calls, Result& out, int& code) {
        out.reset();
        if (calls.empty()) return true;
        if (PQenterPipelineMode(conn_) != 1) {
            error_ = Trimmed(PQerrorMessage(conn_));
            broken_ = true;
            code = kError;
            return false;
        }
        // What each result answers: a PREPARE (its statement) or a call (its index).
        struct Slot {
            Prepared* preparing = nullptr;
            size_t call = 0;
        };
        std::vector<Slot> slots;
        slots.reserve(calls.size() + 2);
        bool sent = true;
        for (size_t i = 0; i < calls.size() && sent; ++i) {
            const Call& call = calls[i];
            if (call.prepared) {
                Prepared* prepared = call.prepared;
                const bool preparingNow = std::any_of(slots.begin(), slots.end(), [&](const Slot& s) { return s.preparing == prepared; });
                if (!prepared->onServer && !preparingNow) {
                    sent = PQsendPrepare(conn_, prepared->name.c_str(), prepared->text.c_str(), 0, nullptr) == 1;
                    slots.push_back(Slot{prepared, 0});
                }
                std::vector<const char*> values;
                values.reserve(call.values.size());
                for (const auto& v : call.values) values.push_back(v ? v->c_str() : nullptr);
                sent = sent && PQsendQueryPrepared(conn_, prepared->name.c_str(), static_cast<int>(values.size()),
                                                   values.data(), nullptr, nullptr, 0) == 1;
            } else {
                sent = PQsendQueryParams(conn_, call.command, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
            }
            slots.push_back(Slot{nullptr, i});
        }
        sent = sent && PQpipelineSync(conn_) == 1;
        if (!sent) {
            // Half a round trip went out: this connection is not used again.
            error_ = Trimmed(PQerrorMessage(conn_));
            broken_ = true;
            code = kError;
            return false;
        }
        // Each statement's result, then a null; the sync's result ends the round trip. After a
        // failure the rest answer PGRES_PIPELINE_ABORTED.
        bool ok = true;
        code = 0;
        size_t at = 0;
        bool pending = false;  // a result of slot `at` was read and its null is due
        for (;;) {
            Result r(PQgetResult(conn_));
            if (!r) {
                if (PQstatus(conn_) == CONNECTION_BAD) break;
                if (!pending) break;  // out of step: nothing more will come
                pending = false;
                ++at;
                continue;
            }
            const ExecStatusType status = PQresultStatus(r.get());
            if (status == PGRES_PIPELINE_SYNC) break;
            pending = true;
            if (at >= slots.size()) continue;
            if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
                if (slots[at].preparing) {
                    slots[at].preparing->onServer = true;
                } else if (slots[at].call + 1 == calls.size()) {
                    out = std::move(r);
                }
            } else if (status != PGRES_PIPELINE_ABORTED && ok) {
                ok = false;
                code = CodeOf(r.get());
                error_ = Trimmed(PQresultErrorMessage(r.get()));
            }
        }
        if (PQstatus(conn_) == CONNECTION_BAD) {
            if (ok) error_ = Trimmed(PQerrorMessage(conn_));
            ok = false;
            code = kError;
            broken_ = true;
            return false;
        }
        if (PQexitPipelineMode(conn_) != 1) broken_ = true;  // out of step with the database
        if (ok && !out) {  // the last statement's answer never came
            error_ = "the database did not answer the statement";
            code = kError;
            return false;
        }
        return ok;
    }

    void NoteBroken() {
        if (!conn_ || PQstatus(conn_) == CONNECTION_BAD) broken_ = true;
    }
    // Whether there is a connection to send on, making it again when the last one was found broken.
    // One the database closed while it sat idle (a restart) shows here, before anything of a
    // transaction is sent on it: a transaction sent whole with its COMMIT could not be sent again
    // once it had gone, since it may have committed. Two reads without waiting: the first takes
    // what the database said as it closed ("terminating connection due to administrator
    // command"), the second finds the connection's end.
    bool Connected() {
        if (conn_ && !broken_) {
            bool open = true;
            for (int read = 0; read < 2 && open; ++read)
                open = PQconsumeInput(conn_) == 1 && PQstatus(conn_) == CONNECTION_OK;
            if (open) return true;
            broken_ = true;
        }
        return Reconnect();
    }
    // A new connection in place of one the database dropped (it went away, and may be back); the
    // statements are prepared on it again at their next use. False while it cannot be reached.
    bool Reconnect() {
        PGconn* fresh = PQconnectdb(options_.c_str());
        if (!fresh || PQstatus(fresh) != CONNECTION_OK) {
            error_ = fresh ? Trimmed(PQerrorMessage(fresh)) : "out of memory";
            if (error_.empty()) error_ = "the database cannot be reached";
            if (fresh) PQfinish(fresh);
            return false;
        }
        if (conn_) PQfinish(conn_);
        conn_ = fresh;
        broken_ = false;
        for (auto& [sql, prepared] : prepared_) prepared.onServer = false;
        return true;
    }
    // Ends an open transaction on the database (one a failure left open, in its aborted state).
    void RollBackOnServer() {
        queued_.clear();
        if (!begun_ || !conn_ || broken_) return;
        const PGTransactionStatusType state = PQtransactionStatus(conn_);
        if (state != PQTRANS_INTRANS && state != PQTRANS_INERROR) return;
        Result r(PQexec(conn_, "ROLLBACK"));
        if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK) NoteBroken();
    }
    void EndTransaction() {
        queued_.clear();
        inTransaction_ = false;
        begun_ = false;
    }

    friend class PgCursor;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::string options_;
    PGconn* conn_ = nullptr;
    bool broken_ = false;
    bool inTransaction_ = false;
    bool begun_ = false;            // the transaction's BEGIN has been sent
    std::vector<Call> queued_;      // waiting to go with the next round trip
    std::unordered_map<std::string, Prepared, Hash, std::equal_to<>> prepared_;
    int64_t changes_ = 0;
    std::string error_;
};

int PgCursor::Step() {
    if (!executed_) {
        executed_ = true;
        if (!connection_.Run(Call{&prepared_, nullptr, values_}, result_, failed_)) return failed_;
    }
    if (failed_) return failed_;
    if (row_ < PQntuples(result_.get())) {
        ++row_;
        return kRow;
    }
    return kDone;
}

bool PgCursor::StepLater() {
    if (executed_) return !failed_;
    executed_ = true;
    return connection_.Later(Call{&prepared_, nullptr, std::move(values_)});
}

}  // namespace

std::unique_ptr<Connection> ConnectPostgres(std::string_view url, std::string& error) {
    const PostgresUrl parsed = ParsePostgresUrl(url);
    if (!parsed.error.empty()) {
        error = parsed.error;
        return nullptr;
    }
    const std::string options = "host=" + parsed.host + " port=" + std::to_string(parsed.port) + " user=" + parsed.user +
                                " dbname=" + parsed.database +
                                " application_name=voidrush-server connect_timeout=5 client_encoding=UTF8";
    PGconn* conn = PQconnectdb(options.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        error = "cannot connect to " + parsed.user + "@" + parsed.host + ":" + std::to_string(parsed.port) + "/" +
                parsed.database + ": " + (conn ? Trimmed(PQerrorMessage(conn)) : std::string("out of memory"));
        if (conn) PQfinish(conn);
        return nullptr;
    }
    return std::make_unique<PgConnection>(options, conn);
}

#endif

}  // namespace server::db
