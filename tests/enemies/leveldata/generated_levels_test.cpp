// The generated level data as shipped: every level file read by the game's readers with no
// refusal, every wave, boss slot and endless template the game names present, the files equal
// to what the generator makes from its default seed, and the writers read back by the readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "enemies/LoadLevelDesign.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "enemies/leveldata/CampaignLevels.h"
#include "enemies/leveldata/LevelDataReader.h"
#include "enemies/leveldata/LevelDataWriter.h"
#include "enemies/leveldata/LevelGenerator.h"
#include "enemies/leveldata/LevelPlan.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "round/LevelManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include <ResourceDir.h>

namespace fs = std::filesystem;
using nlohmann::json;
namespace ld = leveldata;

namespace {

// Checks the level data in the resource directory from three sides: against the readers' rules,
// against a fresh run of the generator, and against the template names the game looks up. The
// tests that walk files go through ReadJson, the matching reader and ExpectRead; others load text
// through engine::Resources. The writer test touches no files and sends hand-built records through
// writer and reader. The GameTemplates test needs its fixture, since names are looked up after
// scenes::RegisterGame has run.
const fs::path kResources = VOIDRUSH_RESOURCE_DIR;

json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives empty text and so ends up here as a parse failure. The
    // failure is recorded without stopping the test, and the caller gets a JSON null to hand to
    // its reader.
    engine::JsonResult r = engine::TryParseJson(text);
    EXPECT_TRUE(r) << p << ": " << r.error;
    return r ? *r.value : json();
}

std::vector<fs::path> JsonFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    // The iterator does not descend, so listing DataEnemy leaves out its Paths subfolder, whose
    // files have another record format. The order of the entries is unspecified, so callers must
    // not depend on it.
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    }
    return out;
}

// Works for every reader's result, as each has ok(), error and records. The error is described
// only when there is one, because the message is built on success too.
template <class Result>
void ExpectRead(const fs::path& p, const Result& r) {
    EXPECT_TRUE(r.ok()) << p << ": " << (r.error ? r.error->Describe() : "");
    // An empty array can be read without an error, so ok() alone would let a file with no records
    // pass.
    EXPECT_FALSE(r.records.empty()) << p;
}

}  // namespace

TEST(ShippedLevelData, EveryFileReadsWithNoRefusal) {
    // Gathers the stems of enemy and rock files alike, so the check at the end can find a wave
    // without knowing which of the two folders holds it.
    std::set<std::string> read;
    for (const fs::path& p : JsonFiles(kResources / "DataEnemy")) {
        const auto enemies = ld::ReadEnemyFile(ReadJson(p));
        ExpectRead(p, enemies);
        const fs::path pathFile = kResources / "DataEnemy" / "Paths" / p.filename();
        // Stops the test here, because reading an absent file would only report a confusing parse
        // error.
        ASSERT_TRUE(fs::exists(pathFile)) << "an enemy wave without its flight paths: " << p;
        const auto paths = ld::ReadPathFile(ReadJson(pathFile));
        ExpectRead(pathFile, paths);
        EXPECT_EQ(enemies.records.size(), paths.records.size()) << "one flight per enemy in " << p.filename();
        read.insert(p.stem().string());
    }
    for (const fs::path& p : JsonFiles(kResources / "DataRockWave")) {
        ExpectRead(p, ld::ReadRockFile(ReadJson(p)));
        read.insert(p.stem().string());
    }
    const fs::path design = kResources / (LoadLevelDesign::kPath + ".json");
    const auto table = ld::ReadLevelDesignFile(ReadJson(design));
    ExpectRead(design, table);
    // insert().second is false for a repeated level. Rows 1, 2, 2 would fail there and also leave
    // just two entries in the set, so the size check below fails as well.
    std::set<int> levels;
    for (const LevelDesign& d : table.records)
        EXPECT_TRUE(levels.insert(d.level).second) << "level " << d.level << " twice";
    EXPECT_EQ(levels.size(), static_cast<size_t>(ld::kCampaignLevelCount));
    // The last level's waves were among them.
    for (int w = 1; w <= ld::EndlessWaveCount(ld::kCampaignLevelCount); ++w) {
        EXPECT_EQ(read.count(ld::GeneratedStem(ld::kCampaignLevelCount, w)), 1u) << w;
    }
}

