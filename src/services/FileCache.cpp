/*
 * Keeps downloaded text and pictures in a cache folder and uses time stamps in the preferences to
 * decide when they are due for a reload. A picture request looks in the in-memory map first, then
 * for a file named by the hash of the URL, and last on the network. Whichever of the last two
 * supplies the picture, the callback built in GetCachedOrLoadTexture puts it in the map before
 * answering. File writes go to a ".part" neighbour that is renamed over the target. Waiting work
 * runs as coroutines on the component, so callbacks hold an engine::Ref and test it before using
 * the maps.
 */
#include "services/FileCache.h"

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "framework/time/DateTime.h"
#include "framework/StoredKeys.h"

namespace VASKPlugins {

namespace fs = std::filesystem;

namespace {

std::string& DataFolderOverride() {
    static std::string folder;
    return folder;
}

// The override wins, then the preferences file's folder, then the temporary one. The first two are
// looked up again on each call, so paths built earlier, such as TxtDownloader::filePath, do not
// follow a later change.
std::string DataFolder() {
    if (!DataFolderOverride().empty()) return DataFolderOverride();
    const std::string& prefs = engine::Prefs::FilePath();
    if (!prefs.empty()) return fs::path(prefs).parent_path().string();
    static const std::string temp = (fs::temp_directory_path() / "voidrush-data").string();
    return temp;
}

void EnsureFolder(const std::string& folder) {
    std::error_code ec;
    // The error_code form reports failure without throwing, and a folder that already exists is
    // not an error, so this can run before each write.
    fs::create_directories(folder, ec);
    if (ec) engine::Log::Error("Cache: cannot create " + folder + ": " + ec.message());
}

// "yyyy-MM-dd HH:mm:ss", local time, as DateTime::ToString writes it.
std::optional<DateTime> ParseStamp(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The count must be exactly 6. Fewer means a field is missing, while 7 means %c caught
    // something after the seconds: "2024-03-05 10:20:30" passes, the same text with a "Z" behind
    // it does not.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return std::nullopt;
    return DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Local);
}

}  // namespace

