#pragma once
// Social login. Its object is activated at start-up. The social network is not reachable in this
// build: a login attempt answers false.
#include <functional>

#include "framework/Singleton.h"

class FBManager : public SingletonGame<FBManager> {
public:
    bool isLogin = false;

    void OnLoginClick(std::function<void(bool)> actionOnClick);
    void Logout();

private:
    std::function<void(bool)> actionOnClick_;
};
