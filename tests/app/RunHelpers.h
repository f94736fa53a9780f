#pragma once
// What the tests of the executable's run share: a fresh profile file and the moment a round's
// ship is in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "round/GameManager.h"

// A profile path of this test process that holds nothing yet.
inline std::string TempProfile(const char* name) {
    const std::string path = testing::TempDir() + "/" + name + "_" + std::to_string(getpid()) + ".sqlite";
    std::filesystem::remove(path);
    return path;
}

// The round plays and its ship has flown in: the pause and the round's own ends can happen now.
inline bool RoundUnderWay() {
    return GameManager::state == GameManager::State::Playing && GameManager::Instance && GameManager::Instance->countMove >= 2;
}
