/*
 * Fetches JSON bundles from the CDN, checks them and turns their descriptions into
 * engine::Template objects that build levels, waves, bosses and boss previews. GetPrefab answers
 * from memory when it can; otherwise it queues its callback and calls LoadBundle, which looks up
 * the expected SHA-256 in the manifest, tries a cached file of that version and then downloads.
 * Those paths end in Finish, which records the status, answers the queued callers and lets
 * DownloadAllStep judge a running download of the packs. The state sits in one instance() without
 * any locking, and completion handlers look that instance up afresh.
 */
#include "enemies/bundles/MGLoadBundle.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "enemies/utility/MGProgressBar.h"
#include "enemies/bundles/BundleDownloadPanel.h"
#include "enemies/leveldata/CampaignLevels.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/net/WebRequest.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/time/WebServiceConfig.h"
#include "round/LevelManager.h"
#include "round/hooks/HangarViews.h"
#include "services/FileCache.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string BaseUrl() {
    // An empty result means no CDN is configured. GetPrefab tests for that and refuses the request
    // instead of asking for a bare folder path.
    const std::string cdn = WebServiceConfig::Get(WebServiceConfig::kCdnUrl);
    return cdn.empty() ? std::string() : cdn + MGLoadBundle::kFolder;
}

// Names of bundles, templates and shipped data files: letters, digits and - _ . / only, no
// "..": nothing a bundle says can reach outside the game's own resources.
bool SafeName(const std::string& s, bool slashes) {
    // The slashes flag is true for template names, which may be paths such as "a/b", and false for
    // bundle ids and data names, which go into file names or lookups. A name of 128 characters
    // passes and one of 129 does not.
    if (s.empty() || s.size() > 128 || s.find("..") != std::string::npos) return false;
    for (char c : s) {
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || (slashes && c == '/');
        if (!ok) return false;
    }
    return s.front() != '/';
}

// One template description: what it must hold before anything is built from it.
bool ValidTemplate(const json& t, std::string& why) {
    // The kind's type is checked before it is read as a string below. On every refusal the reason
    // goes into why, which Verify puts behind the template's name; on success why is left
    // untouched.
    if (!t.is_object() || !t.contains("kind") || !t["kind"].is_string()) {
        why = "a template without a kind";
        return false;
    }
    const std::string kind = t["kind"];
    if (kind == "Level") {
        // The integer test comes first, so the range comparison only sees whole numbers: 1 and 20
        // pass, while 0, 21 and 2.5 are refused.
        if (!t.contains("waves") || !t["waves"].is_number_integer() || t["waves"] < 1 || t["waves"] > 20) {
            why = "a level without a wave count of 1 to 20";
            return false;
        }
        return true;
    }
    if (kind == "Enemies" || kind == "Rocks") {
        if (!t.contains("data") || !t["data"].is_string() || !SafeName(t["data"], false)) {
            why = "a wave without a plain data name";
            return false;
        }
        return true;
    }
    if (kind == "BossPreview") {
        const json* bosses = t.contains("bosses") ? &t["bosses"] : nullptr;
        // The list may be no longer than the number of previews that exist, and the loop stops at
        // the first entry that is not a whole number from 1 to that count. Repeated numbers are
        // not refused.
        bool ok = bosses && bosses->is_array() && !bosses->empty() && bosses->size() <= static_cast<std::size_t>(hangar_views::bossPreviewCount());
        for (std::size_t i = 0; ok && i < bosses->size(); ++i) {
            const json& n = (*bosses)[i];
            ok = n.is_number_integer() && n >= 1 && n <= hangar_views::bossPreviewCount();
        }
        if (!ok) why = "a boss preview without a list of 1 to 40 boss numbers";
        return ok;
    }
    if (kind == "Boss") {
        if (!t.contains("bossHp") || !t["bossHp"].is_number() || t["bossHp"] <= 0) {
            why = "a boss without health";
            return false;
        }
        return true;
    }
    why = "an unknown template kind \"" + kind + "\"";
    return false;
}

