// The small effect and utility components that boss, hazard and screen templates carry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bosses/utility/MGFadeMaterialValue.h"
#include "bosses/utility/MGMergedMusic.h"
#include "bosses/utility/MGOptimize_Particle.h"
#include "enemies/utility/MGProgressBar.h"
#include "bosses/utility/MGSetupHelpers.h"
#include "bosses/utility/MGSpin.h"
#include "bosses/utility/MGTransformHelpers.h"
#include "bosses/utility/MGTriggerBox.h"
#include "bosses/utility/MGVibrator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/debug/FPS_Counter.h"
#include "framework/utils/PoolUtils.h"
#include "platform/Vibration.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Shared ground for the tests below: Make hands back a component on an inactive object, the test
// fills in fields and sibling components, and SetActive(true) then runs the enable hooks with
// everything in place. From there the clock moves only through the StepFrames and StepSeconds
// calls.
class UtilityComponents : public testsupport::EngineTest {
protected:
    // Built inactive so its fields are in place before its first hooks, as a template copy is.
    template <class T>
    T* Make(const char* name, const Vector3& at = {}) {
        // The object is switched off before the component is added, so adding it cannot run its
        // enable hook with default fields. The position is set first as well, because some
        // components choose their direction from it when enabled. The caller has to activate the
        // object, or nothing under test runs.
        GameObject* g = GameObject::Create(name);
        g->SetActive(false);
        g->transform()->SetPosition(at);
        return g->AddComponent<T>();
    }
    // Signed turn about z in degrees, -180..180.
    static float TurnZ(const engine::Transform* t) { return engine::Mathf::DeltaAngle(0.0f, t->eulerAngles().z); }
};

// ---- progress bar ----

struct FillCase {
    const char* name;
    float value;
    // Expected both from the image and from progress(), so the clamped value is the one stored,
    // not just the one drawn.
    float fill;
    const char* text;
};

class ProgressBarFill : public UtilityComponents, public ::testing::WithParamInterface<FillCase> {};

// The label is the clamped value times 100, rounded up, so any visible progress reads at least 1%:
// 0.001 gives 0.1, shown as "1%". The clamp comes before the label, which is why 1.5 reads "100%"
// and -0.2 reads "0%".
TEST_P(ProgressBarFill, ClampsTheFillAndRoundsThePercentageUp) {
    const FillCase& c = GetParam();
    auto* bar = Make<MGProgressBar>("Bar");
    auto* img = bar->gameObject()->AddComponent<engine::Image>();
    // The text sits on another object and is assigned by hand, while the image is left for the bar
    // to find by itself when enabled.
    bar->txtPercentage = GameObject::Create("Pct")->AddComponent<engine::Text>();
    bar->gameObject()->SetActive(true);
    ASSERT_EQ(bar->imgFill.get(), img);  // the image on its own object
    bar->SetProgress(c.value);
    EXPECT_FLOAT_EQ(img->fillAmount(), c.fill);
    EXPECT_FLOAT_EQ(bar->progress(), c.fill);
    EXPECT_EQ(bar->txtPercentage->text(), c.text);
}

