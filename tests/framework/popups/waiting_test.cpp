// A screen that waits takes no taps: while the loading panel is up (a scene loading, forced on,
// or held by a wait) a finger's tap lands on it and not on the screen or the popups behind it;
// a popup takes no taps from the start of its close, nor while it is busy.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/UiFixture.h"
#include "framework/WaitScene.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/popups/SingletonPopup.h"
#include "support/FingerTap.h"

namespace {

int presses = 0;

class TapPopup : public VASKPlugins::SingletonPopup<TapPopup> {
public:
    engine::Ref<engine::Button> button;
    void Open() { BasePopup::Show(nullptr, true, nullptr); }
};

class WaitingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        presses = 0;
        engine::Canvas::SetScreenSize({540, 960});
        VASKPlugins::RegisterPopupTemplate<TapPopup>([](engine::GameObject& root, TapPopup& p) {
            p.button = VASKPlugins::AddButton(root, "BtnClaim", [] { ++presses; });
        });
        // A screen with one button, as the scene builders make them.
        auto* screen = engine::GameObject::Create("Screen");
        VASKPlugins::AddScreenCanvas(*screen, 0);
        screenButton = VASKPlugins::AddButton(*screen, "BtnPlay", [] { ++presses; });
    }
    engine::Ref<engine::Button> screenButton;
};

TEST_F(WaitingTest, TheLoadingPanelTakesEveryTapWhileAnyWaitHoldsIt) {
    WaitScene* wait = WaitScene::Instance();
    StepFrames(1);
    EXPECT_TRUE(testsupport::FingerTap(screenButton.get()));
    EXPECT_EQ(presses, 1);

    struct Case {
        const char* what;
        void (*start)(WaitScene*, WaitScene::Hold&);
        void (*end)(WaitScene*, WaitScene::Hold&);
    };
    const Case cases[] = {
        {"forced on", [](WaitScene* w, WaitScene::Hold&) { w->ShowLoading(); }, [](WaitScene* w, WaitScene::Hold&) { w->HideLoading(); }},
        {"a held wait", [](WaitScene* w, WaitScene::Hold& h) { h = w->HoldWait(); }, [](WaitScene*, WaitScene::Hold& h) { h.Release(); }},
        {"a held wait that goes away", [](WaitScene* w, WaitScene::Hold& h) { h = w->HoldWait(); },
         [](WaitScene*, WaitScene::Hold& h) { WaitScene::Hold gone = std::move(h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaitScene::Hold hold;
        c.start(wait, hold);
        EXPECT_TRUE(WaitScene::Blocking());
        EXPECT_FALSE(testsupport::FingerTap(screenButton.get()));
        StepFrames(3);
        EXPECT_FALSE(testsupport::FingerTap(screenButton.get())) << "still waiting a few frames on";
        c.end(wait, hold);
        EXPECT_FALSE(WaitScene::Blocking());
        EXPECT_TRUE(testsupport::FingerTap(screenButton.get()));
    }
    EXPECT_EQ(presses, 4);

    // A wait still held keeps the panel up when the forced panel is put away, and over popups.
    TapPopup* popup = TapPopup::Instance();
    popup->Open();
    StepSeconds(0.5f);
    WaitScene::Hold hold = wait->HoldWait();
    wait->ShowLoading();
    wait->HideLoading();
    EXPECT_TRUE(WaitScene::Blocking());
    EXPECT_FALSE(testsupport::FingerTap(popup->button.get()));
    hold.Release();
    EXPECT_TRUE(testsupport::FingerTap(popup->button.get()));
    EXPECT_EQ(presses, 5);
}

TEST_F(WaitingTest, ATapHoldsAWaitOnlyWhileItIsBeingHandled) {
    WaitScene::Hold during;
    bool heldInside = false;
    screenButton->onClick.AddListener([&] {
        during = WaitScene::HoldForTap();
        heldInside = WaitScene::Blocking();
    });
    EXPECT_FALSE(WaitScene::HoldForTap().held()) << "no tap, no wait";
    EXPECT_TRUE(testsupport::FingerTap(screenButton.get()));
    EXPECT_TRUE(heldInside);
    EXPECT_TRUE(during.held());
    EXPECT_FALSE(testsupport::FingerTap(screenButton.get())) << "the screen waits for what the tap began";
    during.Release();
    EXPECT_TRUE(testsupport::FingerTap(screenButton.get()));
}

TEST_F(WaitingTest, APopupTakesNoTapsDuringItsCloseNorWhileBusy) {
    TapPopup* popup = TapPopup::Instance();
    popup->Open();
    StepSeconds(0.5f);
    engine::Ref<engine::Button> button = popup->button;
    EXPECT_TRUE(popup->TakesTaps());
    ASSERT_TRUE(popup->BeginBusy());
    EXPECT_FALSE(popup->BeginBusy()) << "a repeat while busy";
    EXPECT_FALSE(testsupport::FingerTap(button.get()));
    popup->EndBusy();
    EXPECT_TRUE(testsupport::FingerTap(button.get()));

    popup->Hide();
    EXPECT_FALSE(popup->TakesTaps());
    EXPECT_FALSE(popup->BeginBusy());
    EXPECT_FALSE(testsupport::FingerTap(button.get())) << "the close has begun";
    StepSeconds(0.1f);
    ASSERT_TRUE(button) << "still closing";
    EXPECT_FALSE(testsupport::FingerTap(button.get()));
    StepSeconds(0.3f);
    EXPECT_FALSE(button) << "gone";
    EXPECT_EQ(presses, 1);

    // Shown again, from its template: it takes taps.
    TapPopup::Instance()->Open();
    StepSeconds(0.5f);
    EXPECT_TRUE(testsupport::FingerTap(TapPopup::Instance()->button.get()));
    EXPECT_EQ(presses, 2);
}

}  // namespace