// Expects a description that ValidTemplate has accepted, since it reads required keys without
// testing for them. Nothing is built here: each branch stores a function that does the work when a
// root object is given to it.
engine::Template Build(const std::string& path, const json& t) {
    const std::string kind = t["kind"];
    engine::Template tpl;
    tpl.path = path;
    // With no slash in the path, find_last_of gives npos, and adding 1 wraps it to 0, so the whole
    // path becomes the name. "a/b" gives "b".
    tpl.name = path.substr(path.find_last_of('/') + 1);
    if (kind == "Level") {
        const int level = t.value("level", 0), waves = t["waves"];
        // The values are captured by copy, because the template outlives this call and must not
        // depend on the JSON it came from.
        tpl.build = [level, waves](engine::GameObject& root) {
            auto* lm = root.AddComponent<LevelManager>();
            lm->level = level;
            lm->waveLength = waves;
        };
        return tpl;
    }
    if (kind == "BossPreview") {
        const std::vector<int> bosses = t["bosses"].get<std::vector<int>>();
        tpl.build = [bosses](engine::GameObject& root) {
            for (int n : bosses) hangar_views::buildBossPreview(root, n);
        };
        return tpl;
    }
    leveldata::CampaignWave wave;
    // Enemies is the fallback of this chain, so a new template kind needs its own case here as
    // well as in ValidTemplate.
    wave.kind = kind == "Rocks" ? leveldata::CampaignWave::Kind::Rocks
               : kind == "Boss" ? leveldata::CampaignWave::Kind::Boss
                                : leveldata::CampaignWave::Kind::Enemies;
    wave.data = t.value("data", std::string());
    wave.swing = t.value("swing", false);
    leveldata::CampaignLevel level;
    level.level = t.value("level", 1);
    level.bossHp = t.value("bossHp", 0.0f);
    level.bossHops = t.value("hops", false);
    // Out-of-range values are pulled to the nearest end: -1 becomes 0 and 5 becomes 2.
    const int difficulty = std::clamp(t.value("difficulty", 0), 0, 2);
    tpl.build = [wave, level, difficulty](engine::GameObject& root) { leveldata::BuildWave(root, level, wave, difficulty); };
    return tpl;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty file gives an empty string, which
    // Verify then refuses.
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

BundleDownloadPanel* Panel() { return BundleDownloadPanel::Current(); }

void HidePanel() {
    if (BundleDownloadPanel* p = Panel(); p && p->IsShowed()) p->Hide();
}

void ShowCheckInternet() {
    if (DialogConfirm* dialog = DialogConfirm::Instance())
        dialog->Show(screenkit::Localize(std::string_view("msg_check_internet")));
}

}  // namespace

MGLoadBundle::MGLoadBundle() {
    // The pack number in the name is the index into the start tables, so "pack0" is what the two
    // GetBundleIndex methods mean by 0. The names must exist before the next loop can look for
    // their cached files.
    for (std::size_t i = 0; i < std::size(bundleStartBoss); ++i) bundleNames.push_back("pack" + std::to_string(i));
    for (const std::string& name : bundleNames) RefreshCachedVersions(name);
}

std::string MGLoadBundle::QuestionText(float megabytes) {
    char digits[32];
    // Without a format argument to_chars writes the shortest digits that read back as the same
    // float, whatever the locale: 12.5 gives "12.5" and 3.0 gives "3".
    const auto end = std::to_chars(digits, digits + sizeof digits, megabytes).ptr;
    return "Downloading new levels (" + std::string(digits, end) + " MB)";
}

void MGLoadBundle::RefreshCachedVersions(const std::string& bundleId) {
    std::vector<std::string>& versions = cachedVersions[bundleId];
    versions.clear();
    std::error_code ec;
    // With the error code overload a missing cache folder yields an empty range rather than an
    // exception, so the list simply stays empty on a first run.
    for (const auto& entry : fs::directory_iterator(CacheFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(bundleId + "-", 0) != 0 || entry.path().extension() != ".json") continue;
        // Cuts the version out of "<id>-<version>.json"; the 1 is the dash and the 5 is ".json".
        // For "pack0-abc.json", 14 characters long, it takes 14 - 5 - 1 - 5 = 3 characters from
        // position 6, which is "abc".
        versions.push_back(name.substr(bundleId.size() + 1, name.size() - bundleId.size() - 1 - 5));
    }
    std::sort(versions.begin(), versions.end());
}

bool MGLoadBundle::ShowPopUpQuestion(const std::function<void(bool)>& callback, const std::string& /*bundleId*/) {
    questionCallback = callback;
    return false;
}

