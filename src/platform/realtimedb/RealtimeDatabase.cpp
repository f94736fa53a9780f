/*
 * Talks to a Firebase-style realtime database over its REST form: path parts become a URL ending
 * in .json, Exchange sends the request, and ReadResult turns the answer into a TaskResult for the
 * caller's completion. Configure has to come first; without a base URL, reads, writes and
 * transactions fault at once. A transaction chains exchanges: it reads the node and its tag, lets
 * the caller's function change the value, writes it back under that tag, and starts again from the
 * newer value when the server answers 412.
 */
#include "platform/realtimedb/RealtimeDatabase.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"

namespace realtimedb {

using engine::net::HttpMethod;
using engine::net::WebRequest;
using engine::net::WebRequestOperation;
using nlohmann::ordered_json;

namespace {

struct State {
    std::string baseUrl;
    std::function<std::string()> authorization;
};

State& S() {
    static State state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // A fresh world is a fresh device for tests: no configuration survives it.
        engine::World::AddResetHook([] { FirebaseDatabase::ResetStatics(); });
    }
    return state;
}

// Percent-encodes one path part or query value byte by byte: a space (0x20) becomes %20. A slash
// is encoded too, so a part cannot split into two path levels. The unsigned char matters, since a
// negative value would break isalnum and the index into kHex.
std::string Encode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Relies on Configure having ended the base URL with a slash. The parts "users" and "a b" add
// users/a%20b.json to it, and no parts at all address the root as .json.
std::string PathUrl(const std::vector<std::string>& parts) {
    std::string url = FirebaseDatabase::BaseUrl();
    for (std::size_t i = 0; i < parts.size(); ++i) url += (i ? "/" : "") + Encode(parts[i]);
    return url + ".json";
}

// Strips the quotes an ETag header carries, because Exchange puts its own pair around the tag.
// Without this the tag would go back doubly quoted and not match.
std::string Unquote(std::string tag) {
    if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') tag = tag.substr(1, tag.size() - 2);
    return tag;
}

// Sends one exchange and hands its operation to `done` on the main thread.
void Exchange(HttpMethod method, const std::string& url, std::string body, const std::string& ifMatch,
              std::function<void(const WebRequestOperation&)> done) {
    WebRequest request(method, url);
    request.timeoutSeconds = kTimeoutSeconds;
    // The body is used for PUT alone; GET and DELETE go out without one.
    if (method == HttpMethod::PUT) {
        request.body.assign(body.begin(), body.end());
        request.SetRequestHeader("Content-Type", "application/json");
    }
    // An empty tag leaves the header out, which makes the write unconditional.
    // SetRawJsonValueAsync writes this way.
    if (!ifMatch.empty()) request.SetRequestHeader("If-Match", "\"" + ifMatch + "\"");
    if (std::string token = FirebaseDatabase::Authorization(); !token.empty()) {
        request.SetRequestHeader("Authorization", "Bearer " + token);
    }
    auto op = request.Send();
    WebRequestOperation* raw = op.get();
    op->OnCompleted([raw, done = std::move(done)] { done(*raw); });
}

// A status of 0 means the fault did not come from an HTTP answer, as when the database is not
// configured.
TaskResult Faulted(std::string error, int status = 0) {
    TaskResult result;
    result.error = std::move(error);
    result.httpStatus = status;
    return result;
}

// The answer's body as the node's value; false with the reason when it is not JSON.
bool ParseBody(const WebRequestOperation& op, ordered_json& value, std::string& error) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value. The
    // text "null" is valid JSON and means an empty node, while an empty body counts as a failure.
    value = ordered_json::parse(op.downloadHandler().text(), nullptr, false);
    if (value.is_discarded()) {
        error = "the database answered something that is not JSON";
        return false;
    }
    return true;
}

TaskResult ReadResult(const WebRequestOperation& op, const std::string& key) {
    if (op.result() != WebRequestOperation::Result::Success) {
        const std::string body = op.downloadHandler().text();
        // Adds at most 200 bytes of the server's own answer to the error, enough to show its
        // reason without flooding a log.
        return Faulted(op.error() + (body.empty() ? "" : ": " + body.substr(0, 200)), static_cast<int>(op.responseCode()));
    }
    TaskResult result;
    ordered_json value;
    if (!ParseBody(op, value, result.error)) return Faulted(result.error, static_cast<int>(op.responseCode()));
    result.faulted = false;
    result.httpStatus = static_cast<int>(op.responseCode());
    result.snapshot = DataSnapshot(key, std::move(value));
    return result;
}

