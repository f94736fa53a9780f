/*
 * Shows house adverts as popups, with either a banner or a video. The interstitial loader's Load
 * keeps the app and asks the picture cache for its pictures; ShowAd later takes them from the
 * cache by the same resolved addresses and hands them, with the caller's callback, to the popup.
 * When nothing can be shown, the interstitial and video loaders call that callback at once, so the
 * caller is not left waiting; the video loader takes that path each time. RegisterHouseAdTemplates
 * has to run before the popups can be made from their templates.
 */
#include "services/HouseAds.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupManager.h"
#include "framework/popups/PopupTemplates.h"
#include "services/FileCache.h"
#include "services/FloatAds.h"
#include "framework/screenkit/ScreenKit.h"

namespace VASKPlugins {

// `url` must be the resolved address the picture was loaded under: the image is given its hash as
// the texture name, and `picture` supplies just the size and whether there is anything to show.
void ShowAdPicture(engine::RawImage* image, const TextureRef& picture, const std::string& url) {
    if (!image) return;
    // A picture not loaded shows nothing rather than an empty frame.
    image->gameObject()->SetActive(static_cast<bool>(picture));
    if (!picture) {
        // The old name is cleared so that a later activation cannot bring back the previous
        // advert's picture.
        image->SetTexture("");
        return;
    }
    image->SetTexture(BPNetworkUtils::HashString(url),
                      engine::Vector2{static_cast<float>(picture->width), static_cast<float>(picture->height)});
}

// No browser or store app on this machine: the link the player chose is only logged.
void OpenAdLink(const std::string& url) { engine::Log::Info("House ad: open " + url); }

void BaseAdLoader::Load(const AdsItem& config, bool /*forceReload*/) { mConfig = config; }
void BaseAdLoader::ShowAd(std::function<void()> /*callback*/) {}

void InterstitialAdLoader::Load(const AdsItem& config, bool forceReload) {
    // isLoading stays set after the pictures arrive and is cleared by ShowAd, so a loaded advert
    // is kept until it is shown unless forceReload replaces it.
    if (isLoading && !forceReload) return;
    // The flags are cleared before the requests go out; clearing them later would lose a reply
    // given within the call.
    isBannerLoaded = isIconLoaded = false;
    mConfig = config;
    isLoading = true;
    engine::Ref<InterstitialAdLoader> self(this);
    auto* cache = TextureDownloader::Instance();
    const std::string iconUrl = CrossAdsManager::ResolveAdUrl(config.adsIconUrl);
    const std::string bannerUrl = CrossAdsManager::ResolveAdUrl(config.banerAdsImageUrl);
    cache->GetCachedOrLoadTexture(iconUrl, [self, iconUrl](const CrossAdTextureInfo& info) {
        if (self && info.url == iconUrl) self->isIconLoaded = true;
    }, true);
    cache->GetCachedOrLoadTexture(bannerUrl, [self, bannerUrl](const CrossAdTextureInfo& info) {
        if (self && info.url == bannerUrl) self->isBannerLoaded = true;
    }, true);
}

void InterstitialAdLoader::ShowAd(std::function<void()> callback) {
    if (!IsReady()) {
        // Calling back at once lets the caller go on as if the advert had closed.
        if (callback) callback();
        engine::Log::Info("ShowAd called on a house ad that is not ready: check IsReady first");
        return;
    }
    // Cleared before the popup is looked for, so the next Load is accepted even if there is none.
    isLoading = false;
    auto* cache = TextureDownloader::Instance();
    // Load kept flags, not pictures, so both are looked up in the cache again; ShowAdPicture hides
    // the image of one that comes back empty.
    const TextureRef bannerPicture = cache->GetCachedTexture(CrossAdsManager::ResolveAdUrl(mConfig.banerAdsImageUrl));
    const TextureRef iconPicture = cache->GetCachedTexture(CrossAdsManager::ResolveAdUrl(mConfig.adsIconUrl));
    InterstitialAds* popup = InterstitialAds::Instance();
    if (!popup) {
        if (callback) callback();
        return;
    }
    // Never two house ads on screen at once.
    if (VideoAds* video = VideoAds::Current(); video && video->IsShowed()) video->Hide();
    popup->ShowInterstitalAds(mConfig, bannerPicture, iconPicture, std::move(callback));
}

void VideoAdLoader::Load(const AdsItem& config, bool forceReload) {
    if (isLoading && !forceReload) return;
    mConfig = config;
    isLoading = true;
    isIconLoaded = false;
    // There is no video service to list the video's links: no playable link, so the manager
    // skips this app.
    videoUrl.clear();
    egnoreThisVideo_ = true;
}

void VideoAdLoader::ShowAd(std::function<void()> callback) {
    engine::Log::Info("ShowAd called on a house ad that is not ready: check IsReady first");
    if (callback) callback();
}

void InterstitialAds::ShowInterstitalAds(const AdsItem& app, const TextureRef& bannerTexture, const TextureRef& iconTexture,
                                         std::function<void()> finishCallback) {
    config = app;
    if (engine::RawImage* b = banner.get()) b->gameObject()->SetActive(true);
    ShowAdPicture(banner.get(), bannerTexture, CrossAdsManager::ResolveAdUrl(app.banerAdsImageUrl));
    ShowAdPicture(icon.get(), iconTexture, CrossAdsManager::ResolveAdUrl(app.adsIconUrl));
    if (engine::Text* t = title.get()) t->SetText(app.adsTitle);
    if (engine::Text* t = desc.get()) t->SetText(app.adsDescription);
    if (engine::Text* t = rate.get()) t->SetText(app.adsRate);
    // Above every other popup while it is up; the popup manager puts the order back when a
    // popup is destroyed.
    if (PopupManager* manager = PopupManager::Instance()) manager->SetSortingOrder(1000);
    Show(nullptr, true, std::move(finishCallback));
}

// The finish callback went to Show, so the two buttons just hide the popup and do not call it
// themselves.
void InterstitialAds::OnClickAd() {
    OpenAdLink(config.adsUrl);
    Hide();
}

void InterstitialAds::OnClickCloseWithCallback() { Hide(); }

namespace {

// A house advert: close over the banner, the game's icon beside its name and words, install at the
// bottom.
constexpr screenkit::Spot kInterstitialLayout[] = {
    {"btnClose", 450, 560, 110, 110},
    {"banner", 0, 230, 960, 540},
    {"icon", -330, -140, 160, 160},
    {"title", 90, -100, 620, 70},
    {"rate", -330, -260, 200, 60},
    {"desc", 90, -190, 620, 120},
    {"btnAd", 0, -380, 460, 140},
};

}  // namespace

void InterstitialAds::RegisterTemplate() {
    RegisterPopupTemplate<InterstitialAds>([](engine::GameObject& root, InterstitialAds& p) {
        engine::Ref<InterstitialAds> self(&p);
        p.banner = AddUiChild(root, "banner", {960, 540})->AddComponent<engine::RawImage>();
        p.icon = AddUiChild(root, "icon", {160, 160})->AddComponent<engine::RawImage>();
        p.icon->gameObject()->SetActive(false);  // until the advert's icon is shown
        p.title = AddText(root, "title");
        p.desc = AddText(root, "desc");
        p.rate = AddText(root, "rate", {200, 60});
        p.btnAd = AddButton(root, "btnAd", [self] { if (self) self->OnClickAd(); });
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->OnClickCloseWithCallback(); });
        // The layout and the label go last because they refer to the children by name; a renamed
        // child needs the same name in the Spot table.
        screenkit::LayOut(root, kInterstitialLayout);
        screenkit::AddBackdrop(root, "Frame", {0, 80}, {1040, 1120});
        screenkit::AddLabel("txt_ad_get", root, "btnAd");
    });
}

