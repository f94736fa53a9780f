// The developer overlay: absent unless the build carries it and the switch is on; its polled keys
// pause, slow the clock and drop the bomb on a live round; the time-scale slider's two halves; the
// boss tuner it opens over the live boss.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/Round.h"
#include "tools/MGBossEdit.h"
#include "tools/MGDebugHotkey.h"

namespace {

using engine::GameObject;
using engine::KeyCode;

// The switch and the time scale are global, so the fixture puts both back after each test.
class DebugOverlay : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        // Read before a test body changes the switch, so that TearDown restores what was there
        // before.
        saved_ = dev_tools::SwitchOn();
    }
    void TearDown() override {
        dev_tools::SetSwitch(saved_);
        // A test that fails while the clock is paused or slowed would otherwise hand that scale on
        // to the next one.
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    // A playing round with one live enemy.
    Enemy* LiveEnemy() {
        testsupport::MakePool();
        testsupport::PlayingRound();
        GameManager::state = GameManager::State::Playing;
        auto* e = GameObject::Create("Target")->AddComponent<Enemy>();
        // Fifty hit points leave room to tell an untouched enemy (50) from one hit by the gentle
        // bomb (1) or by the full one.
        e->hp = e->maxHp = 50.0f;
        return e;
    }
    bool saved_ = false;
};

// NDEBUG decides at compile time which expectation is built, so each kind of build checks its own
// side.
TEST_F(DebugOverlay, BuiltOnlyIntoDeveloperBuilds) {
#ifdef NDEBUG
    EXPECT_FALSE(dev_tools::BuiltIn()) << "a release build carries no developer tools";
#else
    EXPECT_TRUE(dev_tools::BuiltIn());
#endif
}

TEST_F(DebugOverlay, SwitchOffLeavesNoOverlayAndNoCheats) {
    dev_tools::SetSwitch(false);
    EXPECT_FALSE(dev_tools::Enabled());
    EXPECT_EQ(MGDebugHotkey::Create(), nullptr);
    // One placed by hand stays inert: no instance for the others' cheats, no keys.
    auto* placed = GameObject::Create("Placed")->AddComponent<MGDebugHotkey>();
    // The instance is what other code asks for, so a component placed by hand must not register
    // itself while the switch is off.
    EXPECT_FALSE(MGDebugHotkey::instance);
    EXPECT_FALSE(placed->enabled());
    Enemy* e = LiveEnemy();
    StepFrames(1);
    // With the overlay live these keys pause, slow the clock and drop the bomb. The time scale and
    // the enemy's hit points below show that none of the three acted.
    for (KeyCode k : {KeyCode::F1, KeyCode::F2, KeyCode::F4}) {
        engine::Input::InjectKey(k);
        // The keys are polled while frames run, so a press has an effect only after stepping.
        StepFrames(2);
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(e->hp, 50.0f);
}

TEST_F(DebugOverlay, KeysPauseSlowDownAndBombALiveRound) {
    if (!dev_tools::BuiltIn()) GTEST_SKIP() << "a build without developer tools";
    dev_tools::SetSwitch(true);
    MGDebugHotkey* overlay = MGDebugHotkey::Create();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(MGDebugHotkey::instance.get(), overlay);
    EXPECT_EQ(MGDebugHotkey::Create(), overlay) << "one overlay per run";
    Enemy* e = LiveEnemy();
    // The bomb may destroy the enemy, and then the raw pointer would dangle. The Ref turns empty
    // instead and can still be asked.
    engine::Ref<Enemy> target(e);
    StepFrames(1);

    engine::Input::InjectKey(KeyCode::F2);
    StepFrames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), overlay->slowMotionScale);
    // Pausing on top of slow motion checks that the pause remembers the scale it interrupted; a
    // resume to a fixed 1 would fail below.
    engine::Input::InjectKey(KeyCode::F1);
    StepFrames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Input::InjectKey(KeyCode::F1);
    StepFrames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), overlay->slowMotionScale) << "resumes at the scale it had";
    engine::Input::InjectKey(KeyCode::F2);
    StepFrames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    overlay->bombTo1HP = true;
    // Called directly, with no key and no frame in between, so the returned count and the
    // remaining hit points are those of this one drop.
    EXPECT_GE(overlay->DropBomb(), 1);
    ASSERT_TRUE(target);
    EXPECT_FLOAT_EQ(e->hp, 1.0f) << "the gentle bomb leaves one hit point";
    overlay->bombTo1HP = false;
    engine::Input::InjectKey(KeyCode::F4);
    StepFrames(3);
    // The empty Ref is tested first, so a destroyed enemy's hit points are not read; one that is
    // dying but still present passes by its hit points.
    EXPECT_TRUE(!target || target->hp <= 0.0f) << "the bomb kills what is on screen";

    // The enemy is new and alive, so only the round's state can be what stops the bomb.
    GameManager::state = GameManager::State::Win;
    auto* later = GameObject::Create("Later")->AddComponent<Enemy>();
    later->hp = 5.0f;
    EXPECT_EQ(overlay->DropBomb(), 0) << "no bomb outside play";
    EXPECT_FLOAT_EQ(later->hp, 5.0f);
}

