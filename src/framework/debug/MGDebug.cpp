/*
 * Wraps messages in a colour tag and drops those of channels that are switched off. The first Log
 * call fills the static maps from built-in defaults overlaid with stored preferences;
 * settingsLoaded then keeps later calls from reading the preferences again.
 */
#include "framework/debug/MGDebug.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/utils/MGExtensionMethods.h"
#include "framework/StoredKeys.h"

namespace {
// Accepts upper and lower case digits but no leading "#", since Log adds that itself: "ff004F"
// passes, "#FF004F" has seven characters and fails.
bool IsSixHex(const std::string& s) {
    if (s.size() != 6) return false;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}
}  // namespace

const char* MGDebug::Name(DevId dev) {
    switch (dev) {
        case DevId::NONE: return "NONE";
        case DevId::Orvek: return "Orvek";
        case DevId::Lumis: return "Lumis";
        case DevId::Peyro: return "Peyro";
        case DevId::Wendo: return "Wendo";
        case DevId::Quano: return "Quano";
    }
    return "NONE";
}

const char* MGDebug::DefaultHex(DevId dev) {
    switch (dev) {
        case DevId::NONE: return "CCCCCC";
        case DevId::Orvek: return "FF004F";
        case DevId::Lumis: return "FFAE00";
        case DevId::Peyro: return "77F80D";
        case DevId::Wendo: return "FF00AE";
        case DevId::Quano: return "00ABFF";
    }
    return "CCCCCC";
}

void MGDebug::LoadSettings(bool useDefault) {
    // A forced default load also sets settingsLoaded, so later Log calls keep the defaults and do
    // not return to the stored keys.
    if (!useDefault && settingsLoaded) return;
    logEnabledDevs.clear();
    logColors.clear();
    logHexColors.clear();
    for (DevId dev : kDevIds) {
        std::string name = Name(dev);
        std::string hex = DefaultHex(dev);
        if (!useDefault && engine::Prefs::HasKey(stored_keys::LOG_COLOR_PREFIX + name)) {
            std::string stored = engine::Prefs::GetString(stored_keys::LOG_COLOR_PREFIX + name, "");
            // A malformed stored colour is ignored and the channel keeps its default.
            if (IsSixHex(stored)) hex = stored;
        }
        logHexColors[dev] = hex;
        logColors[dev] = MGExtensionMethods::ToColor(hex);
        std::string enabledKey = stored_keys::LOG_ENABLED_PREFIX + name;
        // A channel with no stored key is on; a stored 1 keeps it on, while 0 or a negative number
        // turns it off.
        logEnabledDevs[dev] = useDefault || !engine::Prefs::HasKey(enabledKey) || engine::Prefs::GetInt(enabledKey, 1) > 0;
    }
    settingsLoaded = true;
}

void MGDebug::Log(DevId dev, std::string_view str) {
    LoadSettings(false);
    auto on = logEnabledDevs.find(dev);
    if (on == logEnabledDevs.end() || !on->second) return;
    engine::Log::Info("<color=#" + logHexColors[dev] + ">" + std::string(str) + "</color>");
}