TEST(ShippedLevelData, EveryCampaignWaveHasItsDataFiles) {
    ASSERT_EQ(ld::CampaignLevels().size(), static_cast<size_t>(ld::kCampaignLevelCount));
    // An enemy wave needs two files of the same name, its enemies and their flights; a rock wave
    // needs one; a boss wave has no data file to look for. The where text only labels a failure.
    auto check = [](const ld::CampaignWave& w, const std::string& where) {
        switch (w.kind) {
            case ld::CampaignWave::Kind::Enemies:
                EXPECT_TRUE(engine::Resources::TryLoadText("DataEnemy/" + w.data).has_value()) << where;
                EXPECT_TRUE(engine::Resources::TryLoadText("DataEnemy/Paths/" + w.data).has_value()) << where;
                break;
            case ld::CampaignWave::Kind::Rocks:
                EXPECT_TRUE(engine::Resources::TryLoadText("DataRockWave/" + w.data).has_value()) << where;
                break;
            case ld::CampaignWave::Kind::Boss: break;
        }
    };
    for (const ld::CampaignLevel& l : ld::CampaignLevels()) {
        // back() requires a level to have at least one wave.
        EXPECT_EQ(l.waves.back().kind, ld::CampaignWave::Kind::Boss) << "level " << l.level;
        for (size_t w = 0; w < l.waves.size(); ++w)
            check(l.waves[w], "level " + std::to_string(l.level) + " wave " + std::to_string(w + 1));
    }
    for (const ld::ExtraWave& x : ld::EndlessWaves())
        check(x.data, "endless wave " + std::to_string(x.level) + "-" + std::to_string(x.wave));
}

TEST(ShippedLevelData, FilesAreWhatTheGeneratorWritesFromItsDefaultSeed) {
    const fs::path design = kResources / (LoadLevelDesign::kPath + ".json");
    // The authored rows are an input of the generator, so they are taken from the shipped table
    // first, in table order.
    std::vector<LevelDesign> authored;
    for (const LevelDesign& d : ld::ReadLevelDesignFile(ReadJson(design)).records) {
        if (ld::IsAuthoredLevel(d.level)) authored.push_back(d);
    }
    // Seed, curve and authored rows must all be the ones the shipped files were made with, or the
    // text comparison below fails.
    const auto files = ld::GenerateLevels(25, ld::DifficultyCurve{}, authored);
    int differing = 0;
    for (const ld::GeneratedFile& f : files) {
        // Binary mode keeps line endings as they are on disk, since the comparison is byte for
        // byte. An absent file reads as empty text and counts as differing.
        std::ifstream in(kResources / f.path, std::ios::binary);
        const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The count goes up for each differing file, but only the first five are named: with eight
        // differing files, five are listed and the total still ends at 8.
        if (shipped != ld::LevelDataText(f.doc) && ++differing <= 5)
            ADD_FAILURE() << f.path << " differs: run scripts/generate-levels";
    }
    EXPECT_EQ(differing, 0);
    // The authored levels' own files are never written over.
    std::set<std::string> authoredFiles;
    for (const ld::CampaignLevel& l : ld::CampaignLevels()) {
        if (!ld::IsAuthoredLevel(l.level)) continue;
        for (const ld::CampaignWave& w : l.waves) {
            if (w.data.empty()) continue;
            // Each wave's name is entered under all three folders whatever its kind. Names that
            // match no real file do no harm, as the set is only used to look up generated paths.
            for (const char* dir : {"DataEnemy/", "DataEnemy/Paths/", "DataRockWave/"})
                authoredFiles.insert(dir + w.data + ".json");
        }
    }
    for (const ld::GeneratedFile& f : files) EXPECT_EQ(authoredFiles.count(f.path), 0u) << f.path;
    // The same seed again gives the same files; another seed other waves.
    const auto again = ld::GenerateLevels(25, ld::DifficultyCurve{}, authored);
    const auto other = ld::GenerateLevels(26, ld::DifficultyCurve{}, authored);
    // Equal sizes are required before the loop, which pairs the three runs by index.
    ASSERT_EQ(again.size(), files.size());
    ASSERT_EQ(other.size(), files.size());
    int changed = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(again[i].doc, files[i].doc) << files[i].path;
        if (other[i].doc != files[i].doc) ++changed;
    }
    // More than half must change: with 7 files the integer division gives 3, so at least 4 have to
    // differ.
    EXPECT_GT(changed, static_cast<int>(files.size()) / 2);
    // The authored levels' rows of the table are carried over untouched.
    const json& table = files.back().doc;
    ASSERT_EQ(files.back().path, LoadLevelDesign::kPath + ".json");
    for (const json& row : table) {
        // Compares with authored.back(), which relies on level 149 being the last authored row in
        // the shipped table.
        if (row["level"] == 149) {
            EXPECT_EQ(row, ld::WriteLevel(authored.back()));
        }
    }
}

