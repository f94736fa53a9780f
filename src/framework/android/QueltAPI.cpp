/*
 * Forwards each call to NativePlugin and keeps no state; calls that need an activity fetch the
 * current one each time. Only the account name and the language are reshaped here, and other
 * results pass through unchanged.
 */
#include "framework/android/QueltAPI.h"

using platform::android::NativePlugin;

bool QueltAPI::isGooglePlayServicesAvailable() { return NativePlugin::isGooglePlayServicesAvailable(); }

bool QueltAPI::isAppInstalled(std::string_view packageName) {
    return NativePlugin::isAppInstalled(CurrentActivity(), packageName);
}

std::optional<std::string> QueltAPI::getAccountName() {
    auto name = NativePlugin::getAccountName(CurrentActivity());
    if (name) {
        // "player@host" becomes "player"; a name without '@' stays whole, and one starting with
        // '@' becomes an empty string, which is still a value and not nullopt.
        if (size_t at = name->find('@'); at != std::string::npos) name->erase(at);
    }
    return name;
}

int QueltAPI::getVersionCode() { return NativePlugin::getVersionCode(); }
std::string QueltAPI::getApplicationName() { return NativePlugin::getApplicationName(CurrentActivity()); }

// Tests the prefix, so both "vi" and "vi-VN" give 1.
int QueltAPI::getLanguage() { return NativePlugin::getLanguage(CurrentActivity()).starts_with("vi") ? 1 : 0; }

std::string QueltAPI::getDeviceId() { return NativePlugin::getSysId(CurrentActivity()); }

void QueltAPI::compose(std::string_view phoneNo, std::string_view text) {
    NativePlugin::composeMessage(CurrentActivity(), phoneNo, text);
}

void QueltAPI::toast(std::string_view text) { NativePlugin::toast(CurrentActivity(), text); }
void QueltAPI::toastLong(std::string_view text) { NativePlugin::toastLong(CurrentActivity(), text); }

bool QueltAPI::CallStatic(std::string_view methodName, const std::vector<std::string>& args) {
    return NativePlugin::CallStatic(methodName, CurrentActivity(), args);
}

platform::android::Activity& QueltAPI::CurrentActivity() { return NativePlugin::CurrentActivity(); }
