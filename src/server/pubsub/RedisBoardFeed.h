#pragma once
// The boards' writes told between the servers over Redis, on connections of the feed's own (so a
// board write never waits behind the chat's traffic): each write adds one to a shared count and
// publishes "<count> <family> <member>" in one step, so every server gets them in order, none
// skipped, and can tell whether it has read every write some server answered before a read began.
//
// Without Redis a server keeps serving its boards as they stand in its memory; the writes it could
// not tell are told once Redis answers again, and a server whose subscription was cut reads its
// boards again whole, once.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/pubsub/Redis.h"
#include "server/store/Store.h"

namespace server::pubsub {

class RedisBoardFeed final : public BoardFeed {
public:
    static constexpr const char* kChannel = "voidrush:boards";
    static constexpr const char* kCounter = "voidrush:boards:count";
    // How long a board read waits at most for the writes told before it to arrive here.
    static constexpr int kCatchUpMs = 250;

    // Its own connections to the Redis at `url`; nullptr with the reason in `error`.
    static std::unique_ptr<RedisBoardFeed> Connect(const std::string& url, std::string& error);
    ~RedisBoardFeed() override;

    void Tell(const std::string& family, const std::string& member) override;
    void Follow(Changed changed, std::function<void()> missed) override;
    bool CatchUp() override;

    // The writes of this server not told yet (Redis away).
    size_t Untold();

private:
    // What the subscription handed on, for the reading thread: a member written (with its count),
    // or that the subscription was cut.
    struct Heard {
        int64_t count = 0;
        std::string family, member;
        bool missed = false;
    };
    explicit RedisBoardFeed(std::unique_ptr<Redis> redis);
    void Received(std::string_view message);
    // Reads what was heard, a batch at a time: under many writes each batch reads its members'
    // rows together, so the boards keep up however fast the writes come.
    void ReadHeard();
    void TellLater();
    void Log(const std::string& line);

    std::unique_ptr<Redis> redis_;
    Changed changed_;
    std::function<void()> missed_;
    bool following_ = false;

    std::mutex mutex_;
    // Each waiter is woken for its own cause only: a board read once the count it waits for is
    // read, not for every message heard (with the HTTP handlers' board reads waiting on one
    // condition beside the reading thread, each message woke them all).
    std::condition_variable heardWake_;  // the reading thread: something was heard
    std::condition_variable caughtUp_;   // the board reads in CatchUp: seen_ moved on
    std::condition_variable tellWake_;   // the teller: stopping
    int catchingUp_ = 0;  // board reads waiting in CatchUp (under mutex_)
    int64_t seen_ = -1;  // the last count read here (under mutex_)
    std::set<std::pair<std::string, std::string>> untold_;
    size_t toldLate_ = 0;  // told since Redis came back, for the log
    bool stopping_ = false;
    std::vector<Heard> heard_;  // under mutex_
    std::thread teller_;
    std::thread reader_;
};

}  // namespace server::pubsub
