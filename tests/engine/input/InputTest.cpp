/*
 * Feeds made-up touches and keys into the input layer and checks what game code would read frame
 * by frame, then does the same for screen and device settings. Injected events are queued and take
 * effect when the next frame is stepped, so the tests inject first, step, and only then read.
 * Input, screen and device state is global, and World::Reset brings it back to its defaults, which
 * two of the tests rely on directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Device.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "support/EngineTest.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// What a component sees of the input in its Update, one entry per frame.
class InputProbe : public engine::Component {
public:
    std::vector<std::string> seen;
    void Update() override {
        std::string s;
        if (Input::GetKeyDown(KeyCode::Escape)) s += "escDown ";
        if (Input::GetKeyUp(KeyCode::Escape)) s += "escUp ";
        if (Input::GetMouseButtonDown(0)) s += "mouseDown ";
        if (Input::GetMouseButton(0)) s += "mouse ";
        if (Input::GetMouseButtonUp(0)) s += "mouseUp ";
        // A quiet frame adds an empty string, so the position in the list tells the frame.
        seen.push_back(s);
    }
};

using InputTest = testsupport::EngineTest;

TEST_F(InputTest, TouchPhasesAdvanceFrameByFrame) {
    struct Step {
        // Injected before the frame (fingerId < 0: nothing).
        int finger;
        TouchPhase phase;
        Vector2 at;
        // Seen after it.
        int count;
        TouchPhase firstPhase;
        Vector2 delta;
    };
    // A touch without a new event turns Stationary with a zero delta. The move from (100, 200) to
    // (130, 240) gives the delta (30, 40). An ended or cancelled touch stays listed for the frame
    // that reports it and is gone in the next, which is how finger 1 comes to index 0.
    const Step steps[] = {
        {0, TouchPhase::Began, {100, 200}, 1, TouchPhase::Began, {0, 0}},
        {-1, {}, {}, 1, TouchPhase::Stationary, {0, 0}},
        {0, TouchPhase::Moved, {130, 240}, 1, TouchPhase::Moved, {30, 40}},
        {1, TouchPhase::Began, {500, 500}, 2, TouchPhase::Stationary, {0, 0}},
        {0, TouchPhase::Ended, {130, 240}, 2, TouchPhase::Ended, {0, 0}},
        {-1, {}, {}, 1, TouchPhase::Stationary, {0, 0}},  // finger 1 is first now
        {1, TouchPhase::Canceled, {500, 500}, 1, TouchPhase::Canceled, {0, 0}},
        {-1, {}, {}, 0, {}, {}},
    };
    int frame = 0;
    for (const Step& s : steps) {
        // Adds the row number to failure messages, as the checks below are shared by the whole
        // table.
        SCOPED_TRACE(frame++);
        const int before = Input::touchCount();
        if (s.finger >= 0) Input::InjectTouch(s.finger, s.phase, s.at);
        EXPECT_EQ(Input::touchCount(), before);  // nothing changes before the next frame
        StepFrames(1);
        // An assertion that ends the test, because a wrong count would make the reads at index 0
        // meaningless.
        ASSERT_EQ(Input::touchCount(), s.count);
        if (s.count == 0) continue;
        EXPECT_EQ(Input::GetTouch(0).phase, s.firstPhase);
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, s.delta);
    }
    // An index past the last touch gives back a default touch and logs an error.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetTouch"));
}

TEST_F(InputTest, TapAndBackKeyShowOnTheFollowingFramesOnce) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<InputProbe>();
    StepFrames(1);
    // Injected together, as a quick tap arrives between two frames.
    Input::InjectTouch(0, TouchPhase::Began, {10, 20});
    Input::InjectTouch(0, TouchPhase::Ended, {10, 20});
    Input::InjectKey(KeyCode::Escape);
    StepFrames(4);
    // The first entry is the frame before the injection, the other four come after it. Press and
    // release arrived together but are spread over two frames, so code that polls once a frame
    // sees both. The button and the key each report down and up once, and the finger also acts as
    // mouse button 0.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"", "escDown mouseDown mouse ", "escUp mouseUp ", "", ""}));
    // The position of the last touch remains readable after the finger has lifted.
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(10, 20, 0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    // A press without a release: the key stays held over the three frames, while the down flag
    // belongs to the first of them and has gone by the last.
    Input::InjectKeyDown(KeyCode::Escape);
    StepFrames(3);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // A finger drives button 0 and leaves button 1 alone.
    EXPECT_FALSE(Input::GetMouseButtonDown(1));

    Input::InjectKey(KeyCode::Escape);
    // Escape is still held from the InjectKeyDown above and a further press is queued, so the
    // reset has both kinds of state to clear.
    engine::World::Reset();  // drops queued and held input
    StepFrames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, ScreenAndDeviceDefaultsComeBackOnReset) {
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 0, 1080, 1920));
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    // Kept to show later that the reset restores this same identifier after it has been
    // overridden.
    const std::string id = engine::Device::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);

    engine::Screen::SetResolution(1125, 2436);
    engine::Screen::SetSafeArea({0, 102, 1125, 2202});
    // A width of zero is refused with an error, and the earlier 1125 x 2436 stays in force.
    engine::Screen::SetResolution(0, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SetResolution"));
    EXPECT_EQ(engine::Screen::width(), 1125);
    engine::Device::SetPlatform(engine::DevicePlatform::iOS);
    engine::Device::SetDeviceUniqueIdentifier("test-device");
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    engine::Device::Vibrate();
    engine::Device::Vibrate();
    EXPECT_EQ(engine::Device::vibrateCount(), 2);
    EXPECT_EQ(engine::Screen::safeArea().y, 102.0f);

    engine::World::Reset();
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::safeArea().height, 1920.0f);
    EXPECT_EQ(engine::Device::platform(), engine::DevicePlatform::Linux);
    EXPECT_EQ(engine::Device::deviceUniqueIdentifier(), id);
    EXPECT_EQ(engine::Device::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(engine::Device::vibrateCount(), 0);
}

TEST_F(InputTest, SystemLanguageFromLocale) {
    using engine::SystemLanguage;
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The language code decides and the encoding suffix is ignored. For Chinese the region matters
    // too: TW gives Traditional, CN gives Simplified. The plain C locale and an empty string count
    // as English, while a code that matches no language gives Unknown.
    const Case cases[] = {
        {"vi_VN.UTF-8", SystemLanguage::Vietnamese}, {"en_US.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},              {"C.UTF-8", SystemLanguage::English},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, {"zh_CN", SystemLanguage::ChineseSimplified},
        {"xx_YY", SystemLanguage::Unknown},          {"", SystemLanguage::English},
    };
    for (const Case& k : cases) EXPECT_EQ(engine::Device::LanguageFromLocale(k.locale), k.language) << k.locale;
}

}  // namespace
