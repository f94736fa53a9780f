/*
 * Starts tests on an opened home screen; the game is registered after the base SetUp, which clears
 * templates and scenes.
 */
#include "support/HomeScreen.h"

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "framework/popups/PopupManager.h"
#include "scenes/GameRegistry.h"

namespace testsupport {

VASKPlugins::BasePopup* TopPopup() {
    VASKPlugins::PopupManager* m = VASKPlugins::PopupManager::Instance();
    return m ? m->TopPopup() : nullptr;
}

void HomeScreenTest::SetUp() {
    EngineTest::SetUp();
    scenes::RegisterGame();
}

void HomeScreenTest::OpenHome() {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepFrames(2);
    // Hides one popup per turn, stepping half a second between; a missing manager or a false
    // answer ends it.
    while (VASKPlugins::PopupManager* m = VASKPlugins::PopupManager::Instance()) {
        if (!m->SequenceHidePopup()) break;
        StepSeconds(0.5f);
    }
}

}  // namespace testsupport
