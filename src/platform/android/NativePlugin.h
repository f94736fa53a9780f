#pragma once
// Our stand-in for the Android activity and its native utility plug-in. This build runs on
// Linux, where neither exists, so the calls answer from local settings with safe defaults:
//   - installed packages: a local list (empty by default; $VOIDRUSH_ANDROID_PACKAGES may hold a
//     comma-separated list, read on first use; tests set it with SetInstalledPackages);
//   - Play Services: not available; account name: none; version code 0;
//   - application name "Voidrush"; language: the device language's two-letter code;
//   - system id: the device's unique identifier;
//   - toasts are recorded (the last text and a count); composed text messages are only counted,
//     never logged or kept, since they hold a phone number and private text.
// Calls by method name answer false for a method the plug-in does not have.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::android {

// The activity handle the bridge passes along; it carries the package manager's query.
class Activity {
public:
    // True when a launch intent exists for the package, i.e. it is installed.
    bool HasLaunchIntentForPackage(std::string_view package) const;
};

class NativePlugin {
public:
    static Activity& CurrentActivity();

    static bool isGooglePlayServicesAvailable();
    static bool isAppInstalled(const Activity& activity, std::string_view packageName);
    static std::optional<std::string> getAccountName(const Activity& activity);
    static int getVersionCode();
    static std::string getApplicationName(const Activity& activity);
    static std::string getLanguage(const Activity& activity);
    static std::string getSysId(const Activity& activity);
    static void composeMessage(const Activity& activity, std::string_view phoneNo, std::string_view text);
    static void toast(const Activity& activity, std::string_view text);
    static void toastLong(const Activity& activity, std::string_view text);
    // Runs a plug-in method by name with string arguments; false when the plug-in has none.
    static bool CallStatic(std::string_view methodName, const Activity& activity, const std::vector<std::string>& args);

    // Local settings and what was shown.
    static void SetInstalledPackages(std::set<std::string> packages);
    static void SetAccountName(std::optional<std::string> name);
    static void SetVersionCode(int code);
    static const std::string& lastToast();
    static int toastCount();
    static int composeCount();
    // Back to the defaults (the environment list is read again on next use).
    static void Reset();
};

}  // namespace platform::android
