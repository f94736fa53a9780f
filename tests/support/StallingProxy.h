#pragma once
// A stalled server, as a player meets one: a loopback front for a real server that passes every
// request on at once (so the server does its work and records it) but, while stalled, holds the
// answer longer than the client waits before handing it over, by which time the client has given
// up on it. Resumed, it hands answers over at once. It stands in for a server process stopped and
// continued, with the answer the server made kept back instead of the whole process.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testsupport {

class StallingProxy {
public:
    // `upstream`: the real server's base address ("http://127.0.0.1:P").
    explicit StallingProxy(std::string upstream);
    ~StallingProxy();
    StallingProxy(const StallingProxy&) = delete;
    StallingProxy& operator=(const StallingProxy&) = delete;

    std::string url() const;
    // Points the game's backend addresses at this front (after the server's own UseForGame).
    void UseForGame() const;
    // From now on every answer is held `seconds` before it is handed over.
    void Stall(double seconds) { holdMs_ = static_cast<int>(seconds * 1000); }
    // As Stall, once the next `passing` answers have gone over at once (a screen's first
    // requests answered, the one after them held).
    void StallAfter(int passing, double seconds) {
        passing_ = passing;
        Stall(seconds);
    }
    void Resume() { holdMs_ = 0; }
    // Answers held back so far.
    int held() const { return held_; }

private:
    std::string upstream_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> holdMs_{0};
    std::atomic<int> held_{0};
    std::atomic<int> passing_{0};
    std::atomic<bool> stopping_{false};
};

}  // namespace testsupport
