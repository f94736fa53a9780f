#pragma once
// A fixture for tests that start on the home screen: the engine fixture with the game's
// registrations, and the home screen opened with whatever its opening put up closed again.
#include "support/EngineTest.h"

namespace VASKPlugins {
class BasePopup;
}

namespace testsupport {

// The top popup of the popup stack, or nullptr.
VASKPlugins::BasePopup* TopPopup();

class HomeScreenTest : public EngineTest {
protected:
    void SetUp() override;
    // Loads "Home" and closes every popup its opening showed.
    void OpenHome();
    static VASKPlugins::BasePopup* Top() { return TopPopup(); }
};

}  // namespace testsupport
