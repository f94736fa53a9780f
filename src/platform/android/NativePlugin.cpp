/*
 * Answers the Android plug-in's calls from one local state that tests and settings can fill in.
 * Callers either use the typed methods or go through CallStatic, which picks a method by name and
 * passes its string arguments on. Package queries run from the activity to Packages(), which loads
 * the list lazily. No world reset hook is registered here, so the state lasts until Reset is
 * called.
 */
#include "platform/android/NativePlugin.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/input/Device.h"

namespace platform::android {

namespace {

struct State {
    bool packagesLoaded = false;
    std::set<std::string> packages;
    std::optional<std::string> accountName;
    int versionCode = 0;
    std::string lastToast;
    int toasts = 0;
    int composes = 0;
};

State& S() {
    static State s;
    return s;
}

const std::set<std::string>& Packages() {
    State& s = S();
    if (!s.packagesLoaded) {
        // Set before looking at the environment, so an unset variable is also looked up just once.
        s.packagesLoaded = true;
        if (const char* env = std::getenv("VOIDRUSH_ANDROID_PACKAGES")) {
            std::string list = env;
            size_t start = 0;
            // "a,,b" gives a and b, since empty names are skipped. The <= lets a trailing comma
            // end in an empty last name, which substr allows at start == size. Spaces are not
            // trimmed and stay part of the name.
            while (start <= list.size()) {
                size_t comma = list.find(',', start);
                std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!name.empty()) s.packages.insert(name);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
    }
    return s.packages;
}

const char* LanguageCode(engine::SystemLanguage l) {
    using L = engine::SystemLanguage;
    switch (l) {
        case L::Vietnamese: return "vi";
        case L::French: return "fr";
        case L::German: return "de";
        case L::Spanish: return "es";
        case L::Portuguese: return "pt";
        case L::Russian: return "ru";
        case L::Japanese: return "ja";
        case L::Korean: return "ko";
        case L::ChineseSimplified:
        case L::ChineseTraditional: return "zh";
        case L::Thai: return "th";
        // "in" is the older code for Indonesian, the one Java's Locale traditionally reports,
        // rather than "id". Code comparing languages has to expect it.
        case L::Indonesian: return "in";
        case L::Italian: return "it";
        case L::Turkish: return "tr";
        case L::Arabic: return "ar";
        // A language without a case above is reported as English, so callers get a usable code in
        // every case.
        default: return "en";
    }
}

}  // namespace

bool Activity::HasLaunchIntentForPackage(std::string_view package) const {
    return Packages().count(std::string(package)) > 0;
}

Activity& NativePlugin::CurrentActivity() {
    static Activity activity;
    return activity;
}

bool NativePlugin::isGooglePlayServicesAvailable() { return false; }

bool NativePlugin::isAppInstalled(const Activity& activity, std::string_view packageName) {
    return activity.HasLaunchIntentForPackage(packageName);
}

std::optional<std::string> NativePlugin::getAccountName(const Activity&) { return S().accountName; }
int NativePlugin::getVersionCode() { return S().versionCode; }
std::string NativePlugin::getApplicationName(const Activity&) { return "Voidrush"; }
std::string NativePlugin::getLanguage(const Activity&) { return LanguageCode(engine::Device::systemLanguage()); }
std::string NativePlugin::getSysId(const Activity&) { return engine::Device::deviceUniqueIdentifier(); }

void NativePlugin::composeMessage(const Activity&, std::string_view, std::string_view) { ++S().composes; }

void NativePlugin::toast(const Activity&, std::string_view text) {
    S().lastToast = std::string(text);
    ++S().toasts;
}

// Duration is not recorded: a long toast updates the same text and count as a short one.
void NativePlugin::toastLong(const Activity& activity, std::string_view text) { toast(activity, text); }

bool NativePlugin::CallStatic(std::string_view methodName, const Activity& activity,
                              const std::vector<std::string>& args) {
    // A missing argument reads as empty text instead of running past the vector. The views point
    // into args, which outlives the call.
    auto arg = [&](size_t i) { return i < args.size() ? std::string_view(args[i]) : std::string_view(); };
    if (methodName == "toast") {
        toast(activity, arg(0));
    } else if (methodName == "toastLong") {
        toastLong(activity, arg(0));
    } else if (methodName == "composeMessage") {
        composeMessage(activity, arg(0), arg(1));
    } else {
        engine::Log::Warning("NativePlugin: no method " + std::string(methodName));
        return false;
    }
    return true;
}

void NativePlugin::SetInstalledPackages(std::set<std::string> packages) {
    // Marks the list as loaded so that the next query does not add the environment's packages to
    // the given set.
    S().packagesLoaded = true;
    S().packages = std::move(packages);
}
void NativePlugin::SetAccountName(std::optional<std::string> name) { S().accountName = std::move(name); }
void NativePlugin::SetVersionCode(int code) { S().versionCode = code; }
// The reference is to the live state, so its text changes with the next toast or Reset; copy it to
// keep it.
const std::string& NativePlugin::lastToast() { return S().lastToast; }
int NativePlugin::toastCount() { return S().toasts; }
int NativePlugin::composeCount() { return S().composes; }
void NativePlugin::Reset() { S() = State{}; }

}  // namespace platform::android
