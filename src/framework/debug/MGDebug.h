#pragma once
// A logger with one channel per developer: each channel can be switched off and has its own
// colour, read once from the stored "LogEnabled_<name>" and "LogColor_<name>" keys.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

enum class DevId { NONE = 0, Orvek = 1, Lumis = 2, Peyro = 3, Wendo = 4, Quano = 5 };

class MGDebug {
public:
    static constexpr std::array<DevId, 6> kDevIds{DevId::NONE, DevId::Orvek, DevId::Lumis,
                                                  DevId::Peyro, DevId::Wendo, DevId::Quano};
    static const char* Name(DevId dev);
    static const char* DefaultHex(DevId dev);

    // Writes "<color=#RRGGBB>" + str + "</color>" at info level when the channel is on.
    static void Log(DevId dev, std::string_view str);
    // Rebuilds the channel settings; useDefault ignores the stored keys and always rebuilds.
    static void LoadSettings(bool useDefault);

    static inline std::map<DevId, bool> logEnabledDevs;
    static inline std::map<DevId, engine::Color> logColors;
    static inline std::map<DevId, std::string> logHexColors;
    static inline bool settingsLoaded = false;
    // Forgets the loaded log settings (all value-initialised); the next use loads them again.
    static void ResetStatics() {
        logEnabledDevs = {};
        logColors = {};
        logHexColors = {};
        settingsLoaded = {};
    }
};
