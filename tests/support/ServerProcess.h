#pragma once
// The voidrush-server program started as a child process on loopback, found through its ready
// file, and killed by its own process id when this goes: for the tests and benchmarks that need
// the program itself (its own memory, its own threads, a database file it opens at start).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace loopback {

class ServerProcess {
public:
    // Starts `exe --db db --ready-file <dir>/ready.json <extra...>` and waits (up to 30 s) until
    // it listens (a postgresql:// address for `db` goes as --store). Check Ready() after.
    ServerProcess(const std::string& exe, const std::string& db, const std::filesystem::path& dir,
                  const std::vector<std::string>& extra = {}) {
        ready_ = (dir / "ready.json").string();
        std::filesystem::remove(ready_);
        const bool shared = db.rfind("postgresql://", 0) == 0;
        std::vector<std::string> args = {exe, shared ? "--store" : "--db", db, "--ready-file", ready_};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::ifstream in(ready_);
            std::stringstream text;
            text << in.rdbuf();
            const auto found = nlohmann::json::parse(text.str(), nullptr, false);
            if (!found.is_discarded() && found.is_object() && found.contains("http")) {
                http_ = found["http"].get<std::string>();
                if (found.contains("ws") && found["ws"].is_string()) ws_ = found["ws"].get<std::string>();
                port_ = PortOf(http_);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Ready() const { return pid_ > 0 && port_ > 0; }
    int Port() const { return port_; }
    int WsPort() const { return PortOf(ws_); }
    pid_t Pid() const { return pid_; }
    // The program's resident memory now and at its peak, in KiB (from /proc).
    long RssKiB() const { return Status("VmRSS:"); }
    long PeakRssKiB() const { return Status("VmHWM:"); }
    // Its threads now.
    long Threads() const { return Status("Threads:"); }

    // Kills it at once (SIGKILL): nothing of it runs on after, as in a crash.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    // Asks it to stop (SIGTERM), then kills it if it has not within 10 s. Its exit status.
    int Stop() {
        if (pid_ <= 0) return exit_;
        ::kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) != pid_) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exit_;
    }

private:
    static int PortOf(const std::string& url) {
        const size_t colon = url.rfind(':');
        if (colon == std::string::npos) return 0;
        return std::atoi(url.c_str() + colon + 1);
    }
    long Status(const char* key) const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
        }
        return -1;
    }

    pid_t pid_ = -1;
    int exit_ = -1;
    int port_ = 0;
    std::string ready_;
    std::string http_;
    std::string ws_;
};

}  // namespace loopback
