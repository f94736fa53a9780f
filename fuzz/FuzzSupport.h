#pragma once
// What every fuzz target shares: the input as text, a quiet log, a world the game's managers can
// live in, and a private resource folder the target writes its input into when the reader under
// test only reads files by resource path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace fuzzsupport {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Drops every log line (the readers log what they refuse, which is most inputs) and builds the
// world once.
inline void Quiet() {
    static const bool done = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::World::Reset();
        return true;
    }();
    (void)done;
}

// A folder of its own under the system's temporary folder, made the resource root.
inline const std::filesystem::path& ResourceRoot() {
    static const std::filesystem::path root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "voidrush-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        engine::Resources::SetRoot(pattern);
        return std::filesystem::path(pattern);
    }();
    return root;
}

// Writes the input as the resource file at `relative` (with its extension) under the root.
inline void WriteResource(const std::string& relative, std::string_view bytes) {
    const std::filesystem::path file = ResourceRoot() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Splits the input into lines; a reader that takes several short texts gets one per line.
inline std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace fuzzsupport
