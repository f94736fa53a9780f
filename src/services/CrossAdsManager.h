#pragma once
// The house cross-promotion manager.
#include "framework/Singleton.h"

namespace VASKPlugins {

class CrossAdsManager : public VASKPlugins::Singleton<CrossAdsManager> {
public:
    // Disables the floating cross-promotion advert when one exists in the scene; never creates
    // the manager just to hide nothing.
    static void HideFloatAds();
    bool floatAdsShown = false;
};

}  // namespace VASKPlugins
