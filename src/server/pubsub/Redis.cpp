/*
 * Talks to one Redis server over two separate paths: commands, sent by callers on a small pool of
 * connections, and a subscription, read by a thread of its own on a connection of its own. A
 * command method builds its arguments, passes them to Impl::Command and turns the reply into a
 * plain result, where a missing reply becomes false, nullopt or an empty list instead of an
 * exception. When Redis stops answering, the pool's callers share one "away" state, so that they
 * fail at once while a single caller probes for its return. Steps that must not be interleaved
 * with another server's are sent as one Lua script, which Redis runs as a unit. A build without
 * hiredis still checks addresses, but connects to nothing.
 */
#include "server/pubsub/Redis.h"

#include "server/config/LoopbackAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#ifdef VOIDRUSH_WITH_REDIS
#include <hiredis.h>
#endif

namespace server::pubsub {

bool IsRedisUrl(std::string_view text) { return text.rfind("redis://", 0) == 0; }

RedisUrl ParseRedisUrl(std::string_view url) {
    RedisUrl out;
    const std::string shown(url);
    if (!IsRedisUrl(url)) {
        out.error = "a pub/sub address starts with redis:// (redis://HOST:PORT)";
        return out;
    }
    std::string_view rest = url.substr(8);
    // This check has to stay ahead of the ones below, whose messages quote the address through
    // `shown`; the scheme error above leaves the address out for the same reason.
    if (rest.find('@') != std::string_view::npos) {
        // Never repeat the address itself: it may hold a password.
        out.error = "the pub/sub address holds a user or a password, which every user of the machine could read in "
                    "the process list";
        return out;
    }
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (rest.find_first_of("/?#") != std::string_view::npos) {
        out.error = shown + ": a pub/sub address is redis://HOST:PORT, with nothing after it";
        return out;
    }
    const config::HostPort at = config::ParseLoopbackHostPort(rest, 6379, shown);
    if (!at.error.empty()) {
        out.error = at.error;
        return out;
    }
    out.port = at.port;
    out.host = at.host;
    return out;
}

#ifndef VOIDRUSH_WITH_REDIS

struct Redis::Impl {};

// The address is parsed even though no connection can follow, so a malformed one is reported as
// such and only a good one leads to the message about the build.
std::unique_ptr<Redis> Redis::Connect(const std::string& url, std::string& error) {
    const RedisUrl parsed = ParseRedisUrl(url);
    error = parsed.error.empty() ? "this voidrush-server was built without the Redis client (libhiredis-dev)" : parsed.error;
    return nullptr;
}
Redis::Redis(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Redis::~Redis() = default;
// Connect hands out no object in this build. The stubs return what the real methods return when
// Redis gives no answer, so callers need no case of their own for this build.
bool Redis::Publish(std::string_view, std::string_view) { return false; }
bool Redis::Set(std::string_view, std::string_view, int64_t) { return false; }
bool Redis::SetIfAbsent(std::string_view, std::string_view, int64_t) { return false; }
std::optional<std::string> Redis::Get(std::string_view) { return std::nullopt; }
bool Redis::Del(std::string_view) { return false; }
bool Redis::DelIfEquals(std::string_view, std::string_view) { return false; }
std::optional<int64_t> Redis::Count(std::string_view, int64_t, int64_t) { return std::nullopt; }
std::optional<int64_t> Redis::Attempt(std::string_view, int64_t, int64_t, int64_t, bool, std::string_view) { return std::nullopt; }
bool Redis::HashRemoveIfEquals(std::string_view, std::string_view, std::string_view) { return false; }
std::optional<int64_t> Redis::Add(std::string_view, int64_t) { return std::nullopt; }
bool Redis::HashSet(std::string_view, std::string_view, std::string_view) { return false; }
bool Redis::HashRemove(std::string_view, std::string_view) { return false; }
std::vector<std::string> Redis::HashValues(std::string_view) { return {}; }
bool Redis::SortedAdd(std::string_view, double, std::string_view) { return false; }
bool Redis::SortedRemove(std::string_view, std::string_view) { return false; }
std::vector<std::string> Redis::SortedRange(std::string_view, int64_t) { return {}; }
std::optional<int64_t> Redis::PublishCounted(std::string_view, std::string_view, std::string_view) { return std::nullopt; }
std::optional<bool> Redis::Claim(std::string_view, std::string_view, int64_t) { return std::nullopt; }
void Redis::SetLog(std::function<void(std::string_view)>) {}
void Redis::Subscribe(std::vector<std::string>, std::function<void(std::string_view, std::string_view)>,
                      std::function<void(bool)>) {}
void Redis::StopSubscription() {}

#else

namespace {

struct ContextFree {
    void operator()(redisContext* c) const { redisFree(c); }
};
struct ReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Context = std::unique_ptr<redisContext, ContextFree>;
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// `commands`: a connection for commands, whose answers are waited for 2 s at most (a Redis that
// hangs fails the command instead of the caller); the subscription's waits without end.
Context Open(const RedisUrl& at, std::string& error, bool commands = true, timeval timeout = {1, 0}) {
    Context c(redisConnectWithTimeout(at.host.c_str(), at.port, timeout));
    if (!c || c->err) {
        error = "cannot connect to redis at " + at.host + ":" + std::to_string(at.port) + ": " +
                (c ? std::string(c->errstr) : std::string("out of memory"));
        return nullptr;
    }
    if (!commands) {
        // A zero timeval means no timeout in hiredis. A quiet channel can go without messages for
        // hours, and a read timeout would look like a broken connection and force a new
        // subscription.
        const timeval forever{0, 0};
        redisSetTimeout(c.get(), forever);
    } else {
        redisSetTimeout(c.get(), timeout);
    }
    return c;
}

}  // namespace

// The slots and the away state belong to the command path, and the members from `channels` on to
// the subscription. The reader thread holds a plain pointer to this object, so it must be joined
// before the object is destroyed.
struct Redis::Impl {
    RedisUrl at;
    // A few connections for commands, so callers on many threads do not queue behind one round
    // trip; each is used by one caller at a time.
    struct Slot {
        std::mutex mutex;
        Context commands;
    };
    static constexpr size_t kSlots = 4;
    std::array<Slot, kSlots> slots;
    std::atomic<size_t> nextSlot{0};
    // Redis stopped answering: callers get no answer at once instead of each waiting out a time-out,
    // and one of them tries again when the next try is due.
    std::atomic<bool> away{false};
    // True while one caller is trying Redis during an outage; whoever switches it from false to
    // true owns the probe and must clear it again.
    std::atomic<bool> probing{false};
    std::atomic<int64_t> retryAtMs{0};
    std::function<void(std::string_view)> log;
    std::vector<std::string> channels;
    std::function<void(std::string_view, std::string_view)> handler;
    std::function<void(bool again)> onSubscribed;
    std::thread reader;
    std::atomic<bool> stopping{false};
    std::mutex readerMutex;
    std::condition_variable readerWake;
    redisContext* readerContext = nullptr;  // under readerMutex, so Stop can shut its socket
    // Never set back to false when the connection drops, which is how the reader tells a renewed
    // subscription from the first one.
    bool subscribed = false;                 // under readerMutex: Redis confirmed the subscription

    static int64_t NowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    std::string Where() const { return at.host + ":" + std::to_string(at.port); }
    void Log(const std::string& line) {
        if (log) log(line);
    }
    // The next try is set before the flag, so a caller that sees `away` also sees a due time that
    // belongs to this outage. The exchange lets just the first of several failing callers write
    // the log line, while each failure moves the next try to 500 ms from now.
    void MarkAway() {
        retryAtMs = NowMs() + 500;
        if (!away.exchange(true)) {
            Log("redis at " + Where() + " does not answer: until it does, this server's chat and presence reach "
                "its own players only, and what it cannot tell the other servers waits");
        }
    }
    // Runs after each answered command; the exchange makes it log only on the change from away to
    // back.
    void MarkBack() {
        if (away.exchange(false)) Log("redis at " + Where() + " answers again");
    }

    // One command with binary-safe arguments; reconnects once when the connection is gone.
    Reply Command(std::initializer_list<std::string_view> args) {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (std::string_view a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        // While away, one caller at a time tries, when its turn is due; the others go on without.
        bool probe = false;
        if (away.load()) {
            // If the outage was noted at 1000 ms, a caller at 1200 returns at once without
            // touching `probing`. At 1500 the first caller finds it false, sets it and goes on;
            // others arriving meanwhile find it true and return, leaving it set for its owner.
            if (NowMs() < retryAtMs.load() || probing.exchange(true)) return nullptr;
            probe = true;
        }
        // Clears the flag on every way out of the function. A caller that is not probing carries a
        // null pointer, so it cannot end somebody else's probe.
        struct EndProbe {
            std::atomic<bool>* flag;
            ~EndProbe() {
                if (flag) *flag = false;
            }
        } endProbe{probe ? &probing : nullptr};
        // The starting slot rotates, and busy slots are passed over without waiting. With the
        // counter at 6 the order is 2, 3, 0, 1; only when all four are taken does the caller
        // queue, on slot 2. The lock is held until the function returns, because a hiredis context
        // must not be used by two threads at once.
        const size_t first = nextSlot.fetch_add(1) % kSlots;
        Slot* slot = nullptr;
        std::unique_lock<std::mutex> lock;
        for (size_t i = 0; i < kSlots && !slot; ++i) {
            Slot& candidate = slots[(first + i) % kSlots];
            std::unique_lock tried(candidate.mutex, std::try_to_lock);
            if (tried.owns_lock()) {
                slot = &candidate;
                lock = std::move(tried);
            }
        }
        if (!slot) {
            slot = &slots[first];
            lock = std::unique_lock(slot->mutex);
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!slot->commands) {
                std::string ignored;
                // A probe waits a short while only: Redis may be stopped rather than gone.
                slot->commands = Open(at, ignored, true, probe ? timeval{0, 250000} : timeval{1, 0});
                // A refused or timed-out connection is not tried a second time; the second round
                // is for a kept connection that turned out to be dead.
                if (!slot->commands) break;
            }
            // The time spent tells the two failures apart: a connection that Redis closed fails
            // within moments and earns a second attempt, which sends the command again, while a
            // hanging one uses up its timeout. The context is dropped in both cases, since a late
            // answer left on it would be read as the reply to the next command.
            const int64_t sentAt = NowMs();
            auto* reply = static_cast<redisReply*>(
                redisCommandArgv(slot->commands.get(), static_cast<int>(argv.size()), argv.data(), lengths.data()));
            if (reply) {
                // The slot keeps this connection, so the probe's 250 ms limit is replaced by the
                // normal one second before ordinary commands use it.
                if (probe) redisSetTimeout(slot->commands.get(), timeval{1, 0});
                MarkBack();
                return Reply(reply);
            }
            // The connection broke (Redis restarted, say): the next attempt makes a new one; but
            // not after a time-out waited out, since a Redis that hangs would make it wait again.
            slot->commands.reset();
            if (probe || NowMs() - sentAt >= 200) break;
        }
        MarkAway();
        return nullptr;
    }

    // Body of the reader thread: connect, subscribe, deliver messages until the connection fails,
    // pause, and begin again until Stop. Messages published between two connections are not
    // delivered, which is why `onSubscribed` is told when a subscription is a renewed one.
    void Read() {
        while (!stopping) {
            std::string error;
            Context c = Open(at, error, false);
            if (c) {
                std::vector<const char*> argv{"SUBSCRIBE"};
                std::vector<size_t> lengths{9};
                for (const auto& ch : channels) {
                    argv.push_back(ch.data());
                    lengths.push_back(ch.size());
                }
                {
                    // Published under the mutex before `stopping` is checked again. If Stop ran
                    // earlier, the check below sees it; if it runs later, it finds this context
                    // and shuts its socket. Without this order the thread could block in a read
                    // that nobody ends.
                    std::lock_guard lock(readerMutex);
                    readerContext = c.get();
                }
                // This only places the command in the output buffer; the first redisGetReply sends
                // it and then waits.
                if (!stopping && redisAppendCommandArgv(c.get(), static_cast<int>(argv.size()), argv.data(), lengths.data()) == REDIS_OK) {
                    void* raw = nullptr;
                    while (!stopping && redisGetReply(c.get(), &raw) == REDIS_OK) {
                        Reply reply(static_cast<redisReply*>(raw));
                        raw = nullptr;
                        // Both kinds of reply wanted here are arrays of three: "message", channel,
                        // payload, or "subscribe", channel, number of channels so far. Other
                        // replies, an error among them, are skipped.
                        if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements != 3 ||
                            reply->element[0]->type != REDIS_REPLY_STRING)
                            continue;
                        const std::string_view kind(reply->element[0]->str, reply->element[0]->len);
                        if (kind == "message") {
                            // The handler runs on the reader thread, so a slow one holds up later
                            // messages. Its views point into `reply` and end with this round of
                            // the loop, so whatever must last has to be copied. It must not stop
                            // the subscription itself, as the thread would then be joining itself.
                            handler(std::string_view(reply->element[1]->str, reply->element[1]->len),
                                    std::string_view(reply->element[2]->str, reply->element[2]->len));
                        } else if (kind == "subscribe") {
                            // Once per channel: the subscription counts as made when the last is.
                            if (reply->element[2]->type == REDIS_REPLY_INTEGER &&
                                static_cast<size_t>(reply->element[2]->integer) == channels.size()) {
                                bool again = false;
                                {
                                    std::lock_guard lock(readerMutex);
                                    again = subscribed;
                                    subscribed = true;
                                }
                                // Called without the mutex, so the callback may take its time
                                // without blocking Stop.
                                if (onSubscribed) onSubscribed(again);
                                readerWake.notify_all();
                            }
                        }
                    }
                }
                // Cleared under the mutex while `c` is still alive. Stop can then never reach a
                // freed context or a descriptor that has since been reused.
                std::lock_guard lock(readerMutex);
                readerContext = nullptr;
            }
            // Redis went away: try again shortly, until the server stops.
            std::unique_lock lock(readerMutex);
            readerWake.wait_for(lock, std::chrono::milliseconds(200), [&] { return stopping.load(); });
        }
    }

    void Stop() {
        {
            // Setting the flag under the mutex keeps the reader from missing the wake-up between
            // checking the flag and going to sleep.
            std::lock_guard lock(readerMutex);
            stopping = true;
            // Shutting the socket down makes the reader's endless read return, but leaves the
            // descriptor open; the reader's own context closes it.
            if (readerContext) ::shutdown(readerContext->fd, SHUT_RDWR);
        }
        readerWake.notify_all();
        // A second call finds the thread already joined and does nothing, so an explicit stop
        // followed by destruction works.
        if (reader.joinable()) reader.join();
    }
};

std::unique_ptr<Redis> Redis::Connect(const std::string& url, std::string& error) {
    const RedisUrl parsed = ParseRedisUrl(url);
    if (!parsed.error.empty()) {
        error = parsed.error;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->at = parsed;
    impl->log = [](std::string_view line) {
        std::fprintf(stderr, "voidrush-server pubsub: %.*s\n", static_cast<int>(line.size()), line.data());
    };
    // The first connection goes into slot 0 and is kept; the other slots connect when a command
    // first needs them. PING is sent directly instead of through Command, so a failure at start
    // comes back as text in `error` and not as an outage in the log.
    Context& first = impl->slots[0].commands;
    first = Open(parsed, error);
    if (!first) return nullptr;
    Reply pong(static_cast<redisReply*>(redisCommand(first.get(), "PING")));
    // A server can accept the connection and still refuse commands, for instance because it wants
    // a password; that shows up here as an error reply, and its text is added to the message.
    if (!pong || pong->type == REDIS_REPLY_ERROR) {
        error = "redis at " + parsed.host + ":" + std::to_string(parsed.port) + " did not answer PING" +
                (pong ? ": " + std::string(pong->str, pong->len) : std::string());
        return nullptr;
    }
    return std::unique_ptr<Redis>(new Redis(std::move(impl)));
}

Redis::Redis(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Redis::~Redis() { impl_->Stop(); }

namespace {
// Tells that Redis took the command, not that it changed anything: publishing to a channel nobody
// listens to or deleting a missing key also gives true.
bool Ok(const Reply& r) { return r && r->type != REDIS_REPLY_ERROR; }
// Redis refuses an expiry of zero or less in SET, and EXPIRE with such a value deletes the key, so
// 0 becomes "1" while 30 stays "30".
std::string Seconds(int64_t ttl) { return std::to_string(ttl < 1 ? 1 : ttl); }
}  // namespace

bool Redis::Publish(std::string_view channel, std::string_view message) {
    return Ok(impl_->Command({"PUBLISH", channel, message}));
}

bool Redis::Set(std::string_view key, std::string_view value, int64_t ttlSeconds) {
    const std::string ttl = Seconds(ttlSeconds);
    return Ok(impl_->Command({"SET", key, value, "EX", ttl}));
}

bool Redis::SetIfAbsent(std::string_view key, std::string_view value, int64_t ttlSeconds) {
    const std::string ttl = Seconds(ttlSeconds);
    const Reply r = impl_->Command({"SET", key, value, "EX", ttl, "NX"});
    // With NX Redis answers OK when it stored the value and nil when the key was there already.
    // False covers both an existing key and no answer; Claim is the call that keeps those apart.
    return r && r->type == REDIS_REPLY_STATUS;
}

std::optional<std::string> Redis::Get(std::string_view key) {
    const Reply r = impl_->Command({"GET", key});
    // A missing key and an unreachable Redis both give nullopt, while a stored empty value comes
    // back as an empty string.
    if (!r || r->type != REDIS_REPLY_STRING) return std::nullopt;
    return std::string(r->str, r->len);
}

bool Redis::Del(std::string_view key) { return Ok(impl_->Command({"DEL", key})); }

// Lets a holder remove its key only while it still holds it. With separate GET and DEL, the lease
// could expire in between and the DEL would take away the next holder's key. The "1" after the
// script says how many of the following arguments are keys.
bool Redis::DelIfEquals(std::string_view key, std::string_view value) {
    static constexpr std::string_view kScript =
        "if redis.call('GET', KEYS[1]) == ARGV[1] then return redis.call('DEL', KEYS[1]) else return 0 end";
    const Reply r = impl_->Command({"EVAL", kScript, "1", key, value});
    return r && r->type == REDIS_REPLY_INTEGER && r->integer == 1;
}

// Later counts do not extend the window. With a ttl of 60, the first count returns 1 and starts 60
// seconds; one made 20 seconds later returns 2 and leaves 40. TTL is negative for a key without an
// expiry, which is what INCRBY has just created on the first count.
std::optional<int64_t> Redis::Count(std::string_view key, int64_t by, int64_t ttlSeconds) {
    // The window starts with its first count: the expiry is set only on a counter just made.
    static constexpr std::string_view kScript =
        "local n = redis.call('INCRBY', KEYS[1], ARGV[1]) "
        "if redis.call('TTL', KEYS[1]) < 0 then redis.call('EXPIRE', KEYS[1], ARGV[2]) end return n";
    const std::string amount = std::to_string(by);
    const std::string ttl = Seconds(ttlSeconds);
    const Reply r = impl_->Command({"EVAL", kScript, "1", key, amount, ttl});
    if (!r || r->type != REDIS_REPLY_INTEGER) return std::nullopt;
    return r->integer;
}

// Times are kept as scores in a sorted set. With limit 3, window 60000 and attempts at 1000, 5000
// and 9000, a call at 20000 returns 1000 + 60000 - 20000 = 41000; at 61000 the first has dropped
// out and the result is 0. A refused attempt is not recorded, so it does not lengthen the wait.
// `member` must differ for each attempt, because adding the same one again merely moves its time.
std::optional<int64_t> Redis::Attempt(std::string_view key, int64_t limit, int64_t windowMs, int64_t nowMs, bool count,
                                      std::string_view member) {
    // One script, so two servers counting the same key at once cannot both take the last place.
    static constexpr std::string_view kScript =
        "local now, window, limit = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3]) "
        "redis.call('ZREMRANGEBYSCORE', KEYS[1], '-inf', now - window) "
        "if limit > 0 and redis.call('ZCARD', KEYS[1]) >= limit then "
        "  local first = redis.call('ZRANGE', KEYS[1], 0, 0, 'WITHSCORES') "
        "  return math.max(1, tonumber(first[2]) + window - now) end "
        "if ARGV[4] == '1' then redis.call('ZADD', KEYS[1], now, ARGV[5]) redis.call('PEXPIRE', KEYS[1], window) end "
        "return 0";
    // A window of 0 would make PEXPIRE delete the set just written, so it is at least 1. A
    // negative limit becomes 0, which the script takes as no limit.
    const std::string now = std::to_string(nowMs), window = std::to_string(windowMs < 1 ? 1 : windowMs),
                      most = std::to_string(limit < 0 ? 0 : limit);
    const Reply r = impl_->Command({"EVAL", kScript, "1", key, now, window, most, count ? "1" : "0", member});
    if (!r || r->type != REDIS_REPLY_INTEGER) return std::nullopt;
    return r->integer;
}

// A missing key counts from 0, and `by` may be negative. Unlike Count, this sets no expiry, so the
// value stays until something deletes it.
std::optional<int64_t> Redis::Add(std::string_view key, int64_t by) {
    const std::string amount = std::to_string(by);
    const Reply r = impl_->Command({"INCRBY", key, amount});
    if (!r || r->type != REDIS_REPLY_INTEGER) return std::nullopt;
    return r->integer;
}

bool Redis::HashSet(std::string_view key, std::string_view field, std::string_view value) {
    // HSET answers 0 when it overwrites an existing field, so success is judged by the absence of
    // an error and not by the number.
    return Ok(impl_->Command({"HSET", key, field, value}));
}

bool Redis::HashRemove(std::string_view key, std::string_view field) { return Ok(impl_->Command({"HDEL", key, field})); }

// Removes the field only while it still holds `value`, in one step, so an entry that another
// server has since overwritten stays. True means that it was really removed.
bool Redis::HashRemoveIfEquals(std::string_view key, std::string_view field, std::string_view value) {
    static constexpr std::string_view kScript =
        "if redis.call('HGET', KEYS[1], ARGV[1]) == ARGV[2] then return redis.call('HDEL', KEYS[1], ARGV[1]) else return 0 end";
    const Reply r = impl_->Command({"EVAL", kScript, "1", key, field, value});
    return r && r->type == REDIS_REPLY_INTEGER && r->integer == 1;
}

std::vector<std::string> Redis::HashValues(std::string_view key) {
    std::vector<std::string> out;
    const Reply r = impl_->Command({"HVALS", key});
    // An empty list can mean an empty hash or no answer; callers cannot tell which.
    if (!r || r->type != REDIS_REPLY_ARRAY) return out;
    for (size_t i = 0; i < r->elements; ++i)
        if (r->element[i]->type == REDIS_REPLY_STRING) out.emplace_back(r->element[i]->str, r->element[i]->len);
    return out;
}

bool Redis::SortedAdd(std::string_view key, double score, std::string_view member) {
    char text[32];
    // Seventeen significant digits are enough for any double to be read back as exactly the same
    // value, so close scores keep their order.
    std::snprintf(text, sizeof text, "%.17g", score);
    return Ok(impl_->Command({"ZADD", key, text, member}));
}

bool Redis::SortedRemove(std::string_view key, std::string_view member) { return Ok(impl_->Command({"ZREM", key, member})); }

std::vector<std::string> Redis::SortedRange(std::string_view key, int64_t count) {
    std::vector<std::string> out;
    // ZRANGE takes an inclusive last index, so a count of 10 asks for 0 to 9. The members come
    // lowest score first.
    const std::string last = std::to_string(count < 1 ? 0 : count - 1);
    const Reply r = impl_->Command({"ZRANGE", key, "0", last});
    if (!r || r->type != REDIS_REPLY_ARRAY) return out;
    for (size_t i = 0; i < r->elements; ++i)
        if (r->element[i]->type == REDIS_REPLY_STRING) out.emplace_back(r->element[i]->str, r->element[i]->len);
    return out;
}

// The count travels in front of the text: with the counter at 7, the message "hi there" goes out
// as "8 hi there" and 8 is returned. A receiver splits at the first space and can notice a gap in
// the numbers.
std::optional<int64_t> Redis::PublishCounted(std::string_view counter, std::string_view channel, std::string_view message) {
    // One script: the counts go out in the order they were given, with none skipped.
    static constexpr std::string_view kScript =
        "local n = redis.call('INCR', KEYS[1]) redis.call('PUBLISH', ARGV[1], n .. ' ' .. ARGV[2]) return n";
    const Reply r = impl_->Command({"EVAL", kScript, "1", counter, channel, message});
    if (!r || r->type != REDIS_REPLY_INTEGER) return std::nullopt;
    return r->integer;
}

// True when the key was free or already held by `value`, and its expiry then starts afresh, so the
// same call both takes and renews a lease. False means another holder, nullopt no answer; NodeName
// reacts differently to each. Checking and setting in one script keeps two nodes from both finding
// the key free. A missing key reads as false in Lua.
std::optional<bool> Redis::Claim(std::string_view key, std::string_view value, int64_t ttlSeconds) {
    static constexpr std::string_view kScript =
        "local held = redis.call('GET', KEYS[1]) "
        "if held == false or held == ARGV[1] then redis.call('SET', KEYS[1], ARGV[1], 'EX', ARGV[2]) return 1 end return 0";
    const std::string ttl = Seconds(ttlSeconds);
    const Reply r = impl_->Command({"EVAL", kScript, "1", key, value, ttl});
    if (!r || r->type != REDIS_REPLY_INTEGER) return std::nullopt;
    return r->integer == 1;
}

// The function is replaced without a lock while commands on any thread may call it, so set it
// before other threads use this object.
void Redis::SetLog(std::function<void(std::string_view)> log) { impl_->log = std::move(log); }

void Redis::Subscribe(std::vector<std::string> channels, std::function<void(std::string_view, std::string_view)> handler,
                      std::function<void(bool again)> subscribed) {
    // These are stored before the thread starts, and the reader uses them without a lock, so they
    // must not change afterwards. Subscribe is for one call per object: assigning over a thread
    // that is still running would end the program.
    impl_->channels = std::move(channels);
    impl_->handler = std::move(handler);
    impl_->onSubscribed = std::move(subscribed);
    impl_->reader = std::thread([impl = impl_.get()] { impl->Read(); });
    // Nothing published after this returns is missed (unless Redis goes away).
    std::unique_lock lock(impl_->readerMutex);
    // Waits for the confirmation of the last channel, but no longer than 5 seconds. Running out of
    // time is not reported; the reader keeps trying, and `subscribed` is called once it succeeds.
    impl_->readerWake.wait_for(lock, std::chrono::seconds(5), [&] { return impl_->subscribed; });
}

// Commands go on working afterwards, as only the reader is stopped. `stopping` stays set, so the
// subscription cannot be started again on this object.
void Redis::StopSubscription() { impl_->Stop(); }

#endif

}  // namespace server::pubsub
