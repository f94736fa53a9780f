#pragma once
// The sender of the installation reports to the in-house analytics endpoint: the first open
// (once per installation), the session start, retention and the value a player brings (store
// purchases, advert views). It fills the values all reports share and hands each report to its
// report sender on this object, without a callback; with no internet reachability nothing is
// sent or kept for later.
#include <optional>
#include <string>

#include "backend/messages/ReportMessages.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"

class UserActivityBehaviour;
class UserRetentionBehaviour;
class FirstOpenBehaviour;
class SessionStartBehaviour;

class VASKAnalyticManager : public TSingleton<VASKAnalyticManager> {
public:
    UserActivityBehaviour* userActivityBehaviour = nullptr;
    UserRetentionBehaviour* userRetentionBehaviour = nullptr;
    FirstOpenBehaviour* firstOpenBehaviour = nullptr;
    SessionStartBehaviour* sessionStartBehaviour = nullptr;
    std::string os = "Android";
    // No value when the country look-up had not finished when the manager started.
    std::optional<std::string> country;
    std::string id;

    void Awake() override;
    void Start() override;
    // Once per installation, while the internet is reachable ("vaskfisrtOpen" goes 1 -> 0
    // before the report is handed over, so it is attempted at most once).
    void FirstOpenReport();
    // While reachable: the session-start report, 10 seconds later.
    void SessionStart();
    void RetentionReport(std::optional<std::string> campaign);
    void LTVReport(ActivityType activityType, std::optional<std::string> network, float amount,
                   std::optional<std::string> currency);
    static bool IsNetworkAvailable();

private:
    engine::Routine ISessionStart();
};