bool MGLoadBundle::DownloadByLevel(int levelIndex, const std::function<void(bool)>& callback) {
    const int pack = GetBundleIndexByLevel(levelIndex);
    if (pack >= 0) ShowPopUpQuestion(callback, "pack" + std::to_string(pack));
    return false;
}

bool MGLoadBundle::DownloadByBoss(int bossIndex, const std::function<void(bool)>& callback) {
    const int pack = GetBundleIndexByBoss(bossIndex);
    if (pack >= 0) ShowPopUpQuestion(callback, "pack" + std::to_string(pack));
    return false;
}

bool MGLoadBundle::DownloadAll(const std::function<void(bool)>& callback) {
    ShowPopUpQuestion(callback, "");
    return false;
}

void MGLoadBundle::OnClickDownloadAll() {
    // The state is 0 when idle, 1 while the packs are loading and 2 once all have arrived. A tap
    // in state 1 or 2 does nothing; a failed run returns to 0 and can be started again.
    if (isDownloadedAll != 0) return;
    // Set before any LoadBundle call, because the loading code reads it to leave the question text
    // alone and to hold back the dialog for single failures.
    isDownloadedAll = 1;
    BundleDownloadPanel* panel = Panel();
    if (panel && panel->txtDownload) panel->txtDownload->SetText(BundleDownloadPanel::kDownloading);
    downloadAllStartTime = engine::Time::time();
    allDownloadProgress.clear();
    if (panel && panel->objTimedOut) panel->objTimedOut->SetActive(false);
    // A pack served at once from memory or the cache must not settle the verdict before the
    // others have started.
    startingAll_ = true;
    for (const std::string& name : bundleNames) LoadBundle(name);
    startingAll_ = false;
    // Needed even when nothing was started: LoadBundle returns early for a pack that has already
    // succeeded, without passing through Finish, so no other call would settle the verdict.
    DownloadAllStep();
}

void MGLoadBundle::DownloadAllStep() {
    // Finish calls this for each bundle that ends, level bundles included, so outside a run it
    // must do nothing.
    if (isDownloadedAll != 1 || startingAll_) return;
    // Only the packs decide: a level bundle that failed earlier is not one of them.
    DownloadStatus verdict = DownloadStatus::Success;
    for (const std::string& name : bundleNames) {
        const auto it = bundlesDownloaded.find(name);
        // A pack with no entry counts as still busy. One failure outweighs the rest: with pack0
        // busy and pack1 failed the verdict is Failed at once, and pack0's request carries on by
        // itself.
        const DownloadStatus status = it == bundlesDownloaded.end() ? DownloadStatus::Busy : it->second;
        if (status == DownloadStatus::Busy) verdict = DownloadStatus::Busy;
        if (status == DownloadStatus::Failed) {
            verdict = DownloadStatus::Failed;
            engine::Log::Error("DOWNLOAD ALL ERROR: Failed bundle " + name);
            break;
        }
    }
    if (verdict == DownloadStatus::Busy) return;
    HidePanel();
    if (verdict == DownloadStatus::Success) {
        engine::Log::Info("DOWNLOAD ALL: Finished successfully");
        // The state changes before the callback here but after it in the failure branch. A
        // callback told false therefore still sees 1, and an OnClickDownloadAll made from inside
        // it is ignored.
        isDownloadedAll = 2;
        if (callbackOnLoadedAll) callbackOnLoadedAll(true);
        return;
    }
    engine::Log::Error("DOWNLOAD ALL ERROR: One or more bundles failed to download");
    if (callbackOnLoadedAll) callbackOnLoadedAll(false);
    isDownloadedAll = 0;
    ShowCheckInternet();
}

void MGLoadBundle::OnClickCancel() {
    BundleDownloadPanel* panel = Panel();
    if (!panel || !panel->IsShowed()) return;
    // Only the panel goes. isDownloadedAll keeps its value, so a running download of the packs
    // still reaches its verdict and its callback.
    panel->Hide();
}

void MGLoadBundle::OnClickDownloadBundle(const std::string& bundleId, const std::function<void(DownloadStatus)>& callback) {
    LoadBundle(bundleId, callback);
}

