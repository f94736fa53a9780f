// The round's game configuration file read from a resource folder: a file that is not JSON is
// reported with the parser's message, not as a file without the member a reader looks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "enemies/effects/MGEffectManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "player/ImpactType.h"
#include "round/GameManager.h"
#include "support/EngineTest.h"

namespace {

// Starts a round controller on a temporary resource folder and checks what the log says about the
// configuration file and which impact limit comes out. SetUp points the resource root at the
// folder, a test writes the file there, and StartRound then triggers the read, so the file has to
// be in place before that call. The configuration and the effect maxima live outside the fixture,
// so they are dropped before each test and again after it.
class GameConfigFile : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoot_ = engine::Resources::root();
        dir_ = std::filesystem::temp_directory_path() /
               ("voidrush_gamecfg_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "DataGeneral");
        engine::Resources::SetRoot(dir_.string());
        GameManager::ResetConfigGame();
        MGEffectManager::ForgetMaxima();
    }
    void TearDown() override {
        // The old root returns before the caches are dropped and the folder is deleted, so a later
        // read does not look in a folder that is gone.
        engine::Resources::SetRoot(savedRoot_);
        GameManager::ResetConfigGame();
        MGEffectManager::ForgetMaxima();
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before StartRound reads it.
    void WriteGameFile(const std::string& text) { std::ofstream(dir_ / "DataGeneral" / "Game.json") << text; }
    // The round controller as a round scene makes it: its creation reads the configuration.
    void StartRound() {
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->SetEnabled(false);
    }

    std::string savedRoot_;
    std::filesystem::path dir_;
};

TEST_F(GameConfigFile, MalformedFileIsReportedWithTheParseError) {
    // Both braces stay open, so the text names the member a reader looks for and still cannot be
    // parsed.
    WriteGameFile(R"({"maxImpactCount": {"BulletImpact": 3,)");
    StartRound();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"DataGeneral/Game\" is not JSON: "));
    EXPECT_TRUE(log.Contains("parse error")) << "the parser's own message is kept";
    EXPECT_FALSE(log.Contains("no \"maxImpactCount\" object"));
    // The 3 that stands before the break is not taken over: the impact stays without a limit.
    EXPECT_EQ(MGEffectManager::impactCountMax(ImpactType::BulletImpact), MGEffectManager::kNoMax);
}

TEST_F(GameConfigFile, WhatTheFileLacksIsSaidByItsReader) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        const char* said;
        const char* notSaid;
    };
    const Case cases[] = {
        {"missingFile", nullptr, "\"DataGeneral/Game\" does not exist", "no \"maxImpactCount\" object"},
        {"missingMember", R"({"other": 1})", "no \"maxImpactCount\" object", "is not JSON"},
        {"wellFormed", R"({"maxImpactCount": {"BulletImpact": 3, "DeadExplosion": 2}})", nullptr, "Game configuration"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // The cases share one fixture, so log, caches and file are all cleared first. Otherwise
        // the file of one case would answer for the next.
        GameManager::ResetConfigGame();
        MGEffectManager::ForgetMaxima();
        std::filesystem::remove(dir_ / "DataGeneral" / "Game.json");
        if (c.text) WriteGameFile(c.text);
        StartRound();
        if (c.said) {
            EXPECT_TRUE(log.Contains(c.said)) << c.name;
        }
        EXPECT_FALSE(log.Contains(c.notSaid)) << c.name;
    }
    // Reads the limit left by the last case, wellFormed. A case added after it would change the
    // value seen here.
    EXPECT_EQ(MGEffectManager::impactCountMax(ImpactType::BulletImpact), 3);
}

}  // namespace
