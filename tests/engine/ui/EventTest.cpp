#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Event.h"

namespace {

TEST(UiEvent, ListenersRemovedDuringInvokeAreSkippedAndAddedOnesWaitForTheNextInvoke) {
    engine::Event<int> ev;
    std::vector<std::string> calls;
    int second = 0;
    int added = 0;
    int first = 0;
    first = ev.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.RemoveListener(first);   // removes itself while running
        ev.RemoveListener(second);  // and one that has not run yet
        added = ev.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = ev.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    ev.AddListener([&](int v) { calls.push_back("third " + std::to_string(v)); });

    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    EXPECT_EQ(ev.listenerCount(), 2);

    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 2", "added 2"}));
    EXPECT_TRUE(ev.RemoveListener(added));
    EXPECT_FALSE(ev.RemoveListener(added));
}

TEST(UiEvent, RemoveAllListenersInsideInvokeKeepsTheRunningListenerAlive) {
    engine::Event<> ev;
    std::vector<std::string> calls;
    // The capture is large enough to live on the heap: destroying it while it runs would be
    // caught by the address sanitizer.
    std::string tag(64, 'x');
    ev.AddListener([&ev, &calls, tag] {
        ev.RemoveAllListeners();
        calls.push_back(tag.substr(0, 1));
    });
    ev.AddListener([&] { calls.push_back("late"); });

    ev.Invoke();
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"x"}));
    EXPECT_EQ(ev.listenerCount(), 0);
}

}  // namespace