TEST(ShippedLevelData, DifficultyRisesAcrossTheCampaign) {
    // Mean hit points and fire gaps of each band of twenty levels, from the shipped files.
    auto meanHp = [](int from, int to) {
        // The mean is taken over enemies, not waves, so a wave of ten weighs five times as much as
        // a wave of two.
        double hp = 0.0;
        int n = 0;
        for (int level = from; level <= to; ++level) {
            if (ld::IsAuthoredLevel(level)) continue;
            for (int w = 1; w <= ld::EndlessWaveCount(level); ++w) {
                auto text = engine::Resources::TryLoadText("DataEnemy/" + ld::GeneratedStem(level, w));
                if (!text) continue;  // a rock field
                for (const EnemyObject& e : ld::ReadEnemyFile(json::parse(*text)).records) {
                    hp += e.hp;
                    ++n;
                }
            }
        }
        // A band without any generated enemies gives 0, which fails the strict comparison below
        // even for the first band, as last starts at 0.
        return n ? hp / n : 0.0;
    };
    double last = 0.0;
    // Band 0 covers levels 1 to 20 and band 7 covers 141 to 160. Each mean must be strictly above
    // the one before.
    for (int band = 0; band < 8; ++band) {
        const double hp = meanHp(band * 20 + 1, band * 20 + 20);
        EXPECT_GT(hp, last) << "levels " << band * 20 + 1 << "-" << band * 20 + 20;
        last = hp;
    }
}

TEST(LevelDataWriter, WhatItWritesReadsBackTheSame) {
    EnemyObject e;
    e.hp = 12;
    e.pointForDie = 40;
    e.dropBonus = true;
    e.percentBonus = 6;
    e.isFire = true;
    e.isLoop = true;
    e.timeLoop = 1.75f;
    e.delayStartFire = 1.5f;
    // Must lie within the reader's limits of 2 to 13, or it would come back clamped and the
    // comparison would fail.
    e.speedBullet = 6.25f;
    e.typeEnemy = 3;
    e.isShield = true;
    // Goes with isShield: the reader refuses a shielded enemy that has no delay.
    e.timeDelayShield = 3.0f;
    e.isFireBomb = true;
    e.isFrozenAttack = true;
    e.elemTrailType = 2;
    e.elemDBombType = 4;
    e.dropType = 7;
    e.dropBonusEnemy = 1;
    ld::ReadError err;
    auto back = ld::ReadEnemy(ld::WriteEnemy(e), err);
    ASSERT_TRUE(back) << err.Describe();
    // Comparing the written documents covers all written keys at once. A field the writer left out
    // would be absent on both sides, so some fields are also checked directly on the object.
    EXPECT_EQ(ld::WriteEnemy(*back), ld::WriteEnemy(e));
    EXPECT_EQ(back->elemDBombType, 4);
    EXPECT_TRUE(back->isShield);

    EnemyFlyObject f;
    f.isCuver = true;
    f.durationMove = 2.5f;
    f.paths = {{-1.0f, 8.5f, 0.0f}, {0.5f, 3.25f, 0.0f}};
    f.isSquidMove = true;
    f.timeDelayMoveSquid = 1.0f;
    f.isMoveRound = true;
    f.isSwapped = true;
    f.nextSwad = 2.0f;
    f.isMoveType2 = true;
    f.pathsV2 = {{1.0f, 1.0f, 0.0f}};
    f.isSwappedEnemy = true;
    f.pathsPointSwap = {2, 0, 1};
    f.idSwapp = 1;
    f.isTeleEnemy = true;
    f.timeBetwenMove = 2.0f;
    f.isNewApear = 1;
    auto path = ld::ReadPath(ld::WritePath(f), err);
    ASSERT_TRUE(path) << err.Describe();
    EXPECT_EQ(ld::WritePath(*path), ld::WritePath(f));
    EXPECT_EQ(path->pathsPointSwap, f.pathsPointSwap);
    ASSERT_EQ(path->paths.size(), 2u);
    EXPECT_FLOAT_EQ(path->paths[1].y, 3.25f);

    // A teleporting enemy may fly without points; others need one, and the reader says so.
    EnemyFlyObject empty;
    EXPECT_FALSE(ld::ReadPath(ld::WritePath(empty), err));
    // err is shared by the reads in this test, so its key is checked right after the refusal.
    EXPECT_EQ(err.key, "totalPaths");

    StoneObject s;
    s.x = -1.5f;
    s.type = 2;
    s.hp = 30.0f;
    s.percentDrop = 3;
    s.speed = 3.0f;
    s.delayTime = 0.5f;
    auto rock = ld::ReadRock(ld::WriteRock(s), err);
    ASSERT_TRUE(rock);
    // Rocks do not come back unchanged: the reader adds 3 per type, so a written 3 with type 2
    // returns as 9. That is why no second writing is compared here.
    EXPECT_EQ(rock->percentDrop, 3 + 3 * 2) << "the file holds the percent before the type bonus";

    // Filled by position, so reordering the members of LevelDesign would change what these numbers
    // mean.
    LevelDesign d{9, 4.0f, 5.0f, 1.0f, {{1, 2, 30, 1, -1}, {4, 3, 40, 0, 2}}};
    auto level = ld::ReadLevel(ld::WriteLevel(d), err);
    ASSERT_TRUE(level);
    EXPECT_EQ(ld::WriteLevel(*level), ld::WriteLevel(d));
    // One record per line.
    const std::string text = ld::LevelDataText(ld::WriteRockFile({s, s}));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    EXPECT_EQ(json::parse(text).size(), 2u);
}

