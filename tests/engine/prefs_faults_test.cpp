// A damaged preferences file is refused at open and left byte for byte as it was; a folder that
// cannot be written is named as such; a write that does not reach the file (a held lock, a full
// disk) is recorded for the app to stop on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fmt/format.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/PrefsFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using testsupport::RawDb;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

constexpr int kPageSize = 4096;

// A preferences file as the game leaves it, with enough rows for the key index to hold the
// keys as text, then put back in the rollback journal mode a copied or restored file can have.
void MakeProfile(const fs::path& file) {
    ASSERT_TRUE(Prefs::OpenFile(file).ok);
    for (int i = 0; i < 300; ++i) Prefs::SetInt(fmt::format("key{:03}", i), i);
    Prefs::Close();
    RawDb(file).Exec("PRAGMA journal_mode = DELETE");
}

int RootPage(const fs::path& file, const std::string& name) {
    return std::stoi(RawDb(file).Row("SELECT rootpage FROM sqlite_master WHERE name = '" + name + "'"));
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&, std::string&)> apply;
};

TEST(PrefsDamagedFile, IsRefusedAndLeftExactlyAsItWas) {
    const std::vector<Damage> damages = {
        {"an index entry no longer matches its row",
         [](const fs::path& file, std::string& bytes) {
             // The index's own pages pass a structural check; only comparing it with the rows
             // shows that key150 can no longer be found (and a write would add a second one).
             const size_t page = static_cast<size_t>(RootPage(file, "sqlite_autoindex_prefs_1") - 1) * kPageSize;
             const size_t at = bytes.find("key150", page);
             ASSERT_NE(at, std::string::npos);
             bytes.replace(at + 3, 3, "999");
         }},
        {"the index's page is overwritten",
         [](const fs::path& file, std::string& bytes) {
             const size_t page = static_cast<size_t>(RootPage(file, "sqlite_autoindex_prefs_1") - 1) * kPageSize;
             std::fill_n(bytes.begin() + static_cast<long>(page + kPageSize - 200), 100, '\xff');
         }},
        {"the rows' first page has a type no page can have",
         [](const fs::path& file, std::string& bytes) {
             bytes[static_cast<size_t>(RootPage(file, "prefs") - 1) * kPageSize] = '\x00';
         }},
        {"the last page is cut short", [](const fs::path&, std::string& bytes) { bytes.pop_back(); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite";
        MakeProfile(file);
        std::string bytes = ReadBytes(file);
        damage.apply(file, bytes);
        WriteBytes(file, bytes);
        engine::LogCapture log;

        engine::PrefsOpenResult result = Prefs::OpenFile(file);

        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("damaged"), std::string::npos) << result.error;
        EXPECT_FALSE(Prefs::IsOpen());
        Prefs::Close();
        EXPECT_TRUE(ReadBytes(file) == bytes) << "the refused file was changed";
        std::vector<fs::path> listing;
        for (const auto& entry : fs::directory_iterator(dir.path())) listing.push_back(entry.path());
        EXPECT_EQ(listing, std::vector<fs::path>{file}) << "nothing is left beside the file";
    }
}

TEST(PrefsDamagedFile, AnIntactFileInEitherJournalModeOpensWithItsRows) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    MakeProfile(file);
    ASSERT_TRUE(Prefs::OpenFile(file).ok);
    EXPECT_EQ(Prefs::GetInt("key150"), 150);
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFile(file).ok) << "reopened in the write-ahead mode it now has";
    EXPECT_EQ(Prefs::Keys().size(), 300u);
    Prefs::Close();
}

// Run in a child that is not root when the tests are (root writes any folder).
TEST(PrefsFolder, AFolderThatCannotBeWrittenIsNamed) {
    TempDir dir;
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    ASSERT_TRUE(Prefs::OpenFile(locked / "old.sqlite").ok);
    Prefs::SetInt("GoldDC", 5);
    Prefs::Close();
    chmod(dir.path().c_str(), 0755);
    chmod(locked.c_str(), 0555);
    chmod((locked / "old.sqlite").c_str(), 0666);
    for (const char* name : {"new.sqlite", "old.sqlite"}) {
        SCOPED_TRACE(name);
        const fs::path file = locked / name;
        EXPECT_EXIT(
            {
                if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(3);
                engine::PrefsOpenResult result = Prefs::OpenFile(file);
                std::fputs(result.error.c_str(), stderr);
                std::_Exit(result.ok ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "the folder " + locked.string() + " cannot be written \\(Permission denied\\)");
        EXPECT_EQ(fs::exists(file), std::string(name) == "old.sqlite");
    }
    chmod(locked.c_str(), 0755);
}

class PrefsLostWrite : public ::testing::Test {
protected:
    void TearDown() override { Prefs::Close(); }
    TempDir dir_;
    fs::path file_ = dir_.path() / "prefs.sqlite";
};

TEST_F(PrefsLostWrite, TheFirstFailedWriteIsKeptUntilTheStoreIsReopened) {
    ASSERT_TRUE(Prefs::OpenFile(file_).ok);
    Prefs::SetInt("GoldDC", 1);
    EXPECT_EQ(Prefs::WriteFailure(), "");
    {
        RawDb other(file_);
        other.Exec("BEGIN IMMEDIATE");
        engine::LogCapture log;
        Prefs::SetInt("GoldDC", 2);
        Prefs::SetString("NameUser", "Ace");
        other.Exec("ROLLBACK");
    }
    const std::string failure = Prefs::WriteFailure();
    EXPECT_NE(failure.find("SetInt 'GoldDC' failed"), std::string::npos) << failure;
    EXPECT_NE(failure.find("locked"), std::string::npos) << failure;
    Prefs::SetInt("GoldDC", 3);
    EXPECT_EQ(Prefs::WriteFailure(), failure) << "a later write that lands does not clear it";

    ASSERT_TRUE(Prefs::OpenFile(file_).ok);
    EXPECT_EQ(Prefs::WriteFailure(), "");
    Prefs::Close();
    engine::LogCapture log;
    Prefs::SetInt("GoldDC", 4);
    EXPECT_NE(Prefs::WriteFailure().find("no preferences store is open"), std::string::npos);
    Prefs::UseMemory();
    EXPECT_EQ(Prefs::WriteFailure(), "");
}

// The disk fills during play: the file may not grow past its size now.
TEST_F(PrefsLostWrite, ADiskThatFillsIsRecorded) {
    ASSERT_TRUE(Prefs::OpenFile(file_).ok);
    Prefs::SetInt("GoldDC", 1);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = static_cast<rlim_t>(fs::file_size(file_.string() + "-wal") + 2 * kPageSize);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    {
        engine::LogCapture log;
        for (int i = 0; i < 20 && Prefs::WriteFailure().empty(); ++i) {
            Prefs::SetString(fmt::format("Save{}", i), std::string(kPageSize, 'x'));
        }
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(Prefs::WriteFailure().find("SetString 'Save"), std::string::npos) << Prefs::WriteFailure();
    EXPECT_NE(Prefs::WriteFailure().find(file_.string()), std::string::npos) << Prefs::WriteFailure();
}

}  // namespace
