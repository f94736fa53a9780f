/*
 * Checks the preferences store through its static calls, once in memory and once on an SQLite
 * file, then the behaviour that only a file has. The store is process-wide state shared by the
 * tests, so those that open one close it again, mostly in the fixture's TearDown. Values go in
 * through the typed setters and are read back twice, before and after the file is closed and
 * reopened, which separates what the process remembers from what was stored. The file tests use a
 * second raw SQLite connection to look at rows, prepare odd files or hold a lock. The last tests
 * cover calls with no store open and how the default path is picked from the environment.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/PrefsFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using engine::PrefValue;
using testsupport::RawDb;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

// Directory iteration has no defined order, so the names are sorted to let two listings be
// compared with ==. It does not descend: a new folder shows up by its name, but not what is inside
// it.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Exact comparison, so a NaN or a negative zero that comes back changed is caught.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // Without this check std::get<float>(b) below would throw when a holds a float and b another
    // type.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        // With plain ==, a NaN would differ from itself and -0.0f would equal 0.0f, so the 32 bits
        // are compared instead.
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

enum class Backend { Memory, File };

// Every behaviour of the facade, in both stores; Reopen() checks the file kept what the
// facade showed, and does nothing in memory.
class PrefsBackendTest : public ::testing::TestWithParam<Backend> {
protected:
    // The file lies in a fresh temporary folder, so opening it also has to create it. The check
    // for no keys guards against values carried over from an earlier test through the shared
    // store.
    void SetUp() override {
        if (GetParam() == Backend::Memory) {
            Prefs::UseMemory();
        } else {
            ASSERT_TRUE(Prefs::OpenFile(file_).ok);
        }
        ASSERT_TRUE(Prefs::Keys().empty());
    }
    // Runs before the members are destroyed, so the store has let go of the file by the time dir_
    // goes.
    void TearDown() override { Prefs::Close(); }

    void Reopen() {
        if (GetParam() == Backend::Memory) return;
        Prefs::Close();
        ASSERT_TRUE(Prefs::OpenFile(file_).ok);
    }

    // Must stay declared before file_, whose initializer reads it; members are initialized in
    // declaration order.
    TempDir dir_;
    std::string file_ = (dir_.path() / "prefs.sqlite").string();
};

// The lambda supplies the suffix of each test's name, so a failure shows Memory or File rather
// than an index.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsBackendTest, ::testing::Values(Backend::Memory, Backend::File),
                         [](const auto& row) {
                             return row.param == Backend::Memory ? "Memory" : "File";
                         });

// Picks the setter from the type the variant holds. It holds one alternative at a time, so at most
// one of the three branches writes.
void Set(const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) Prefs::SetString(key, *s);
}

TEST_P(PrefsBackendTest, EachTypeRoundTripsExactly) {
    // The limits of each type and the values that a conversion through text or double could alter.
    // The string with a zero byte is given its length, 3, because building it from the literal
    // alone would stop after "a".
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"int.zero", 0},
        {"int.min", std::numeric_limits<int>::min()},
        {"int.max", std::numeric_limits<int>::max()},
        {"float.fraction", 0.1f},
        {"float.negativeZero", -0.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.infinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.utf8", std::string("Pilote \xC3\xA9toile \xE2\x98\x85")},
        {"string.zeroByte", std::string("a\0b", 3)},
        {"string.1KiB", std::string(1024, 'x')},
    };
    for (const auto& [key, value] : cases) Set(key, value);
    // Pass 0 reads from the store that took the writes; pass 1 reads after Reopen(), so for the
    // file the values come from disk. In memory the second pass just repeats the first.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [key, value] : cases) {
            std::optional<PrefValue> stored = Prefs::Get(key);
            ASSERT_TRUE(stored) << key << " pass " << pass;
            EXPECT_TRUE(SameValue(*stored, value)) << key << " pass " << pass;
        }
        EXPECT_EQ(Prefs::GetInt("int.min"), std::numeric_limits<int>::min());
        EXPECT_EQ(Prefs::GetFloat("float.fraction"), 0.1f);
        EXPECT_EQ(Prefs::GetString("string.1KiB"), std::string(1024, 'x'));
        Reopen();
    }
}

TEST_P(PrefsBackendTest, GettersOfAnotherTypeOrAbsentKeyReturnTheDefault) {
    Prefs::SetInt("i", 7);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "9");
    Reopen();
    // The defaults are chosen to differ from anything a conversion would give: 2.5f read as int
    // would be 2 and "9" would be 9, but both must return -1.
    EXPECT_EQ(Prefs::GetInt("i", -1), 7);
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("f", -1.f), 2.5f);
    EXPECT_EQ(Prefs::GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(Prefs::GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(Prefs::GetString("s", "d"), "9");
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetString("f", "d"), "d");

    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetFloat("absent"), 0.f);
    EXPECT_EQ(Prefs::GetString("absent"), "");
    EXPECT_EQ(Prefs::GetInt("absent", 42), 42);
    EXPECT_FALSE(Prefs::HasKey("absent"));
    EXPECT_FALSE(Prefs::Get("absent"));
}

TEST_P(PrefsBackendTest, WritingAnotherTypeReplacesTheValue) {
    Prefs::SetInt("k", 5);
    Prefs::SetString("k", "text");
    Reopen();
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetString("k"), "text");
    Prefs::SetFloat("k", 1.5f);
    Reopen();
    EXPECT_EQ(Prefs::GetString("k", "d"), "d");
    EXPECT_EQ(Prefs::GetFloat("k"), 1.5f);
    Prefs::SetInt("k", 3);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("k"), 3);
    // Three types were written under one key, and a single entry must remain.
    EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"k"});
}

TEST_P(PrefsBackendTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.f);
    Prefs::SetString("c", "3");
    Prefs::DeleteKey("b");
    // Deleting a key that was never stored must leave the others alone.
    Prefs::DeleteKey("never-stored");
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"a", "c"}));

    Prefs::DeleteAll();
    Reopen();
    EXPECT_TRUE(Prefs::Keys().empty());
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);

    // DeleteAll empties the store but leaves it open and usable for new writes.
    Prefs::SetInt("a", 4);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 4);
}

TEST_P(PrefsBackendTest, KeysAreStoredVerbatimAndListedSorted) {
    // Keys that would break or match too much if pasted into SQL text or used as a pattern, along
    // with the empty key, a newline and a zero byte. SkinDC10 is a prefix of SkinDC102, so a
    // prefix match would mix the two up.
    const std::vector<std::string> keys = {
        "", "'", "\"", "it's", "a'); DROP TABLE prefs; --", "key = 1 OR 1=1", "%_*?", "?1",
        "Level\n2", std::string("nul\0key", 7), "SkinDC102", "SkinDC10",
    };
    for (const std::string& key : keys) Prefs::SetString(key, "v:" + key);
    Reopen();
    std::vector<std::string> sorted = keys;
    // std::string orders by byte value, with a prefix first: "" leads the list and SkinDC10 comes
    // before SkinDC102. Keys() must give the same order.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Prefs::Keys(), sorted);
    for (const std::string& key : keys) EXPECT_EQ(Prefs::GetString(key), "v:" + key) << key;
}

class PrefsFileTest : public ::testing::Test {
protected:
    void TearDown() override { Prefs::Close(); }
    TempDir dir_;
    // Only the path is set up here; nothing is opened, so a test can first put its own content
    // there.
    fs::path file_ = dir_.path() / "prefs.sqlite";
};

TEST_F(PrefsFileTest, EveryWriteIsInTheFileWhenItReturns) {
    ASSERT_TRUE(Prefs::OpenFile(file_).ok);
    EXPECT_EQ(Prefs::FilePath(), file_.string());
    Prefs::SetInt("GoldDC", 120);
    Prefs::SetFloat("Volume", 0.5f);
    Prefs::SetString("NameUser", "Ace");
    // A separate connection sees committed data only, so finding the rows while the store is still
    // open shows that no Close() is needed to land them.
    RawDb other(file_);
    EXPECT_EQ(other.Row("SELECT type, value FROM prefs WHERE key = 'GoldDC'"), "int|120");
    EXPECT_EQ(other.Row("SELECT type, value FROM prefs WHERE key = 'Volume'"), "float|0.5");
    EXPECT_EQ(other.Row("SELECT type, value FROM prefs WHERE key = 'NameUser'"), "string|Ace");
    Prefs::DeleteKey("GoldDC");
    // Three keys were written and one deleted, which leaves two rows.
    EXPECT_EQ(other.Row("SELECT count(*) FROM prefs"), "2");
}

// One way a file can be unusable: make prepares it at the given path, and cause is the text that
// both the returned error and the log must contain.
struct UnusableFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* cause;
};

TEST_F(PrefsFileTest, UnusableFileIsReportedAndLeftUntouched) {
    const std::vector<UnusableFile> cases = {
        {"garbage",
         [](const fs::path& p) {
             std::string bytes;
             // A fixed pattern, the same on each run, starting with the bytes 11, 48, 85. It does
             // not begin with the SQLite header text, so it cannot pass for a database.
             for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xff);
             WriteBytes(p, bytes);
         },
         "file is not a database"},
        {"another program's database",
         [](const fs::path& p) { RawDb(p).Exec("CREATE TABLE scores (name TEXT, points INTEGER)"); },
         "no 'prefs' table"},
        {"wrong columns",
         [](const fs::path& p) {
             // The table has the expected name but other columns, so finding a table called prefs
             // is not enough to accept the file.
             RawDb db(p);
             db.Exec("CREATE TABLE prefs (k TEXT PRIMARY KEY, v)");
             db.Exec("INSERT INTO prefs VALUES ('GoldDC', 5)");
         },
         "wrong schema"},
        {"missing folder", [](const fs::path&) {}, "unable to open"},
    };
    for (const UnusableFile& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The folder "no" is never made, so SQLite has nowhere to create the file.
        fs::path file = std::string(c.name) == "missing folder" ? dir.path() / "no" / "prefs.sqlite"
                                                               : dir.path() / "prefs.sqlite";
        c.make(file);
        const std::string before = ReadBytes(file);
        // Taken after make() and before the open, so that any file or folder the refused open
        // leaves behind shows as a difference.
        const std::vector<std::string> listing = Listing(dir.path());
        LogCapture log;

        engine::PrefsOpenResult result = Prefs::OpenFile(file);

        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.cause), std::string::npos) << result.error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.cause));
        EXPECT_FALSE(Prefs::IsOpen());
        // After a refusal there is no store to fall back on: the write is logged as an error and
        // the read returns its default.
        Prefs::SetInt("GoldDC", 99);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "no preferences store is open"));
        EXPECT_EQ(Prefs::GetInt("GoldDC", -1), -1);
        // Closing comes before the comparison so that changes made while closing would be caught
        // too.
        Prefs::Close();
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_EQ(Listing(dir.path()), listing) << "nothing created beside the file";
    }
}

TEST_F(PrefsFileTest, ProtectedFileReportsPermissionDenied) {
    // Permission bits do not stop root, so neither mode below would make the open fail.
    if (geteuid() == 0) GTEST_SKIP() << "root reads and writes any file";
    ASSERT_TRUE(Prefs::OpenFile(file_).ok);
    Prefs::SetInt("GoldDC", 5);
    Prefs::Close();
    const std::string before = ReadBytes(file_);
    // Mode 0000 blocks reading as well, while 0444 can be read but not written; each must be
    // reported with its own cause.
    for (auto [mode, cause] : {std::pair{0000, "Permission denied"}, std::pair{0444, "read-only"}}) {
        chmod(file_.c_str(), mode);
        engine::PrefsOpenResult result = Prefs::OpenFile(file_);
        // Restored before the checks, since ReadBytes has to read the file and the next round
        // starts from a normal mode.
        chmod(file_.c_str(), 0600);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(cause), std::string::npos) << result.error;
        EXPECT_EQ(ReadBytes(file_), before);
    }
}

TEST_F(PrefsFileTest, FileLockedByAnotherWriterIsRefusedUntilReleased) {
    ASSERT_TRUE(Prefs::OpenFile(file_).ok);
    Prefs::SetInt("GoldDC", 5);
    Prefs::Close();
    const std::string before = ReadBytes(file_);
    RawDb other(file_);
    // Takes SQLite's write lock at once, without changing anything, and holds it until the
    // ROLLBACK below.
    other.Exec("BEGIN IMMEDIATE");

    engine::PrefsOpenResult result = Prefs::OpenFile(file_);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("locked"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(file_.string()), std::string::npos) << result.error;
    EXPECT_EQ(ReadBytes(file_), before);

    other.Exec("ROLLBACK");
    ASSERT_TRUE(Prefs::OpenFile(file_).ok);
    EXPECT_EQ(Prefs::GetInt("GoldDC"), 5);
}

TEST_F(PrefsFileTest, FailedWriteIsLoggedAndChangesNothing) {
    ASSERT_TRUE(Prefs::OpenFile(file_).ok);
    Prefs::SetInt("i", 1);
    Prefs::SetFloat("f", 1.f);
    Prefs::SetString("s", "one");
    // Each entry pairs a write with the name its error must mention. SetInt appears twice, to
    // cover changing an existing key and adding a new one.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"SetInt", [] { Prefs::SetInt("i", 2); }},
        {"SetInt", [] { Prefs::SetInt("new", 2); }},
        {"SetFloat", [] { Prefs::SetFloat("f", 2.f); }},
        {"SetString", [] { Prefs::SetString("s", "two"); }},
        {"DeleteKey", [] { Prefs::DeleteKey("i"); }},
        {"DeleteAll", [] { Prefs::DeleteAll(); }},
    };
    {
        RawDb other(file_);
        other.Exec("BEGIN IMMEDIATE");  // every write of ours now fails as on a broken disk
        for (const auto& [name, write] : writes) {
            SCOPED_TRACE(name);
            // A new capture for each write, so the count of 1 below means one error per failed
            // call.
            LogCapture log;
            write();
            EXPECT_EQ(log.Count("failed"), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, name));
            EXPECT_TRUE(log.Contains(LogLevel::Error, "locked"));
            // Reads must still show the old state: "new" is not listed, "i" is still there after
            // the failed DeleteKey, and all three survive DeleteAll.
            EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"f", "i", "s"}));
            EXPECT_EQ(Prefs::GetInt("i"), 1);
            EXPECT_EQ(Prefs::GetFloat("f"), 1.f);
            EXPECT_EQ(Prefs::GetString("s"), "one");
        }
        other.Exec("ROLLBACK");
    }
    // With the lock gone the same open store must accept writes again. The reopen then shows that
    // this write landed and none of the failed ones did.
    Prefs::SetInt("i", 3);
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFile(file_).ok);
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"f", "i", "s"}));
    EXPECT_EQ(Prefs::GetInt("i"), 3);
}

TEST_F(PrefsFileTest, RowsThisBuildCannotReadAreSkippedAndKept) {
    {
        RawDb db(file_);
        db.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
        // Of the four rows only 'good' is readable. 'odd' has an unknown type, 'wide' holds 2^32,
        // which does not fit a 32-bit int and would become 0 if cut down, and 'textInt' holds text
        // where a number belongs.
        db.Exec("INSERT INTO prefs VALUES ('good', 'int', 4), ('odd', 'vector', 'x'), "
                "('wide', 'int', 4294967296), ('textInt', 'int', 'seven')");
    }
    LogCapture log;
    ASSERT_TRUE(Prefs::OpenFile(file_).ok);
    EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"good"});
    for (const char* key : {"'odd'", "'wide'", "'textInt'"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, key)) << key;
    }
    Prefs::Close();
    // Still four: the rows skipped on loading were not deleted from the file.
    EXPECT_EQ(RawDb(file_).Row("SELECT count(*) FROM prefs"), "4");
}

TEST(PrefsUnopened, RefusesWritesWithAnErrorAndReadsDefaults) {
    // The first round closes without having opened a store itself; the second closes a memory
    // store that held k = 1, which must not be readable afterwards.
    for (bool wasMemory : {false, true}) {
        if (wasMemory) {
            Prefs::UseMemory();
            Prefs::SetInt("k", 1);
        }
        Prefs::Close();
        LogCapture log;
        Prefs::SetInt("k", 2);
        Prefs::SetFloat("k", 2.f);
        Prefs::SetString("k", "2");
        Prefs::DeleteKey("k");
        Prefs::DeleteAll();
        // Three setters and two deletes, each logging the error once.
        EXPECT_EQ(log.Count("no preferences store is open"), 5);
        EXPECT_FALSE(Prefs::IsOpen());
        EXPECT_FALSE(Prefs::HasKey("k"));
        EXPECT_EQ(Prefs::GetInt("k", 7), 7);
        EXPECT_TRUE(Prefs::Keys().empty());
    }
}

TEST(PrefsUseMemory, StartsEmptyEachTime) {
    Prefs::UseMemory();
    Prefs::SetInt("k", 1);
    // Switching to memory again while a memory store is in use must drop its contents, not keep
    // them.
    Prefs::UseMemory();
    EXPECT_FALSE(Prefs::HasKey("k"));
    EXPECT_TRUE(Prefs::FilePath().empty());
    Prefs::Close();
}

// Sets or clears one environment variable for a scope.
class EnvVar {
public:
    // A null value clears the variable. The name is kept as a pointer, so it must outlive the
    // object; the callers here pass literals.
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer from getenv may stop being valid once the
        // environment is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was not set before, so it is cleared again rather than
    // set to an empty string.
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsDefaultPath, FollowsTheEnvironment) {
    TempDir dir;
    const std::string root = dir.path().string();
    // A null prefs leaves VOIDRUSH_PREFS unset, and an empty xdg leaves XDG_DATA_HOME unset.
    struct Case {
        const char* prefs;
        std::string xdg;
        std::string expected;
    };
    // The cases follow the order of precedence: VOIDRUSH_PREFS wins even when XDG_DATA_HOME is
    // set, then an absolute XDG_DATA_HOME, then .local/share under HOME.
    const std::vector<Case> cases = {
        {"/elsewhere/p.sqlite", root + "/xdg", "/elsewhere/p.sqlite"},
        {nullptr, root + "/xdg", root + "/xdg/voidrush/prefs.sqlite"},
        {nullptr, "", root + "/home/.local/share/voidrush/prefs.sqlite"},
        {nullptr, "relative/xdg", root + "/home/.local/share/voidrush/prefs.sqlite"},
    };
    // HOME points into the temporary folder, so the folders that DefaultPath creates do not land
    // in the real home.
    EnvVar home("HOME", (root + "/home").c_str());
    for (const Case& c : cases) {
        EnvVar prefs("VOIDRUSH_PREFS", c.prefs);
        EnvVar xdg("XDG_DATA_HOME", c.xdg.empty() ? nullptr : c.xdg.c_str());
        EXPECT_EQ(Prefs::DefaultPath(), c.expected);
        // The parent folder must exist once DefaultPath returns, except for a path given by
        // VOIDRUSH_PREFS, where it is not checked.
        if (!c.prefs) {
            EXPECT_TRUE(fs::is_directory(fs::path(c.expected).parent_path())) << c.expected;
        }
    }
    EXPECT_FALSE(fs::exists("relative")) << "a relative XDG_DATA_HOME is ignored";
}

}  // namespace