TEST_F(DebugOverlay, TimeScaleSliderHalves) {
    dev_tools::SetSwitch(false);
    // The switch is off and the object is made directly on the stack, so only the two conversion
    // functions are used here.
    MGDebugHotkey overlayMath;  // the mapping needs no live overlay
    // Each row is read in both directions, from slider to scale and back again.
    struct Case {
        float slider, scale;
    };
    // The right end is the top scale (10 unless set).
    const std::vector<Case> cases = {{0.0f, 0.0f}, {25.0f, 0.5f}, {50.0f, 1.0f}, {75.0f, 5.5f}, {100.0f, 10.0f}};
    // Each half of the slider is linear: the left runs from 0 to 1, the right from 1 to the top.
    // At 75 the handle is halfway along the right half, 1 + 0.5 * 9 = 5.5; at 25 it is halfway
    // along the left, 0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        EXPECT_NEAR(overlayMath.SliderToTimeScale(c.slider, 100.0f), c.scale, 1e-5f);
        // The tolerance is wider than for the scale because slider values run up to 100.
        EXPECT_NEAR(overlayMath.TimeScaleToSlider(c.scale, 100.0f), c.slider, 1e-4f);
    }
}

TEST_F(DebugOverlay, EditBossOpensTheTunerOverTheLiveBossAndTogglesIt) {
    if (!dev_tools::BuiltIn()) GTEST_SKIP() << "a build without developer tools";
    dev_tools::SetSwitch(true);
    MGDebugHotkey* overlay = MGDebugHotkey::Create();
    ASSERT_NE(overlay, nullptr);
    // A boss left by an earlier test in the static instance would make the next check open a
    // tuner.
    MGBossController::ResetStatics();
    EXPECT_EQ(overlay->EditBoss(), nullptr) << "nothing without a boss";
    GameObject* boss = GameObject::Create("Boss");
    auto* ctrl = boss->AddComponent<MGBossController>();
    // EditBoss takes its boss from this static instance, so it is set before the call.
    MGBossController::instance = ctrl;
    ctrl->hp = ctrl->maxHp = 100.0f;
    // The modules are in place before the tuner opens, because it makes one label for each of
    // them.
    for (const char* name : {"L", "R"}) {
        auto* m = GameObject::Create(name, boss->transform())->AddComponent<MGBaseModule>();
        m->parentHealthShare = 0.5f;
        m->hp = m->maxHp = 50.0f;
        ctrl->childModules.emplace_back(m);
    }
    MGBossEdit_BossInfo* tuner = overlay->EditBoss();
    ASSERT_NE(tuner, nullptr);
    EXPECT_EQ(tuner->boss.get(), ctrl);
    EXPECT_EQ(tuner->moduleInfos.size(), 2u);
    // Returns the same tuner even while hiding it, so the return value does not tell whether it is
    // visible; the object's active flag does.
    EXPECT_EQ(overlay->EditBoss(), tuner);
    EXPECT_FALSE(tuner->gameObject()->activeSelf()) << "a second call hides it";
    overlay->EditBoss();
    EXPECT_TRUE(tuner->gameObject()->activeSelf());
}

}  // namespace
