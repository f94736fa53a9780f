// A batch of preference writes lands as one transaction with one sync at the end of its scope;
// reads see its writes at once; a process killed inside an open batch loses that batch only and
// leaves a sound file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "support/EngineTest.h"
#include "support/PrefsFiles.h"

namespace {

using engine::Prefs;
using engine::PrefsBatch;
using testsupport::RawDb;
using testsupport::TempDir;

class PrefsBatchTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        Prefs::UseMemory();
        EngineTest::TearDown();
    }
    TempDir dir;
    std::string path = (dir.path() / "prefs.sqlite").string();
};

TEST_F(PrefsBatchTest, WritesLandTogetherAtTheEndOfTheOutermostScope) {
    ASSERT_TRUE(Prefs::OpenFile(path).ok);
    const uint64_t syncs = Prefs::syncCount();
    {
        PrefsBatch outer;
        Prefs::SetInt("a", 1);
        {
            PrefsBatch inner;
            Prefs::SetString("b", "two");
            Prefs::DeleteKey("a");
            Prefs::SetFloat("a", 1.5f);
        }
        // Seen by this process at once, not yet by anyone reading the file.
        EXPECT_EQ(Prefs::GetString("b"), "two");
        EXPECT_EQ(RawDb(dir.path() / "prefs.sqlite").Row("SELECT count(*) FROM prefs"), "0");
        EXPECT_EQ(Prefs::syncCount(), syncs);
    }
    EXPECT_EQ(Prefs::syncCount(), syncs + 1);
    EXPECT_EQ(RawDb(dir.path() / "prefs.sqlite").Row("SELECT value FROM prefs WHERE key = 'b'"), "two");
    Prefs::Close();
    ASSERT_TRUE(Prefs::OpenFile(path).ok);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("a"), 1.5f);
    EXPECT_EQ(Prefs::GetString("b"), "two");
    // Outside a batch every write is its own sync; an empty batch makes none.
    Prefs::SetInt("c", 3);
    { PrefsBatch nothing; }
    EXPECT_EQ(Prefs::syncCount(), syncs + 2);
}

TEST_F(PrefsBatchTest, TheRestOfAFrameCommitsAtItsEnd) {
    ASSERT_TRUE(Prefs::OpenFile(path).ok);
    const uint64_t syncs = Prefs::syncCount();
    int frameWrites = 0;
    class Writer : public engine::Component {
    public:
        int* count = nullptr;
        void Update() override {
            Prefs::BatchRestOfFrame();
            for (int i = 0; i < 50; ++i) Prefs::SetInt("k" + std::to_string(i), ++*count);
        }
    };
    auto* w = engine::GameObject::Create("w")->AddComponent<Writer>();
    w->count = &frameWrites;
    StepFrames(3);
    EXPECT_EQ(frameWrites, 150);
    EXPECT_EQ(Prefs::syncCount(), syncs + 3);
    EXPECT_FALSE(Prefs::batchOpen());
    EXPECT_EQ(RawDb(dir.path() / "prefs.sqlite").Row("SELECT value FROM prefs WHERE key = 'k49'"), "150");
}

// The child writes a committed value, opens a batch, writes into it and is killed before the
// scope ends; the parent then finds the file sound, the committed value there and no trace of
// the batch.
TEST_F(PrefsBatchTest, AKillInsideAnOpenBatchLosesThatBatchOnly) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            if (!Prefs::OpenFile(path).ok) _exit(2);
            Prefs::SetInt("kept" + std::to_string(round), round);
            PrefsBatch batch;
            for (int i = 0; i < 200; ++i) Prefs::SetString("lost" + std::to_string(i), std::string(512, 'x'));
            Prefs::SetInt("kept0", -1);
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1) _exit(3);
            pause();
            _exit(4);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_TRUE(Prefs::OpenFile(path).ok) << "the store must open after the kill";
        EXPECT_EQ(RawDb(dir.path() / "prefs.sqlite").Row("PRAGMA integrity_check"), "ok");
        for (int r = 0; r <= round; ++r) EXPECT_EQ(Prefs::GetInt("kept" + std::to_string(r), -9), r);
        EXPECT_FALSE(Prefs::HasKey("lost0"));
        EXPECT_FALSE(Prefs::HasKey("lost199"));
        Prefs::Close();
    }
}

}  // namespace
