/*
 * Sets and reads back the global time scale and the fixed step, then runs one frame to see that
 * game time uses the scale that was kept.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Log.h"
#include "engine/Time.h"

namespace {

using engine::Time;

// A scale that is not a finite number of 0 or more would break every timed wait for good.
TEST(TimeScale, RefusesScalesThatAreNotFiniteOrAreNegative) {
    Time::Reset();
    Time::SetTimeScale(0.5f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(), -0.25f}) {
        SCOPED_TRACE(bad);
        engine::LogCapture log;
        Time::SetTimeScale(bad);
        EXPECT_EQ(Time::timeScale(), 0.5f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "time scale"));
    }
    // The 0.5 set first must have outlived all four refused scales, so a 1/60 s frame adds 0.5/60,
    // about 0.0083 s. A NaN let in would make this sum NaN too.
    Time::BeginFrame();
    EXPECT_NEAR(Time::time(), 0.5f / 60.0f, 1e-7);
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "0 pauses";
    for (float badStep : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f}) {
        Time::SetFixedDeltaTime(badStep);
        EXPECT_NEAR(Time::fixedDeltaTime(), 1.0f / 60.0f, 1e-7);
    }
    Time::Reset();
}

}  // namespace
