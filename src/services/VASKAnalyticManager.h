#pragma once
// The sender of the installation reports (first open, user activity). Until the report client
// lands the reports are kept in `sentReports`, in order, for it and for tests to read.
#include <optional>
#include <string>
#include <vector>

#include "framework/Singleton.h"

enum class ActivityType { AD_INTER = 0, AD_REWARD = 1, IAP = 2 };

class VASKAnalyticManager : public TSingleton<VASKAnalyticManager> {
public:
    struct Report {
        std::string kind;  // "FIRST_OPEN" or "USER_ACTIVITY"
        ActivityType activityType = ActivityType::IAP;
        std::optional<std::string> network;
        float amount = 0.0f;
        std::optional<std::string> currency;
    };

    std::string id;
    std::string os = "Android";
    std::string country;
    std::vector<Report> sentReports;

    void Start() override;
    // Once per installation, while the internet is reachable ("vaskfisrtOpen" goes 1 -> 0).
    void FirstOpenReport();
    void LTVReport(ActivityType activityType, std::optional<std::string> network = std::nullopt, float amount = 1.0f,
                   std::optional<std::string> currency = std::nullopt);
};