// One running transaction, shared by the callbacks of its exchanges. Each callback holds a
// shared_ptr to it, which keeps it alive between requests after RunTransaction has returned.
struct Transaction {
    std::vector<std::string> parts;
    TransactionFunction function;
    Completion done;
    int attempts = 0;

    void Finish(const TaskResult& result) {
        if (done) done(result);
    }

    // Runs the function on `value` (tagged `tag`) and tries to write the result.
    void Attempt(std::shared_ptr<Transaction> self, ordered_json value, std::string tag) {
        ++attempts;
        // The function changes a copy, so an abort can still hand back the value as it was read.
        ordered_json changed = value;
        // Returning false is the caller's way to stop: nothing is written, and the result is not a
        // fault. The function runs again on each retry, so it must not have side effects that may
        // not repeat.
        if (!function(changed)) {
            TaskResult result;
            result.faulted = false;
            result.attempts = attempts;
            result.snapshot = DataSnapshot(parts.empty() ? "" : parts.back(), std::move(value));
            return Finish(result);
        }
        Exchange(HttpMethod::PUT, PathUrl(parts), changed.dump(), tag, [self](const WebRequestOperation& op) {
            ordered_json now;
            std::string error;
            // 412 means the node changed after it was read. The answer brings the current value
            // and its tag, so the retry needs no further GET. If its body is not JSON, ReadResult
            // below reports the outcome instead.
            if (op.responseCode() == 412 && ParseBody(op, now, error)) {
                // The count already includes the write just refused, so no more than
                // kMaxTransactionAttempts writes go out.
                if (self->attempts >= kMaxTransactionAttempts) {
                    TaskResult result = Faulted("the node kept changing: gave up after " +
                                                std::to_string(self->attempts) + " attempts", 412);
                    result.attempts = self->attempts;
                    return self->Finish(result);
                }
                return self->Attempt(self, std::move(now), Unquote(op.GetResponseHeader("ETag")));
            }
            TaskResult result = ReadResult(op, self->parts.empty() ? "" : self->parts.back());
            result.attempts = self->attempts;
            result.committed = !result.faulted;
            self->Finish(result);
        });
    }
};

}  // namespace

DataSnapshot DataSnapshot::Child(const std::string& name) const {
    // A missing child becomes a snapshot holding null, so lookups can be chained. Calling at()
    // without this check would throw.
    if (!HasChild(name)) return DataSnapshot(name, nullptr);
    return DataSnapshot(name, value_.at(name));
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> out;
    // A null or plain value has no children and gives an empty list.
    if (!value_.is_object()) return out;
    out.reserve(value_.size());
    for (auto it = value_.begin(); it != value_.end(); ++it) out.emplace_back(it.key(), it.value());
    return out;
}

Query Query::OrderByChild(const std::string& child) const {
    // Each builder step works on a copy, so a base query can be kept and refined in several ways.
    Query q = *this;
    q.orderBy_ = child;
    return q;
}
// "$key" is the database's reserved name for ordering by key, sent through the same orderBy
// parameter as a child name.
Query Query::OrderByKey() const { return OrderByChild("$key"); }
Query Query::EqualTo(nlohmann::json value) const {
    Query q = *this;
    q.equalTo_ = std::move(value);
    return q;
}
Query Query::LimitToLast(int count) const {
    Query q = *this;
    q.limitToLast_ = count;
    return q;
}
Query Query::LimitToFirst(int count) const {
    Query q = *this;
    q.limitToFirst_ = count;
    return q;
}