void VideoAds::ShowVideoAds(const AdsItem& app, const std::string& video, const std::string& audio,
                            const TextureRef& iconTexture, std::function<void()> finishCallback) {
    config = app;
    videoUrl = video;
    audioVideoUrl = audio;
    ShowAdPicture(icon.get(), iconTexture, CrossAdsManager::ResolveAdUrl(app.adsIconUrl));
    if (engine::Text* t = title.get()) t->SetText(app.adsTitle);
    if (engine::Text* t = desc.get()) t->SetText(app.adsDescription);
    if (engine::Text* t = rate.get()) t->SetText(app.adsRate);
    // Playback is off until Show's first callback runs, so a state left by an earlier video does
    // not carry over.
    playing = false;
    engine::Ref<VideoAds> self(this);
    // Raising the order and allowing playback wait for this callback; the Ref covers a popup
    // destroyed before it runs.
    Show([self] {
        VideoAds* popup = self.get();
        if (!popup) return;
        if (PopupManager* manager = PopupManager::Instance()) manager->SetSortingOrder(1000);
        popup->enableVideoPlay = popup->videoAreReadyToPlay = true;
        // An empty link opens the popup with its icon and text but nothing playing, though both
        // flags above are set.
        popup->playing = !popup->videoUrl.empty();
    }, true, std::move(finishCallback));
}

