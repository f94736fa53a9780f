// The house interstitials: the weighted rotation of the advertised apps, the per-app caps, and
// the whole path against the real server's file host: the configuration names the apps and
// their pictures, the pictures arrive through the picture cache, the interstitial opens over
// the screen and closes with its close button or the back key, and only then the caller goes on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/Prefs.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "liveops/HomeOffers.h"
#include "platform/android/NativePlugin.h"
#include "platform/image/PngCodec.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "services/AdmobManager.h"
#include "services/CrossAdsManager.h"
#include "services/FileCache.h"
#include "services/FloatAds.h"
#include "services/HouseAds.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"

namespace {

namespace fs = std::filesystem;
using VASKPlugins::AdsItem;
using VASKPlugins::CrossAdsConfig;
using VASKPlugins::CrossAdsManager;
using VASKPlugins::HouseAdShowConfig;
using VASKPlugins::InterAdShowHandler;
using VASKPlugins::InterstitialAds;

// The title, icon name and banner name all follow from the package name: "a.b" gives
// "a.b_icon.png" and "a.b_banner.png". Serve writes files under exactly these names, and tests
// compare a popup's title with the package name, so a change here reaches both.
AdsItem App(const std::string& package, float weight) {
    AdsItem item;
    item.packageName = package;
    item.percentage = weight;
    item.adsTitle = package;
    item.adsIconUrl = package + "_icon.png";
    item.banerAdsImageUrl = package + "_banner.png";
    return item;
}

// An app that also floats (and is listed among the more games when asked).
AdsItem Floating(const std::string& package, float weight, bool moreGame = false) {
    AdsItem item = App(package, weight);
    item.floatAdsImageUrl = package + "_float.png";
    item.enableMoreGame = moreGame;
    item.adsDescription = "about " + package;
    return item;
}

class HouseAdRules : public testsupport::EngineTest {
protected:
    // A manager holding `apps` in rotation, each timer at 1, without asking for any picture.
    CrossAdsManager* Rotating(std::vector<AdsItem> apps, float step) {
        // The list is copied into the configuration first, because the move below gives `apps`
        // away. The timers are then sized from the manager's own list, which keeps one timer per
        // app. The cases share one manager, so each call replaces both and no case starts from old
        // timers.
        CrossAdsConfig c;
        c.changeAdsDuration = step;
        c.adsList = apps;
        CrossAdsManager::config = c;
        auto* m = CrossAdsManager::Instance();
        m->cachedAdList = std::move(apps);
        m->showedInterAdTimers.assign(m->cachedAdList.size(), 1.0f);
        return m;
    }
};

// Picks are compared as whole sequences, so order counts as well as share. With weights 1 and 3,
// eight picks hold index 1 six times and index 0 twice, a ratio of 3 to 1. The answer is -1 when
// the list is empty or all its weights are 0.
TEST_F(HouseAdRules, TheRotationFollowsTheWeights) {
    struct Case {
        const char* name;
        std::vector<float> weights;
        std::vector<int> picks;
    };
    const Case cases[] = {
        {"weights 1 and 3: the heavier first, three times as often", {1, 3}, {1, 0, 1, 1, 1, 0, 1, 1}},
        {"equal weights: the earlier app first, then turn about", {2, 2}, {0, 1, 0, 1}},
        {"weight 0 is never chosen", {0, 5}, {1, 1, 1}},
        {"nothing to choose", {0, 0}, {-1, -1}},
        {"no apps", {}, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AdsItem> apps;
        for (size_t i = 0; i < c.weights.size(); ++i) apps.push_back(App("app" + std::to_string(i), c.weights[i]));
        auto* m = Rotating(apps, 10);
        std::vector<int> picks;
        for (size_t i = 0; i < c.picks.size(); ++i) picks.push_back(m->GetNextAdIndex());
        EXPECT_EQ(picks, c.picks);
    }
    EXPECT_EQ(CrossAdsManager::ParsePackageName("https://store.example/details?id=com.void.rush"), "com.void.rush");
    EXPECT_EQ(CrossAdsManager::ParsePackageName("plain"), "plain");
    EXPECT_EQ(CrossAdsManager::ParsePackageName(""), "");
}

// Two counts work side by side. The run's count belongs to the handler, so a new
// InterAdShowHandler starts at 0; the install's count is kept in Prefs and carries over. With caps
// 2 and 3: run1 shows twice and is at its run cap with 2 stored; run2 starts at 0 of 2 and 2 of 3,
// shows once and stores 3; from then on even a fresh handler refuses.
TEST_F(HouseAdRules, TheCapsHoldPerRunAndOverTheInstall) {
    CrossAdsConfig c;
    c.adsList = {App("capped", 1)};
    c.houseAdMaxShowTimeInOneSession = 2;
    c.houseAdMaxShowTimeInGame = 3;
    c.houseAdShowPercentage = 100;
    const AdsItem app = c.adsList[0];
    InterAdShowHandler run1(c);
    EXPECT_TRUE(run1.IsShouldShowAd(app)) << "100 percent always shows";
    run1.MarkShowSuccess(app);
    run1.MarkShowSuccess(app);
    EXPECT_TRUE(run1.IsOutOfTurn(app)) << "two in one run";
    InterAdShowHandler run2(c);
    EXPECT_FALSE(run2.IsOutOfTurn(app)) << "a new run";
    run2.MarkShowSuccess(app);
    EXPECT_TRUE(InterAdShowHandler(c).IsOutOfTurn(app)) << "three over the install, for good";
    EXPECT_EQ(engine::Prefs::GetInt(HouseAdShowConfig::StoredKey("capped"), 0), 3);

    // An app that is not in the configuration's list is refused by both questions, even though the
    // show percentage is still 100 here.
    EXPECT_TRUE(run2.IsOutOfTurn(App("unknown", 1))) << "an app without an entry";
    EXPECT_FALSE(run2.IsShouldShowAd(App("unknown", 1)));
    c.houseAdShowPercentage = 0;
    c.adsList = {App("never", 1)};
    InterAdShowHandler never(c);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(never.IsShouldShowAd(c.adsList[0]));
}

std::vector<uint8_t> Png(int w, int h) {
    platform::Picture p{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 200)};
    return *platform::EncodePng(p);
}

void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Fixture with a real file host: a test fills a seed folder, starts the server on it and lets the
// game load its configuration from there. The server is optional because Serve starts it after the
// files are written, not when the fixture is built.
class HouseAdServer : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = fs::temp_directory_path() / ("voidrush-houseads-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(cdn());
        // The data folder lies under root too, so pictures stored there by one test are deleted
        // with it and cannot spare the next test a download.
        VASKPlugins::SetDataFolderForTests((root / "data").string());
        scenes::RegisterGame();
        DecodeData::Set(stored_keys::LEVEL, 10);
    }
    void TearDown() override {
        // Order matters: requests are aborted while the server still exists, then the server goes,
        // and the data folder setting is replaced before root is deleted. The installed packages
        // are global state and would otherwise reach the next test.
        engine::net::WebRequest::AbortAll();
        server.reset();
        platform::android::NativePlugin::SetInstalledPackages({});
        VASKPlugins::SetDataFolderForTests("");
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    fs::path cdn() const { return root / "seed" / "cdn"; }
    // Serves a configuration with these apps and their pictures, then starts the game's ad front.
    void Serve(const std::vector<AdsItem>& apps) {
        nlohmann::json list = nlohmann::json::array();
        for (const AdsItem& app : apps) {
            list.push_back({{"packageName", app.packageName}, {"percentage", app.percentage}, {"adsTitle", app.adsTitle},
                            {"adsIconUrl", app.adsIconUrl}, {"banerAdsImageUrl", app.banerAdsImageUrl},
                            {"adsUrl", "https://store.example/details?id=" + app.packageName},
                            {"adsDescription", app.adsDescription}, {"enableMoreGame", app.enableMoreGame}});
            if (!app.floatAdsImageUrl.empty()) {
                list.back()["floatAdsImageUrl"] = app.floatAdsImageUrl;
                Write(cdn() / app.floatAdsImageUrl, Png(48, 48));
            }
            // Icon 16 by 16, banner 64 by 36, floating picture 48 by 48: the sizes differ so that
            // textureSize() tells which one a view holds.
            Write(cdn() / app.adsIconUrl, Png(16, 16));
            Write(cdn() / app.banerAdsImageUrl, Png(64, 36));
        }
        // 100 percent takes chance out of the shows, and the caps of 5 and 10 lie above what a
        // test here reaches. The 10 for changeAdsDuration is the interval that the floating ad's
        // test steps past.
        const nlohmann::json config = {{"adsList", list},          {"changeAdsDuration", 10},
                                       {"enableHourseVideoAd", true}, {"houseAdShowPercentage", 100},
                                       {"houseAdMaxShowTimeInOneSession", 5}, {"houseAdMaxShowTimeInGame", 10}};
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the server starts.
        std::ofstream(cdn() / CrossAdsManager::kAndroidConfigFile) << config.dump();
        testsupport::VoidrushServer::Options options;
        options.seedDir = (root / "seed").string();
        server.emplace(options);
        // The game must point at the server before LoadConfig asks for the file; the six frames
        // then give the answer time to arrive.
        server->UseForGame();
        AdmobManager::Instance()->LoadConfig();
        StepFrames(6);
        ASSERT_TRUE(CrossAdsManager::config);
        ASSERT_EQ(CrossAdsManager::config->adsList.size(), apps.size());
    }
    // One opportunity between screens: whether the caller went on at once.
    bool Offer(int& wentOn) {
        // Comparing the count before and after shows whether the callback ran inside
        // ShowInterstitial. False means it is held until the interstitial has hidden; the counter
        // is captured by reference and must live until then.
        const int before = wentOn;
        AdmobManager::Instance()->ShowInterstitial([&wentOn] { ++wentOn; });
        return wentOn != before;
    }
    InterstitialAds* OnScreen() {
        // The popup object alone does not count: it must also report itself as showed. Null
        // therefore means either no popup or a hidden one.
        InterstitialAds* popup = InterstitialAds::Current();
        return popup && popup->IsShowed() ? popup : nullptr;
    }
    fs::path root;
    std::optional<testsupport::VoidrushServer> server;
};

TEST_F(HouseAdServer, AHouseInterstitialShowsItsAppAndTheCallerGoesOnOnceItIsClosed) {
    Serve({App("com.void.alpha", 1), App("com.void.beta", 3)});
    auto* ads = CrossAdsManager::Instance();
    ads->ShowFloatAds();  // the first result screen prepares the house ads
    StepFrames(6);
    ASSERT_EQ(ads->cachedAdList.size(), 2u);
    ASSERT_TRUE(ads->nextInterAds);
    EXPECT_EQ(ads->nextInterAds->packageName, "com.void.beta");

    int wentOn = 0;
    // The count through the test: two misses bring wentOn to 2, the third offer shows and leaves
    // it at 2, closing makes it 3. The next show goes from 3 to 4 in the same way, and the last
    // offer, with ads removed, counts at once.
    EXPECT_TRUE(Offer(wentOn)) << "nothing loaded yet";
    EXPECT_TRUE(Offer(wentOn)) << "the second miss moves on and forces a load";
    StepFrames(6);
    EXPECT_FALSE(Offer(wentOn)) << "an interstitial is up: the caller waits";
    InterstitialAds* popup = OnScreen();
    ASSERT_TRUE(popup);
    const std::string shown = popup->config.packageName;
    EXPECT_EQ(popup->title->text(), shown);
    ASSERT_TRUE(popup->banner.get());
    EXPECT_EQ(popup->banner->textureSize(), (engine::Vector2{64, 36}));
    EXPECT_EQ(engine::Prefs::GetInt(HouseAdShowConfig::StoredKey(shown), 0), 1);
    EXPECT_EQ(wentOn, 2);
    ASSERT_TRUE(testsupport::Click(popup->btnClose.get()));
    StepSeconds(2);
    EXPECT_FALSE(OnScreen());
    EXPECT_EQ(wentOn, 3) << "the caller goes on once the interstitial has hidden";

    // The next one loaded after the show: it closes with the back key too.
    StepFrames(6);
    EXPECT_FALSE(Offer(wentOn));
    ASSERT_TRUE(OnScreen());
    EXPECT_TRUE(VASKPlugins::PopupManager::Instance()->SequenceHidePopup());
    StepSeconds(2);
    EXPECT_FALSE(OnScreen());
    EXPECT_EQ(wentOn, 4);

    // Ads removed: nothing shows, the caller goes on at once.
    engine::Prefs::SetInt(stored_keys::REMOVE_ADS_NEW, 1);
    // The same six frames that let the earlier interstitials load, so a missing popup is due to
    // the setting and not to a picture still on its way.
    StepFrames(6);
    EXPECT_TRUE(Offer(wentOn));
    EXPECT_FALSE(OnScreen());
}

TEST_F(HouseAdServer, InstalledAppsAndAppsWhosePicturesDoNotArriveAreNeverShown) {
    platform::android::NativePlugin::SetInstalledPackages({"com.void.alpha"});
    // Serve writes a good banner for each app, so the broken one has to replace it afterwards, and
    // before CheckLoadAdTexture asks for pictures.
    Serve({App("com.void.alpha", 1), App("com.void.gamma", 1)});
    // The banner the server gives is not a picture.
    std::ofstream(cdn() / "com.void.gamma_banner.png") << "<html>not found</html>";
    auto* ads = CrossAdsManager::Instance();
    ads->CheckLoadAdTexture();
    StepFrames(6);
    // This list is filtered by installation alone: gamma stays in it although its banner is no
    // picture, and is held back later, when a show is asked for.
    ASSERT_EQ(ads->listNotInstalls.size(), 1u);
    EXPECT_EQ(ads->listNotInstalls[0].packageName, "com.void.gamma");
    int wentOn = 0;
    // Two misses were enough to force a load in the test above; six rounds with six frames each
    // leave room for repeated tries, and the caller must go on in each.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Offer(wentOn));
        StepFrames(6);
        EXPECT_FALSE(OnScreen());
    }
}

