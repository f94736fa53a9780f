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

namespace engine::net {
class WebRequestOperation;
}  // namespace engine::net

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

    // The download offers of the level, boss, endless and tournament screens. Each would ask the
    // player first (ShowPopUpQuestion), and that question takes nothing over, so all three answer
    // false (the caller goes on at once) and never call back.
    bool DownloadAll(const std::function<void(bool)>& callback);
    bool DownloadByLevel(int levelIndex, const std::function<void(bool)>& callback);
    bool DownloadByBoss(int bossIndex, const std::function<void(bool)>& callback);
    // Keeps the callback and shows nothing: false.
    bool ShowPopUpQuestion(const std::function<void(bool)>& callback, const std::string& bundleId);

    // The download panel's buttons. Download-all fetches every pack at once (nothing while one
    // runs or after all succeeded); cancel hides the question (the back key does the same).
    void OnClickDownloadAll();
    void OnClickCancel();
    void OnClickDownloadBundle(const std::string& bundleId, const std::function<void(DownloadStatus)>& callback);
    // Forgets every bundle and template of this run and empties the cache folder.
    static void ClearCache();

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

    // The packs of download-all and the boss previews, and their sizes shown in the question.
    std::vector<std::string> bundleNames;
    std::map<std::string, float> fileSizes{{"pack0", 6.19f}, {"pack1", 7.43f}};
    // The verified versions of each pack in the cache folder.
    std::map<std::string, std::vector<std::string>> cachedVersions;
    int isDownloadedAll = 0;  // 0 idle, 1 downloading every pack, 2 all downloaded
    float downloadAllTimeOut = 300.0f;
    float downloadAllStartTime = 0.0f;
    std::map<std::string, float> allDownloadProgress;
    std::function<void(bool)> callbackOnLoadedAll;
    std::function<void(bool)> questionCallback;  // kept by ShowPopUpQuestion, never called
    const engine::Template* loadedAsset = nullptr;

    // The progress of the bundle downloads in flight, moved on by the panel once per frame.
    void PollProgress();
    bool Downloading() const { return !inFlight_.empty(); }
    static std::string QuestionText(float megabytes);

private:
    struct Pending {
        std::string id;
        Callback callback;
    };
    MGLoadBundle();
    void LoadBundle(const std::string& bundleId, std::function<void(DownloadStatus)> callback = nullptr);
    void DownloadAllStep();
    void ShowDownloading(const std::string& bundleId);
    void RefreshCachedVersions(const std::string& bundleId);
    void WithManifest(std::function<void()> then);
    void Fetched(const std::string& bundleId, const std::string& version, bool ok, const std::string& bytes,
                 const std::string& error);
    void Finish(const std::string& bundleId, std::optional<nlohmann::json> bundle);
    const engine::Template* Take(const std::string& bundleId, const std::string& id);
    std::optional<nlohmann::json> CachedCopy(const std::string& bundleId, const std::string& version);

    std::map<std::string, std::string> manifest_;  // bundle -> version
    bool manifestLoaded_ = false;
    bool manifestLoading_ = false;
    bool startingAll_ = false;
    std::vector<std::function<void()>> manifestWaiters_;
    std::map<std::string, nlohmann::json> cacheBundles_;
    std::map<std::string, engine::Template> cache_;  // "bundle||template"
    std::map<std::string, std::vector<Pending>> waiting_;
    std::map<std::string, std::vector<std::function<void(DownloadStatus)>>> statusWaiters_;
    std::map<std::string, std::shared_ptr<engine::net::WebRequestOperation>> inFlight_;
};