// Can be called when the popup is not up: the playback state and picture are reset either way, and
// the base Hide runs only for a shown popup.
void VideoAds::Hide() {
    enableVideoPlay = videoAreReadyToPlay = playing = false;
    if (engine::RawImage* i = image.get()) i->SetTexture("");
    if (IsShowed()) BasePopup::Hide();
}

void VideoAds::OnClickAd() {
    OpenAdLink(config.adsUrl);
    Hide();
}

// An error stops playback but leaves the popup open, so the player closes it with a button.
void VideoAds::VideoErrorReceived(const std::string& message) {
    engine::Log::Info("Youtube VideoErrorReceived:" + message);
    playing = false;
}

void VideoAds::OnVideoFinished() { engine::Log::Info("Video finished"); }

namespace {

// A video advert, laid out as the banner one with the video in the banner's place.
constexpr screenkit::Spot kVideoAdLayout[] = {
    {"btnClose", 450, 560, 110, 110},
    {"image", 0, 230, 960, 540},
    {"icon", -330, -140, 160, 160},
    {"title", 90, -100, 620, 70},
    {"rate", -330, -260, 200, 60},
    {"desc", 90, -190, 620, 120},
    {"btnAd", 0, -380, 460, 140},
};

}  // namespace

void VideoAds::RegisterTemplate() {
    RegisterPopupTemplate<VideoAds>([](engine::GameObject& root, VideoAds& p) {
        engine::Ref<VideoAds> self(&p);
        p.image = AddUiChild(root, "image", {960, 540})->AddComponent<engine::RawImage>();
        p.icon = AddUiChild(root, "icon", {160, 160})->AddComponent<engine::RawImage>();
        p.icon->gameObject()->SetActive(false);  // until the advert's icon is shown
        p.title = AddText(root, "title");
        p.desc = AddText(root, "desc");
        p.rate = AddText(root, "rate", {200, 60});
        p.btnAd = AddButton(root, "btnAd", [self] { if (self) self->OnClickAd(); });
        // Closing goes through VideoAds::Hide, so the playback state is cleared along with the
        // popup.
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->Hide(); });
        screenkit::LayOut(root, kVideoAdLayout);
        screenkit::AddBackdrop(root, "Frame", {0, 80}, {1040, 1120});
        screenkit::AddLabel("txt_ad_get", root, "btnAd");
    });
}

// Also brings in the floating icon, more-games popup, list row and canvas templates, so callers
// need just this one call.
void RegisterHouseAdTemplates() {
    InterstitialAds::RegisterTemplate();
    VideoAds::RegisterTemplate();
    RegisterFloatAdTemplates();
}

}  // namespace VASKPlugins
