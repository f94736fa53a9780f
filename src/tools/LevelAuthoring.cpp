#include "tools/LevelAuthoring.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace level_authoring {

bool FilesAreEqual(const std::string& first, const std::string& second) {
    std::error_code ec;
    if (!fs::is_regular_file(first, ec) || !fs::is_regular_file(second, ec)) return false;
    const auto size = fs::file_size(first);
    if (size != fs::file_size(second)) return false;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    if (lower(fs::absolute(first).string()) == lower(fs::absolute(second).string())) return true;
    std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
    if (!a || !b) throw std::runtime_error("cannot open " + (a ? second : first));
    constexpr size_t kBlock = 8;
    const size_t blocks = (size + kBlock - 1) / kBlock;
    for (size_t i = 0; i < blocks; ++i) {
        uint64_t x = 0, y = 0;
        const auto n = static_cast<std::streamsize>(std::min<uintmax_t>(kBlock, size - i * kBlock));
        char bufA[kBlock] = {}, bufB[kBlock] = {};
        if (!a.read(bufA, n) || !b.read(bufB, n)) throw std::runtime_error("read error comparing " + first + " and " + second);
        std::memcpy(&x, bufA, kBlock);
        std::memcpy(&y, bufB, kBlock);
        if (x != y) return false;
    }
    return true;
}

std::vector<CopyGroup> FindCopies(const std::string& folder, bool deleteCopies) {
    auto list = [&] {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".json" || ext == ".txt")) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    };
    std::map<std::string, std::string> foundFiles;
    std::vector<CopyGroup> groups;
    for (const fs::path& target : list()) {
        const std::string name = target.filename().string();
        if (foundFiles.count(name) || !fs::exists(target)) continue;
        CopyGroup group;
        std::string report;
        for (const fs::path& f : list()) {
            if (!FilesAreEqual(f.string(), target.string())) continue;
            foundFiles[f.filename().string()] = "A";
            group.files.push_back(f.filename().string());
            const std::string fname = f.filename().string();
            report += ", " + fname.substr(0, fname.find('.'));
        }
        if (group.files.size() > 1) {
            engine::Log::Error("***" + name + "= " + report);
            if (deleteCopies) {
                for (size_t i = 1; i < group.files.size(); ++i) fs::remove(fs::path(folder) / group.files[i]);
            }
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

}  // namespace level_authoring