void MGLoadBundle::PollProgress() {
    BundleDownloadPanel* panel = Panel();
    MGProgressBar* bar = panel ? panel->progBar.get() : nullptr;
    if (isDownloadedAll == 1) {
        // Finished packs have left inFlight_, but their entry stays at the 1.0 that Finish wrote,
        // so the average does not fall when one lands. With one pack done and another at 0.5 the
        // bar shows (1.0 + 0.5) / 2 = 0.75. Packs served from the cache never enter the average.
        for (const auto& [name, op] : inFlight_) allDownloadProgress[name] = op->progress();
        if (bar && !allDownloadProgress.empty()) {
            float sum = 0.0f;
            for (const auto& [name, p] : allDownloadProgress) sum += p;
            bar->SetProgress(sum / static_cast<float>(allDownloadProgress.size()));
        }
    } else if (bar && !inFlight_.empty()) {
        // Outside a full download the bar follows a single request, the first one the container
        // yields.
        bar->SetProgress(inFlight_.begin()->second->progress());
    }
}

void MGLoadBundle::ClearCache() {
    engine::Log::Info("Clearing Asset Bundle cache...");
    MGLoadBundle& self = instance();
    // Templates handed out earlier live in this container, so pointers to them must not be used
    // after this call; loadedAsset is reset below for the same reason. The manifest is kept, so
    // the next load uses the versions already known.
    self.cache_.clear();
    self.cacheBundles_.clear();
    self.bundlesDownloaded.clear();
    self.allDownloadProgress.clear();
    self.isDownloadedAll = 0;
    self.loadedAsset = nullptr;
    std::error_code ec;
    fs::remove_all(CacheFolder(), ec);
    // Runs after the folder is removed, so that the version lists match what is on disk.
    for (const std::string& name : self.bundleNames) self.RefreshCachedVersions(name);
}

MGLoadBundle& MGLoadBundle::instance() {
    static MGLoadBundle loader;
    return loader;
}

// Assigns a fresh loader into the same object, so references from instance() stay valid while the
// state starts over. Building the fresh one reads the cache folder again.
void MGLoadBundle::ResetStatics() { instance() = MGLoadBundle(); }

int MGLoadBundle::GetBundleIndexByLevel(int level) {
    // The last start value not above the level wins, which relies on the table being in ascending
    // order. If the starts were 10 and 20, level 15 would give 0, level 25 would give 1 and level
    // 5 would give -1, meaning no pack.
    int index = -1;
    for (int i = 0; i < 2; ++i)
        if (level >= bundleStartLevel[i]) index = i;
    return index;
}

int MGLoadBundle::GetBundleIndexByBoss(int boss) {
    int index = -1;
    for (int i = 0; i < 2; ++i)
        if (boss >= bundleStartBoss[i]) index = i;
    return index;
}

std::string MGLoadBundle::Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        // Each byte becomes two lowercase digits, high half first: 0x2f gives "2f". Verify
        // compares the text exactly, so the versions in the manifest must be lowercase too.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string MGLoadBundle::CacheFolder() { return (fs::path(VASKPlugins::GetCacheFolderPath()) / "bundles").string(); }

// The tests run from cheap to costly, and the hash comes before parsing, so the JSON reader only
// gets bytes that match the version. The first failed test sets why and ends the check.
std::optional<json> MGLoadBundle::Verify(const std::string& bytes, const std::string& version, std::string& why) {
    if (bytes.empty()) {
        why = "the bundle is empty";
        return std::nullopt;
    }
    if (bytes.size() > kMaxBundleBytes) {
        why = "the bundle is larger than " + std::to_string(kMaxBundleBytes) + " bytes";
        return std::nullopt;
    }
    if (Sha256Hex(bytes) != version) {
        why = "the bundle's bytes do not match its version (corrupt or truncated)";
        return std::nullopt;
    }
    auto parsed = engine::TryParseJson(bytes);
    if (!parsed || !parsed.value->is_object()) {
        why = "the bundle does not read: " + (parsed ? std::string("not an object") : parsed.error);
        return std::nullopt;
    }
    const json& b = *parsed.value;
    if (!b.contains("templates") || !b["templates"].is_object() || b["templates"].empty()) {
        why = "the bundle holds no templates";
        return std::nullopt;
    }
    // Every template is checked up front, and one bad entry refuses the whole bundle. Take and
    // Build can then work without checks of their own.
    for (const auto& [name, t] : b["templates"].items()) {
        if (!SafeName(name, true)) {
            why = "a template name that is not plain";
            return std::nullopt;
        }
        std::string reason;
        if (!ValidTemplate(t, reason)) {
            why = "template " + name + ": " + reason;
            return std::nullopt;
        }
    }
    return b;
}