class GameTemplates : public testsupport::EngineTest {
protected:
    // The base fixture is set up first, then the game's templates are registered for the lookups
    // below.
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
    }
};

TEST_F(GameTemplates, EveryLevelBossSlotAndEndlessWaveTheGameNamesExists) {
    for (int n = 1; n <= ld::kCampaignLevelCount; ++n) {
        EXPECT_TRUE(engine::Resources::HasTemplate("Level" + std::to_string(n))) << n;
        // Indexing with n - 1 relies on the campaign list being ordered from level 1 without gaps.
        for (const std::string& path : ld::WaveTemplatePaths(ld::CampaignLevels()[static_cast<size_t>(n - 1)], 0)) {
            EXPECT_TRUE(engine::Resources::HasTemplate(path)) << path;
        }
    }
    // Slot k belongs to level 4 * k, so slot 3 is looked up as level 12, at each of three
    // difficulties.
    for (int k = 1; k <= ld::kBossSlotCount; ++k) {
        for (int d = 1; d <= 3; ++d)
            EXPECT_TRUE(engine::Resources::HasTemplate(LevelManager::BossWavePath(4 * k, d))) << k;
    }
    // Every wave any endless stage can draw: waves 1 to 10 (9 on every fourth level) of its
    // levels, and its bosses.
    EndlessLevelGenerator* gen = EndlessLevelGenerator::Instance();
    for (int stage = 0; stage < 22; ++stage) {
        // Both ends of a stage's level range are included.
        for (int level = gen->minLevel[stage]; level <= gen->maxLevel[stage]; ++level) {
            for (int w = 1; w <= ld::EndlessWaveCount(level); ++w) {
                EXPECT_TRUE(engine::Resources::HasTemplate(EndlessWave{w, level, false}.LevelName()))
                    << level << "-" << w;
            }
        }
        // Column c stands for the boss of level 4 * (c + 1): column 0 is level 4 and column 34 is
        // level 140. Only entries equal to 1 need a template.
        for (int c = 0; c < 35; ++c) {
            if (gen->bossConfig[stage][c] == 1) {
                EXPECT_TRUE(engine::Resources::HasTemplate(EndlessWave{1, 4 * (c + 1), true}.LevelName())) << c + 1;
            }
        }
    }
}
