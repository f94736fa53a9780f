// The copy finder of the level data: identical files are grouped, and their copies deleted when
// asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/EngineTest.h"
#include "tools/LevelAuthoring.h"

namespace {

namespace fs = std::filesystem;

void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class LevelAuthoring : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = fs::path(testing::TempDir()) / ("level_authoring_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    fs::path dir_;
};

TEST_F(LevelAuthoring, CopyFinderGroupsIdenticalFilesAndDeletesCopiesWhenAsked) {
    const fs::path folder = dir_ / "Waves";
    const std::string thirteen = "[1,2,3,4,5,6]";  // 13 bytes: one full block and a partial one
    ASSERT_EQ(thirteen.size(), 13u);
    WriteAll(folder / "a.txt", thirteen);
    WriteAll(folder / "b.txt", thirteen);
    WriteAll(folder / "c.txt", "[1,2,3,4,5,7]");  // differs only in the partial block
    WriteAll(folder / "d.json", "[9]");
    WriteAll(folder / "e.json", "[9]");
    WriteAll(folder / "f.json", "[9]");
    EXPECT_TRUE(level_authoring::FilesAreEqual((folder / "a.txt").string(), (folder / "b.txt").string()));
    EXPECT_FALSE(level_authoring::FilesAreEqual((folder / "a.txt").string(), (folder / "c.txt").string()));
    EXPECT_FALSE(level_authoring::FilesAreEqual((folder / "a.txt").string(), (folder / "missing.txt").string()));
    EXPECT_FALSE(level_authoring::FilesAreEqual((folder / "a.txt").string(), (folder / "d.json").string()));

    auto groups = level_authoring::FindCopies(folder.string(), false);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].files, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(groups[1].files, (std::vector<std::string>{"d.json", "e.json", "f.json"}));
    EXPECT_TRUE(fs::exists(folder / "b.txt")) << "reporting deletes nothing";

    groups = level_authoring::FindCopies(folder.string(), true);
    ASSERT_EQ(groups.size(), 2u);
    for (const char* kept : {"a.txt", "c.txt", "d.json"}) EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    for (const char* gone : {"b.txt", "e.json", "f.json"}) EXPECT_FALSE(fs::exists(folder / gone)) << gone;
    EXPECT_TRUE(level_authoring::FindCopies(folder.string(), false).empty());
}

}  // namespace
