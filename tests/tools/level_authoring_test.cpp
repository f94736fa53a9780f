// The wave writers and the copy finder: what the writers write is what the game's own wave
// loaders read back, shipped enemy waves rewrite to the same bytes, bad waves write nothing, and
// identical files are grouped (and their copies deleted when asked).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/effects/MGElementalTrail.h"
#include "enemies/Enemy.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/leveldata/LevelDataReader.h"
#include "enemies/leveldata/LevelDataWriter.h"
#include "enemies/rocks/SpawnRock.h"
#include "enemies/rocks/Stone.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "support/Round.h"
#include "engine/Random.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "tools/LevelAuthoring.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Binary mode keeps line ends as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Missing parent folders are created and an existing file is replaced. The stream is a temporary,
// so the text is flushed and the file closed before the function returns.
void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Writers and loaders both work from the resource root, so moving that root to a temporary folder
// lets a test write a wave and load it back without touching the shipped files.
class LevelAuthoring : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        // Kept for TearDown, and also used by the shipped-wave test to find the real files once
        // the root has moved.
        savedRoot_ = engine::Resources::root();
        // The process number keeps test processes running side by side out of each other's folder,
        // and the removal that follows clears anything left under the same name.
        dir_ = fs::path(testing::TempDir()) / ("level_authoring_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The game's loaders read from here, as they would from the resource folder.
        engine::Resources::SetRoot(dir_.string());
    }
    void TearDown() override {
        // The root goes back first, so the resource system never points at a folder that has been
        // deleted.
        engine::Resources::SetRoot(savedRoot_);
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    // Each enemy is a new child object of the wave, and the writer turns the children into records
    // in the order they were created. Fields a test does not set keep the component's defaults.
    Enemy* AddEnemy(GameObject* wave, const char* name, float hp) {
        auto* e = GameObject::Create(name, wave->transform())->AddComponent<Enemy>();
        e->hp = hp;
        return e;
    }
    std::string savedRoot_;
    fs::path dir_;
};

TEST_F(LevelAuthoring, EnemyWaveWrittenOnSpaceIsWhatTheWaveLoaderReads) {
    GameObject* wave = GameObject::Create("ToolWave");
    // The writer is added before the enemies exist. That works here because it collects them when
    // the key is pressed, not when it is created.
    auto* writer = wave->AddComponent<CreateDataChicken>();
    Enemy* a = AddEnemy(wave, "A", 12.0f);
    a->dropBonus = true;
    a->percentBonus = 9;
    a->pointForDie = 60;
    a->isFire = true;
    a->isLoop = true;
    a->timeLoop = 2.3f;
    a->delayStartFire = 1.5f;
    a->speedBullet = 6.5f;
    a->typeEnemy = 3;
    Enemy* b = AddEnemy(wave, "B", 40.0f);
    b->isShield = true;
    b->delayTimeShield = 0.75f;
    b->isFrozenAttack = true;
    // One frame without the key shows that a running writer waits; the file check below would mean
    // little if the component had not yet had a frame.
    StepFrames(1);
    EXPECT_FALSE(fs::exists(dir_ / "DataEnemy/ToolWave.json")) << "nothing before the key";
    engine::Input::InjectKey(engine::KeyCode::Space);
    StepFrames(3);
    // Fatal, because everything below loads this file; on failure the writer's own error text is
    // shown.
    ASSERT_TRUE(fs::exists(dir_ / "DataEnemy/ToolWave.json")) << writer->lastError;

    // The file is read back by the game's own loader and record reader, so the test fixes what the
    // game will see, not how the text is laid out.
    const auto doc = SpawnEnemy::loadData("ToolWave");
    ASSERT_TRUE(doc);
    const auto read = leveldata::ReadEnemyFile(*doc);
    ASSERT_FALSE(read.error) << read.error->Describe();
    ASSERT_EQ(read.records.size(), 2u);
    const EnemyObject& ra = read.records[0];
    // Health is a float on the component but a whole number in the record: 12.0 is written as 12.
    // A fraction is refused, as the bad-wave test shows.
    EXPECT_EQ(ra.hp, 12);
    EXPECT_TRUE(ra.dropBonus);
    EXPECT_EQ(ra.percentBonus, 9);
    EXPECT_EQ(ra.pointForDie, 60);
    EXPECT_TRUE(ra.isFire && ra.isLoop);
    EXPECT_FLOAT_EQ(ra.timeLoop, 2.3f);
    EXPECT_FLOAT_EQ(ra.delayStartFire, 1.5f);
    EXPECT_FLOAT_EQ(ra.speedBullet, 6.5f);
    EXPECT_EQ(ra.typeEnemy, 3);
    const EnemyObject& rb = read.records[1];
    EXPECT_EQ(rb.hp, 40);
    EXPECT_TRUE(rb.isShield);
    // The component calls this delayTimeShield and the record timeDelayShield, so a writer that
    // matched fields by name would lose it.
    EXPECT_FLOAT_EQ(rb.timeDelayShield, 0.75f);
    EXPECT_TRUE(rb.isFrozenAttack);

    // A writer with no children writes the empty wave.
    auto* empty = GameObject::Create("EmptyWave")->AddComponent<CreateDataChicken>();
    // GoWrite is called directly here, so neither the key nor a frame is needed, and its result
    // says whether the file was written.
    ASSERT_TRUE(empty->GoWrite());
    const auto emptyDoc = SpawnEnemy::loadData("EmptyWave");
    // An empty wave has to be a real empty array; a missing document or a null would not count as
    // one.
    ASSERT_TRUE(emptyDoc && emptyDoc->is_array());
    EXPECT_TRUE(emptyDoc->empty());
}

