#pragma once
// Typed reads of remote configuration with built-in defaults, fetched from the game's server and
// activated once per run at start-up. A failed fetch keeps what this device activated last, or
// the defaults.
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "framework/Singleton.h"
#include "profile/RemoteConfigKey.h"

class FBRemoteConfigManager : public TSingleton<FBRemoteConfigManager> {
public:
    using Value = std::variant<int, float, bool, std::string>;

    static inline const std::string DEFAUT_SHOW_ADS_HANDLER = "ninnin";

    // The service library's dependency status (0 available); 7 until Init has checked it.
    int dependencyStatus = 7;
    bool isInited = false;

    // Registers the defaults, then activates the last fetched values at once when they are no
    // older than reloadCycleInDay whole days (device clock), else fetches; calls
    // OnFetchCompleted exactly once when values are ready.
    void InitRemoteConfig(int reloadCycleInDay, std::function<void()> OnFetchCompleted);
    // Checks the service's dependencies first (once per run); with them unavailable an error is
    // logged and the callback never comes. `databaseUrl` is the database the service is bound
    // to; the local service has none to bind.
    void Init(const std::string& databaseUrl, int reloadCycleInDay, std::function<void()> OnFetchCompleted);
    void InitDefault();
    void FetchAsync();

    // A value that cannot be converted to the type asked for reads as "" / 0 / 0.0f / false.
    std::string GetStringValue(RemoteConfigKey key) const;
    int GetIntValue(RemoteConfigKey key) const;
    float GetFloatValue(RemoteConfigKey key) const;
    bool GetBoolValue(RemoteConfigKey key) const;
    bool IsPredictSpendUser() const { return GetIntValue(RemoteConfigKey::spend_user) == 1; }
    bool IsPredictNotSpendUser() const { return GetIntValue(RemoteConfigKey::not_spend_user) == 1; }
    // The stored VIP level is not 0.
    bool IsLocalSpendUser() const;
    bool IsSpendUserGroup() const {
        return GetStringValue(RemoteConfigKey::spend_users_show_ads_handler) != DEFAUT_SHOW_ADS_HANDLER;
    }

    // The built-in default of a key.
    static Value DefaultValue(RemoteConfigKey key);

    // Forgets the service's fetched and activated values (a fresh install).
    static void ResetService();

    bool activated() const { return activated_; }

    // The fetch is completed by the service's own frame hook; nothing to do per frame here.
    void Update() override {}

private:
    void CompleteFetch();

    std::function<void()> OnFetchCompleted_;
    bool activated_ = false;
};
