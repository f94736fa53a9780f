#pragma once
// The game's door to the device's native utilities (installed apps, account, language, toasts).
// It forwards to the activity bridge of src/platform/android, which on this build answers from
// local settings.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/NativePlugin.h"

class QueltAPI {
public:
    static bool isGooglePlayServicesAvailable();
    static bool isAppInstalled(std::string_view packageName);
    // The account name up to its first '@'; nothing when the device has none.
    static std::optional<std::string> getAccountName();
    static int getVersionCode();
    static std::string getApplicationName();
    // 1 for a Vietnamese device, else 0.
    static int getLanguage();
    static std::string getDeviceId();
    // The message text and number are private: they are never logged.
    static void compose(std::string_view phoneNo, std::string_view text);
    static void toast(std::string_view text);
    static void toastLong(std::string_view text);
    // False when the plug-in has no such method (logged).
    static bool CallStatic(std::string_view methodName, const std::vector<std::string>& args);
    static platform::android::Activity& CurrentActivity();
};
