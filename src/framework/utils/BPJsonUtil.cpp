/*
 * Keeps the export folder setting and turns a bare file name into a checked path inside that
 * folder, which ExportTemplateJson then deletes and rewrites. The name is tested as text first and
 * as a resolved path second.
 */
#include "framework/utils/BPJsonUtil.h"

namespace VASKPlugins {

namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

std::filesystem::path BPJsonUtil::ExportFolder() {
    return Folder().empty() ? std::filesystem::path(engine::Resources::root()) : Folder();
}

void BPJsonUtil::SetExportFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

std::optional<std::filesystem::path> BPJsonUtil::ExportPath(std::string_view fileName) {
    auto refuse = [&](const char* why) -> std::optional<std::filesystem::path> {
        engine::Log::Error("BPJsonUtil: refused file name '" + std::string(fileName) + "': " + why);
        return std::nullopt;
    };
    if (fileName.empty() || fileName == "." || fileName == "..") return refuse("empty");
    if (fileName.find_first_of("/\\") != std::string_view::npos) return refuse("path separator");
    // Refuses two dots anywhere, so "a..b.json" fails too.
    if (fileName.find("..") != std::string_view::npos) return refuse("'..'");
    // A NUL would end the name early in C file calls, and on Windows a colon can select a drive or
    // an alternate stream.
    if (fileName.find('\0') != std::string_view::npos || fileName.find(':') != std::string_view::npos)
        return refuse("invalid character");
    std::error_code ec;
    // Resolves links yet accepts a target that does not exist. Folder and target must both be
    // resolved, or the parent comparison below would fail for a folder reached through a link.
    std::filesystem::path folder = std::filesystem::weakly_canonical(ExportFolder(), ec);
    if (ec) return refuse("export folder unavailable");
    std::filesystem::path target = std::filesystem::weakly_canonical(folder / std::string(fileName), ec);
    // A symbolic link planted under the name could still point elsewhere.
    if (ec || target.parent_path() != folder) return refuse("outside the export folder");
    return target;
}

}  // namespace VASKPlugins
