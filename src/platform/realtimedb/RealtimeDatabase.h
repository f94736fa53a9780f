#pragma once
// The game's client of the realtime JSON tree on its server (GET, PUT and DELETE of
// "<base><path>.json"). References name a path by child names; a query adds an ordering, an
// equality filter and a limit. Every operation completes on the main thread, during the frame's
// network poll, with a result that says whether it faulted; nothing blocks.
//
// Transactions: the client reads the node with its version tag, runs the caller's function on
// the value, and writes the result only if the node still carries that tag. When another writer
// got there first the server answers with the node as it is now, and the function runs again on
// that value, at most kMaxTransactionAttempts times in all.
//
// With no base configured nothing is sent: every operation faults at once with "not configured".
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace realtimedb {

inline constexpr int kMaxTransactionAttempts = 25;
inline constexpr int kTimeoutSeconds = 10;

// What a read yields: the node's value in the order the server sent it (null when absent).
class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, nlohmann::ordered_json value) : key_(std::move(key)), value_(std::move(value)) {}

    const std::string& Key() const { return key_; }
    bool Exists() const { return !value_.is_null(); }
    // The node's JSON text; empty for an absent node.
    std::string GetRawJsonValue() const { return Exists() ? value_.dump() : std::string(); }
    const nlohmann::ordered_json& Value() const { return value_; }
    std::size_t ChildrenCount() const { return value_.is_object() ? value_.size() : 0; }
    bool HasChild(const std::string& name) const { return value_.is_object() && value_.contains(name); }
    DataSnapshot Child(const std::string& name) const;
    // The children in the server's order.
    std::vector<DataSnapshot> Children() const;

private:
    std::string key_;
    nlohmann::ordered_json value_;
};

struct TaskResult {
    bool faulted = true;
    std::string error;  // why it faulted
    int httpStatus = 0;
    DataSnapshot snapshot;  // reads and committed transactions: the node's value afterwards
    bool committed = false;  // transactions: false when the function aborted
    int attempts = 0;        // transactions: how many times the function ran
};
using Completion = std::function<void(const TaskResult&)>;

// A transaction's function: change `value` and answer true to commit, false to abort.
using TransactionFunction = std::function<bool(nlohmann::ordered_json& value)>;

class Query {
public:
    Query OrderByChild(const std::string& child) const;
    Query OrderByKey() const;
    Query EqualTo(nlohmann::json value) const;
    Query LimitToLast(int count) const;
    Query LimitToFirst(int count) const;

    // A one-time read of the node or query.
    void GetValueAsync(Completion done) const;
    const std::vector<std::string>& Parts() const { return parts_; }
    std::string Url() const;

protected:
    std::vector<std::string> parts_;
    std::string orderBy_;
    std::optional<nlohmann::json> equalTo_;
    int limitToLast_ = -1;
    int limitToFirst_ = -1;
};

class DatabaseReference : public Query {
public:
    DatabaseReference Child(const std::string& pathText) const;
    std::string Key() const { return parts_.empty() ? std::string() : parts_.back(); }

    // Writes a JSON text; an empty text deletes the node.
    void SetRawJsonValueAsync(const std::string& json, Completion done = {}) const;
    void RemoveValueAsync(Completion done = {}) const;
    void RunTransaction(TransactionFunction function, Completion done = {}) const;
};

class FirebaseDatabase {
public:
    // "http://127.0.0.1:P/rtdb/v1/" or empty for none; `authorization` gives the bearer token
    // for each request (empty: none).
    static void Configure(std::string baseUrl, std::function<std::string()> authorization = {});
    static bool Configured();
    static const std::string& BaseUrl();
    static DatabaseReference RootReference() { return {}; }
    static DatabaseReference GetReference(const std::string& pathText) { return RootReference().Child(pathText); }
    static std::string Authorization();
    static void ResetStatics();
};

}  // namespace realtimedb
