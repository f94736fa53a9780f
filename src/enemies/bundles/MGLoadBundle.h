#pragma once
// The loader of the downloadable level and boss bundles. No bundle store is reachable in this
// build: every request reports the bundle as unavailable and calls back with no template.
#include <functional>
#include <string>

namespace engine {
struct Template;
}

class MGLoadBundle {
public:
    using Callback = std::function<void(const engine::Template*)>;
    static MGLoadBundle& instance();

    // Calls back with the template, or with nullptr (logged) when the bundle cannot be loaded.
    void GetPrefab(const std::string& bundleId, const std::string& id, const Callback& callback, bool isLocal);

    // Make every downloadable bundle (or the one of a level) present. The player is asked first,
    // and that question is never shown here, so neither takes over: both answer false (the
    // caller goes on at once) and never call back.
    bool DownloadAll(const std::function<void(bool)>& /*callback*/) { return false; }
    bool DownloadByLevel(int /*levelIndex*/, const std::function<void(bool)>& /*callback*/) { return false; }

    int requests = 0;
    std::string lastBundleId, lastId;
    bool lastIsLocal = false;
};
