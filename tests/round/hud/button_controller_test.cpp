// The sprite buttons: hover scale, the release that sends the member's message, and the pause
// button's back key.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerTap.h"
#include "framework/SceneComponents.h"
#include "framework/GameContext.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/hud/ButtonController.h"
#include "round/hud/DialogPauseAds.h"
#include "round/hud/UIPause.h"
#include "engine/ui/Button.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

namespace {

// Sends pointer events, taps, messages and back-key presses to a sprite button and checks its
// scale, its target object, the stored preference and the pause state. Make builds the button and
// steps one frame before returning it, because a hover is measured against the scale stored in
// that frame. The time scale is global and a pausing test sets it to 0, so TearDown puts it back
// to 1.
class ButtonControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    ButtonController* Make(Method method, engine::Vector3 scale = {2.0f, 2.0f, 1.0f}) {
        auto* go = engine::GameObject::Create("Button");
        go->transform()->SetLocalScale(scale);
        auto* b = go->AddComponent<ButtonController>();
        b->methodName = method;
        StepFrames(1);  // the first frame stores the scale
        return b;
    }
    static engine::Vector3 Scale(ButtonController* b) { return b->transform()->localScale(); }
};

TEST_F(ButtonControllerTest, HoverGrowsOnceAndEveryWayOutRestoresTheScale) {
    ButtonController* b = Make(Method::LeadBoard);
    engine::PointerEventData data;
    // Hover adds 0.1 on each axis: 2, 2, 1 becomes 2.1, 2.1, 1.1. The second enter must not add
    // again, which would give 2.2.
    const engine::Vector3 big{2.1f, 2.1f, 1.1f};
    b->OnPointerEnter(data);
    b->OnPointerEnter(data);
    EXPECT_EQ(Scale(b), big);
    b->OnPointerExit(data);
    EXPECT_EQ(Scale(b), b->saveScale);

    b->OnPointerEnter(data);
    // The button is disabled while still hovered and gets no exit event, so it has to restore its
    // scale by itself.
    b->SetEnabled(false);
    EXPECT_EQ(Scale(b), b->saveScale);
    b->SetEnabled(true);

    b->OnPointerEnter(data);
    b->Release();
    // Compared with the literal scale given to Make, which also catches a stored scale that has
    // drifted after several hovers.
    EXPECT_EQ(Scale(b), (engine::Vector3{2.0f, 2.0f, 1.0f}));
}

TEST_F(ButtonControllerTest, ReleaseRunsTheActionOfItsMember) {
    ButtonController* b = Make(Method::Sound);
    auto* marker = engine::GameObject::Create("SoundOn");
    b->gob = marker;
    ASSERT_TRUE(engine::Tap(b->gameObject()));
    // The preference counts as 1 while unset, so the first tap stores 0 and hides the marker, and
    // the second stores 1 and shows it again.
    EXPECT_EQ(engine::Prefs::GetInt("Sound", 1), 0);
    EXPECT_FALSE(marker->activeSelf());
    ASSERT_TRUE(engine::Tap(b->gameObject()));
    EXPECT_EQ(engine::Prefs::GetInt("Sound", 1), 1);
    EXPECT_TRUE(marker->activeSelf());
    // Another member's message sent to the object runs that member's action with these targets.
    b->gameObject()->SendMessage("ClosePopup");
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(ButtonControllerTest, AMemberWithoutActionIsReportedAndDoesNothing) {
    ButtonController* b = Make(Method::Play);
    b->Release();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SendMessage Play has no receiver"));
    // The empty name shows that no scene was loaded by the release.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "");
}

TEST_F(ButtonControllerTest, PauseButtonBackKeyPausesThenResumesWithoutAReviveDialog) {
    // No level scene runs in this test, so the playing state is set by hand before the key is
    // pressed.
    GameManager::state = GameManager::State::Playing;
    Make(Method::Pause);
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepFrames(2);
    ASSERT_TRUE(UIPause::Current() && UIPause::Current()->IsShowed());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepFrames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ItemManager::isPause);
    EXPECT_FALSE(UIPause::Current()->IsShowed());
    // No resume dialog was up, so nobody was revived (and none was made).
    EXPECT_FALSE(DialogPauseAds::Current());
    EXPECT_FALSE(GAMESTATE::isPauseAds);
}

}  // namespace
