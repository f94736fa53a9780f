// A preferences file in a fresh temporary folder, removed with the folder when it goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

class TempPrefsFile {
public:
    TempPrefsFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "voidrush_bench_XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~TempPrefsFile() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TempPrefsFile(const TempPrefsFile&) = delete;
    TempPrefsFile& operator=(const TempPrefsFile&) = delete;

    bool ok() const { return !dir_.empty(); }
    std::string path() const { return (dir_ / "prefs.sqlite").string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace bench
