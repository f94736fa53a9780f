/*
 * Runs a floating promotion icon and fills the lists of advertised apps. For the icon, ShowAd
 * places and enables it, FixedUpdate decides when a new app is due, Choose picks one and asks for
 * its picture, and the reply puts picture, title and link in place together. Init has to supply
 * the configuration, apps and timers before an app can be chosen. For the lists, a panel or popup
 * passes its apps to FillAdRows, which makes a CrossAdsItem row for each, and the row downloads
 * its own icon. A tap in either place ends in OpenAdLink.
 */
#include "services/FloatAds.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "services/HouseAds.h"
#include "framework/screenkit/ScreenKit.h"

namespace VASKPlugins {


// --- the floating icon ---

void FloatAdManager::Awake() {
    if (!floatAdRectTransform) floatAdRectTransform = engine::RectTransform::Of(gameObject());
}

// `timers` runs parallel to `list`: entry i belongs to app i, so it must be at least as long,
// since GetNextFloatAdIndex uses an index drawn from the list to write into it.
void FloatAdManager::Init(const CrossAdsConfig& cfg, std::vector<AdsItem> list, std::vector<float> timers) {
    config = cfg;
    cachedFloatAdList = std::move(list);
    showedfloatAdTimers = std::move(timers);
}

void FloatAdManager::ShowAd(engine::Vector2 atPos, engine::Vector2 size, float rotation) {
    const float now = engine::Time::realtimeSinceStartup();
    // A lastShowTime of 0 means not shown yet, so the first call passes. After a show at 100 s, a
    // call at 700 s is still refused (600 is not above 600) and one at 701 s passes.
    const bool coolDownPass = lastShowTime == 0.0f || now - lastShowTime > FLOAT_ADS_COOLDOWN_IN_SECONDS;
    engine::Log::Info(std::string("coolDownPass ") + (coolDownPass ? "True" : "False"));
    if (!coolDownPass) return;
    lastShowTime = now;
    engine::Log::Info(std::string("isCanShow ") + (isCanShow ? "True" : "False"));
    CancelInvoke("AutoResetScale");
    InvokeRepeating("AutoResetScale", 0.0f, 1.0f, [this] { AutoResetScale(); });
    if (atPos.x != cachedPos.x || atPos.y != cachedPos.y) {
        cachedPos = atPos;
        if (floatAdRectTransform) floatAdRectTransform->SetAnchoredPosition(atPos);
    }
    if (size.x != cachedSize.x || size.y != cachedSize.y) {
        cachedSize = size;
        if (floatAdRectTransform) floatAdRectTransform->SetSizeDelta(size);
    }
    // Counting from 0 makes FixedUpdate see the current app as overdue: with changeAdsDuration 30
    // and the clock at 100 s, 100 - 0 > 30, so a new app is chosen on its next step.
    adShowLastTime = 0.0f;
    isEnabled = true;
    // isCanShow turns true when the first picture arrives; before that the button stays off here
    // and the reply in Choose switches it on.
    if (isCanShow && floatAdButton) floatAdButton->SetActive(true);
    if (adsIcon) adsIcon->gameObject()->transform()->SetLocalEulerAngles({0.0f, 0.0f, rotation});
}

void FloatAdManager::FixedUpdate() {
    if (!isEnabled || !config || config->adsList.empty()) {
        if (floatAdButton && floatAdButton->activeSelf()) floatAdButton->SetActive(false);
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    // While a picture is on its way no second app is chosen; otherwise each step would start
    // another request, because adShowLastTime moves only when the picture arrives.
    if (now - adShowLastTime > config->changeAdsDuration && !isWaitingTextureLoaded) Choose();
}

void FloatAdManager::Choose() {
    const int index = GetNextFloatAdIndex();
    engine::Log::Info("adIndex " + std::to_string(index));
    if (index < 0) {
        adsItem.reset();
        if (floatAdButton) floatAdButton->SetActive(false);
        return;
    }
    isWaitingTextureLoaded = true;
    const AdsItem app = cachedFloatAdList[static_cast<size_t>(index)];
    const std::string url = CrossAdsManager::ResolveAdUrl(app.floatAdsImageUrl);
    // The reply can come after this component is destroyed, so the lambda holds a Ref and tests it
    // before touching any member.
    engine::Ref<FloatAdManager> self(this);
    TextureDownloader::Instance()->GetCachedOrLoadTexture(url, [self, app, url](const CrossAdTextureInfo& info) {
        FloatAdManager* m = self.get();
        if (!m || info.url != url) return;
        engine::Log::Info("GetCachedOrLoadTexture done!!!");
        // The display time starts when the picture arrives, not when it was asked for, and adsItem
        // changes only now, so until then a tap opens the app still pictured.
        m->adShowLastTime = engine::Time::realtimeSinceStartup();
        m->isWaitingTextureLoaded = false;
        m->adsItem = app;
        ShowAdPicture(m->adsIcon.get(), info.texture, url);
        if (m->floatAdTitle) m->floatAdTitle->SetText(app.adsTitle);
        if (m->floatAdButton) m->floatAdButton->SetActive(true);
        m->isCanShow = true;
    }, true);
}

int FloatAdManager::GetNextFloatAdIndex() {
    if (cachedFloatAdList.empty() || showedfloatAdTimers.empty()) return -1;
    const float step = config ? config->changeAdsDuration : 0.0f;
    if (isFirstShow) {
        isFirstShow = false;
        // Range leaves out its upper bound, so three apps give 0, 1 or 2. The chosen app is
        // charged one step: timers {0, 0, 0} with a 30 s step and index 1 become {0, 30, 0}, which
        // the weighted choice then starts from.
        const int index = engine::Random::Range(0, static_cast<int>(cachedFloatAdList.size()));
        showedfloatAdTimers[static_cast<size_t>(index)] += step;
        return index;
    }
    return WeightedAdIndex(cachedFloatAdList, showedfloatAdTimers, step);
}

void FloatAdManager::OnClickFloatAds() {
    if (adsItem) OpenAdLink(adsItem->adsUrl);
}

void FloatAdManager::AutoResetScale() {
    if (floatAdRectTransform) floatAdRectTransform->gameObject()->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void FloatAdManager::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kTemplate, [](engine::GameObject& root) {
        auto* m = root.AddComponent<FloatAdManager>();
        engine::Ref<FloatAdManager> self(m);
        m->floatAdRectTransform = engine::RectTransform::Of(&root);
        auto* button = AddButton(root, "floatAdButton", [self] { if (self) self->OnClickFloatAds(); });
        m->floatAdButton = button->gameObject();
        m->adsIcon = AddUiChild(*button->gameObject(), "adsIcon", {120, 120})->AddComponent<engine::RawImage>();
        m->floatAdTitle = AddText(*button->gameObject(), "floatAdTitle", {200, 40});
        button->gameObject()->SetActive(false);
    });
}

// --- the lists ---

void CrossAdsItem::SetAdapter(const AdsItem& app) {
    data = app;
    if (title) title->SetText(app.adsTitle);
    if (description) description->SetText(app.adsDescription);
    const std::string url = CrossAdsManager::ResolveAdUrl(app.adsIconUrl);
    if (cachedTexture) {
        ShowAdPicture(icon.get(), cachedTexture, url);
        return;
    }
    if (app.adsIconUrl.empty()) return;
    auto info = std::make_shared<CrossAdTextureInfo>(url);
    engine::Ref<CrossAdsItem> self(this);
    // A failed download brings no texture and leaves the icon as it was; the Ref covers a row
    // destroyed in the meantime.
    StartCoroutine(BPNetworkUtils::DownloadImage(info, [self, url](CrossAdTextureInfo& got) {
        CrossAdsItem* row = self.get();
        if (!row || !got.texture) return;
        row->cachedTexture = got.texture;
        ShowAdPicture(row->icon.get(), got.texture, url);
    }));
}

void CrossAdsItem::OnButtonClick() { OpenAdLink(data.adsUrl); }

void CrossAdsItem::Update() {
    engine::Transform* t = rectTrans ? rectTrans->gameObject()->transform() : gameObject()->transform();
    const engine::Vector3 scale = t->localScale();
    if (scale.x != 1.0f) t->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void FillAdRows(engine::Transform* content, const std::vector<AdsItem>& list) {
    if (!content) return;
    for (size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* row = engine::Instantiate(CrossAdsItem::kTemplate, content);
        if (!row) return;
        row->SetName(std::to_string(i));
        if (auto* item = row->GetComponent<CrossAdsItem>()) item->SetAdapter(list[i]);
    }
}

void AdListManager::Init(const std::optional<CrossAdsConfig>& cfg) {
    // No configuration leaves the panel's earlier one and its list in force.
    if (!cfg) return;
    config = cfg;
    adsList = cfg->adsList;
}

void AdListManager::HideAd() { gameObject()->SetActive(false); }

void AdListManager::ShowCrossAdsList() {
    if (adsList.empty()) return;
    gameObject()->SetActive(true);
    FillAdRows(scrollViewContent.get(), adsList);
}

// Keeps the configured order: flags true, false, true list the first and third app, whose rows are
// then named 0 and 1.
std::vector<AdsItem> MoreAdsControllerPopup::GetAdList(const CrossAdsConfig& cfg) {
    std::vector<AdsItem> listed;
    for (const AdsItem& app : cfg.adsList)
        if (app.enableMoreGame) listed.push_back(app);
    return listed;
}

void MoreAdsControllerPopup::Show() {
    MoreAdsControllerPopup* popup = Instance();
    if (!popup) return;
    // The base is named because the static Show() here hides the inherited Show that takes
    // arguments.
    popup->BasePopup::Show(nullptr, true, nullptr);
    // With no configuration the popup still opens, and the empty list turns its note on.
    popup->ShowAdList(CrossAdsManager::config ? GetAdList(*CrossAdsManager::config) : std::vector<AdsItem>{});
}

void MoreAdsControllerPopup::ShowAdList(const std::vector<AdsItem>& list) {
    if (emptyNote) emptyNote->SetActive(list.empty());
    FillAdRows(scrollViewContent.get(), list);
}

namespace {

// Close at the top over the list of games.
constexpr screenkit::Spot kMoreAdsLayout[] = {
    {"btnClose", 450, 800, 120, 120},
    {"scrollViewContent", 0, -60, 900, 1400},
    {"txtEmpty", 0, 200, 800, 200},
};

}  // namespace

// The Spot names repeat the child names given here, so a child renamed in one place must be
// renamed in the other. LayOut comes after the children it places are added.
void MoreAdsControllerPopup::RegisterTemplate() {
    RegisterPopupTemplate<MoreAdsControllerPopup>([](engine::GameObject& root, MoreAdsControllerPopup& p) {
        engine::Ref<MoreAdsControllerPopup> self(&p);
        p.scrollViewContent = AddUiChild(root, "scrollViewContent", {900, 1400})->transform();
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->Hide(); });
        screenkit::AddBackdrop(root, "Frame", {0, 0}, {1000, 1800});
        screenkit::AddCaption(root, "Title", "txt_service_more_games", {700, 100}, 48);
        engine::Text* none = screenkit::AddCaption(root, "txtEmpty", "txt_more_games_none", {800, 200}, 40);
        p.emptyNote = engine::Ref<engine::GameObject>(none->gameObject());
        screenkit::LayOut(root, kMoreAdsLayout);
        static constexpr screenkit::Spot kTitle[] = {{"Title", -40, 800, 700, 100}};
        screenkit::LayOut(root, kTitle);
    });
}

// FillAdRows instantiates CrossAdsItem::kTemplate, so this has to run before a list is filled.
void RegisterFloatAdTemplates() {
    FloatAdManager::RegisterTemplate();
    MoreAdsControllerPopup::RegisterTemplate();
    engine::Resources::RegisterTemplate(CrossAdsItem::kTemplate, [](engine::GameObject& root) {
        auto* row = root.AddComponent<CrossAdsItem>();
        engine::Ref<CrossAdsItem> self(row);
        row->rectTrans = engine::RectTransform::Of(&root);
        row->icon = AddUiChild(root, "icon", {120, 120})->AddComponent<engine::RawImage>();
        row->title = AddText(root, "title");
        row->description = AddText(root, "description");
        AddButton(root, "button", [self] { if (self) self->OnButtonClick(); });
    });
    engine::Resources::RegisterTemplate(CrossAdsManager::kCanvasTemplate, [](engine::GameObject& root) {
        AddScreenCanvas(root, 900);
    });
}

}  // namespace VASKPlugins
