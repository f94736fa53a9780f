#pragma once
// The global and country leaderboard queries. The backend's leaderboard service is not reached
// from this build: a request fails at once, which the callers handle as a failed query
// (error message first, then result false).
#include <functional>
#include <string>

#include "engine/Component.h"

class TestQueryLeaderboard : public engine::Component {
public:
    void RequestLeaderBoardGlobal(const std::function<void(bool)>& result, const std::function<void(const std::string&)>& error) {
        ++requests;
        if (error) error("leaderboard service unavailable");
        if (result) result(false);
    }
    int requests = 0;
};

class TestQueryLeaderboardCountry : public engine::Component {
public:
    void RequestLeaderBoardCountry(const std::function<void(bool)>& result, const std::function<void(const std::string&)>& error) {
        ++requests;
        if (error) error("leaderboard service unavailable");
        if (result) result(false);
    }
    int requests = 0;
};
