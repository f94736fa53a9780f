#pragma once
// The floating promotion icon that cycles through the advertised apps not installed here, and
// the two lists of advertised apps (the more-games popup and a list panel). Pictures come from
// the picture cache; a tap only logs the store link (no browser or store app is reachable).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"
#include "services/CrossAdsManager.h"
#include "services/FileCache.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace VASKPlugins {

class FloatAdManager : public Singleton<FloatAdManager> {
public:
    static constexpr float FLOAT_ADS_COOLDOWN_IN_SECONDS = 600.0f;
    // The resource template a scene without an icon gets.
    static constexpr const char* kTemplate = "FloadAdsManager";

    engine::Ref<engine::RawImage> adsIcon;
    engine::Ref<engine::Text> floatAdTitle;
    engine::Ref<engine::GameObject> floatAdButton;
    engine::Ref<engine::RectTransform> floatAdRectTransform;

    std::optional<AdsItem> adsItem;
    std::optional<CrossAdsConfig> config;
    bool isEnabled = false;
    float adShowLastTime = 0;
    bool isCanShow = false;
    bool isWaitingTextureLoaded = false;
    std::vector<AdsItem> cachedFloatAdList;
    std::vector<float> showedfloatAdTimers;
    engine::Vector2 cachedPos{}, cachedSize{};
    bool isFirstShow = true;
    float lastShowTime = 0;

    void Awake() override;
    void FixedUpdate() override;
    void Init(const CrossAdsConfig& cfg, std::vector<AdsItem> list, std::vector<float> timers);
    // At most once per cool-down: places the icon, enables it and tilts its picture; a call
    // inside the cool-down changes nothing.
    void ShowAd(engine::Vector2 atPos, engine::Vector2 size, float rotation);
    void HideAd() { isEnabled = false; }
    void OnClickFloatAds();
    void AutoResetScale();
    // The first choice of a run is uniform; later ones follow the weighted rotation.
    int GetNextFloatAdIndex();

    static void RegisterTemplate();

private:
    void Choose();
};

// One row of an app list.
class CrossAdsItem : public engine::Component {
public:
    engine::Ref<engine::RawImage> icon;
    engine::Ref<engine::Text> title, description;
    engine::Ref<engine::RectTransform> rectTrans;
    TextureRef cachedTexture;
    AdsItem data;

    void SetAdapter(const AdsItem& app);
    void OnButtonClick();
    void Update() override;

    static constexpr const char* kTemplate = "CrossAdsItem";
};

// A panel listing the advertised apps.
class AdListManager : public engine::Component {
public:
    engine::Ref<engine::Transform> scrollViewContent;
    std::vector<AdsItem> adsList;
    std::optional<CrossAdsConfig> config;

    void Init(const std::optional<CrossAdsConfig>& cfg);
    void ShowAd() { ShowCrossAdsList(); }
    void HideAd();
    void ShowCrossAdsList();
};

// The more-games popup: the apps the configuration lists for it, installed ones included.
class MoreAdsControllerPopup : public SingletonPopup<MoreAdsControllerPopup> {
public:
    engine::Ref<engine::Transform> scrollViewContent;
    engine::Ref<engine::Button> btnClose;
    // Says so when there are no games to list (no configuration, or none listed in it).
    engine::Ref<engine::GameObject> emptyNote;

    static void Show();
    static std::vector<AdsItem> GetAdList(const CrossAdsConfig& cfg);
    void ShowAdList(const std::vector<AdsItem>& list);

    static void RegisterTemplate();
};

// Fills `content` with one row per app, named by its index.
void FillAdRows(engine::Transform* content, const std::vector<AdsItem>& list);
void RegisterFloatAdTemplates();

}  // namespace VASKPlugins