TEST_F(LevelAuthoring, RockWaveIsWhatTheRockLoaderReads) {
    struct Case {
        const char* name;
        float y;
        int percent;
        float delay;
        int type;
    };
    // The delay is the height above y = 8 divided by the speed of 2: 7 gives (7 - 8) / 2 = -0.5
    // and 10 gives (10 - 8) / 2 = 1. The type follows the bonus percentage: 4 gives 0, 5 gives 1
    // and 12 gives 2, so 4 and 5 lie on either side of a boundary.
    const std::vector<Case> cases = {
        {"at the top edge", 8.0f, 12, 0.0f, 2},
        {"below the edge", 7.0f, 4, -0.5f, 0},
        {"above the edge", 10.0f, 5, 1.0f, 1},
    };
    GameObject* wave = GameObject::Create("ToolRocks");
    for (const Case& c : cases) {
        GameObject* g = GameObject::Create(c.name, wave->transform());
        g->transform()->SetLocalPosition({1.5f, c.y, 0.0f});
        auto* s = g->AddComponent<Stone>();
        s->hp = 22.0f;
        s->speed = 2.0f;
        s->percentBonus = c.percent;
        s->dropBonus = true;
        s->pointForDie = 20;
    }
    // Added after all the stones, because it writes on its first frame and has to find them in
    // place by then.
    auto* writer = wave->AddComponent<CreateDataRock>();
    StepFrames(1);  // it writes on its first frame
    const auto doc = SpawnRock::loadData("ToolRocks");
    ASSERT_TRUE(doc) << writer->lastError;
    const auto read = leveldata::ReadRockFile(*doc);
    ASSERT_FALSE(read.error) << read.error->Describe();
    ASSERT_EQ(read.records.size(), cases.size());
    // Records are matched to cases by index, so this also requires the writer to keep the order of
    // the children.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const StoneObject& r = read.records[i];
        EXPECT_FLOAT_EQ(r.x, 1.5f);
        EXPECT_FLOAT_EQ(r.delayTime, cases[i].delay);
        EXPECT_EQ(r.type, cases[i].type);
        EXPECT_FLOAT_EQ(r.hp, 22.0f);
        EXPECT_FLOAT_EQ(r.speed, 2.0f);
        EXPECT_EQ(r.point, 20);
        EXPECT_TRUE(r.isDrop);
    }
}