// The "exact" case guards the rounding: 0.07f is slightly above 0.07, and only a product rounded
// to float lands on 7; the same product kept in double would round up to 8%. The "notANumber" case
// needs care in the clamp, since NaN compares false with both bounds and must still end as 0.
INSTANTIATE_TEST_SUITE_P(Values, ProgressBarFill,
                         ::testing::Values(FillCase{"over", 1.5f, 1.0f, "100%"}, FillCase{"tiny", 0.001f, 0.001f, "1%"},
                                           FillCase{"under", -0.2f, 0.0f, "0%"}, FillCase{"exact", 0.07f, 0.07f, "7%"},
                                           FillCase{"notANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f, "0%"}),
                         testsupport::CaseName{});

// TweenProgress takes a start, an end and a duration in seconds, and applies the start value at
// once, before a frame has passed. The run is linear: halfway from 0.2 to 1.0 is 0.6.
TEST_F(UtilityComponents, ProgressBarTweenRunsThroughTheSetterAndAnotherReplacesIt) {
    auto* bar = Make<MGProgressBar>("Bar");
    bar->imgFill = bar->gameObject()->AddComponent<engine::Image>();
    bar->txtPercentage = bar->gameObject()->AddComponent<engine::Text>();
    bar->gameObject()->SetActive(true);
    bar->TweenProgress(0.2f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(bar->progress(), 0.2f);
    StepSeconds(0.5f);
    EXPECT_NEAR(bar->progress(), 0.6f, 0.02f);
    // The label is worked out from the progress actually reached, because the tolerance of 0.02
    // above would allow several whole percentages.
    EXPECT_EQ(bar->txtPercentage->text(), std::to_string(static_cast<int>(std::ceil(bar->progress() * 100.0f))) + "%");
    bar->TweenProgress(0.5f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(bar->progress(), 0.5f);
    StepSeconds(1.2f);
    // Only the second run is left driving the bar.
    EXPECT_FLOAT_EQ(bar->progress(), 0.0f);
    EXPECT_EQ(bar->txtPercentage->text(), "0%");

    // A bar without an image still keeps its value for the code that reads it.
    auto* bare = Make<MGProgressBar>("Bare");
    bare->gameObject()->SetActive(true);
    bare->SetProgress(0.4f);
    EXPECT_FLOAT_EQ(bare->progress(), 0.4f);
}

// ---- spinner, flip, kept rotation, preset positions, screen follower ----

struct SpinCase {
    const char* name;
    // Taken as a low and a high bound only when it holds exactly two entries; with none, one or
    // three the speed set beforehand stays.
    std::vector<float> randomOnEnable;
    float x;
    float lo, hi;  // expected speed range (equal: kept)
    // Whether actualSpeed is expected with the opposite sign to speed.
    bool reversed;
};

class SpinSpeed : public UtilityComponents, public ::testing::WithParamInterface<SpinCase> {};

// Two values are kept apart: speed is the chosen magnitude and actualSpeed the signed rate used
// for turning. At x = -2 with reverseOnNegX set, speed remains 30 and actualSpeed becomes -30.
// Both are settled on enable, before the first frame.
TEST_P(SpinSpeed, DrawsOnlyFromTwoEntriesAndTurnsRoundOnTheLeft) {
    const SpinCase& c = GetParam();
    auto* spin = Make<MGSpin>("Spin", {c.x, 0.0f, 0.0f});
    spin->speed = 30.0f;
    spin->randomOnEnable = c.randomOnEnable;
    spin->reverseOnNegX = true;
    spin->gameObject()->SetActive(true);
    EXPECT_GE(spin->speed, c.lo);
    EXPECT_LE(spin->speed, c.hi);
    EXPECT_FLOAT_EQ(spin->actualSpeed, c.reversed ? -spin->speed : spin->speed);
    StepSeconds(1.0f);
    // The rate is in degrees per second, so one second turns the object by actualSpeed itself. The
    // signed reading matters for the reversed case, where the raw Euler angle could read 330
    // instead of -30.
    EXPECT_NEAR(TurnZ(spin->transform()), spin->actualSpeed, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpinSpeed,
                         ::testing::Values(SpinCase{"none", {}, 1.0f, 30.0f, 30.0f, false},
                                           SpinCase{"one", {90.0f}, 1.0f, 30.0f, 30.0f, false},
                                           SpinCase{"three", {5.0f, 6.0f, 7.0f}, 1.0f, 30.0f, 30.0f, false},
                                           SpinCase{"two", {40.0f, 60.0f}, 1.0f, 40.0f, 60.0f, false},
                                           SpinCase{"leftHalf", {}, -2.0f, 30.0f, 30.0f, true}),
                         testsupport::CaseName{});

// The delay uses up the start of the run: after 1.0 s in all, 0.5 s is left for turning, and 0.5 *
// 90 gives 45 degrees. The delay starts afresh on each enable, not just on the first one.
TEST_F(UtilityComponents, SpinWaitsItsDelayAndZeroesOnEnableAndDisable) {
    auto* spin = Make<MGSpin>("Spin");
    spin->speed = 90.0f;
    spin->startDelay = 0.5f;
    spin->gameObject()->SetActive(true);
    StepSeconds(0.45f);
    EXPECT_NEAR(TurnZ(spin->transform()), 0.0f, 1e-3f);
    StepSeconds(0.55f);  // one second in all, half of it turning
    EXPECT_NEAR(TurnZ(spin->transform()), 45.0f, 2.0f);
    // Off without the zero flags keeps the angle; on again restarts the delay.
    spin->SetEnabled(false);
    spin->zeroOnEnable = true;
    spin->SetEnabled(true);
    EXPECT_NEAR(TurnZ(spin->transform()), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(spin->curDelay, 0.5f);
    // The restarted delay takes half of this second and the other half turns the object, so there
    // is an angle for zeroOnDisable to clear.
    StepSeconds(1.0f);
    spin->zeroOnDisable = true;
    spin->SetEnabled(false);
    EXPECT_NEAR(TurnZ(spin->transform()), 0.0f, 1e-3f);
}

// The sign comes from the world position, not the local one: a parent at -5 with a child at local
// 2 puts the child at -3, so it is mirrored although its local x is positive. Zero counts as the
// right side and is not mirrored.
TEST_F(UtilityComponents, FlipMirrorsByWorldXWhenEnabled) {
    struct Case {
        float parentX, localX;
        float scaleX;
    };
    for (const Case& c : {Case{0.0f, -2.0f, -1.0f}, Case{0.0f, 3.0f, 1.0f}, Case{0.0f, 0.0f, 1.0f}, Case{-5.0f, 2.0f, -1.0f}}) {
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->SetPosition({c.parentX, 0.0f, 0.0f});
        GameObject* g = GameObject::Create("Flip", parent->transform());
        g->SetActive(false);
        g->transform()->SetLocalPosition({c.localX, 0.0f, 0.0f});
        // Starting at 3 shows that the flip replaces the scale with 1 or -1 on x and 1 on the
        // other axes, and does not multiply what was there. An object needing another size cannot
        // carry it on this same transform.
        g->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
        g->AddComponent<MGFlipOnNegX>();
        g->SetActive(true);
        EXPECT_EQ(g->transform()->localScale(), Vector3(c.scaleX, 1.0f, 1.0f)) << c.parentX << " " << c.localX;
    }
}

// The child has to be put back after its parent has turned in the same frame; done earlier, it
// would trail by one frame's turn and miss the tight 0.01 bound.
TEST_F(UtilityComponents, KeptRotationHoldsAgainstATurningParent) {
    auto* parentSpin = Make<MGSpin>("Parent");
    parentSpin->speed = 120.0f;
    GameObject* child = GameObject::Create("Label", parentSpin->transform());
    child->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto* keep = child->AddComponent<MGKeepRotation>();
    // Set while the inactive parent still keeps the child from running, so the component works
    // with this rotation from its first frame. Ten degrees is neither the parent's start nor its
    // end angle, so a match cannot come about by chance.
    keep->_oriRot = engine::Quaternion::Euler(0.0f, 0.0f, 10.0f);
    parentSpin->gameObject()->SetActive(true);
    StepSeconds(0.5f);
    // Shows that the parent really turned, 0.5 s at 120 degrees per second; without that the next
    // check would prove nothing.
    EXPECT_NEAR(TurnZ(parentSpin->transform()), 60.0f, 2.0f);
    EXPECT_LT(engine::Quaternion::Angle(child->transform()->rotation(), keep->_oriRot), 0.01f);
}

TEST_F(UtilityComponents, PresetPositionsApplyOnEveryEnable) {
    auto* set = Make<MGSetPositions>("Set");
    GameObject* a = GameObject::Create("A", set->transform());
    GameObject* gone = GameObject::Create("Gone");
    // The second entry loses its object on the next line but stays in the list, so enabling has to
    // pass over a dead target and still place the live one.
    set->transPos = {{a->transform(), {1.0f, 2.0f, 0.0f}}, {gone->transform(), {5.0f, 5.0f, 5.0f}}};
    engine::DestroyImmediate(gone);
    set->gameObject()->SetActive(true);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1.0f, 2.0f, 0.0f));
    // Moved away first, so that only a second application of the presets can bring it back to (1,
    // 2, 0).
    a->transform()->SetLocalPosition({9.0f, 9.0f, 0.0f});
    set->gameObject()->SetActive(false);
    set->gameObject()->SetActive(true);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1.0f, 2.0f, 0.0f));
}

// The offset is added in world space before projection: target (1, 2, 0) plus (0, 1, 0) gives the
// point (1, 3, 0) used below. Only x and y come from the screen point; z stays at the 5 the label
// was made with.
TEST_F(UtilityComponents, ScreenFollowerTracksItsTargetAndKeepsItsDepth) {
    GameObject* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    camObj->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    GameObject* target = GameObject::Create("Module");
    target->transform()->SetPosition({1.0f, 2.0f, 0.0f});
    auto* stick = Make<MGStickGUItoWorld>("Label", {0.0f, 0.0f, 5.0f});
    stick->targetWorldObject = target->transform();
    stick->offset = {0.0f, 1.0f, 0.0f};
    stick->gameObject()->SetActive(true);
    StepFrames(1);
    const Vector3 screen = cam->WorldToScreenPoint({1.0f, 3.0f, 0.0f});
    EXPECT_EQ(stick->transform()->position(), Vector3(screen.x, screen.y, 5.0f));
    // A lost target leaves the label where it is.
    engine::Destroy(target);
    StepFrames(2);
    EXPECT_EQ(stick->transform()->position(), Vector3(screen.x, screen.y, 5.0f));
}

// ---- trigger box ----

TEST_F(UtilityComponents, TriggerBoxFiresOncePerEntryForWhatPassesItsFilters) {
    struct Case {
        const char* tag;
        const char* name;
        // The expected count covers both visits of the ship, so a fitting filter gives one call
        // per visit.
        int fires;  // of two entries by the "Player"-tagged object named "Ship"
    };
    // Tag and name must both fit: "Player" with "Other" gives 0 although the tag matches.
    for (const Case& c : {Case{"", "", 2}, Case{"Player", "", 2}, Case{"", "Ship", 2}, Case{"Player", "Ship", 2},
                          Case{"Enemy", "", 0}, Case{"", "Other", 0}, Case{"Player", "Other", 0}}) {
        auto* box = Make<MGTriggerBox>("Box");
        box->gameObject()->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        box->triggerTag = c.tag;
        box->triggerName = c.name;
        int fired = 0;
        // The callback holds a reference to the local counter, so the box must be gone before this
        // pass of the loop ends; it is destroyed below.
        box->onTriggered = [&fired] { ++fired; };
        box->gameObject()->SetActive(true);

        GameObject* ship = GameObject::Create("Ship");
        ship->SetTag("Player");
        // The ship starts well outside the box, so the first frame sees no overlap and the first
        // move inward is a real entry.
        ship->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        ship->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* col = ship->AddComponent<engine::CircleCollider2D>();
        col->SetRadius(0.25f);
        col->SetIsTrigger(true);
        StepFrames(1);
        for (int pass = 0; pass < 2; ++pass) {
            ship->transform()->SetPosition({0.0f, 0.0f, 0.0f});
            // Three frames inside separate entering from staying: a box that fired on each frame
            // of contact would count more than the expected 2.
            StepFrames(3);  // entering and staying
            ship->transform()->SetPosition({10.0f, 0.0f, 0.0f});
            // The frame outside lets the contact end; without it the second visit would only
            // prolong the first and no new entry would be seen.
            StepFrames(1);  // leaving
        }
        EXPECT_EQ(fired, c.fires) << "tag '" << c.tag << "' name '" << c.name << "'";
        // Box and ship are removed at once so that neither meets the objects of the next case.
        engine::DestroyImmediate(box->gameObject());
        engine::DestroyImmediate(ship);
        StepFrames(1);
    }
}

// ---- extra pool, particle group, built child ----

TEST_F(UtilityComponents, ExtraPoolHandsItsTemplatesToTheSharedPoolForReuse) {
    engine::Resources::RegisterTemplate("Test/FxExtra", [](GameObject& g) { g.AddComponent<engine::ParticleSystem>(); });
    auto* poolObj = GameObject::Create("Pools");
    // The pool gets its name while inactive, so that it is already named when it is activated; the
    // lookup by that key follows.
    poolObj->SetActive(false);
    poolObj->AddComponent<engine::Pool>()->poolName = PoolUtils::POOL_KEY;
    poolObj->SetActive(true);
    engine::Pool* pool = engine::PoolManager::Find(PoolUtils::POOL_KEY);
    ASSERT_NE(pool, nullptr);

    auto* extra = Make<MGExtraPool>("Boss");
    extra->objsToPool = {{"Test/FxExtra", 2, 0}, {"", 5, 0}};
    extra->gameObject()->SetActive(true);
    StepFrames(1);
    EXPECT_TRUE(pool->Contains("Test/FxExtra"));
    EXPECT_EQ(pool->DespawnedCount("Test/FxExtra"), 2);

    // Counts the copies in use plus those waiting, which is the total ever built here as none is
    // destroyed. A reused copy leaves the sum unchanged and a newly built one raises it by one.
    auto copies = [pool] { return pool->SpawnedCount("Test/FxExtra") + pool->DespawnedCount("Test/FxExtra"); };
    auto spawn = [] { return PoolUtils::Spawn("Test/FxExtra", {}, engine::Quaternion::identity()); };
    engine::Transform* first = spawn();
    ASSERT_NE(first, nullptr);
    PoolUtils::Despawn(first);
    ASSERT_NE(spawn(), nullptr);
    ASSERT_NE(spawn(), nullptr);
    EXPECT_EQ(copies(), 2);  // the preloaded copies served both
    // Both waiting copies are in use by now, so this spawn has to build one, taking the total from
    // 2 to 3.
    ASSERT_NE(spawn(), nullptr);
    EXPECT_EQ(copies(), 3);
    // A second boss with the same entry keeps the copies already made and tops up the waiting
    // ones, which the next spawns take.
    auto* again = Make<MGExtraPool>("Boss2");
    // The count asks for waiting copies, not for a total: three are in use and none waits, so two
    // more are built. The total becomes 5, and the two spawns below use those up without adding to
    // it.
    again->objsToPool = {{"Test/FxExtra", 2, 0}};
    again->gameObject()->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(pool->DespawnedCount("Test/FxExtra"), 2);
    ASSERT_NE(spawn(), nullptr);
    ASSERT_NE(spawn(), nullptr);
    EXPECT_EQ(copies(), 5);
}

TEST_F(UtilityComponents, ParticleGroupPlaysAndStopsEverySystemWithItsChildren) {
    auto quiet = [](engine::ParticleSystem* ps) {
        // Switched off while the group is still inactive, so that no system starts by itself and
        // any playing comes from the group.
        ps->main.playOnAwake = false;
        return ps;
    };
    for (bool playOnEnable : {false, true}) {
        auto* group = Make<MGParticleGroup>("Group");
        group->playOnEnable = playOnEnable;
        auto* a = quiet(GameObject::Create("A", group->transform())->AddComponent<engine::ParticleSystem>());
        auto* b = quiet(GameObject::Create("B", group->transform())->AddComponent<engine::ParticleSystem>());
        auto* bChild = quiet(GameObject::Create("BChild", b->transform())->AddComponent<engine::ParticleSystem>());
        // BChild is left out of the list on purpose: it may start and stop only through its parent
        // b.
        group->pss = {a, b};
        group->gameObject()->SetActive(true);
        EXPECT_EQ(a->isPlaying(), playOnEnable);
        group->Play();
        for (auto* ps : {a, b, bChild}) EXPECT_TRUE(ps->isPlaying()) << ps->name();
        group->Stop();
        // Emission is what is checked after Stop, not isPlaying.
        for (auto* ps : {a, b, bChild}) EXPECT_FALSE(ps->isEmitting()) << ps->name();
        engine::DestroyImmediate(group->gameObject());
    }
}

TEST_F(UtilityComponents, BuiltChildSitsAtTheOriginAndIsShownOnEnable) {
    auto* built = Make<MGInstantiateOnAwake>("Holder", {3.0f, 4.0f, 0.0f});
    built->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    // The template gives itself a position and a scale, so the checks below show that the builder
    // overrides both after the build function has run.
    built->prefab = engine::Template{"Test/Glow", "Glow", [](GameObject& g) {
                                         g.transform()->SetLocalPosition({7.0f, 7.0f, 7.0f});
                                         g.transform()->SetLocalScale({5.0f, 5.0f, 5.0f});
                                         g.AddComponent<engine::ParticleSystem>();
                                     }};
    built->activateChildOnEnabled = true;
    built->gameObject()->SetActive(true);
    GameObject* child = built->go.get();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform()->parent(), built->transform());
    EXPECT_EQ(child->transform()->localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(child->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    // With the child at the local origin, the holder's scale of 2 does not shift it, and its world
    // position is the holder's own.
    EXPECT_EQ(child->transform()->position(), Vector3(3.0f, 4.0f, 0.0f));
    // Hiding the child by its own flag, apart from the holder's, means that re-enabling the holder
    // alone would leave it hidden; activeSelf below reads that same flag.
    child->SetActive(false);
    built->gameObject()->SetActive(false);
    built->gameObject()->SetActive(true);
    EXPECT_TRUE(child->activeSelf());
    // Without a template nothing is built.
    auto* empty = Make<MGInstantiateOnAwake>("Empty");
    empty->gameObject()->SetActive(true);
    EXPECT_FALSE(empty->go);
    EXPECT_EQ(empty->transform()->childCount(), 0);
}

// ---- material fade ----

TEST_F(UtilityComponents, FadeMaterialValueLerpsFromTheValueAtTheLastTargetChange) {
    struct Case {
        float dur;
        // The result is start + (target - start) * dur, with dur acting as a fraction and not as a
        // time: 2 + 8 * 0.5 = 6 and 2 + 8 * 0.25 = 4. Values above 1 stop at the target, and zero
        // or less goes straight to it.
        float expected;  // start 2, target 10
    };
    for (const Case& c : {Case{0.0f, 10.0f}, Case{-1.0f, 10.0f}, Case{0.5f, 6.0f}, Case{0.25f, 4.0f}, Case{3.0f, 10.0f}}) {
        auto mat = std::make_shared<MGMaterial>();
        mat->SetFloat("_Progress", 2.0f);
        auto* fade = Make<MGFadeMaterialValue>("Fx");
        fade->mat = mat;
        fade->targetValue = 10.0f;
        fade->dur = c.dur;
        fade->gameObject()->SetActive(true);
        // If the start were read again each frame, dur 0.5 would creep 2, 6, 8, 9; staying at 6
        // shows that it is kept.
        StepFrames(3);  // later frames keep the start recorded at the change
        EXPECT_FLOAT_EQ(mat->GetFloat("_Progress"), c.expected) << c.dur;
        engine::DestroyImmediate(fade->gameObject());
    }
    // A new target restarts from the value the material holds then.
    auto mat = std::make_shared<MGMaterial>();
    auto* fade = Make<MGFadeMaterialValue>("Fx");
    fade->mat = mat;
    fade->propName = "_Alpha";
    fade->targetValue = 1.0f;
    fade->dur = 0.5f;
    fade->gameObject()->SetActive(true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Alpha"), 0.5f);
    fade->targetValue = 0.0f;
    StepFrames(1);
    // curValue is the recorded start, not the current output: it holds the 0.5 found when the
    // target changed, while the material already reads 0.5 + (0 - 0.5) * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(fade->curValue, 0.5f);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Alpha"), 0.25f);
    fade->dur = 1.0f;
    StepFrames(1);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Alpha"), 0.0f);
}

// ---- vibration and music ----

TEST_F(UtilityComponents, VibratorRepeatsWhileOnAndStopsWithItsComponent) {
    // Durations are whole seconds turned into milliseconds for the device, so 2 is requested as
    // 2000. Repeats follow at the same spacing: requests at about 0, 2, 4 and 6 s make 2 after 2.1
    // s and 4 after 6.1 s.
    auto* vib = Make<MGVibrator>("Vib");
    vib->duration = 2;
    vib->gameObject()->SetActive(true);
    EXPECT_EQ(platform::Vibration::requestCount(), 1);
    EXPECT_EQ(platform::Vibration::lastMilliseconds(), 2000);
    EXPECT_EQ(platform::Vibration::lastAmplitude(), 40);
    StepSeconds(2.1f);
    EXPECT_EQ(platform::Vibration::requestCount(), 2);
    StepSeconds(4.0f);
    EXPECT_EQ(platform::Vibration::requestCount(), 4);
    // Switched off alone, it cancels and asks for nothing more.
    vib->SetEnabled(false);
    EXPECT_EQ(platform::Vibration::cancelCount(), 1);
    // Asked with the unscaled clock, so the answer does not depend on the game's time scale.
    EXPECT_FALSE(platform::Vibration::isVibrating(engine::Time::unscaledTimeAsDouble()));
    StepSeconds(5.0f);
    EXPECT_EQ(platform::Vibration::requestCount(), 4);

    // Once only without loop; nothing for a zero duration or with the device's vibration off.
    auto* once = Make<MGVibrator>("Once");
    once->loop = false;
    once->gameObject()->SetActive(true);
    StepSeconds(3.0f);
    EXPECT_EQ(platform::Vibration::requestCount(), 5);
    auto* zero = Make<MGVibrator>("Zero");
    zero->duration = 0;
    zero->gameObject()->SetActive(true);
    // Stepped before the device switch goes off, so the silence of the zero duration is tested on
    // its own account.
    StepSeconds(1.0f);
    platform::Vibration::SetEnabled(false);
    auto* muted = Make<MGVibrator>("Muted");
    muted->gameObject()->SetActive(true);
    StepSeconds(2.0f);
    EXPECT_EQ(platform::Vibration::requestCount(), 5);
}

// Looping belongs to the body alone: the header plays once with loop off, and the change of clip
// at its end also turns loop on. Play starts again from the header.
TEST_F(UtilityComponents, MergedMusicLoopsTheBodyAfterTheHeader) {
    auto* music = Make<MGMergedMusic>("Music");
    auto* src = music->gameObject()->AddComponent<engine::AudioSource>();
    // Keeps the source from starting by itself, so the playing seen below is the component's
    // doing.
    src->playOnAwake = false;
    music->aSrc = src;
    music->acHeader = std::make_shared<engine::AudioClip>(engine::AudioClip{"Intro", 2.0f});
    music->acBody = std::make_shared<engine::AudioClip>(engine::AudioClip{"Loop", 5.0f});
    music->gameObject()->SetActive(true);
    EXPECT_EQ(src->clip, music->acHeader);
    EXPECT_FALSE(src->loop);
    EXPECT_TRUE(src->isPlaying());
    StepSeconds(2.05f);
    EXPECT_EQ(src->clip, music->acBody);
    EXPECT_TRUE(src->loop);
    EXPECT_TRUE(src->isPlaying());
    // Longer than the 5 s body, so the source can still be playing only because it loops.
    StepSeconds(6.0f);
    EXPECT_TRUE(src->isPlaying());
    // Stopped during the header, the body never follows.
    music->Play();
    StepSeconds(1.0f);
    music->Stop();
    // Reaches 3 s after Play, past the 2 s header, when a change of clip still pending would have
    // happened. Stop must therefore cancel that change as well as silence the source.
    StepSeconds(2.0f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->clip, music->acHeader);
}

// ---- particle thinning ----

class ParticleThinning : public UtilityComponents {
protected:
    // Sets everything before activation, because the first thinning step already runs on enable.
    // The lifetime matters beyond the particles: it is also the interval between steps.
    MGOptimize_Particle* MakeThinned(float lifetime, bool useEmission) {
        auto* opt = Make<MGOptimize_Particle>("Fx");
        auto* ps = opt->gameObject()->AddComponent<engine::ParticleSystem>();
        ps->main.startLifetime = lifetime;
        ps->emission.rateOverTime = 50.0f;
        ps->main.maxParticles = 100;
        opt->useEmission = useEmission;
        // Without emission the range is in particles and not a multiplier, so it is given as
        // counts up to the system's maximum of 100.
        if (!useEmission) opt->range = {10.0f, 100.0f};
        opt->gameObject()->SetActive(true);
        return opt;
    }
    // The meter keeps the rate the test sets.
    static void Measure(float fps) {
        // A failed ASSERT here leaves only this helper, not the calling test. The meter is
        // disabled so that its own update cannot overwrite the rate written below.
        FPS_Counter* meter = FPS_Counter::instance.get();
        ASSERT_NE(meter, nullptr);
        meter->SetEnabled(false);
        meter->frameRate = fps;
    }
};

// A step is a tenth of the range, (1.0 - 0.1) / 10 = 0.09. A low frame rate takes one step off per
// lifetime and a high one puts it back, and the multiplier stays between the two ends.
TEST_F(ParticleThinning, StepsOncePerLifetimeWithinItsRange) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<engine::Camera>();
    // Cleared so that enabling the component has to make a meter itself, which goes onto the main
    // camera's object when there is one.
    FPS_Counter::instance = nullptr;
    MGOptimize_Particle* opt = MakeThinned(0.5f, true);
    ASSERT_NE(FPS_Counter::instance.get(), nullptr);
    EXPECT_EQ(FPS_Counter::instance->gameObject(), camObj);
    EXPECT_FLOAT_EQ(opt->loopInterval, 0.5f);
    EXPECT_NEAR(opt->step, 0.09f, 1e-6f);
    auto* ps = opt->ps.get();
    // The first step runs on enable, while the fresh meter has measured nothing (0).
    EXPECT_NEAR(opt->emissionMultiplier(), 0.91f, 1e-4f);

    Measure(30.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(opt->emissionMultiplier(), 0.82f, 1e-4f);
    EXPECT_NEAR(ps->emission.rateOverTime, 50.0f * 0.82f, 1e-3f);
    StepSeconds(0.25f);  // no step between lifetimes
    EXPECT_NEAR(opt->emissionMultiplier(), 0.82f, 1e-4f);
    // Twenty lifetimes pass where eight steps lead from 0.82 to 0.1, so the rest must leave the
    // lower end untouched.
    StepSeconds(10.0f);
    EXPECT_FLOAT_EQ(opt->emissionMultiplier(), 0.1f);
    // A rate of 55 does not earn a step up, while 60 below does.
    Measure(55.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(opt->emissionMultiplier(), 0.1f);
    Measure(60.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(opt->emissionMultiplier(), 0.19f, 1e-4f);
    StepSeconds(10.0f);
    EXPECT_FLOAT_EQ(opt->emissionMultiplier(), 1.0f);
    // The rate comes back to exactly 50 because it is computed from the original rate times the
    // multiplier (50 * 0.82 = 41 above), not from the already reduced one.
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime, 50.0f);
}

// Here the steps are whole particles: (100 - 10) / 10 = 9, giving 91 on enable, 82 after one
// lifetime and finally 10. No camera exists in this test, so the meter has to find a place
// elsewhere.
TEST_F(ParticleThinning, WithoutEmissionCapsTheParticleCountAndMakesAMeterWithoutCamera) {
    FPS_Counter::instance = nullptr;
    MGOptimize_Particle* opt = MakeThinned(1.0f, false);
    ASSERT_NE(FPS_Counter::instance.get(), nullptr);
    EXPECT_EQ(opt->rangeI, (std::array<int, 2>{10, 100}));
    EXPECT_EQ(opt->stepI, 9);
    EXPECT_EQ(opt->ps->main.maxParticles, 91);  // the step on enable
    Measure(20.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(opt->ps->main.maxParticles, 82);
    StepSeconds(20.0f);
    EXPECT_EQ(opt->ps->main.maxParticles, 10);
    // A reversed range from a template neither crashes nor escapes its bounds.
    auto* odd = Make<MGOptimize_Particle>("Odd");
    odd->gameObject()->AddComponent<engine::ParticleSystem>()->main.startLifetime = 0.2f;
    odd->range = {0.8f, 0.2f};
    odd->gameObject()->SetActive(true);
    // About ten lifetimes of 0.2 s, time for as many steps; the meter still reads the 20 set
    // above.
    StepSeconds(2.0f);
    EXPECT_GE(odd->emissionMultiplier(), 0.2f);
    EXPECT_LE(odd->emissionMultiplier(), 1.0f);
}

}  // namespace
