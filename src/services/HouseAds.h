#pragma once
// The house interstitial on screen: the loaders that get one advertised app ready (its pictures
// from the picture cache) and the popup that shows it. Every popup here closes with its close
// button or the back key. No video service is reachable, so the video loader finds no playable
// link for any app and the manager moves on to the next one.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"
#include "services/CrossAdsManager.h"
#include "services/FileCache.h"

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine

namespace VASKPlugins {

// Shows a cached picture (none: an empty image) and opens an ad's link.
void ShowAdPicture(engine::RawImage* image, const TextureRef& picture, const std::string& url);
void OpenAdLink(const std::string& url);

class BaseAdLoader : public engine::Component {
public:
    AdsItem mConfig;
    bool isLoading = false;
    virtual void Load(const AdsItem& config, bool forceReload);
    virtual void ShowAd(std::function<void()> callback);
    virtual bool IsReady() const { return false; }
};

// A picture interstitial: ready once its icon and its banner have arrived.
class InterstitialAdLoader : public BaseAdLoader {
public:
    bool isBannerLoaded = false;
    bool isIconLoaded = false;
    void Load(const AdsItem& config, bool forceReload) override;
    // Not ready: `callback` runs at once and nothing shows.
    void ShowAd(std::function<void()> callback) override;
    bool IsReady() const override { return isBannerLoaded && isIconLoaded; }
};

class VideoAdLoader : public BaseAdLoader {
public:
    bool isIconLoaded = false;
    std::string videoUrl;
    void Load(const AdsItem& config, bool forceReload) override;
    void ShowAd(std::function<void()> callback) override;
    bool IsReady() const override { return false; }
    // No playable link was found for the app being prepared.
    bool EgnoreThisVideo() const { return egnoreThisVideo_; }

private:
    bool egnoreThisVideo_ = false;
};

class InterstitialAds : public SingletonPopup<InterstitialAds> {
public:
    engine::Ref<engine::RawImage> banner, icon;
    engine::Ref<engine::Text> title, desc, rate;
    engine::Ref<engine::Button> btnAd, btnClose;
    AdsItem config;

    // `finishCallback` runs once the popup has finished hiding.
    void ShowInterstitalAds(const AdsItem& app, const TextureRef& bannerTexture, const TextureRef& iconTexture,
                            std::function<void()> finishCallback);
    void OnClickAd();
    void OnClickCloseWithCallback();

    static void RegisterTemplate();
};

// The house video ad: a looping video of the app with its icon and texts. No video service is
// reachable, so no loader ever gets one ready; the popup still closes with its close button or
// the back key, and showing it takes the interstitial down.
class VideoAds : public SingletonPopup<VideoAds> {
public:
    engine::Ref<engine::RawImage> image, icon;
    engine::Ref<engine::Text> title, desc, rate;
    engine::Ref<engine::Button> btnAd, btnClose;
    AdsItem config;
    std::string videoUrl, audioVideoUrl;
    bool videoAreReadyToPlay = false;
    bool enableVideoPlay = false;
    bool playing = false;

    void ShowVideoAds(const AdsItem& app, const std::string& video, const std::string& audio, const TextureRef& iconTexture,
                      std::function<void()> finishCallback);
    using BasePopup::Hide;
    void Hide() override;
    void OnClickAd();
    void Play_Pause() { playing = !playing; }
    void PlayerPause() { playing = false; }
    void PlayerPlay() { playing = true; }
    void VideoErrorReceived(const std::string& message);
    void OnVideoFinished();
    void ActiveVideoPlayer(bool active) { enableVideoPlay = active; }

    static void RegisterTemplate();
};

// The services' popup templates.
void RegisterHouseAdTemplates();

}  // namespace VASKPlugins
