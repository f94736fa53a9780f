#include "server/store/PgConnection.h"

#include "server/config/LoopbackAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#ifdef VOIDRUSH_WITH_POSTGRESQL
#include <pqxx/pqxx>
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
    error = parsed.error.empty() ? "this voidrush-server was built without the PostgreSQL client (libpqxx-dev)"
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

int CodeOf(const pqxx::sql_error& e) {
    // Class 23: a unique, foreign-key, not-null or check constraint refused the row.
    return e.sqlstate().rfind("23", 0) == 0 ? kConstraint : kError;
}

class PgConnection;

class PgCursor final : public Cursor {
public:
    PgCursor(PgConnection& connection, std::string name, int params, bool reads)
        : connection_(connection), name_(std::move(name)), values_(static_cast<size_t>(params)), reads_(reads) {}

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

    bool IsNull(int i) const override { return !Has(i) || Field(i).is_null(); }
    std::optional<std::string> ColumnText(int i) const override {
        if (IsNull(i)) return std::nullopt;
        const pqxx::field f = Field(i);
        return std::string(f.c_str(), f.size());
    }
    int64_t ColumnInt(int i) const override {
        if (IsNull(i)) return 0;
        const pqxx::field f = Field(i);
        const std::string_view text(f.c_str(), f.size());
        if (text == "t") return 1;
        if (text == "f") return 0;
        int64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && end == text.data() + text.size()) return value;
        return static_cast<int64_t>(std::strtod(f.c_str(), nullptr));
    }
    double ColumnDouble(int i) const override { return IsNull(i) ? 0.0 : std::strtod(Field(i).c_str(), nullptr); }
    const void* ColumnBlob(int i) const override {
        const std::string* bytes = Bytes(i);
        return bytes && !bytes->empty() ? bytes->data() : nullptr;
    }
    size_t ColumnBytes(int i) const override {
        const pqxx::field f = Field(i);
        if (!Has(i) || f.is_null()) return 0;
        // A bytea column's size is that of its bytes; any other column's, that of its text.
        if (f.type() == kByteaOid) return Bytes(i)->size();
        return f.size();
    }

private:
    static constexpr pqxx::oid kByteaOid = 17;
    void Set(int i, std::string v) {
        if (i >= 1 && static_cast<size_t>(i) <= values_.size()) values_[static_cast<size_t>(i) - 1] = std::move(v);
    }
    bool Has(int i) const { return row_ >= 1 && i >= 0 && static_cast<size_t>(i) < result_.columns(); }
    pqxx::field Field(int i) const { return result_[static_cast<pqxx::result::size_type>(row_ - 1)][i]; }
    const std::string* Bytes(int i) const {
        if (!Has(i) || Field(i).is_null()) return nullptr;
        auto it = blobs_.find(i);
        if (it == blobs_.end() || blobRow_ != row_) {
            if (blobRow_ != row_) blobs_.clear();
            blobRow_ = row_;
            const pqxx::binarystring bytes(Field(i));
            it = blobs_.emplace(i, bytes.str()).first;
        }
        return &it->second;
    }

    PgConnection& connection_;
    std::string name_;
    std::vector<std::optional<std::string>> values_;
    bool reads_ = false;
    bool executed_ = false;
    int failed_ = 0;
    pqxx::result result_;
    long row_ = 0;
    mutable std::unordered_map<int, std::string> blobs_;
    mutable long blobRow_ = -1;
};

class PgConnection final : public Connection {
public:
    explicit PgConnection(const std::string& options) : options_(options), conn_(std::make_unique<pqxx::connection>(options)) { Idle(); }
    ~PgConnection() override { tx_.reset(); }