// The callback runs before this returns when the template or its bundle is in memory, and also
// when the request is refused; otherwise it runs from Finish. It receives nullptr on failure, so
// callers must handle both timings and a null template.
void MGLoadBundle::GetPrefab(const std::string& bundleId, const std::string& id, const Callback& callback, bool isLocal) {
    ++requests;
    lastBundleId = bundleId;
    lastId = id;
    lastIsLocal = isLocal;
    // SafeName does not admit '|', so the separator cannot occur inside a template name.
    const std::string key = bundleId + "||" + id;
    if (auto it = cache_.find(key); it != cache_.end()) {
        loadedAsset = &it->second;
        if (callback) callback(loadedAsset);
        return;
    }
    if (cacheBundles_.contains(bundleId)) {
        loadedAsset = Take(bundleId, id);
        if (callback) callback(loadedAsset);
        return;
    }
    if (!SafeName(bundleId, false) || BaseUrl().empty()) {
        engine::Log::Error("Failed to load Remote AssetBundle! " + bundleId + " (" + id + ")");
        if (callback) callback(nullptr);
        return;
    }
    // Requests made while the bundle is on its way are answered when it arrives.
    waiting_[bundleId].push_back({id, callback});
    const auto status = bundlesDownloaded.find(bundleId);
    // The load already running will answer this request from Finish. A bundle that failed earlier
    // falls through and is tried again.
    if (status != bundlesDownloaded.end() && status->second == DownloadStatus::Busy) return;
    // Must follow the push above: with the manifest loaded and a copy in the cache, LoadBundle
    // reaches Finish before it returns, and Finish only answers requests already queued.
    LoadBundle(bundleId);
}

const engine::Template* MGLoadBundle::Take(const std::string& bundleId, const std::string& id) {
    // The bundle must be in cacheBundles_, as at() throws otherwise; both callers test for it
    // first.
    const json& bundle = cacheBundles_.at(bundleId);
    const json& templates = bundle["templates"];
    if (!templates.contains(id)) {
        engine::Log::Error("Failed to load Remote AssetBundle! " + bundleId + " has no " + id);
        return nullptr;
    }
    auto [it, _] = cache_.insert_or_assign(bundleId + "||" + id, Build(id, templates[id]));
    return &it->second;
}

// Runs the function at once if the manifest is loaded, and otherwise queues it behind a single
// shared request. It runs after a failed request too, with an empty manifest, so no load is left
// hanging.
void MGLoadBundle::WithManifest(std::function<void()> then) {
    if (manifestLoaded_) {
        then();
        return;
    }
    manifestWaiters_.push_back(std::move(then));
    if (manifestLoading_) return;
    manifestLoading_ = true;
    auto op = engine::net::WebRequest::Get(BaseUrl() + kManifest).Send();
    op->OnCompleted([op] {
        MGLoadBundle& self = instance();
        self.manifestLoading_ = false;
        // Set even when the request failed, so that a load started by one of the waiters below
        // runs straight away against the empty manifest instead of queuing another request.
        self.manifestLoaded_ = true;
        self.manifest_.clear();
        if (op->result() == engine::net::WebRequestOperation::Result::Success) {
            auto parsed = engine::TryParseJson(op->downloadHandler().text());
            if (parsed && parsed.value->is_object()) {
                for (const auto& [name, version] : parsed.value->items())
                    if (version.is_string()) self.manifest_[name] = version.get<std::string>();
            } else {
                // A host that answered with unreadable text still counts as asked: manifestLoaded_
                // stays true with no versions in it, and later loads rely on kept copies.
                engine::Log::Warning("LOADBUNDLE: the manifest does not read");
            }
        } else {
            engine::Log::Warning("LOADBUNDLE: no manifest: " + op->error());
        }
        // Moving the list out leaves the member empty. Otherwise these waiters would run a second
        // time when a later manifest request completes.
        auto waiters = std::move(self.manifestWaiters_);
        for (auto& w : waiters) w();
        // A host that could not be asked is asked again by the next request of the run.
        if (op->result() != engine::net::WebRequestOperation::Result::Success) self.manifestLoaded_ = false;
    });
}

