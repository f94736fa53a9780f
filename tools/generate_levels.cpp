// voidrush-levelgen: writes the generated campaign, boss-campaign and endless wave data and the
// level-design table under a resource folder.
//   voidrush-levelgen [--seed N] [--exponent X] [--out DIR]
// The authored levels' rows of the level-design table are read from DIR and written back as
// they are; the run refuses to write when that table cannot be read whole.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "enemies/LoadLevelDesign.h"
#include "enemies/leveldata/LevelDataReader.h"
#include "enemies/leveldata/LevelDataWriter.h"
#include "enemies/leveldata/LevelGenerator.h"
#include "enemies/leveldata/LevelPlan.h"
#include "engine/Json.h"
#include <ResourceDir.h>

namespace fs = std::filesystem;

namespace {

// Fills out with the rows of authored levels only; rows of generated levels are dropped because
// the generator makes them anew. Rows are added after all checks have passed, so a false return
// leaves out untouched.
bool ReadAuthoredDesign(const fs::path& file, std::vector<LevelDesign>& out) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "cannot read " << file << "\n";
        return false;
    }
    // The extra parentheses around the first iterator are needed: without them C++ reads the line
    // as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::JsonResult parsed = engine::TryParseJson(text);
    if (!parsed) {
        std::cerr << file << " is not JSON: " << parsed.error << "\n";
        return false;
    }
    auto read = leveldata::ReadLevelDesignFile(*parsed.value);
    // One bad record refuses the whole table. Going on with the rest would lose authored rows once
    // the table is written again.
    if (read.error) {
        std::cerr << file << ": " << read.error->Describe() << "\n";
        return false;
    }
    for (const LevelDesign& d : read.records) {
        if (leveldata::IsAuthoredLevel(d.level)) out.push_back(d);
    }
    return true;
}

}  // namespace

// Returns 2 for bad arguments, 1 when reading or writing fails, and 0 when all files are written.
int main(int argc, char** argv) {
    uint64_t seed = 25;
    leveldata::DifficultyCurve curve;
    fs::path out = VOIDRUSH_RESOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Null when the option is the last argument, so a lone "--seed" matches no branch and ends
        // in the usage text.
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--seed" && v) {
            seed = std::strtoull(v, nullptr, 10);
            ++i;
        } else if (a == "--exponent" && v) {
            curve.exponent = std::strtof(v, nullptr);
            ++i;
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too. Text that is no number parses as 0 and is refused as well; both bounds are
            // excluded.
            if (!(curve.exponent > 0.0f && curve.exponent < 10.0f)) {
                std::cerr << "--exponent takes a number between 0 and 10\n";
                return 2;
            }
        } else if (a == "--out" && v) {
            out = v;
            ++i;
        } else {
            std::cerr << "usage: voidrush-levelgen [--seed N] [--exponent X] [--out DIR]\n";
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<LevelDesign> authored;
    // Has to come before the write loop, which writes under the same folder. A folder given with
    // --out must therefore already hold the table.
    if (!ReadAuthoredDesign(out / (LoadLevelDesign::kPath + ".json"), authored)) return 1;
    const std::vector<leveldata::GeneratedFile> files = leveldata::GenerateLevels(seed, curve, authored);
    size_t bytes = 0;
    for (const leveldata::GeneratedFile& f : files) {
        const fs::path path = out / f.path;
        fs::create_directories(path.parent_path());
        const std::string text = leveldata::LevelDataText(f.doc);
        // Binary mode keeps line endings as generated, so the files are the same on every platform
        // and the byte count below fits them.
        std::ofstream o(path, std::ios::binary | std::ios::trunc);
        o << text;
        if (!o) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
        bytes += text.size();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The cast is there for %llu, since uint64_t is a different type on some platforms. MB means a
    // million bytes.
    std::printf("%zu files, %.1f MB, %.0f ms (seed %llu, exponent %.2f)\n", files.size(),
                static_cast<double>(bytes) / 1e6, ms, static_cast<unsigned long long>(seed),
                static_cast<double>(curve.exponent));
    return 0;
}