TEST_F(HouseAdServer, TheFloatingAdShowsANotInstalledAppAndMovesOnlyOncePerCoolDown) {
    platform::android::NativePlugin::SetInstalledPackages({"com.void.installed"});
    // Of the four, installed drops out because it is on the device and plain because it has no
    // floating picture, which leaves alpha and beta with weights 1 and 3.
    Serve({Floating("com.void.alpha", 1), Floating("com.void.installed", 5), App("com.void.plain", 1),
           Floating("com.void.beta", 3)});
    // Set before the icon is placed, since the default place depends on the screen's shape: 2160 /
    // 1080 = 2 counts as tall and gives (110, 120).
    engine::Screen::SetResolution(1080, 2160);
    auto* ads = CrossAdsManager::Instance();
    ads->ShowFloatAds();  // a result screen opens
    auto* icon = VASKPlugins::FloatAdManager::Existing();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(ads->parentCanvas);
    EXPECT_EQ(icon->gameObject()->transform()->parent(), ads->parentCanvas.get()) << "under the ads' own canvas";
    EXPECT_EQ(icon->cachedFloatAdList.size(), 2u) << "only not-installed apps with a floating picture";
    auto* rect = icon->floatAdRectTransform.get();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{110, 120})) << "a tall screen";
    EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{120, 120}));
    // The icon leans 10 degrees to either side; a lean of -10 may be reported as 350, so both
    // forms pass.
    const float tilt = icon->adsIcon->gameObject()->transform()->localEulerAngles().z;
    EXPECT_TRUE(std::abs(tilt - 10.0f) < 0.01f || std::abs(tilt - 350.0f) < 0.01f || std::abs(tilt + 10.0f) < 0.01f) << tilt;

    // The picture arrives from the file host and the icon shows its app.
    ASSERT_TRUE(StepUntil([&] { return icon->floatAdButton->activeInHierarchy(); }, 600));
    ASSERT_TRUE(icon->adsItem);
    const std::string first = icon->adsItem->packageName;
    EXPECT_NE(first, "com.void.installed");
    EXPECT_EQ(icon->floatAdTitle->text(), first);
    EXPECT_EQ(icon->adsIcon->textureSize(), (engine::Vector2{48, 48}));

    // Inside the cool-down another place changes nothing.
    ads->ShowFloatAds({400, 400}, {200, 200}, 0);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{110, 120}));

    // Hidden with the screen; shown again inside the cool-down it stays hidden.
    CrossAdsManager::HideFloatAds();
    StepFrames(2);
    EXPECT_FALSE(icon->floatAdButton->activeInHierarchy());
    ads->ShowFloatAds({400, 400}, {200, 200}, 0);
    StepFrames(2);
    EXPECT_FALSE(icon->floatAdButton->activeInHierarchy());

    // Past the cool-down it shows at the new place and the rotation moves on by weight.
    StepSeconds(VASKPlugins::FloatAdManager::FLOAT_ADS_COOLDOWN_IN_SECONDS + 1);
    ads->ShowFloatAds({400, 400}, {200, 200}, 0);
    StepFrames(2);
    EXPECT_TRUE(icon->floatAdButton->activeInHierarchy());
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{400, 400}));
    EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{200, 200}));
    std::map<std::string, int> shown;
    for (int i = 0; i < 8; ++i) {
        // Each step of 10.5 seconds passes the 10 of changeAdsDuration, so the icon can turn to
        // its next app. By weight, eight turns hold about six of beta and two of alpha; the
        // rotation is already under way, so just the larger count is checked.
        StepSeconds(10.5f);
        ASSERT_TRUE(icon->adsItem);
        ++shown[icon->adsItem->packageName];
    }
    EXPECT_EQ(shown.count("com.void.installed"), 0u);
    EXPECT_GT(shown["com.void.beta"], shown["com.void.alpha"]) << "three times the weight";
    engine::Screen::Reset();
}