TEST_F(LevelAuthoring, BadWavesWriteNothingAndKeepTheOldFile) {
    // An existing file with known content: a refused write must leave it as it is, neither emptied
    // nor half replaced.
    WriteAll(dir_ / "DataEnemy/Kept.json", "[]");
    struct Case {
        const char* name;
        const char* waveName;
        std::function<void(GameObject*)> build;
    };
    // Two rows aim at the existing file, and the third uses a name that would climb out of the
    // wave folder. From DataEnemy, "../Escaped" leads to Escaped.json directly under the root,
    // which is the path checked below.
    const std::vector<Case> cases = {
        {"fractional health", "Kept", [](GameObject* w) {
             GameObject::Create("E", w->transform())->AddComponent<Enemy>()->hp = 2.5f;
         }},
        {"a child without an enemy", "Kept", [](GameObject* w) { GameObject::Create("Empty", w->transform()); }},
        {"a name leaving the folder", "../Escaped", [](GameObject* w) {
             GameObject::Create("E", w->transform())->AddComponent<Enemy>()->hp = 2.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wave = GameObject::Create(c.waveName);
        c.build(wave);
        auto* writer = wave->AddComponent<CreateDataChicken>();
        EXPECT_FALSE(writer->GoWrite());
        // A refusal has to explain itself, since the boolean alone does not tell the user which
        // child or name was wrong.
        EXPECT_FALSE(writer->lastError.empty());
        EXPECT_EQ(ReadAll(dir_ / "DataEnemy/Kept.json"), "[]");
        EXPECT_FALSE(fs::exists(dir_ / "Escaped.json"));
        // Removed at once, so the next row builds its wave in a scene without the previous one.
        DestroyImmediate(wave);
    }
}

// Every shipped enemy wave, laid out as enemies under a writer, is written back: byte for byte
// where the shipped file has the writers' one-record-a-line form, and to the same records where
// it was laid out by hand in another form.
TEST_F(LevelAuthoring, ShippedEnemyWavesRewriteToTheSameBytes) {
    // Taken from the saved root, because the current root is the temporary folder that receives
    // the rewritten files.
    const fs::path shipped = fs::path(savedRoot_) / "DataEnemy";
    int checked = 0, handLaid = 0;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string original = ReadAll(entry.path());
        engine::JsonResult parsed = engine::TryParseJson(original);
        ASSERT_TRUE(parsed) << entry.path();
        const auto read = leveldata::ReadEnemyFile(*parsed.value);
        ASSERT_FALSE(read.error) << entry.path();
        const std::string stem = entry.path().stem().string();
        GameObject* wave = GameObject::Create(stem);
        for (const EnemyObject& r : read.records) {
            // Whole-number health goes back into the component's float, which the writer must turn
            // into the same whole number again for the bytes to match.
            auto* e = AddEnemy(wave, "E", static_cast<float>(r.hp));
            e->dropBonus = r.dropBonus;
            e->percentBonus = r.percentBonus;
            e->pointForDie = r.pointForDie;
            e->isFire = r.isFire;
            e->isLoop = r.isLoop;
            e->timeLoop = r.timeLoop;
            e->delayStartFire = r.delayStartFire;
            e->speedBullet = r.speedBullet;
            e->typeEnemy = r.typeEnemy;
            e->isShield = r.isShield;
            e->delayTimeShield = r.timeDelayShield;
            e->isFrozenAttack = r.isFrozenAttack;
            e->dropType = r.dropType;
            e->isFireBomb = r.isFireBomb;
            // The record holds plain integers where the component has enumerations, so these two
            // need a cast to go back.
            e->dropBonusEnemy = static_cast<DropBonusEnemy>(r.dropBonusEnemy);
            e->elemDBombType = static_cast<ElementType>(r.elemDBombType);
            // The trail type lives on a separate component, not on the enemy. It is added only for
            // a type above 0; an enemy without the component must be written as having no trail.
            if (r.elemTrailType > 0) e->gameObject()->AddComponent<MGElementalTrail>()->elemType = r.elemTrailType;
        }
        auto* writer = wave->AddComponent<CreateDataChicken>();
        ASSERT_TRUE(writer->GoWrite()) << writer->lastError;
        const std::string written = ReadAll(dir_ / "DataEnemy" / (stem + ".json"));
        // A file that opens with a bracket, a line break and a brace is in the writers' own layout
        // and must match exactly. One that starts "[{" on a single line, for example, goes to the
        // record comparison instead.
        if (original.rfind("[\n{", 0) == 0) {
            ASSERT_EQ(written, original) << entry.path();
            ++checked;
        } else {
            const auto again = leveldata::ReadEnemyFile(*engine::TryParseJson(written).value);
            ASSERT_FALSE(again.error) << entry.path();
            // Both sets of records are written out by the same function, so differences of layout
            // disappear and only differing values can fail.
            ASSERT_EQ(leveldata::WriteEnemyFile(again.records), leveldata::WriteEnemyFile(read.records)) << entry.path();
            ++handLaid;
        }
        DestroyImmediate(wave);
    }
    // Guards against an empty pass: with a wrong folder the loop would check little or nothing and
    // still succeed. The second count makes sure that the other branch ran too.
    EXPECT_GT(checked, 1000);
    EXPECT_GT(handLaid, 0);
}

TEST_F(LevelAuthoring, CopyFinderGroupsIdenticalFilesAndDeletesCopiesWhenAsked) {
    const fs::path folder = dir_ / "Waves";
    const std::string thirteen = "[1,2,3,4,5,6]";  // 13 bytes: one full block and a partial one
    ASSERT_EQ(thirteen.size(), 13u);
    WriteAll(folder / "a.txt", thirteen);
    WriteAll(folder / "b.txt", thirteen);
    // The same length as the other two, so the difference cannot be found by comparing sizes.
    WriteAll(folder / "c.txt", "[1,2,3,4,5,7]");  // differs only in the partial block
    WriteAll(folder / "d.json", "[9]");
    WriteAll(folder / "e.json", "[9]");
    WriteAll(folder / "f.json", "[9]");
    EXPECT_TRUE(level_authoring::FilesAreEqual((folder / "a.txt").string(), (folder / "b.txt").string()));
    EXPECT_FALSE(level_authoring::FilesAreEqual((folder / "a.txt").string(), (folder / "c.txt").string()));
    // A file that is not there counts as different and is not an error.
    EXPECT_FALSE(level_authoring::FilesAreEqual((folder / "a.txt").string(), (folder / "missing.txt").string()));
    EXPECT_FALSE(level_authoring::FilesAreEqual((folder / "a.txt").string(), (folder / "d.json").string()));

    // With false the call only reports. Files without a twin, such as c.txt, appear in no group,
    // and the names come back relative to the folder and in order.
    auto groups = level_authoring::FindCopies(folder.string(), false);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].files, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(groups[1].files, (std::vector<std::string>{"d.json", "e.json", "f.json"}));
    EXPECT_TRUE(fs::exists(folder / "b.txt")) << "reporting deletes nothing";

    // Deleting keeps the first name of each group, a.txt and d.json, and removes the rest. The
    // returned groups still describe what was found before the deletion, hence two again.
    groups = level_authoring::FindCopies(folder.string(), true);
    ASSERT_EQ(groups.size(), 2u);
    for (const char* kept : {"a.txt", "c.txt", "d.json"}) EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    for (const char* gone : {"b.txt", "e.json", "f.json"}) EXPECT_FALSE(fs::exists(folder / gone)) << gone;
    // A second search finds nothing, which confirms that one copy of each was left and no
    // duplicates remain.
    EXPECT_TRUE(level_authoring::FindCopies(folder.string(), false).empty());
}

}  // namespace

