// The impact-effect budget: maxima from the game configuration, counts per round, the counting
// component on pooled effects, and the one shared shield-break effect.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "enemies/effects/MGEffectManager.h"
#include "enemies/effects/MGImpactEffect.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "player/BulletController.h"
#include "round/GameManager.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

using IT = ImpactType;

// The maxima are static and survive from test to test. Forgetting them first keeps a test from
// inheriting another's limits, and lets Init read the configuration again where a test depends on
// that.
class EffectBudget : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MGEffectManager::ForgetMaxima();
    }
};

// One configuration text with the two maxima it must give. The warning is matched as a part of a
// log line, so only its telling words are listed.
struct MaximaCase {
    const char* name;
    const char* config;
    int bullet;
    int dead;
    const char* warning;  // nullptr: no warning expected
};

class MaximaTable : public EffectBudget, public ::testing::WithParamInterface<MaximaCase> {};

TEST_P(MaximaTable, ReadsMaxImpactCount) {
    const MaximaCase& c = GetParam();
    // The parsed JSON is handed over directly, so neither a file nor Init plays a part in these
    // cases.
    MGEffectManager::LoadMaxima(nlohmann::json::parse(c.config));
    EXPECT_EQ(MGEffectManager::impactCountMax(IT::BulletImpact), c.bullet);
    EXPECT_EQ(MGEffectManager::impactCountMax(IT::DeadExplosion), c.dead);
    // A case without an expected warning also checks that no warning mentions maxImpactCount at
    // all, so a valid configuration must load silently.
    if (c.warning) EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.name;
    else EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "maxImpactCount")) << c.name;
}

// The value a kind reports when it has no usable maximum. It differs from 0, which is a real limit
// that refuses every impact.
constexpr int kNo = MGEffectManager::kNoMax;
// Numbers may also come as text, even with a leading space (" 12" gives 12), but "5x" and -3 are
// rejected and leave the kind without a maximum. Kinds are judged separately: a missing
// DeadExplosion does not cost BulletImpact its 5, and the unknown "Sparks" only causes a warning.
INSTANTIATE_TEST_SUITE_P(
    Configs, MaximaTable,
    ::testing::Values(
        MaximaCase{"numbers", R"({"maxImpactCount":{"BulletImpact":30,"DeadExplosion":8}})", 30, 8, nullptr},
        MaximaCase{"text", R"({"maxImpactCount":{"DeadExplosion":" 12","BulletImpact":"0"}})", 0, 12, nullptr},
        MaximaCase{"missingMember", R"({"other":1})", kNo, kNo, "no \"maxImpactCount\""},
        MaximaCase{"notAnObject", R"({"maxImpactCount":[1,2]})", kNo, kNo, "no \"maxImpactCount\""},
        MaximaCase{"oneKind", R"({"maxImpactCount":{"BulletImpact":5}})", 5, kNo, "no maximum for DeadExplosion"},
        MaximaCase{"badValue", R"({"maxImpactCount":{"BulletImpact":"5x","DeadExplosion":-3}})", kNo, kNo,
                   "not a whole number"},
        MaximaCase{"unknownKind", R"({"maxImpactCount":{"Sparks":4,"BulletImpact":1,"DeadExplosion":1}})", 1, 1,
                   "unknown impact kind \"Sparks\""}),
    testsupport::CaseName{});

// With a maximum of 2 the kind is full once the count reaches 2, not when it passes it: one impact
// leaves room, the second fills it, and removing one opens it again.
TEST_F(EffectBudget, CountsUpToTheMaximumAndRestartEachRound) {
    MGEffectManager::LoadMaxima(nlohmann::json::parse(R"({"maxImpactCount":{"BulletImpact":2,"DeadExplosion":0}})"));
    MGEffectManager::Init();
    // A maximum of 0 refuses every impact of that kind, so the spawner never spawns one.
    EXPECT_TRUE(MGEffectManager::isMaxImpactCount(IT::DeadExplosion));
    EXPECT_EQ(BulletController::SpawnImpact("Explosion", {}, engine::Quaternion::identity(), IT::DeadExplosion), nullptr);
    MGEffectManager::AddImpact(IT::BulletImpact);
    EXPECT_FALSE(MGEffectManager::isMaxImpactCount(IT::BulletImpact));
    MGEffectManager::AddImpact(IT::BulletImpact);
    EXPECT_TRUE(MGEffectManager::isMaxImpactCount(IT::BulletImpact));
    EXPECT_TRUE(MGEffectManager::isMaxImpactCount(0));
    MGEffectManager::RemoveImpact(IT::BulletImpact);
    EXPECT_FALSE(MGEffectManager::isMaxImpactCount(IT::BulletImpact));
    // Brings the count back to 2, so the 0 after Init can only come from the reset.
    MGEffectManager::AddImpact(IT::BulletImpact);
    // A new round starts from 0 and keeps the maxima read before.
    MGEffectManager::Init();
    EXPECT_EQ(MGEffectManager::impactCount(IT::BulletImpact), 0);
    EXPECT_EQ(MGEffectManager::impactCountMax(IT::BulletImpact), 2);
    // Removing at 0 stays at 0. A negative count would let more impacts through than the maximum
    // allows.
    MGEffectManager::RemoveImpact(IT::BulletImpact);
    EXPECT_EQ(MGEffectManager::impactCount(IT::BulletImpact), 0);
}

