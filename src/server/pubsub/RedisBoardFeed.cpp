/*
 * Keeps the boards of several servers in step by passing each write through a counted Redis
 * channel. A local write is published at once, or held in a set that one thread retries. Messages
 * from other servers go from the subscription's thread into a queue, and a second thread drains it
 * in batches and runs the callbacks given to Follow. The mutex guards the queue, the untold set
 * and the last count read, and is released around Redis calls and callbacks. Follow must come
 * before the boards are filled, and CatchUp before a board is read.
 */
#include "server/pubsub/RedisBoardFeed.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <vector>

namespace server::pubsub {

std::unique_ptr<RedisBoardFeed> RedisBoardFeed::Connect(const std::string& url, std::string& error) {
    std::unique_ptr<Redis> redis = Redis::Connect(url, error);
    if (!redis) return nullptr;
    // The commands' own lines are the chat's to say (the same Redis): this feed says what it holds.
    redis->SetLog({});
    // The constructor is private, so make_unique could not reach it.
    return std::unique_ptr<RedisBoardFeed>(new RedisBoardFeed(std::move(redis)));
}

RedisBoardFeed::RedisBoardFeed(std::unique_ptr<Redis> redis) : redis_(std::move(redis)) {
    teller_ = std::thread([this] { TellLater(); });
    reader_ = std::thread([this] { ReadHeard(); });
}

RedisBoardFeed::~RedisBoardFeed() {
    // Comes first because it waits for the subscription's thread: after it, nothing more is queued
    // for the reader.
    redis_->StopSubscription();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    heardWake_.notify_all();
    caughtUp_.notify_all();
    tellWake_.notify_all();
    teller_.join();
    reader_.join();
}

void RedisBoardFeed::Log(const std::string& line) { std::fprintf(stderr, "voidrush-server boards: %s\n", line.c_str()); }

void RedisBoardFeed::Tell(const std::string& family, const std::string& member) {
    if (redis_->PublishCounted(kCounter, kChannel, family + " " + member)) return;
    std::lock_guard lock(mutex_);
    // Only a write that finds the set empty logs, so a long outage does not give a line per write.
    if (untold_.empty()) {
        Log("cannot tell the other servers of this server's board writes (Redis does not answer): their boards "
            "miss them until it does, and they are told then");
    }
    // A set: a member written many times while Redis is away is told once.
    untold_.emplace(family, member);
}

void RedisBoardFeed::TellLater() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Tell does not wake this wait, so a held write is retried at the next half-second tick;
        // only stopping ends it early.
        tellWake_.wait_for(lock, std::chrono::milliseconds(500), [&] { return stopping_; });
        if (stopping_ || untold_.empty()) continue;
        std::set<std::pair<std::string, std::string>> batch;
        // Taking the whole set lets Tell add to a fresh one while this thread talks to Redis
        // unlocked.
        batch.swap(untold_);
        lock.unlock();
        std::vector<std::pair<std::string, std::string>> failed;
        size_t told = 0;
        for (const auto& [family, member] : batch) {
            // Once one fails, Redis is away again: the rest wait with it.
            if (failed.empty() && redis_->PublishCounted(kCounter, kChannel, family + " " + member)) ++told;
            else failed.emplace_back(family, member);
        }
        lock.lock();
        for (auto& entry : failed) untold_.insert(std::move(entry));
        toldLate_ += told;
        // The total is logged once nothing is left: with 5 held, 3 told now and 2 next round, one
        // line says 5.
        if (untold_.empty() && toldLate_ > 0) {
            Log("Redis answers again: told the other servers of " + std::to_string(toldLate_) +
                " board writes made while it did not");
            toldLate_ = 0;
        }
    }
}

size_t RedisBoardFeed::Untold() {
    std::lock_guard lock(mutex_);
    return untold_.size();
}

