#pragma once
// The loader of the downloadable level and boss bundles: level, wave and boss templates the game
// does not ship, served as versioned files from the game's file host. A bundle is a JSON record
// of template descriptions built from the shipped pieces (no code is ever downloaded); the
// manifest names each bundle's current version by the SHA-256 of its bytes. A bundle whose bytes
// do not match, that does not read, or that names anything unsafe is refused with its reason;
// the verified copy of an earlier version stays in the cache and is used instead. A template
// delivered once is answered from memory.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

class MGLoadBundle {
public:
    enum class DownloadStatus { Failed = 0, Busy = 1, Success = 2 };
    using Callback = std::function<void(const engine::Template*)>;
    static MGLoadBundle& instance();
    static void ResetStatics();

    static constexpr int bundleStartLevel[] = {81, 121};
    static constexpr int bundleStartBoss[] = {20, 30};
    // The bundles' names on the file host start with this (the host serves one plain folder);
    // the manifest is the file of that prefix and "manifest.json".
    static constexpr const char* kFolder = "AssetBundle-Android-";
    static constexpr const char* kManifest = "manifest.json";
    static constexpr std::size_t kMaxBundleBytes = std::size_t{1} << 20;

    // Calls back with the template, or with nullptr (logged) when it cannot be had. Answers
    // from memory when it can; otherwise the bundle is fetched (or taken from the cache) first.
    void GetPrefab(const std::string& bundleId, const std::string& id, const Callback& callback, bool isLocal);

    // Make every downloadable bundle (or the one of a level) present. The player is asked first,
    // and that question is never shown here, so neither takes over: both answer false (the
    // caller goes on at once) and never call back.
    bool DownloadAll(const std::function<void(bool)>& /*callback*/) { return false; }
    bool DownloadByLevel(int /*levelIndex*/, const std::function<void(bool)>& /*callback*/) { return false; }
    bool DownloadByBoss(int /*bossIndex*/, const std::function<void(bool)>& /*callback*/) { return false; }
    static int GetBundleIndexByLevel(int level);
    static int GetBundleIndexByBoss(int boss);

    // Checks bytes against the version the manifest names and reads them as a bundle; the
    // reason of a refusal in `why`.
    static std::optional<nlohmann::json> Verify(const std::string& bytes, const std::string& version, std::string& why);
    static std::string Sha256Hex(const std::string& bytes);
    // The cache folder of verified bundles.
    static std::string CacheFolder();

    int requests = 0;
    int downloads = 0;  // bundle files fetched from the host
    std::string lastBundleId, lastId;
    bool lastIsLocal = false;
    std::string lastRefusal;  // the reason the last bundle was refused
    std::map<std::string, DownloadStatus> bundlesDownloaded;

private:
    struct Pending {
        std::string id;
        Callback callback;
    };
    void LoadBundle(const std::string& bundleId);
    void WithManifest(std::function<void()> then);
    void Fetched(const std::string& bundleId, const std::string& version, bool ok, const std::string& bytes,
                 const std::string& error);
    void Finish(const std::string& bundleId, std::optional<nlohmann::json> bundle);
    const engine::Template* Take(const std::string& bundleId, const std::string& id);
    std::optional<nlohmann::json> CachedCopy(const std::string& bundleId, const std::string& version);

    std::map<std::string, std::string> manifest_;  // bundle -> version
    bool manifestLoaded_ = false;
    bool manifestLoading_ = false;
    std::vector<std::function<void()>> manifestWaiters_;
    std::map<std::string, nlohmann::json> cacheBundles_;
    std::map<std::string, engine::Template> cache_;  // "bundle||template"
    std::map<std::string, std::vector<Pending>> waiting_;
};
