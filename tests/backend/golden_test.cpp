// The golden MessagePack bodies (registered with VOIDRUSH_GOLDEN in golden/*.cpp): both ends'
// encoders write exactly the file's bytes and both ends' decoders read them back unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "golden/Golden.h"

namespace golden {
// Holds the list that the registrations fill during static initialisation and the tests below
// walk. The vector is local to the function so that it is built on the first call, whichever
// source file registers first; a namespace-scope vector might not exist yet at that point. The
// order of cases from different files is not fixed, so nothing may depend on it.
std::vector<Case>& Cases() {
    static std::vector<Case> cases;
    return cases;
}
}  // namespace golden

namespace {

namespace fs = std::filesystem;

fs::path Dir() { return fs::path(VOIDRUSH_GOLDEN_DIR); }

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    // Binary mode stops newline translation, which on Windows would alter bytes that happen to
    // look like line ends.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// "type:int status:int" as the sidecar's JSON: {"message": ..., "keys": [["type", "int"], ...]}.
nlohmann::ordered_json Sidecar(const golden::Case& c) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    std::istringstream words(c.layout);
    for (std::string word; words >> word;) {
        const auto colon = word.find(':');
        // "level:array" becomes ["level", "array"]; a word without a colon gets an empty kind.
        keys.push_back({word.substr(0, colon), colon == std::string::npos ? "" : word.substr(colon + 1)});
    }
    return {{"message", c.type}, {"keys", keys}};
}

bool Writing() {
    // Only the exact value 1 turns writing on, so "true" or "0" leaves the files alone.
    const char* flag = std::getenv("VOIDRUSH_WRITE_GOLDEN");
    return flag && std::string(flag) == "1";
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        // The high half of the byte comes first: 0x8a gives "8a ".
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

TEST(GoldenFiles, EveryStemIsRegisteredOnceAndEveryFileHasARegistration) {
    std::set<std::string> stems;
    for (const auto& c : golden::Cases()) {
        // Two cases with one stem would write and read the same file.
        EXPECT_TRUE(stems.insert(c.stem).second) << c.stem << " registered twice (" << c.where << ")";
    }
    for (const auto& entry : fs::directory_iterator(Dir())) {
        // Sidecars end in .json and are passed over here. The opposite gap, a registration without
        // a file, is caught by the next test.
        if (entry.path().extension() == ".msgpack") {
            EXPECT_TRUE(stems.count(entry.path().stem().string()))
                << entry.path() << " has no VOIDRUSH_GOLDEN registration";
        }
    }
}

TEST(GoldenFiles, BothEndsWriteAndReadTheFilesBytes) {
    // With an empty list the loop would check nothing and still pass.
    ASSERT_FALSE(golden::Cases().empty());
    for (const auto& c : golden::Cases()) {
        SCOPED_TRACE(c.stem + " (" + c.where + ")");
        const fs::path file = Dir() / (c.stem + ".msgpack");
        const fs::path sidecar = Dir() / (c.stem + ".keys.json");
        const std::vector<uint8_t> encoded = c.encodeByGame();
        // Writing comes before reading, so the same run already tests both decoders on the new
        // file.
        if (Writing()) {
            // The temporary stream closes at the end of the statement, which flushes the bytes
            // before ReadBytes opens the file.
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
            std::ofstream(sidecar) << Sidecar(c).dump() << "\n";
        }
        ASSERT_TRUE(fs::exists(file)) << file << " is missing: run once with VOIDRUSH_WRITE_GOLDEN=1";
        const std::vector<uint8_t> stored = ReadBytes(file);
        EXPECT_EQ(Hex(encoded), Hex(stored)) << "the game's encoder no longer writes the golden bytes";

        std::string error;
        // A refused body comes back as an empty vector, so the comparison fails and prints the
        // decoder's error text.
        EXPECT_EQ(Hex(c.roundTripServer(stored, error)), Hex(stored)) << "server: " << error;
        error.clear();
        EXPECT_EQ(Hex(c.roundTripGame(stored, error)), Hex(stored)) << "game: " << error;

        std::ifstream in(sidecar);
        ASSERT_TRUE(in) << sidecar << " is missing";
        // Exceptions are turned off in the parser, so a malformed sidecar fails the comparison
        // instead of throwing out of the test.
        EXPECT_EQ(nlohmann::ordered_json::parse(in, nullptr, false), Sidecar(c))
            << "the sidecar and the registered layout differ";
    }
}

}  // namespace