    Dialect dialect() const override { return Dialect::Postgres; }
    sqlite3* sqlite() override { return nullptr; }
    std::unique_ptr<Cursor> Prepare(const char* sql) override {
        auto it = prepared_.find(std::string_view(sql));
        if (it == prepared_.end()) {
            int count = 0;
            std::string text = Numbered(sql, count);
            std::string name = "s" + std::to_string(prepared_.size() + 1);
            conn_->prepare(name, text);  // prepared on the server at its first use
            const std::string_view head(sql);
            const bool reads = head.rfind("SELECT ", 0) == 0 && head.find("FOR UPDATE") == std::string_view::npos;
            it = prepared_.emplace(std::string(sql), Prepared{std::move(name), count, reads, std::move(text)}).first;
        }
        return std::make_unique<PgCursor>(*this, it->second.name, it->second.params, it->second.reads);
    }
    bool Exec(const char* sql, std::string& error) override {
        if (!Usable()) {
            error = error_;
            return false;
        }
        try {
            const pqxx::result result = tx_->exec(sql);
            changes_ = result.affected_rows();
            return true;
        } catch (const std::exception& e) {
            error_ = error = e.what();
            return false;
        }
    }
    using Connection::Exec;
    int64_t Changes() override { return changes_; }
    std::string Error() override { return error_; }
    bool Begin() override {
        if (inTransaction_) {
            error_ = "a transaction is already open";
            return false;
        }
        // A connection the database dropped (it went away and came back) is found broken by the
        // first BEGIN on it, and connects again at the next: nothing was done yet, so once more.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                tx_.reset();
                tx_ = std::make_unique<pqxx::work>(*conn_);
                inTransaction_ = true;
                return true;
            } catch (const pqxx::broken_connection& e) {
                error_ = e.what();
                if (attempt == 0 && !Reconnect()) break;
            } catch (const std::exception& e) {
                error_ = e.what();
                break;
            }
        }
        Idle();
        return false;
    }
    bool Commit() override {
        if (!inTransaction_) {
            error_ = "no transaction is open";
            return false;
        }
        bool ok = true;
        if (!tx_) {
            Idle();
            return false;
        }
        try {
            static_cast<pqxx::work&>(*tx_).commit();
        } catch (const std::exception& e) {
            error_ = e.what();
            ok = false;
        }
        Idle();
        return ok;
    }
    void Rollback() override {
        if (!inTransaction_) return;
        try {
            if (tx_) tx_->abort();
        } catch (const std::exception& e) {
            error_ = e.what();
        }
        Idle();
    }

    // Runs a prepared statement with its values (nullopt: NULL).
    // `reads`: the statement only reads, so it may be sent again on a connection found broken.
    bool Run(const std::string& name, const std::vector<std::optional<std::string>>& values, pqxx::result& out,
             int& code, bool reads = false) {
        if (!Usable()) {
            code = kError;
            return false;
        }
        std::vector<const char*> pointers;
        pointers.reserve(values.size());
        for (const auto& v : values) pointers.push_back(v ? v->c_str() : nullptr);
        try {
            out = tx_->exec_prepared(name, pqxx::prepare::make_dynamic_params(pointers));
            changes_ = out.affected_rows();
            return true;
        } catch (const pqxx::broken_connection& e) {
            error_ = e.what();
            code = kError;
            // A read outside a transaction, on a connection the database dropped while it was
            // away: once more, on the connection made again.
            if (!inTransaction_ && Reconnect() && reads) {
                if (tx_) {
                    try {
                        out = tx_->exec_prepared(name, pqxx::prepare::make_dynamic_params(pointers));
                        changes_ = out.affected_rows();
                        return true;
                    } catch (const std::exception& again) {
                        error_ = again.what();
                    }
                }
            }
        } catch (const pqxx::sql_error& e) {
            error_ = e.what();
            code = CodeOf(e);
        } catch (const std::exception& e) {
            error_ = e.what();
            code = kError;
        }
        return false;
    }

private:
    struct Prepared {
        std::string name;
        int params;
        bool reads;
        std::string text;  // as the server is given it ($1, $2 ...)
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A new connection in place of one the database dropped (it went away, and may be back), its
    // statements prepared under their names again; false while the database cannot be reached.
    bool Reconnect() {
        try {
            auto fresh = std::make_unique<pqxx::connection>(options_);
            for (const auto& [sql, prepared] : prepared_) fresh->prepare(prepared.name, prepared.text);
            tx_.reset();
            inTransaction_ = false;
            conn_ = std::move(fresh);
        } catch (const std::exception& e) {
            error_ = e.what();
            return false;
        }
        Idle();
        return tx_ != nullptr;
    }
    // Whether there is a transaction to run statements in: while the database is away none could
    // be begun (the connection is tried again here, once it is back).
    bool Usable() {
        if (!tx_ && !inTransaction_) Idle();
        if (!tx_ && !inTransaction_) Reconnect();
        if (tx_) return true;
        if (error_.empty()) error_ = "the database cannot be reached";
        return false;
    }
    // Outside a transaction every statement commits on its own.
    void Idle() {
        tx_.reset();
        inTransaction_ = false;
        try {
            tx_ = std::make_unique<pqxx::nontransaction>(*conn_);
        } catch (const std::exception& e) {
            error_ = e.what();
        }
    }

    std::string options_;
    std::unique_ptr<pqxx::connection> conn_;
    std::unique_ptr<pqxx::transaction_base> tx_;
    bool inTransaction_ = false;
    std::unordered_map<std::string, Prepared, Hash, std::equal_to<>> prepared_;
    int64_t changes_ = 0;
    std::string error_;
};

int PgCursor::Step() {
    if (!executed_) {
        executed_ = true;
        if (!connection_.Run(name_, values_, result_, failed_, reads_)) return failed_;
    }
    if (failed_) return failed_;
    if (static_cast<size_t>(row_) < result_.size()) {
        ++row_;
        return kRow;
    }
    return kDone;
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
    try {
        return std::make_unique<PgConnection>(options);
    } catch (const std::exception& e) {
        error = "cannot connect to " + parsed.user + "@" + parsed.host + ":" + std::to_string(parsed.port) + "/" +
                parsed.database + ": " + e.what();
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return nullptr;
    }
}

#endif

}  // namespace server::db
