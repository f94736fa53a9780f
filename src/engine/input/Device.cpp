/*
 * Keeps one in-memory record of device facts, which the static accessors read and overwrite. The
 * record is built on first access from the machine id file, the LANG variable and fixed defaults,
 * and that same access registers the reset hook. Reset puts a newly built record in its place.
 */
#include "engine/input/Device.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/World.h"

namespace engine {

namespace {

// FNV-1a hash: each byte is XORed in before the multiplication, which wraps modulo 2^64. Different
// seeds give different hashes of the same text, which is how one machine id fills both halves of
// the device id.
uint64_t Fnv1a(std::string_view text, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string ReadMachineDerivedId() {
    std::string machine;
    std::ifstream in("/etc/machine-id");
    // A missing, unreadable or empty file falls back to fixed text, so all such machines share one
    // id.
    if (!(in && std::getline(in, machine)) || machine.empty()) machine = "voidrush-headless-device";
    // Two 16-digit halves plus the terminating zero make 33; the zero padding in the format keeps
    // each half at full width.
    char out[33];
    std::snprintf(out, sizeof out, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a(machine, 14695981039346656037ull)),
                  static_cast<unsigned long long>(Fnv1a(machine, 0x9e3779b97f4a7c15ull)));
    return out;
}

// The static keeps the first result, so the file is read at most once per process, however often
// the state is rebuilt.
const std::string& MachineDerivedId() {
    static const std::string id = ReadMachineDerivedId();
    return id;
}

SystemLanguage LanguageFromEnvironment() {
    const char* lang = std::getenv("LANG");
    if (!lang || !*lang) return SystemLanguage::English;
    return Device::LanguageFromLocale(lang);
}

struct DeviceState {
    std::string id = MachineDerivedId();
    DevicePlatform platform = DevicePlatform::Linux;
    // Evaluated for each new DeviceState, so a Reset picks up a LANG value changed in the
    // meantime.
    SystemLanguage language = LanguageFromEnvironment();
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int vibrations = 0;
    std::string appVersion = "1.0.0";
};

// The hook is added once, on first access. The flag is set before registering, and the Reset call
// inside the hook comes back through here without adding another.
DeviceState& D() {
    static DeviceState d;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { Device::Reset(); });
    }
    return d;
}

}  // namespace

const char* ToString(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown: return "Unknown";
        case SystemLanguage::English: return "English";
        case SystemLanguage::Vietnamese: return "Vietnamese";
        case SystemLanguage::French: return "French";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::Thai: return "Thai";
        case SystemLanguage::Indonesian: return "Indonesian";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Arabic: return "Arabic";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* ToString(DevicePlatform platform) {
    switch (platform) {
        case DevicePlatform::Android: return "Android";
        case DevicePlatform::iOS: return "iOS";
        case DevicePlatform::Linux: return "Linux";
    }
    return "Linux";
}

// Only the leading letters count, in lower case: "vi_VN.UTF-8" is cut at the underscore to "vi",
// and "C.UTF-8" at the dot to "c".
SystemLanguage Device::LanguageFromLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        // The cast matters because isalpha is undefined for negative char values, which non-ASCII
        // bytes can be.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "zh_TW" / "zh_HK" are traditional script; the rest of Chinese simplified.
    if (code == "zh") {
        // The length check keeps substr within range: "zh_TW" has 5 characters and yields "TW",
        // while a bare "zh" yields an empty region and so simplified script.
        std::string_view region = locale.size() >= 5 ? locale.substr(3, 2) : std::string_view{};
        return region == "TW" || region == "HK" ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Entry kCodes[] = {
        {"c", SystemLanguage::English},          {"posix", SystemLanguage::English},
        {"en", SystemLanguage::English},         {"vi", SystemLanguage::Vietnamese},
        {"fr", SystemLanguage::French},          {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish},         {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},         {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},          {"th", SystemLanguage::Thai},
        {"id", SystemLanguage::Indonesian},      {"it", SystemLanguage::Italian},
        {"tr", SystemLanguage::Turkish},         {"ar", SystemLanguage::Arabic},
    };
    // Text that does not start with a letter counts as English, whereas a well-formed code absent
    // from the table gives Unknown.
    if (code.empty()) return SystemLanguage::English;
    for (const Entry& e : kCodes)
        if (code == e.code) return e.language;
    return SystemLanguage::Unknown;
}

// The reference points into the live state, so its text changes with a later set or Reset; copy it
// to keep the old value.
const std::string& Device::deviceUniqueIdentifier() { return D().id; }
void Device::SetDeviceUniqueIdentifier(std::string id) { D().id = std::move(id); }
DevicePlatform Device::platform() { return D().platform; }
void Device::SetPlatform(DevicePlatform platform) { D().platform = platform; }
SystemLanguage Device::systemLanguage() { return D().language; }
void Device::SetSystemLanguage(SystemLanguage language) { D().language = language; }
NetworkReachability Device::internetReachability() { return D().reachability; }
void Device::SetInternetReachability(NetworkReachability r) { D().reachability = r; }
void Device::Vibrate() { ++D().vibrations; }
int Device::vibrateCount() { return D().vibrations; }
const std::string& Device::appVersion() { return D().appVersion; }
void Device::SetAppVersion(std::string version) { D().appVersion = std::move(version); }

// Replaces every field at once, which also zeroes the vibration count.
void Device::Reset() { D() = DeviceState{}; }

}  // namespace engine
