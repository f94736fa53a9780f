#pragma once
// The remote-configuration service as the device sees it: registered defaults, the values of
// the last fetch, the values activated from it, and the status and time of the last fetch. A
// fetch asks the game's server (GET <url>, one JSON object of key -> value) and sends the version
// tag of the values it holds, so unchanged values come back as a bare 304. The last fetch and the
// active values are kept in the preferences store under one key, so a later run without network
// still reads what this device activated last. With no server configured a fetch fails on the
// next frame and the getters keep their defaults. All values are kept as text, as the service
// keeps them.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace remoteconfig {

enum class LastFetchStatus { None, Success, Failure, Pending };

inline constexpr int kFetchTimeoutSeconds = 10;

class RemoteConfigService {
public:
    using Values = std::map<std::string, std::string>;

    // The service library's dependency check: 0 available (the value the real check reports).
    static int CheckDependencies() { return dependencyStatus_; }
    static void SetDependencyStatus(int status) { dependencyStatus_ = status; }

    // Where to fetch from (empty: nowhere) and the preferences key the last fetch is kept under
    // (empty: kept for this run only). Reads what an earlier run kept.
    static void Configure(std::string url, std::string storedKey);

    static void SetDefaults(Values defaults) { defaults_ = std::move(defaults); }
    // Starts a fetch; `done` runs on the main thread whatever the outcome. A fetch started while
    // one is pending replaces the pending callback.
    static void FetchAsync(std::function<void()> done);
    // Copies the last fetched values into the active set; false when nothing was fetched.
    static bool Activate();

    // The active value of `key`, else its registered default, else nothing.
    static std::optional<std::string> GetValue(const std::string& key);

    static LastFetchStatus lastFetchStatus() { return status_; }
    // Device-local ticks of the last successful fetch (0 before any).
    static int64_t lastFetchTicks() { return lastFetchTicks_; }
    // Why the last fetch failed; empty after a success.
    static const std::string& lastFailure() { return failure_; }

    // Forgets every fetch and activation in memory (a fresh install; the stored copy stays).
    static void Reset();

    static bool fetchPending() { return static_cast<bool>(pending_); }

private:
    static void EnsureHooks();
    static void Finish(LastFetchStatus status, std::string failure);
    static void Save();

    static inline std::string url_;
    static inline std::string storedKey_;
    static inline std::string tag_;
    static inline Values defaults_;
    static inline Values fetched_;
    static inline Values active_;
    static inline LastFetchStatus status_ = LastFetchStatus::None;
    static inline std::string failure_;
    static inline int64_t lastFetchTicks_ = 0;
    static inline int dependencyStatus_ = 0;
    static inline std::function<void()> pending_;
    static inline int pendingFrame_ = -1;  // a fetch that cannot be sent completes after this frame
    static inline uint64_t generation_ = 0;  // answers of fetches from before a Reset are dropped
};

}  // namespace remoteconfig
