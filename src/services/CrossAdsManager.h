#pragma once
// The house cross-promotion manager.
#include <optional>

#include "framework/Singleton.h"

namespace VASKPlugins {

// The downloaded cross-promotion configuration.
struct CrossAdsConfig {
    bool offCountSaveMe = false;
    int bonusShipLimitMax = 0;  // pickups of one bonus ship per round
};

class CrossAdsManager : public VASKPlugins::Singleton<CrossAdsManager> {
public:
    // Disables the floating cross-promotion advert when one exists in the scene; never creates
    // the manager just to hide nothing.
    static void HideFloatAds();
    bool floatAdsShown = false;
    // None until downloaded.
    static inline std::optional<CrossAdsConfig> config;
    static void ResetStatics() { config.reset(); }
};

}  // namespace VASKPlugins
