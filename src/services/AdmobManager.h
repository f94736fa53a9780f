#pragma once
// The ad layer's configuration side. No ad network is reachable in this build; the manager keeps
// its settings so that the pacing code reads what start-up gave it.
#include <string>

#include "framework/Singleton.h"

class AdShowHandler {
public:
    void SetHandlerConfig(const std::string& handler) { config_ = handler; }
    int maxDelayCountToEnableShowAd = 0;
    const std::string& config() const { return config_; }

private:
    std::string config_;
};

class AdmobManager : public TSingleton<AdmobManager> {
public:
    bool enableLoadIntertial = false;
    AdShowHandler handler;

    // Preloads the cross-promotion configuration from the game's file host; once it is loaded, a
    // save-sync interval below 1 becomes 180 seconds and the skipped-ad count reaches the handler.
    void LoadConfig();
    int configLoads() const { return configLoads_; }

private:
    int configLoads_ = 0;
};