std::optional<json> MGLoadBundle::CachedCopy(const std::string& bundleId, const std::string& version) {
    // A copy is named by its version; with no version asked for, the newest verified copy.
    std::error_code ec;
    std::optional<std::pair<fs::file_time_type, fs::path>> best;
    for (const auto& entry : fs::directory_iterator(CacheFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(bundleId + "-", 0) != 0 || entry.path().extension() != ".json") continue;
        const std::string v = name.substr(bundleId.size() + 1, name.size() - bundleId.size() - 1 - 5);
        if (!version.empty() && v != version) continue;
        const auto when = entry.last_write_time(ec);
        if (!best || when > best->first) best = std::make_pair(when, entry.path());
    }
    if (!best) return std::nullopt;
    const std::string file = best->second.filename().string();
    const std::string v = file.substr(bundleId.size() + 1, file.size() - bundleId.size() - 1 - 5);
    auto bytes = ReadFile(best->second);
    std::string why;
    // The version comes from the file's own name, so a copy whose bytes have changed since it was
    // written no longer matches and is refused. A file that cannot be read is treated the same
    // way, with an empty reason.
    auto bundle = bytes ? Verify(*bytes, v, why) : std::nullopt;
    if (!bundle) {
        // A damaged copy is not kept.
        engine::Log::Warning("LOADBUNDLE: the cached " + bundleId + " is refused: " + why);
        fs::remove(best->second, ec);
    }
    return bundle;
}

// A bundle that is loaded or loading is not started again, and the callback is told Success or
// Busy on the spot. A caller told Busy is not queued, so it hears nothing more when the load ends.
void MGLoadBundle::LoadBundle(const std::string& bundleId, std::function<void(DownloadStatus)> callback) {
    if (const auto it = bundlesDownloaded.find(bundleId);
        it != bundlesDownloaded.end() && it->second != DownloadStatus::Failed) {
        if (callback) callback(it->second == DownloadStatus::Success ? DownloadStatus::Success : DownloadStatus::Busy);
        return;
    }
    if (callback) statusWaiters_[bundleId].push_back(std::move(callback));
    // Marked before the manifest is asked for, so a second request for the same bundle in the
    // meantime joins this load instead of starting its own.
    bundlesDownloaded[bundleId] = DownloadStatus::Busy;
    engine::Log::Info("_LOADBUNDLE: " + bundleId + ", False");
    WithManifest([bundleId] {
        MGLoadBundle& self = instance();
        const auto v = self.manifest_.find(bundleId);
        if (v == self.manifest_.end()) {
            // Without a version from the host, only a copy verified earlier can be played.
            self.lastRefusal = "the host names no version of " + bundleId;
            auto kept = self.CachedCopy(bundleId, "");
            if (!kept) {
                engine::Log::Error("LOADBUNDLE ERROR: " + bundleId + ": " + self.lastRefusal);
                // During a full download DownloadAllStep shows this dialog once for the whole run,
                // so single failures stay quiet here and in Fetched.
                if (self.isDownloadedAll != 1) ShowCheckInternet();
            }
            self.Finish(bundleId, std::move(kept));
            return;
        }
        const std::string version = v->second;
        if (auto cached = self.CachedCopy(bundleId, version)) {
            self.Finish(bundleId, std::move(cached));
            return;
        }
        ++self.downloads;
        auto request = engine::net::WebRequest::Get(BaseUrl() + bundleId);
        // One byte above what Verify accepts, so a body just over the limit still fits the request
        // and is refused by its size, with that reason recorded.
        request.maxBodyBytes = kMaxBundleBytes + 1;
        auto op = request.Send();
        // Entered before the completion handler is attached, because Finish erases the entry. One
        // added after Finish would stay, and the progress bar would never be hidden.
        self.inFlight_[bundleId] = op;
        self.ShowDownloading(bundleId);
        op->OnCompleted([op, bundleId, version] {
            const bool ok = op->result() == engine::net::WebRequestOperation::Result::Success;
            instance().Fetched(bundleId, version, ok, ok ? op->downloadHandler().text() : std::string(), op->error());
        });
    });
}