// Ordering by score with the last 10 adds ?orderBy=%22score%22&limitToLast=10 to the path's URL.
std::string Query::Url() const {
    std::string url = PathUrl(parts_);
    std::string params;
    const auto add = [&](const std::string& name, const std::string& value) {
        params += (params.empty() ? "?" : "&") + name + "=" + Encode(value);
    };
    if (!orderBy_.empty()) add("orderBy", nlohmann::json(orderBy_).dump());
    // Dumped as JSON so that types stay apart: the number 5 is sent as 5, the text "5" as %225%22.
    if (equalTo_) add("equalTo", equalTo_->dump());
    // A negative limit means none was set; zero is still sent.
    if (limitToLast_ >= 0) add("limitToLast", std::to_string(limitToLast_));
    if (limitToFirst_ >= 0) add("limitToFirst", std::to_string(limitToFirst_));
    return url + params;
}

void Query::GetValueAsync(Completion done) const {
    if (!FirebaseDatabase::Configured()) {
        // Runs the completion before this method returns, so callers must not count on it always
        // arriving later.
        if (done) done(Faulted("the realtime database is not configured"));
        return;
    }
    // Copied into the callback because the query object may be gone when the answer arrives.
    const std::string key = parts_.empty() ? std::string() : parts_.back();
    Exchange(HttpMethod::GET, Url(), {}, {}, [key, done = std::move(done)](const WebRequestOperation& op) {
        if (done) done(ReadResult(op, key));
    });
}

// Splits the text at slashes and appends each non-empty piece, so "/a//b/" adds a and b, and empty
// text returns the same location.
DatabaseReference DatabaseReference::Child(const std::string& pathText) const {
    DatabaseReference ref = *this;
    std::size_t start = 0;
    while (start <= pathText.size()) {
        const auto slash = pathText.find('/', start);
        const std::string part = pathText.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) ref.parts_.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return ref;
}

void DatabaseReference::SetRawJsonValueAsync(const std::string& json, Completion done) const {
    if (!FirebaseDatabase::Configured()) {
        if (done) done(Faulted("the realtime database is not configured"));
        return;
    }
    const std::string key = Key();
    // Empty text deletes the node; other text is sent as it stands, without being checked as JSON
    // here, and replaces the whole node.
    Exchange(json.empty() ? HttpMethod::DELETE : HttpMethod::PUT, PathUrl(parts_), json, {},
             [key, done = std::move(done)](const WebRequestOperation& op) {
                 if (done) done(ReadResult(op, key));
             });
}

void DatabaseReference::RemoveValueAsync(Completion done) const { SetRawJsonValueAsync({}, std::move(done)); }

void DatabaseReference::RunTransaction(TransactionFunction function, Completion done) const {
    if (!FirebaseDatabase::Configured()) {
        if (done) done(Faulted("the realtime database is not configured"));
        return;
    }
    auto transaction = std::make_shared<Transaction>();
    transaction->parts = parts_;
    transaction->function = std::move(function);
    transaction->done = std::move(done);
    Exchange(HttpMethod::GET, PathUrl(parts_), {}, {}, [transaction](const WebRequestOperation& op) {
        TaskResult read = ReadResult(op, transaction->parts.empty() ? "" : transaction->parts.back());
        // A failed first read ends the transaction before the function has run, with no attempts
        // counted.
        if (read.faulted) return transaction->Finish(read);
        // A node that does not exist reads as null, so the function must be ready to start from
        // null.
        transaction->Attempt(transaction, read.snapshot.Value(), Unquote(op.GetResponseHeader("ETag")));
    });
}

void FirebaseDatabase::Configure(std::string baseUrl, std::function<std::string()> authorization) {
    // PathUrl appends straight to this. An empty URL stays empty, since that is what Configured
    // tests for.
    if (!baseUrl.empty() && baseUrl.back() != '/') baseUrl += '/';
    S().baseUrl = std::move(baseUrl);
    S().authorization = std::move(authorization);
}

bool FirebaseDatabase::Configured() { return !S().baseUrl.empty(); }
const std::string& FirebaseDatabase::BaseUrl() { return S().baseUrl; }
// Asks the callback anew for each exchange, transaction retries included. No callback, or an empty
// token, means no Authorization header.
std::string FirebaseDatabase::Authorization() { return S().authorization ? S().authorization() : std::string(); }

void FirebaseDatabase::ResetStatics() {
    State& s = S();
    s.baseUrl.clear();
    s.authorization = nullptr;
}

}  // namespace realtimedb
