// A boss that flies away instead of entering its next phase, in a real boss-mode round: its
// text shows, it takes no more hits, and once its fly-away ends it is gone with its wave and
// the round is won rather than left waiting for a death that cannot come. A boss whose
// animator has no fly-away fights on into its next phase.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "bosses/MGBossVariant.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "scenes/BossTemplates.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

constexpr const char* kGoodbye = "You have not seen the last of me!";

class Texts : public engine::Painter {
public:
    std::vector<std::string> texts;
    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override { texts.clear(); }
    void FillFan(std::span<const engine::Vector2>, engine::Color) override {}
    void DrawText(const engine::TextDraw& d) override { texts.emplace_back(d.text); }
    static bool Drawn(const std::string& text) {
        Texts t;
        engine::FrameDrawer().Draw(t);
        for (const std::string& s : t.texts) {
            if (s == text) return true;
        }
        return false;
    }
};

class FlyAwayRound : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        engine::Random::InitState(99);
    }

    // The Warden's boss-mode wave, made to fly away when its first phase is beaten: a fly-away
    // state of `flyAwaySeconds` (none at 0) whose end event removes it, and a text of its own
    // that its own little animation shows.
    const boss_templates::AuthoredBoss& FlyingWarden(float flyAwaySeconds) {
        const auto& bosses = boss_templates::AuthoredBosses();
        const boss_templates::AuthoredBoss* warden = &bosses.front();
        for (const auto& b : bosses) {
            if (std::string(b.name) == "Warden") warden = &b;
        }
        const std::string path = boss_templates::BossLevelPath(*warden, 1);
        const engine::Template* shipped = engine::Resources::Load(path);
        EXPECT_NE(shipped, nullptr);
        auto build = shipped ? shipped->build : std::function<void(engine::GameObject&)>{};
        engine::Resources::ReplaceTemplate(path, [build, flyAwaySeconds](engine::GameObject& root) {
            if (build) build(root);
            MGBossController* boss = root.GetComponentInChildren<MGBossController>(true);
            if (!boss || !boss->anim) return;
            boss->flyAwayPhases = {true};
            boss->objFlyAway = boss->gameObject()->AddComponent<MGBossFlyAway>();
            if (flyAwaySeconds > 0.0f) {
                auto controller = std::make_shared<engine::AnimatorController>(*boss->anim->controller());
                controller->AddClip({"P0_FlyAway", flyAwaySeconds, false, {{flyAwaySeconds, "OnFinish", std::string{}}}});
                controller->AddState("P0_FlyAway");
                boss->anim->SetController(controller);
            }
            engine::GameObject* dialog = engine::GameObject::Create("Dialog", boss->transform());
            dialog->SetActive(false);
            dialog->AddComponent<engine::Canvas>();
            engine::RectTransform::Of(dialog)->SetSizeDelta({900.0f, 200.0f});
            auto* text = dialog->AddComponent<engine::Text>();
            auto* says = dialog->AddComponent<MGBossDialog>();
            says->strContent = kGoodbye;
            says->txtContent = text;
            says->objUI = dialog;
            auto shows = std::make_shared<engine::AnimatorController>("BossDialog");
            shows->AddClip({"DialogIn", 0.5f, false, {{0.1f, "Show", std::string{}}}});
            shows->AddState("DialogIn");
            dialog->AddComponent<engine::Animator>()->SetController(shows);
            boss->objDialog = dialog;
        });
        return *warden;
    }

    bool StartBossMode(const boss_templates::AuthoredBoss& b) {
        GameManager::levelScene = b.bossLevel;
        GameManager::difficultLevelBoss = 1;
        if (!engine::SceneManager::LoadSceneImmediate("BossCampaign")) return false;
        return StepUntil(
            [] {
                MGBossController* c = MGBossController::instance.get();
                return c && c->gameObject()->activeInHierarchy() && c->started() && GameManager::state == GameManager::State::Playing;
            },
            60 * 20);
    }

    // The first phase's reachable modules shot down.
    static void BeatFirstPhase() {
        MGBossController* c = MGBossController::instance.get();
        if (!c || c->currentPhase != 0 || c->phaseObjects.empty()) return;
        for (auto& m : c->phaseObjects[0]) {
            if (m && !m->isDead && m->gameObject()->activeInHierarchy() && m->hitBox && m->hitBox->enabled()) {
                testsupport::ShootAt(m.get(), 1.0e6f);
            }
        }
    }
    static bool Won() { return GameManager::state == GameManager::State::Win; }
};

}  // namespace

TEST_F(FlyAwayRound, ABossThatFliesAwayEndsItsRound) {
    ItemManager::isInvi = true;
    const auto& warden = FlyingWarden(2.0f);
    ASSERT_TRUE(StartBossMode(warden));
    engine::Ref<MGBossController> boss(MGBossController::instance.get());
    EXPECT_FALSE(Texts::Drawn(kGoodbye));
    ASSERT_TRUE(StepUntil([&] { return !boss || boss->anim->GetCurrentAnimatorStateInfo(0).IsName("P0_FlyAway"); }, 60 * 10,
                          [] { BeatFirstPhase(); }))
        << "the boss flies away once its first phase is beaten";
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->currentPhase, 0) << "it does not enter its next phase";
    StepFrames(12);
    EXPECT_TRUE(Texts::Drawn(kGoodbye)) << "its parting words show";
    // Gone at the end of its fly-away, and the round, with nothing left to fight, is won.
    ASSERT_TRUE(StepUntil([&] { return !boss; }, 60 * 3)) << "the fly-away's end removes the boss";
    EXPECT_TRUE(StepUntil(Won, 60 * 30)) << "state " << static_cast<int>(GameManager::state) << " wave "
                                          << LevelManager::Instance()->GetWave();
}

TEST_F(FlyAwayRound, ABossWithoutItsFlyAwayFightsOnIntoItsNextPhase) {
    ItemManager::isInvi = true;
    const auto& warden = FlyingWarden(0.0f);
    ASSERT_TRUE(StartBossMode(warden));
    engine::Ref<MGBossController> boss(MGBossController::instance.get());
    ASSERT_TRUE(StepUntil([&] { return !boss || boss->currentPhase == 1; }, 60 * 10, [] { BeatFirstPhase(); }));
    ASSERT_TRUE(boss) << "it stays to fight";
    EXPECT_FALSE(Texts::Drawn(kGoodbye));
}
