#pragma once
// The server's I/O threads. The listeners and the WebSocket gateway run on a first io_context of
// their own with one thread, one handler at a time, so an HTTP handler waiting for the store never
// holds up a room's echo or a chat's fan-out (with every thread on one context, the rooms' and the
// chat's handlers waited their turn behind the HTTP handlers); anything from another thread
// reaches the gateway by a post. The HTTP connections, each on a strand of its own, are handed to
// one context per thread in turn, so a connection's reads, writes and timers stay on one thread
// and the threads never wake one another on one shared queue (fewer wake-ups: the mixed load went
// from 7,250 to 8,300 requests/s to 9,000 to 9,200 beside it). Their requests are answered
//   - on the connection's own thread where every wait of a handler ends within this process (the
//     SQLite store's writer), or
//   - by handler threads of their own where a handler may wait on another process (a PostgreSQL
//     database, a Redis): the connection's thread hands the whole request to whichever handler
//     thread is free and goes on with its other connections; the answer comes back to it to be
//     written. A handler waiting on the database then holds up no other connection (run on the
//     connection's thread it held up every other connection of that thread: at 10,100 requests/s
//     over three nodes, 9,165 answered a second at a p99 of 1.5 s; with Redis stopped, the handlers
//     waiting out its time-out held up the balancer's health checks and every node was marked
//     down), and the I/O threads do not share one queue: with every thread on one context, its
//     lock and the wake-ups of its idle threads took some 36 futex calls and 16 context switches a
//     request.
// Only the front's and the gateway's sources include this (Asio is slow to compile); everything
// else sees the pool as an opaque type.
#include <utility>  // before Boost: its 1.74 headers use std::exchange without including it

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace server::web {

class IoPool {
public:
    IoPool() { contexts_.push_back(std::make_unique<Context>()); }
    // The connections' contexts go first: a connection's handlers still queued there hold the
    // front, whose listener's acceptor and timer belong to the first context, so that one goes
    // last, once nothing of the others names it.
    ~IoPool() {
        Stop();
        while (!contexts_.empty()) contexts_.pop_back();
    }
    IoPool(const IoPool&) = delete;
    IoPool& operator=(const IoPool&) = delete;

    // The first context: the listeners' and the WebSocket gateway's.
    boost::asio::io_context& io() { return contexts_.front()->io; }
    // The context for a new HTTP connection.
    boost::asio::io_context& Next() {
        const size_t count = running_.load(std::memory_order_acquire);
        if (count <= 1) return io();
        return contexts_[1 + next_.fetch_add(1, std::memory_order_relaxed) % (count - 1)]->io;
    }
    // Threads are running the contexts: work posted to them will run.
    bool Running() const { return !threads_.empty(); }
    // By default one thread per core, at most kDefaultThreads. On SQLite the handlers' store writes
    // go through one writer; more threads let more writes wait for it together and share its
    // commit (on a quiet machine the front's mixed load answered 9,020 to 9,310 requests/s with a
    // p99 of 8.7 to 10.0 ms on 4 threads, 10,690 to 10,870 with 8.4 to 9.5 ms on 8), while on a
    // busy machine one of them is descheduled while it holds the writer and the rest wait on it
    // (on 15 shared cores at a load of 47, 15 threads did worse than 4).
    static constexpr int kDefaultThreads = 8;
    // Where the HTTP requests are answered (above): on their connection's thread, or on handler
    // threads of their own.
    enum class Sharing { ContextPerThread, HandlerThreads };
    // Makes the contexts for `threads` threads of HTTP connections (0: the default; with
    // HandlerThreads, `threads` handler threads beside IoThreadsFor(threads) connections' threads)
    // with the descriptors each holds, so the process's own descriptors can be counted before a
    // connection comes. Call once, then Start. Empty, or why the contexts could not be made (no
    // descriptor left for one).
    std::string Prepare(int threads, Sharing sharing) {
        threads = ThreadsFor(threads);
        handlers_wanted_ = sharing == Sharing::HandlerThreads ? threads : 0;
        sharing_ = sharing;
        try {
            for (int i = 0, n = ContextsFor(threads, sharing); i < n; ++i) contexts_.push_back(std::make_unique<Context>());
        } catch (const std::system_error& error) {
            while (contexts_.size() > 1) contexts_.pop_back();
            return std::string("cannot make the I/O threads' contexts: ") + error.what();
        }
        return {};
    }
    // The threads a request for `threads` gets (0: the default).
    static int ThreadsFor(int threads) {
        if (threads <= 0) threads = std::min(static_cast<int>(std::thread::hardware_concurrency()), kDefaultThreads);
        return threads > 0 ? threads : kDefaultThreads;
    }
    // The connections' threads beside `threads` handler threads: as many as there are handlers, up
    // to one per core and at most kDefaultThreads (they only read and write; the handlers wait).
    static int IoThreadsFor(int threads) { return std::min(ThreadsFor(threads), ThreadsFor(0)); }
    // The contexts Prepare makes beside the first, and the descriptors each holds (its reactor's
    // polling, wake-up and timer descriptors).
    static int ContextsFor(int threads, Sharing sharing) {
        return sharing == Sharing::HandlerThreads ? IoThreadsFor(threads) : ThreadsFor(threads);
    }
    static constexpr int kDescriptorsPerContext = 3;
    // Starts the prepared threads, and one more for the listeners and the gateway. Before Next().
    void Start() {
        threads_.emplace_back([&io = contexts_[0]->io] { io.run(); });
        for (size_t c = 1; c < contexts_.size(); ++c) threads_.emplace_back([&io = contexts_[c]->io] { io.run(); });
        {
            std::lock_guard lock(handlers_mutex_);
            handlers_stopping_ = false;
            handlers_open_ = handlers_wanted_ > 0;
        }
        for (int i = 0; i < handlers_wanted_; ++i) handlers_.emplace_back([this] { Handle(); });
        running_.store(contexts_.size(), std::memory_order_release);
    }
    // Whether the HTTP requests go to the handler threads (Hand) rather than being answered on
    // their connection's thread.
    bool HandsOff() const { return sharing_ == Sharing::HandlerThreads; }
    // Queues `task` for the next free handler thread; false, and the task dropped, when the pool is
    // stopping or not started.
    bool Hand(std::function<void()> task) {
        {
            std::lock_guard lock(handlers_mutex_);
            if (!handlers_open_) return false;
            tasks_.push_back(std::move(task));
            // A busy handler takes the task when it is done: wake none when none is waiting.
            if (idle_handlers_ == 0) return true;
        }
        task_ready_.notify_one();
        return true;
    }
    // Lets the handlers in progress finish, runs no others and joins the threads. Idempotent.
    // The handler threads go first: their answers are posted to the connections' contexts.
    void Stop() {
        running_.store(0, std::memory_order_release);
        {
            std::lock_guard lock(handlers_mutex_);
            handlers_open_ = false;
            handlers_stopping_ = true;
        }
        task_ready_.notify_all();
        for (auto& t : handlers_) {
            if (t.joinable()) t.join();
        }
        handlers_.clear();
        // Tasks never started hold their connections: those go now, while their contexts exist.
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(handlers_mutex_);
            dropped.swap(tasks_);
        }
        dropped.clear();
        for (auto& context : contexts_) {
            context->guard.reset();
            context->io.stop();
        }
        for (auto& t : threads_) {
            if (t.joinable()) t.join();
        }
        threads_.clear();
    }

private:
    void Handle() {
        std::unique_lock lock(handlers_mutex_);
        for (;;) {
            while (tasks_.empty() && !handlers_stopping_) {
                ++idle_handlers_;
                task_ready_.wait(lock);
                --idle_handlers_;
            }
            if (handlers_stopping_) return;
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            task = nullptr;  // what it holds goes on this thread, not under the lock
            lock.lock();
        }
    }

    struct Context {
        // A timer made and dropped at once opens the context's reactor now (its polling, wake-up
        // and timer descriptors) rather than with its first connection. One thread runs it.
        Context() : io(1) { boost::asio::steady_timer opens(io); }
        boost::asio::io_context io;
        std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard{
            boost::asio::make_work_guard(io)};
    };
    std::vector<std::unique_ptr<Context>> contexts_;
    std::vector<std::thread> threads_;
    std::atomic<size_t> running_{0};
    std::atomic<size_t> next_{0};
    Sharing sharing_ = Sharing::ContextPerThread;
    int handlers_wanted_ = 0;
    std::vector<std::thread> handlers_;
    std::mutex handlers_mutex_;  // guards the five below
    std::condition_variable task_ready_;
    std::deque<std::function<void()>> tasks_;
    int idle_handlers_ = 0;
    bool handlers_open_ = false;  // started and not stopping: tasks are taken
    bool handlers_stopping_ = false;
};

}  // namespace server::web
