#include "services/FileCache.h"

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Prefs.h"
#include "framework/time/DateTime.h"
#include "profile/StoredKeys.h"

namespace VASKPlugins {

namespace fs = std::filesystem;

namespace {

std::string& DataFolderOverride() {
    static std::string folder;
    return folder;
}

std::string DataFolder() {
    if (!DataFolderOverride().empty()) return DataFolderOverride();
    const std::string& prefs = engine::Prefs::FilePath();
    if (!prefs.empty()) return fs::path(prefs).parent_path().string();
    static const std::string temp = (fs::temp_directory_path() / "voidrush-data").string();
    return temp;
}

void EnsureFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) engine::Log::Error("Cache: cannot create " + folder + ": " + ec.message());
}

// "yyyy-MM-dd HH:mm:ss", local time, as DateTime::ToString writes it.
std::optional<DateTime> ParseStamp(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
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
    if (stored && !(now > stored->Add(TimeSpan::FromWholeSeconds(int64_t{hours} * 3600)))) return false;
    engine::Prefs::SetString(key, now.ToString());
    return true;
}

void TxtDownloader::Init(const std::string& fileName, int reloadDurationInHours) {
    mReloadDuration = reloadDurationInHours;
    EnsureFolder(GetCacheFolderPath());
    filePath = GetCacheFolderPath() + "/" + fileName + ".txt";
}

bool TxtDownloader::IsFileExit() const { return engine::Prefs::GetInt(stored_keys::CONFIG_EXIT, 0) == 1; }

bool TxtDownloader::IsNeedReload() { return VASKPlugins::IsNeedReload(stored_keys::LAST_CONFIG_LOAD, mReloadDuration); }

void TxtDownloader::WriteDataToSDCard(const std::string& jsonString) {
    EnsureFolder(GetCacheFolderPath());
    // Written beside the file, then moved over it: a stop half-way never leaves half a file.
    const std::string part = filePath + ".part";
    {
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
    engine::Prefs::SetInt(stored_keys::CONFIG_EXIT, 1);
}

std::string TxtDownloader::ReadText() const {
    std::ifstream in(filePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void TextureDownloader::Init(int reloadDurationInHours, bool forceClearCached) {
    mReloadDuration = reloadDurationInHours;
    const bool reload = IsNeedReload();
    if (!reload && !forceClearCached) return;
    std::error_code ec;
    const std::string folder = GetCacheFolderPath();
    if (!fs::is_directory(folder, ec)) return;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().string().find(".png") == std::string::npos) continue;
        fs::remove(entry.path(), ec);
    }
}

bool TextureDownloader::IsNeedReload() { return VASKPlugins::IsNeedReload(stored_keys::LAST_TEXTURE_LOAD, mReloadDuration); }

}  // namespace VASKPlugins
