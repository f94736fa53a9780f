#pragma once
// States of a screen that are no screen of their own in the registry, as the screen checks bring
// them up: the screen they are reached from, then what the player does there, one action a second.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct ScreenState {
    const char* name;
    const char* screen;  // the registered screen it is reached from
    std::vector<std::function<void()>> more;
};

// A reward shown over the daily gift, a round's ends, the upgrade screen's drone tab and skin view,
// the clan duel lobby full and under an invitation, the clan home with a clan and its popups, the
// aid lists, the clan boss's and the tournament's own panels.
const std::vector<ScreenState>& ScreenStates();
// Takes back the clan the states lend the player.
void ForgetScreenStates();

// The names of every registered screen and popup, the cases of the registry-wide checks.
std::vector<std::string> RegisteredScreens();
// A screen's name as a test case's name (letters and digits kept, the rest '_').
std::string ScreenCaseName(const testing::TestParamInfo<std::string>& info);
