#pragma once
// The fixture every engine and game test starts from: a fresh world, fixed time step, a fixed
// device clock, a seeded random stream, an empty in-memory preferences store and a log capture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps the world frame by frame.
    void StepFrames(int frames);
    // Steps until `seconds` of unscaled simulated time have passed.
    void StepSeconds(float seconds);
    // Steps frame by frame, running `eachFrame` before each, until `done` holds or `maxFrames`
    // frames have passed; tells whether `done` holds.
    bool StepUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& eachFrame = {});

    engine::LogCapture log{false};
};

// The same reset for code that does not use the fixture (benchmarks, custom fixtures).
void ResetEngine(unsigned seed = 12345);

}  // namespace testsupport
