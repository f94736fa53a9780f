#pragma once
// Facts about the device the game runs on, settable so tests can play any device.
// World::Reset restores the defaults.
#include <string>
#include <string_view>

namespace engine {

enum class DevicePlatform { Android, iOS, Linux };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class SystemLanguage {
    Unknown, English, Vietnamese, French, German, Spanish, Portuguese, Russian, Japanese, Korean,
    ChineseSimplified, ChineseTraditional, Thai, Indonesian, Italian, Turkish, Arabic,
};

const char* ToString(SystemLanguage language);
const char* ToString(DevicePlatform platform);

class Device {
public:
    // Default: derived from /etc/machine-id (32 hex digits), else a fixed id; never stored.
    static const std::string& deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);

    static DevicePlatform platform();
    static void SetPlatform(DevicePlatform platform);
    static bool isMobilePlatform() { return platform() != DevicePlatform::Linux; }

    // Default: from $LANG ("vi_VN.UTF-8" gives Vietnamese), English when unset or "C".
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    // Default: reachable through a local network.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Counted, not felt.
    static void Vibrate();
    static int vibrateCount();

    static const std::string& appVersion();
    static void SetAppVersion(std::string version);

    static void Reset();
};

}  // namespace engine