TEST_F(EffectBudget, InitReadsTheGameConfigurationOnce) {
    // The resource root is shared by the whole process, so it is kept here and put back at the
    // end.
    const std::string oldRoot = engine::Resources::root();
    const auto dir = std::filesystem::temp_directory_path() / "voidrush_budget_test";
    std::filesystem::create_directories(dir / "DataGeneral");
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Init reads it.
        std::ofstream(dir / "DataGeneral" / "Game.json") << R"({"maxImpactCount":{"BulletImpact":"7","DeadExplosion":3}})";
    }
    engine::Resources::SetRoot(dir.string());
    GameManager::ResetConfigGame();
    MGEffectManager::Init();
    EXPECT_EQ(MGEffectManager::impactCountMax(IT::BulletImpact), 7);
    EXPECT_EQ(MGEffectManager::impactCountMax(IT::DeadExplosion), 3);
    {
        std::ofstream(dir / "DataGeneral" / "Game.json") << R"({"maxImpactCount":{"BulletImpact":1,"DeadExplosion":1}})";
    }
    // The configuration is reset after the file changes, so the 7 that remains is the maximum kept
    // by MGEffectManager and not an old copy held by GameManager.
    GameManager::ResetConfigGame();
    MGEffectManager::Init();
    EXPECT_EQ(MGEffectManager::impactCountMax(IT::BulletImpact), 7);
    engine::Resources::SetRoot(oldRoot);
    // The reset follows the restored root, so later tests do not work with the configuration from
    // the temporary folder.
    GameManager::ResetConfigGame();
    std::filesystem::remove_all(dir);
}

TEST_F(EffectBudget, ImpactEffectsCountThemselvesOnlyInTheirRound) {
    MGEffectManager::LoadMaxima(nlohmann::json::parse(R"({"maxImpactCount":{"BulletImpact":3,"DeadExplosion":3}})"));
    MGEffectManager::Init();
    auto make = [](IT kind) {
        auto* g = engine::GameObject::Create("Impact");
        // The effect counts itself when it is activated, so iType must be set before that or the
        // wrong kind would be counted.
        g->SetActive(false);
        g->AddComponent<MGImpactEffect>()->iType = kind;
        g->SetActive(true);
        return g;
    };
    engine::GameObject* a = make(IT::DeadExplosion);
    engine::GameObject* b = make(IT::DeadExplosion);
    EXPECT_EQ(MGEffectManager::impactCount(IT::DeadExplosion), 2);
    EXPECT_EQ(MGEffectManager::impactCount(IT::BulletImpact), 0);
    a->SetActive(false);
    EXPECT_EQ(MGEffectManager::impactCount(IT::DeadExplosion), 1);
    // Switching the same object on again counts it again, as happens when a pooled effect is
    // reused. Both a and b are now counted in the old round.
    a->SetActive(true);
    // An effect of the last round going away leaves this round's count alone.
    MGEffectManager::Init();
    // Init has set the count to 0 and c makes it 1. Were a or b still to subtract themselves, the
    // count would fall to 0 before c is switched off.
    engine::GameObject* c = make(IT::DeadExplosion);
    b->SetActive(false);
    a->SetActive(false);
    EXPECT_EQ(MGEffectManager::impactCount(IT::DeadExplosion), 1);
    c->SetActive(false);
    EXPECT_EQ(MGEffectManager::impactCount(IT::DeadExplosion), 0);
}

TEST_F(EffectBudget, OneSharedShieldBreakEffectPlaysAtTheLastPosition) {
    // Templates outlive the test, so the builder keeps its count in a static.
    static int built = 0;
    // Set again at every run, because a static keeps its value when the test is repeated in one
    // process.
    built = 0;
    engine::Resources::RegisterTemplate(MGEffectManager::kShieldDisruptPath, [](engine::GameObject& g) {
        ++built;
        auto* ps = g.AddComponent<engine::ParticleSystem>();
        // Without this the effect could start by itself and playCount would no longer equal the
        // number of explicit plays.
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        // One second is long enough for the effect to be still running three frames later, so the
        // second call has to interrupt it.
        ps->main.duration = 1.0f;
    });
    MGEffectManager::Init();
    MGEffectManager::Init();
    EXPECT_EQ(built, 1);
    engine::ParticleSystem* ps = MGEffectManager::shieldDisruptEffect();
    ASSERT_NE(ps, nullptr);
    MGEffectManager::PlayShieldDisruptEffect({1.0f, 2.0f, 0.0f});
    StepFrames(3);
    MGEffectManager::PlayShieldDisruptEffect({-1.0f, 4.0f, 0.0f});
    EXPECT_EQ(MGEffectManager::shieldDisruptEffect(), ps);
    EXPECT_EQ(ps->transform()->position(), engine::Vector3(-1.0f, 4.0f, 0.0f));
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->playCount(), 2);
    EXPECT_LT(ps->time(), 0.01f);  // restarted, not continued
    // A scene change destroys it; the next use builds it again.
    engine::Destroy(ps->gameObject());
    // Gives the destruction a frame to take hold. The next play then finds no effect and builds
    // one without another Init.
    StepFrames(1);
    MGEffectManager::PlayShieldDisruptEffect({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(built, 2);
    ASSERT_NE(MGEffectManager::shieldDisruptEffect(), nullptr);
    EXPECT_TRUE(MGEffectManager::shieldDisruptEffect()->isPlaying());
}

}  // namespace