void MGLoadBundle::Fetched(const std::string& bundleId, const std::string& version, bool ok, const std::string& bytes,
                           const std::string& error) {
    std::string why = error;
    // why starts as the transport error and is replaced by Verify's reason when the bytes arrived
    // but were refused.
    std::optional<json> bundle = ok ? Verify(bytes, version, why) : std::nullopt;
    if (!bundle) {
        lastRefusal = why;
        engine::Log::Error("LOADBUNDLE ERROR: " + bundleId + ": " + why);
        // The copy verified earlier stays and is played instead.
        if (auto kept = CachedCopy(bundleId, "")) {
            // The load then counts as a success, although the content is an older version than the
            // manifest names.
            Finish(bundleId, std::move(kept));
            return;
        }
        if (isDownloadedAll != 1) ShowCheckInternet();
        Finish(bundleId, std::nullopt);
        return;
    }
    // Written beside and moved over, so a copy is whole or absent.
    std::error_code ec;
    fs::create_directories(CacheFolder(), ec);
    const fs::path file = fs::path(CacheFolder()) / (bundleId + "-" + version + ".json");
    const fs::path part = file.string() + ".part";
    {
        // The inner scope closes the stream, which flushes its buffer before the rename. A
        // leftover ".part" file is ignored by the cache scans, since its extension is not ".json".
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::rename(part, file, ec);
    // A failed write to the cache is only logged; the verified bundle is still used from memory
    // for this run.
    if (ec) engine::Log::Warning("LOADBUNDLE: the bundle could not be cached: " + ec.message());
    Finish(bundleId, std::move(bundle));
}

void MGLoadBundle::ShowDownloading(const std::string& bundleId) {
    // Only the packs ask the player: a level the round plays arrives without covering the round.
    const auto size = fileSizes.find(bundleId);
    // fileSizes decides what counts as a pack here: a bundle without an entry downloads with no
    // panel.
    if (size == fileSizes.end()) return;
    BundleDownloadPanel* panel = BundleDownloadPanel::Instance();
    if (!panel) return;
    panel->Show();
    if (isDownloadedAll != 1 && panel->txtQuestion) panel->txtQuestion->SetText(QuestionText(size->second));
    panel->ShowProgress(true);
}

// Ends every load, whether it came from the network, from the cache or failed. The status and the
// parsed bundle are stored before any callback runs, so a callback that asks for the same bundle
// again finds it in memory.
void MGLoadBundle::Finish(const std::string& bundleId, std::optional<json> bundle) {
    const DownloadStatus status = bundle ? DownloadStatus::Success : DownloadStatus::Failed;
    bundlesDownloaded[bundleId] = status;
    // Only a bundle that was really requested has an entry here; one served from the cache leaves
    // the bar and the average alone.
    if (inFlight_.erase(bundleId) > 0) {
        if (isDownloadedAll == 1) allDownloadProgress[bundleId] = 1.0f;
        // The bar stays while another pack is still on its way.
        if (BundleDownloadPanel* panel = Panel(); panel && inFlight_.empty()) panel->ShowProgress(false);
    }
    if (bundle) {
        cacheBundles_[bundleId] = std::move(*bundle);
        RefreshCachedVersions(bundleId);
    }
    // Both lists are moved out and erased before the callbacks run, since a callback may call
    // GetPrefab or LoadBundle for this bundle and add to them during the loop.
    auto statusWaiters = std::move(statusWaiters_[bundleId]);
    statusWaiters_.erase(bundleId);
    auto waiting = std::move(waiting_[bundleId]);
    waiting_.erase(bundleId);
    for (const Pending& p : waiting) {
        const engine::Template* tpl = nullptr;
        if (cacheBundles_.contains(bundleId)) {
            const std::string key = bundleId + "||" + p.id;
            auto it = cache_.find(key);
            // Two requests for the same id share one template: the first builds it through Take
            // and the second finds it in cache_.
            tpl = it != cache_.end() ? &it->second : Take(bundleId, p.id);
        } else {
            engine::Log::Error("Failed to load Remote AssetBundle! " + bundleId);
        }
        loadedAsset = tpl;
        if (p.callback) p.callback(tpl);
    }
    for (auto& done : statusWaiters) done(status);
    // Comes last, so the callers waiting on this bundle have been answered before the panel closes
    // and the verdict on all the packs goes out.
    DownloadAllStep();
}
