// The calls the shell and the profile make into the floors above them are handed down at start-up:
// after the game's start (or a test's engine reset) none is left unset, and one left unset fails
// loudly instead of skipping what it was for.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Hook.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

namespace {

class HooksTest : public testsupport::EngineTest {};

std::vector<std::string> UnsetHooks() {
    std::vector<std::string> unset;
    for (const auto& entry : hook_detail::All()) {
        if (!entry.isSet(entry.hook)) unset.push_back(entry.name);
    }
    return unset;
}

TEST_F(HooksTest, TheEngineResetAndTheGameStartLeaveNoHookUnset) {
    // Every hook the game's folders declare is a variable of the library, so the list holds
    // them all before anything runs; the fixture's reset has installed them.
    ASSERT_GE(hook_detail::All().size(), 20u);
    EXPECT_EQ(UnsetHooks(), std::vector<std::string>{});
    scenes::RegisterGame();
    EXPECT_EQ(UnsetHooks(), std::vector<std::string>{});
}

TEST_F(HooksTest, AnUnsetHookNamesItselfAndAnOptionalOneIsSkipped) {
    Hook<int(int)> needed{"test::needed"};
    Hook<void(int)> optional{"test::optional"};
    EXPECT_EQ(UnsetHooks(), (std::vector<std::string>{"test::needed", "test::optional"}));
    try {
        needed(1);
        ADD_FAILURE() << "an unset hook answered";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("test::needed"), std::string::npos) << e.what();
    }
    EXPECT_EQ(needed.CallOr(7, 1), 7);
    optional.CallIfSet(3);  // nothing to call: logged, no throw

    int seen = 0;
    needed.Set([](int v) { return v * 2; });
    optional.Set([&seen](int v) { seen = v; });
    EXPECT_EQ(needed(21), 42);
    EXPECT_EQ(needed.CallOr(7, 4), 8);
    optional.CallIfSet(3);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(UnsetHooks(), std::vector<std::string>{});
}

}  // namespace