TEST_F(HouseAdServer, TheMoreGamesListShowsEveryListedAppInFileOrderWithItsIconAndCloses) {
    platform::android::NativePlugin::SetInstalledPackages({"com.void.beta"});
    // The last argument sets enableMoreGame, which decides the listing; being installed does not,
    // so beta stays in while hidden is left out.
    Serve({Floating("com.void.alpha", 1, true), Floating("com.void.hidden", 1, false), Floating("com.void.beta", 1, true)});
    VASKPlugins::MoreAdsControllerPopup::Show();
    auto* popup = VASKPlugins::MoreAdsControllerPopup::Current();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsShowed());
    engine::Transform* content = popup->scrollViewContent.get();
    ASSERT_TRUE(content);
    ASSERT_EQ(content->childCount(), 2) << "only the listed apps, the installed one too";
    ASSERT_TRUE(popup->emptyNote);
    EXPECT_FALSE(popup->emptyNote->activeSelf()) << "a list with games says nothing about none";
    std::vector<VASKPlugins::CrossAdsItem*> rows;
    for (int i = 0; i < content->childCount(); ++i) {
        rows.push_back(content->GetChild(i)->gameObject()->GetComponent<VASKPlugins::CrossAdsItem>());
        ASSERT_TRUE(rows.back());
        EXPECT_EQ(content->GetChild(i)->gameObject()->name(), std::to_string(i));
    }
    EXPECT_EQ(rows[0]->data.packageName, "com.void.alpha");
    EXPECT_EQ(rows[1]->data.packageName, "com.void.beta");
    EXPECT_EQ(rows[1]->title->text(), "com.void.beta");
    EXPECT_EQ(rows[1]->description->text(), "about com.void.beta");
    ASSERT_TRUE(StepUntil([&] { return rows[0]->cachedTexture && rows[1]->cachedTexture; }, 600));
    EXPECT_EQ(rows[0]->icon->textureSize(), (engine::Vector2{16, 16}));

    // A row an animation scaled snaps back on the next frame.
    rows[0]->gameObject()->transform()->SetLocalScale({1.3f, 1.3f, 1.0f});
    StepFrames(1);
    EXPECT_EQ(rows[0]->gameObject()->transform()->localScale().x, 1.0f);

    ASSERT_TRUE(testsupport::Click(popup->btnClose.get()));
    StepSeconds(1);
    EXPECT_FALSE(VASKPlugins::MoreAdsControllerPopup::Current() && VASKPlugins::MoreAdsControllerPopup::Current()->IsShowed());

    // The list panel fills the same rows from the configuration.
    auto* panelHost = engine::GameObject::Create();
    auto* panel = panelHost->AddComponent<VASKPlugins::AdListManager>();
    panel->scrollViewContent = engine::GameObject::Create()->transform();
    panel->Init(CrossAdsManager::config);
    // Hiding and showing again must not add rows: the count stays 3. It is 3 and not 2 because
    // this panel takes the app without enableMoreGame as well.
    panel->HideAd();
    panel->ShowAd();
    EXPECT_TRUE(panelHost->activeSelf());
    EXPECT_EQ(panel->scrollViewContent->childCount(), 3) << "the whole list";
}

