#pragma once
// Social login. Its object is activated at start-up. The social network is not reachable in this
// build: a login attempt answers false.
#include <functional>
#include <map>
#include <string>

#include "framework/Singleton.h"

class FBManager : public SingletonGame<FBManager> {
public:
    bool isLogin = false;

    void OnLoginClick(std::function<void(bool)> actionOnClick);
    // App events of the social network; nothing is sent from this build, the last ones are kept
    // for tools and tests.
    static void PutEventFB(const std::string& name, int value) {
        lastEvents[name] = value;
    }
    static inline std::map<std::string, int> lastEvents;
    // Install-attribution events ("af_quantity" = "1"); no attribution service is reached from
    // this build, the count per name is kept for tools and tests.
    static void AppsFlyerTrackEvent(const std::string& name) { ++attributionEvents[name]; }
    static inline std::map<std::string, int> attributionEvents;
    static void ResetStatics() {
        lastEvents.clear();
        attributionEvents.clear();
    }
    void Logout();

private:
    std::function<void(bool)> actionOnClick_;
};