void RedisBoardFeed::Received(std::string_view message) {
    // "<count> <family> <member>"
    const size_t first = message.find(' ');
    // Only the first two spaces separate: "7 weekly Ann Lee" gives count 7, family "weekly",
    // member "Ann Lee". A family must therefore hold no space, while a member may.
    const size_t second = first == std::string_view::npos ? first : message.find(' ', first + 1);
    int64_t count = 0;
    if (second == std::string_view::npos ||
        std::from_chars(message.data(), message.data() + first, count).ec != std::errc()) {
        Log("a message on the boards' channel that is not one was dropped");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        heard_.push_back(Heard{count, std::string(message.substr(first + 1, second - first - 1)),
                               std::string(message.substr(second + 1)), false});
    }
    heardWake_.notify_one();
}

void RedisBoardFeed::ReadHeard() {
    std::unique_lock lock(mutex_);
    for (;;) {
        heardWake_.wait(lock, [&] { return stopping_ || !heard_.empty(); });
        if (stopping_) return;
        std::vector<Heard> batch;
        batch.swap(heard_);
        lock.unlock();
        // The members of each family once, in the order first heard; the boards read again whole
        // where the subscription was cut (what came before the cut is read with them).
        std::vector<std::pair<std::string, std::vector<std::string>>> byFamily;
        std::optional<int64_t> last;
        bool missed = false;
        for (Heard& h : batch) {
            if (h.missed) {
                missed = true;
                // Read before the boards are: a write counted during the reading may not be in it,
                // so it must not pass as seen. Without an answer, `last` is empty and seen_ stays
                // put unless a later message in the batch sets it.
                last = redis_->Add(kCounter, 0);
                continue;
            }
            last = h.count;
            // Heard as (a,x), (b,y), (a,x), (a,z), the batch becomes a: x, z and b: y.
            auto family = std::find_if(byFamily.begin(), byFamily.end(), [&](const auto& f) { return f.first == h.family; });
            if (family == byFamily.end()) family = byFamily.insert(byFamily.end(), {h.family, {}});
            if (std::find(family->second.begin(), family->second.end(), h.member) == family->second.end())
                family->second.push_back(std::move(h.member));
        }
        if (missed) {
            Log("the boards' feed was cut off: reading every board again");
            missed_();
        } else {
            for (const auto& [family, members] : byFamily) changed_(family, members);
        }
        lock.lock();
        // Moves on only after the callbacks have returned, so a CatchUp that sees this count finds
        // the boards already updated.
        if (last) seen_ = *last;
        const bool waited = catchingUp_ > 0;
        lock.unlock();
        if (waited) caughtUp_.notify_all();
        lock.lock();
    }
}

void RedisBoardFeed::Follow(Changed changed, std::function<void()> missed) {
    // A second call is ignored. The callbacks are stored before subscribing, since the other
    // threads may run them as soon as messages arrive.
    if (following_) return;
    following_ = true;
    changed_ = std::move(changed);
    missed_ = std::move(missed);
    redis_->Subscribe(
        {kChannel}, [this](std::string_view, std::string_view message) { Received(message); },
        [this](bool again) {
            if (!again) return;
            // The subscription was cut: what was published meanwhile never came. Every board is read
            // again, up to the count as it stood before the read began.
            {
                std::lock_guard lock(mutex_);
                heard_.push_back(Heard{0, {}, {}, true});
            }
            heardWake_.notify_one();
        });
    // Every write counted up to here is in the rows the boards are filled from next.
    if (const std::optional<int64_t> count = redis_->Add(kCounter, 0)) {
        std::lock_guard lock(mutex_);
        if (*count > seen_) seen_ = *count;
    }
}

bool RedisBoardFeed::CatchUp() {
    // With the shared count at 12 and seen_ at 10, the caller waits until writes 11 and 12 have
    // been handled.
    const std::optional<int64_t> count = redis_->Add(kCounter, 0);
    if (!count) return false;  // Redis away: the boards as they stand here
    std::unique_lock lock(mutex_);
    if (seen_ >= *count) return true;
    ++catchingUp_;
    // False when the time runs out first; true also when the feed is stopping, whatever has been
    // read.
    const bool caught = caughtUp_.wait_for(lock, std::chrono::milliseconds(kCatchUpMs), [&] { return stopping_ || seen_ >= *count; });
    --catchingUp_;
    return caught;
}

}  // namespace server::pubsub
