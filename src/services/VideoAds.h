#pragma once
// The rewarded-video popup (completed with the ads and the popup stack); Hide closes it.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace VASKPlugins {

class VideoAds : public engine::Component {
public:
    virtual void Hide() { gameObject()->SetActive(false); }
};

}  // namespace VASKPlugins