std::string BPNetworkUtils::HashString(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x3c becomes "3c". MD5 yields 16 bytes, hence 32 digits.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string GetCacheFolderPath() { return (fs::path(DataFolder()) / "cache").string(); }
void SetDataFolderForTests(std::string folder) { DataFolderOverride() = std::move(folder); }

bool IsNeedReload(const char* key, int hours) {
    const auto stored = ParseStamp(engine::Prefs::GetString(key, ""));
    const DateTime now = DateTime::DeviceNow();
    // The comparison is strict: with 24 hours and a stamp of 10:00:00 yesterday, 10:00:00 today
    // still answers false and 10:00:01 answers true. The hours are widened before the
    // multiplication so that it runs in 64 bits.
    if (stored && !(now > stored->Add(TimeSpan::FromWholeSeconds(int64_t{hours} * 3600)))) return false;
    // The stamp moves when the question is asked, not when a download succeeds. A second call
    // straight after a true answer returns false, so the caller has to keep the first result.
    engine::Prefs::SetString(key, now.ToString());
    return true;
}

// Must run before any read or write of the text, since it sets filePath, and before IsNeedReload,
// which uses the duration.
void TxtDownloader::Init(const std::string& fileName, int reloadDurationInHours) {
    mReloadDuration = reloadDurationInHours;
    EnsureFolder(GetCacheFolderPath());
    filePath = GetCacheFolderPath() + "/" + fileName + ".txt";
}

// Tests the preference flag that WriteDataToSDCard sets; the disk is not looked at.
bool TxtDownloader::IsFileExit() const { return engine::Prefs::GetInt(stored_keys::CONFIG_EXIT, 0) == 1; }

bool TxtDownloader::IsNeedReload() { return VASKPlugins::IsNeedReload(stored_keys::LAST_CONFIG_LOAD, mReloadDuration); }

void TxtDownloader::WriteDataToSDCard(const std::string& jsonString) {
    EnsureFolder(GetCacheFolderPath());
    // Written beside the file, then moved over it: a stop half-way never leaves half a file.
    const std::string part = filePath + ".part";
    {
        // The inner block destroys the stream before the rename, so the file is flushed and closed
        // by the time it is moved.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << jsonString;
        if (!out) {
            engine::Log::Error("Cache: cannot write " + filePath);
            return;
        }
    }
    std::error_code ec;
    fs::rename(part, filePath, ec);
    if (ec) {
        engine::Log::Error("Cache: cannot replace " + filePath + ": " + ec.message());
        return;
    }
    // Reached only after the rename succeeded. The early returns leave the flag, and any earlier
    // file, as they were.
    engine::Prefs::SetInt(stored_keys::CONFIG_EXIT, 1);
}

// A file that cannot be opened gives an empty string, which ReadFromSDCard turns into no value.
std::string TxtDownloader::ReadText() const {
    std::ifstream in(filePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void TextureDownloader::Init(int reloadDurationInHours, bool forceClearCached) {
    mReloadDuration = reloadDurationInHours;
    // Asked before the force flag is tested, so an expired stamp is renewed on a forced clearing
    // too.
    const bool reload = IsNeedReload();
    if (!reload && !forceClearCached) return;
    std::error_code ec;
    const std::string folder = GetCacheFolderPath();
    if (!fs::is_directory(folder, ec)) return;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // Matches ".png" at any position, so leftover ".png.part" files are deleted as well.
        // Pictures already in cachedTexture stay in memory.
        if (entry.path().string().find(".png") == std::string::npos) continue;
        fs::remove(entry.path(), ec);
    }
}

bool TextureDownloader::IsNeedReload() { return VASKPlugins::IsNeedReload(stored_keys::LAST_TEXTURE_LOAD, mReloadDuration); }

// The hash is taken from the member url because imageUrl has been moved from by then. This relies
// on url being declared before id in the struct.
CrossAdTextureInfo::CrossAdTextureInfo(std::string imageUrl)
    : url(std::move(imageUrl)), id(BPNetworkUtils::HashString(url)) {
    const std::string folder = GetCacheFolderPath();
    EnsureFolder(folder);
    filePath = folder + "/" + id + ".png";
}

TextureRef DecodeAdPicture(const std::vector<uint8_t>& bytes, const std::string& what) {
    auto decoded = platform::DecodePng(bytes, kMaxAdPictureSide);
    if (!decoded.picture) {
        engine::Log::Warning("Cache: the picture " + what + " is refused: " + decoded.error);
        return nullptr;
    }
    return std::make_shared<const platform::Picture>(std::move(*decoded.picture));
}

engine::Routine BPNetworkUtils::DownloadImage(std::shared_ptr<CrossAdTextureInfo> info,
                                              std::function<void(CrossAdTextureInfo&)> done) {
    auto request = engine::net::WebRequest::Get(info->url);
    // The same limit ReadFromFile applies to cached files.
    request.maxBodyBytes = platform::kMaxPngBytes;
    auto op = request.Send();
    co_await op;
    if (op->result() == engine::net::WebRequestOperation::Result::Success) {
        info->texture = DecodeAdPicture(op->downloadHandler().data, info->url);
    } else {
        engine::Log::Warning("Cache: downloading " + info->url + " failed: " + op->error());
        info->texture = nullptr;
    }
    // Runs after a failure too, with a null texture. GetCachedOrLoadTexture depends on that to
    // take the URL off its list of running requests.
    if (done) done(*info);
}

void TextureDownloader::Awake() {
    EnsureFolder(GetCacheFolderPath());
    CheckDuplicate();
    // Existing() is compared after the duplicate check, so only the instance the singleton holds
    // is kept across scene loads.
    if (Existing() == this) engine::DontDestroyOnLoad(gameObject());
}

bool TextureDownloader::IsTextureDownloaded(const std::string& url) const {
    return cachedTexture.count(BPNetworkUtils::HashString(url)) != 0;
}

TextureRef TextureDownloader::GetCachedTexture(const std::string& url) const {
    auto it = cachedTexture.find(BPNetworkUtils::HashString(url));
    return it == cachedTexture.end() ? nullptr : it->second;
}

void TextureDownloader::GetCachedOrLoadTexture(const std::string& url, TextureCallback callback, bool saveToSDCard) {
    engine::Log::Info("GetCachedOrLoadTexture " + url);
    // Builds a new info object from the map rather than passing on the loaded one. It captures a
    // plain this, so the delayed callback calls it only after its Ref check.
    const auto answer = [this, url](const TextureCallback& to) {
        if (!to) return;
        CrossAdTextureInfo fresh(url);
        fresh.texture = GetCachedTexture(url);
        to(fresh);
    };
    if (IsTextureDownloaded(url)) {
        answer(callback);
        return;
    }
    auto info = std::make_shared<CrossAdTextureInfo>(url);
    if (downloadingUrls.count(info->id) != 0) return;
    // Entered before the load starts, so the erase in the callback finds the entry however soon
    // the load ends.
    downloadingUrls[info->id] = url;
    engine::Ref<TextureDownloader> self(this);
    LoadSDCardOrDownload(
        info,
        [self, answer, callback](const CrossAdTextureInfo& result) {
            TextureDownloader* cache = self.get();
            if (!cache) return;
            // Erased whatever the result, so a URL that failed can be requested again.
            cache->downloadingUrls.erase(result.id);
            if (cache->cachedTexture.count(result.id) != 0 || !result.texture) return;
            // The map has to be filled before answer runs, because answer reads the picture from
            // it.
            cache->cachedTexture[result.id] = result.texture;
            answer(callback);
        },
        saveToSDCard);
}

void TextureDownloader::LoadSDCardOrDownload(std::shared_ptr<CrossAdTextureInfo> info, TextureCallback callback,
                                             bool saveSdCard) {
    std::error_code ec;
    if (fs::is_regular_file(info->filePath, ec)) {
        StartCoroutine(ReadFromFile(std::move(info), std::move(callback), saveSdCard));
        return;
    }
    Download(std::move(info), std::move(callback), saveSdCard);
}

engine::Routine TextureDownloader::ReadFromFile(std::shared_ptr<CrossAdTextureInfo> info, TextureCallback callback,
                                                bool saveSdCard) {
    // Puts the reading off to the end of the frame, so the callback does not run inside the
    // caller's own call.
    co_await engine::EndOfFrame{};
    std::vector<uint8_t> bytes;
    std::error_code sizeError;
    const auto size = fs::file_size(info->filePath, sizeError);
    // A file that is too large or whose size cannot be read leaves bytes empty. The decoder then
    // refuses it, and it takes the same path as a damaged file.
    if (!sizeError && size <= platform::kMaxPngBytes) {
        std::ifstream in(info->filePath, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    info->texture = DecodeAdPicture(bytes, info->filePath);
    if (!info->texture) {
        // A damaged cache file is only a copy: drop it and fetch the picture again.
        std::error_code ec;
        fs::remove(info->filePath, ec);
        Download(std::move(info), std::move(callback), saveSdCard);
        co_return;
    }
    if (callback) callback(*info);
}

void TextureDownloader::Download(std::shared_ptr<CrossAdTextureInfo> info, TextureCallback callback, bool saveSdCard) {
    engine::Ref<TextureDownloader> self(this);
    StartCoroutine(BPNetworkUtils::DownloadImage(info, [self, callback, saveSdCard](CrossAdTextureInfo& result) {
        // The picture is handed over before the file is written, so the requester does not wait
        // for the disk.
        if (callback) callback(result);
        TextureDownloader* cache = self.get();
        if (cache && result.texture && saveSdCard) cache->StartCoroutine(cache->WriteToFile(result.texture, result.filePath));
    }));
}

// Both parameters are taken by value, so the coroutine owns them for as long as it lives.
engine::Routine TextureDownloader::WriteToFile(TextureRef picture, std::string filePath) {
    const auto bytes = platform::EncodePng(*picture);
    if (bytes) {
        // Written beside the file and moved over it: a reader never meets half a picture.
        const std::string part = filePath + ".part";
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // Closed before the test of out, so that an error in the final flush also prevents the
        // rename.
        out.close();
        std::error_code ec;
        if (out) fs::rename(part, filePath, ec);
        if (!out || ec) {
            engine::Log::Warning("Cache: cannot write " + filePath);
            fs::remove(part, ec);
        }
    }
    co_await engine::NextFrame{};
}

}  // namespace VASKPlugins