namespace {

// A campaign round whose enemy waves were all rewritten by the wave writer: the round loads the
// rewritten files, their enemies fly, and the pilot wins it.
class AuthoredRound : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoot_ = engine::Resources::root();
        dir_ = fs::path(testing::TempDir()) / ("authored_round_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        // A whole round needs far more than its waves, so the entire resource folder is copied.
        // The copy is made before the root moves to it, and later rewrites change only the copy.
        fs::copy(savedRoot_, dir_, fs::copy_options::recursive);
        engine::Resources::SetRoot(dir_.string());
        scenes::RegisterGame();
        // The level scene takes its starting conditions from shared state, so all of it is set
        // before the scene loads: no tutorial, campaign level 1, and a round about to start.
        GameContext::Instance()->isTutorial = false;
        GameManager::levelScene = 1;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 1);
        // A fixed seed makes the random draws repeatable, so that winning does not depend on luck.
        engine::Random::InitState(99);
    }
    void TearDown() override {
        engine::Resources::SetRoot(savedRoot_);
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    std::string savedRoot_;
    fs::path dir_;
};

// The mark is carried in the points field, where it can be recognised on a living enemy without
// changing its health or type.
constexpr int kMarkPoints = 4321;

TEST_F(AuthoredRound, LevelWithRewrittenWavesLoadsAndIsWon) {
    // The level's own waves, rewritten from their shipped records with a mark on every enemy.
    std::vector<std::string> names;
    // Wave numbers start at 1 and the loop ends at the first number without a template, so the
    // waves are expected to be numbered without gaps.
    for (int w = 1; engine::Resources::HasTemplate(LevelManager::CampaignWavePath(1, w)); ++w) {
        GameObject* wave = engine::Instantiate(LevelManager::CampaignWavePath(1, w));
        // The wave is created only to learn which data files its spawners name. The true includes
        // inactive objects, so spawners that are switched off at first are not missed.
        for (SpawnEnemy* s : wave->GetComponentsInChildren<SpawnEnemy>(true)) names.push_back(s->nameData);
        engine::DestroyImmediate(wave);
    }
    // With no names the rewriting loop would do nothing and the round would run on the shipped
    // waves, so the test stops here instead.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const auto doc = SpawnEnemy::loadData(name);
        ASSERT_TRUE(doc) << name;
        const auto read = leveldata::ReadEnemyFile(*doc);
        GameObject* wave = GameObject::Create(name);
        for (const EnemyObject& r : read.records) {
            // Only health and type are carried over, plus the mark; the other fields keep the
            // component's defaults. A name listed twice is read back from its own rewrite and
            // gives the same records again.
            auto* e = GameObject::Create("E", wave->transform())->AddComponent<Enemy>();
            e->hp = static_cast<float>(r.hp);
            e->typeEnemy = r.typeEnemy;
            e->pointForDie = kMarkPoints;
        }
        auto* writer = wave->AddComponent<CreateDataChicken>();
        ASSERT_TRUE(writer->GoWrite()) << writer->lastError;
        // Removed before the level loads, so these helper enemies cannot be mistaken for ones the
        // round spawned.
        engine::DestroyImmediate(wave);
    }
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    bool sawMarked = false;
    auto pilot = testsupport::WinningPilot();
    // The round gets at most 60 * 120 = 7200 steps. On each one the callback first looks for
    // marked enemies and then lets the pilot act; once a marked enemy has been seen the flag stays
    // set, even after that enemy is gone.
    const bool won = StepUntil([] { return GameManager::state == GameManager::State::Win; }, 60 * 120, [&] {
        for (Enemy* e : engine::FindObjectsOfType<Enemy>()) sawMarked = sawMarked || e->pointForDie == kMarkPoints;
        pilot();
    });
    // On failure the state the round ended in is printed, which tells a lost round from one that
    // ran out of steps.
    EXPECT_TRUE(won) << static_cast<int>(GameManager::state);
    EXPECT_TRUE(sawMarked) << "the round's enemies come from the rewritten waves";
}

}  // namespace
