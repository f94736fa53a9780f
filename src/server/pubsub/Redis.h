#pragma once
// What several servers share beside the database: a Redis on loopback (redis://HOST:PORT), through
// hiredis. Messages published on a channel reach every server subscribed to it (the chat's
// fan-out and presence), and short-lived keys hold what any server may ask of another (who is
// online, which server holds a room). A server built without hiredis still understands a redis://
// address and refuses it with the reason.
//
// Every call is safe from any thread: the commands go through a few connections, one caller on
// each at a time, and the subscription reads on a thread of its own, handing each message to its
// handler there. While Redis does not answer, a command fails at once (one caller tries again
// every half second, briefly) rather than each waiting out a time-out; the server says so in its
// log when Redis goes and when it comes back.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server::pubsub {

// A redis://HOST:PORT address (no password, no database number: nothing in the address may show
// a secret in the process list); the host must be loopback.
struct RedisUrl {
    std::string host;
    int port = 0;
    std::string error;  // why the address was refused; empty when it is good
};
RedisUrl ParseRedisUrl(std::string_view url);
bool IsRedisUrl(std::string_view text);

class Redis {
public:
    // Connects (and checks with PING); nullptr with the reason in `error`.
    static std::unique_ptr<Redis> Connect(const std::string& url, std::string& error);
    ~Redis();
    Redis(const Redis&) = delete;
    Redis& operator=(const Redis&) = delete;

    // False when the command could not be sent (Redis gone); `Publish` then loses the message.
    bool Publish(std::string_view channel, std::string_view message);
    bool Set(std::string_view key, std::string_view value, int64_t ttlSeconds);
    // Sets the key only when it is not there yet; true when this call set it.
    bool SetIfAbsent(std::string_view key, std::string_view value, int64_t ttlSeconds);
    std::optional<std::string> Get(std::string_view key);
    bool Del(std::string_view key);
    // Deletes the key only while it still holds `value` (another server may have taken it since).
    bool DelIfEquals(std::string_view key, std::string_view value);
    // Adds `by` to a counter that lives `ttlSeconds` from its first count; the new value, or
    // nullopt when Redis did not answer.
    std::optional<int64_t> Count(std::string_view key, int64_t by, int64_t ttlSeconds);
    // Adds `by` (0 reads it) to a counter that lives until deleted; nullopt when Redis did not answer.
    std::optional<int64_t> Add(std::string_view key, int64_t by);
    // Attempts over a sliding window (a sorted set scored by time): drops those older than
    // `windowMs`, answers the milliseconds until another may go (0 when fewer than `limit`; a
    // `limit` of 0 never waits) and, when it may go and `count` is set, adds `member` at `nowMs`.
    // nullopt when Redis did not answer.
    std::optional<int64_t> Attempt(std::string_view key, int64_t limit, int64_t windowMs, int64_t nowMs, bool count,
                                   std::string_view member);
    // A table of fields under one key: set or remove one field, read every value.
    bool HashSet(std::string_view key, std::string_view field, std::string_view value);
    bool HashRemove(std::string_view key, std::string_view field);
    // Removes the field only while it still holds `value` (its owner may have written it since).
    bool HashRemoveIfEquals(std::string_view key, std::string_view field, std::string_view value);
    std::vector<std::string> HashValues(std::string_view key);
    // A list kept as a set of members with a score each (sorted set): add, remove, read in order.
    bool SortedAdd(std::string_view key, double score, std::string_view member);
    bool SortedRemove(std::string_view key, std::string_view member);
    std::vector<std::string> SortedRange(std::string_view key, int64_t count);

    // Adds one to `counter` and publishes "<count> <message>" on `channel`, as one step: every
    // subscriber gets the counts in order, none skipped. The count, or nullopt.
    std::optional<int64_t> PublishCounted(std::string_view counter, std::string_view channel, std::string_view message);
    // Sets `key` to `value` for `ttlSeconds` unless it holds another value: true when it is ours
    // (now, or still), false when another holds it, nullopt when Redis did not answer.
    std::optional<bool> Claim(std::string_view key, std::string_view value, int64_t ttlSeconds);
    // Where the lines about Redis going and coming back go (default: the server's stderr).
    void SetLog(std::function<void(std::string_view)> log);

    // Starts reading `channels`; `handler(channel, message)` runs on the subscription's own
    // thread, and so does `subscribed(again)` each time the subscription is made (`again`: it was
    // made before, so messages sent meanwhile were lost). A lost connection is made again. Call once.
    void Subscribe(std::vector<std::string> channels, std::function<void(std::string_view, std::string_view)> handler,
                   std::function<void(bool again)> subscribed = {});
    // Ends the subscription and waits for its thread: no handler runs after it. Idempotent.
    void StopSubscription();

    struct Impl;

private:
    explicit Redis(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace server::pubsub
