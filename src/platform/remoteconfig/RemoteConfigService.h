#pragma once
// The remote-configuration service as the device sees it: registered defaults, the values of
// the last fetch, the values activated from it, and the status and time of the last fetch. The
// hosted service is not reachable here, so a fetch "downloads" the published values: the file
// resources/RemoteConfig.json (a flat object of key -> value) when present, overridden by what
// Publish set (tools and tests). A fetch completes at the start of the next frame, as a network
// task's continuation would be delivered. All values are kept as text, as the service keeps them.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace remoteconfig {

enum class LastFetchStatus { None, Success, Failure, Pending };

class RemoteConfigService {
public:
    using Values = std::map<std::string, std::string>;

    // The service library's dependency check: 0 available (the value the real check reports).
    static int CheckDependencies() { return dependencyStatus_; }
    static void SetDependencyStatus(int status) { dependencyStatus_ = status; }

    static void SetDefaults(Values defaults) { defaults_ = std::move(defaults); }
    // Starts a fetch; `done` runs on a later frame whatever the outcome. A fetch started while
    // one is pending replaces the pending callback.
    static void FetchAsync(std::function<void()> done);
    // Copies the last fetched values into the active set; false when nothing was fetched.
    static bool Activate();

    // The active value of `key`, else its registered default, else nothing.
    static std::optional<std::string> GetValue(const std::string& key);

    static LastFetchStatus lastFetchStatus() { return status_; }
    // Device-local ticks of the last successful fetch (0 before any).
    static int64_t lastFetchTicks() { return lastFetchTicks_; }

    // What the hosted service publishes (replaces the file's values key by key).
    static void Publish(Values values) { published_ = std::move(values); }
    static void SetFetchFails(bool fails) { fetchFails_ = fails; }
    // Forgets every fetch, activation and published override (a fresh install).
    static void Reset();

    static bool fetchPending() { return static_cast<bool>(pending_); }

private:
    static void EnsureHooks();
    static void CompletePending();
    static Values PublishedNow();

    static inline Values defaults_;
    static inline Values fetched_;
    static inline Values active_;
    static inline Values published_;
    static inline bool fetchFails_ = false;
    static inline LastFetchStatus status_ = LastFetchStatus::None;
    static inline int64_t lastFetchTicks_ = 0;
    static inline int dependencyStatus_ = 0;
    static inline std::function<void()> pending_;
    static inline int pendingFrame_ = 0;
};

}  // namespace remoteconfig