TEST_F(HouseAdServer, TheAdListWalksTheAppsInListOrderEveryTenSecondsUntilHidden) {
    // Weights 1 and 9 would put beta first in the rotation, so alpha coming first shows that the
    // list ignores them.
    Serve({App("com.void.alpha", 1), App("com.void.beta", 9)});
    auto* ads = CrossAdsManager::Instance();
    ads->CheckLoadAdTexture();
    StepFrames(6);
    ads->ShowAdList();
    std::vector<std::string> shown;
    // A step may find nothing on screen and is then just waited through. Twelve steps are the
    // limit, and the loop ends once two apps were seen.
    for (int i = 0; i < 12 && shown.size() < 2; ++i) {
        StepSeconds(10.0f);
        if (InterstitialAds* popup = OnScreen()) {
            shown.push_back(popup->config.packageName);
            ASSERT_TRUE(testsupport::Click(popup->btnClose.get()));
            StepSeconds(1);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"com.void.alpha", "com.void.beta"})) << "list order, weights ignored";
    ads->HideAdList();
    StepSeconds(40.0f);
    EXPECT_FALSE(OnScreen());
}

// With no games listed, the service popup's More button opens a list that says there are none.
TEST_F(HouseAdServer, TheMoreGamesListWithNoGamesSaysSo) {
    // The configuration does hold an app, but without enableMoreGame: the list is empty by its
    // filter, not for want of a configuration.
    Serve({Floating("com.void.hidden", 1, false)});
    UIService* services = UIService::Instance();
    ASSERT_TRUE(services);
    services->Show();
    StepSeconds(0.5f);
    ASSERT_TRUE(testsupport::Click(services->btnMore.get()));
    StepSeconds(0.5f);
    auto* popup = VASKPlugins::MoreAdsControllerPopup::Current();
    ASSERT_TRUE(popup && popup->IsShowed());
    EXPECT_EQ(popup->scrollViewContent->childCount(), 0);
    ASSERT_TRUE(popup->emptyNote);
    EXPECT_TRUE(popup->emptyNote->activeInHierarchy());
    auto* note = popup->emptyNote->GetComponent<engine::Text>();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), screenkit::Localize("txt_more_games_none"));
    ASSERT_TRUE(testsupport::Click(popup->btnClose.get()));
    StepSeconds(1);
    EXPECT_FALSE(VASKPlugins::MoreAdsControllerPopup::Current() && VASKPlugins::MoreAdsControllerPopup::Current()->IsShowed());
}

}  // namespace
