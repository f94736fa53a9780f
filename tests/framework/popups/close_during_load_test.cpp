// A popup closing while a scene loads: its hide clip, the routine that waits for it and the
// callbacks it holds all end with the objects the load destroys, and a popup that outlives the
// load closes as it would have.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "framework/UiFixture.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/popups/SingletonPopup.h"

namespace {

using VASKPlugins::BasePopup;

std::vector<std::string> events;

class Closing : public VASKPlugins::SingletonPopup<Closing> {
public:
    void Open() {
        BasePopup::Show([] { events.push_back("shown"); }, true, [] { events.push_back("hidden"); });
    }
};

struct Load {
    const char* what;
    std::function<void()> start;
};

class CloseDuringLoadTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events.clear();
        VASKPlugins::RegisterPopupTemplate<Closing>(nullptr);
        engine::SceneManager::ReplaceScene("CloseDuringLoadNext", [] { engine::GameObject::Create("NextRoot"); });
        engine::SceneManager::ReplaceScene("CloseDuringLoadFirst", [] { engine::GameObject::Create("FirstRoot"); });
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("CloseDuringLoadFirst"));
    }
};

const Load kLoads[] = {
    {"at the end of the frame", [] { engine::SceneManager::LoadScene("CloseDuringLoadNext"); }},
    {"at once", [] { engine::SceneManager::LoadSceneImmediate("CloseDuringLoadNext"); }},
    {"in the background", [] { engine::SceneManager::LoadSceneAsync("CloseDuringLoadNext"); }},
};

TEST_F(CloseDuringLoadTest, APopupKeptAcrossTheLoadFinishesItsClose) {
    for (const Load& load : kLoads) {
        SCOPED_TRACE(load.what);
        events.clear();
        Closing* popup = Closing::Instance();
        ASSERT_TRUE(popup);
        popup->Open();
        StepSeconds(0.25f);
        popup->Hide();
        StepSeconds(0.05f);
        load.start();
        StepSeconds(0.5f);
        EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden"}));
        EXPECT_FALSE(Closing::Current());
        EXPECT_EQ(Manager()->StackCount(), 0);
        EXPECT_FALSE(OverlayActive());
    }
}

TEST_F(CloseDuringLoadTest, APopupDestroyedWithTheSceneDuringItsCloseCallsNothingAfterwards) {
    for (const Load& load : kLoads) {
        SCOPED_TRACE(load.what);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("CloseDuringLoadFirst"));
        events.clear();
        Closing* popup = Closing::Instance();
        ASSERT_TRUE(popup);
        popup->Open();
        StepSeconds(0.25f);
        // Held by the scene: the load takes it.
        engine::GameObject* holder = engine::GameObject::Create("SceneHolder");
        popup->transform()->SetParent(holder->transform(), false);
        popup->Hide();
        StepSeconds(0.05f);
        load.start();
        StepSeconds(0.5f);
        EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
        EXPECT_FALSE(Closing::Current());
        EXPECT_EQ(Manager()->StackCount(), 0);
        // The next request builds a fresh one that opens and closes as usual.
        events.clear();
        Closing* next = Closing::Instance();
        ASSERT_TRUE(next);
        next->Open();
        StepSeconds(0.25f);
        next->Hide();
        StepSeconds(0.3f);
        EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden"}));
    }
}

}  // namespace
