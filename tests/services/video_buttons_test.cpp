// The rewarded-video buttons: every place the game offers a video carries the check, and a
// player sees the button greyed and cannot use it while no video can play; as soon as one loads
// it opens, and the screen's own lock (a count-down) still holds over it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupManager.h"
#include "liveops/DialogInapp.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/time/DateTime.h"
#include "scenes/GameRegistry.h"
#include "services/FBRemoteConfigManager.h"
#include "services/IronSourceManager.h"
#include "services/VideoStateAutoCheck.h"
#include "support/DrawnFrame.h"
#include "ShopFromHome.h"
#include "support/EngineTest.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"

namespace {

using VASKPlugins::PopupManager;

class VideoButtons : public testsupport::HomeScreenTest {};

// Each place of the list has a button of the game's screens that carries its check.
TEST_F(VideoButtons, EveryPlaceOfTheListHasItsButtonOnTheGamesScreens) {
    std::map<std::string, std::set<std::string>> found;  // place -> button names
    const auto collect = [&found] {
        engine::World::ForEachComponent([&found](engine::Component* c) {
            if (auto* check = dynamic_cast<VideoStateAutoCheck*>(c)) {
                found[Name(check->videoPlace)].insert(check->gameObject()->name());
                EXPECT_NE(check->gameObject()->GetComponent<engine::Button>(), nullptr) << check->gameObject()->name();
            }
        });
    };
    for (const std::string& path : engine::Resources::TemplatePaths()) {
        engine::Instantiate(path);
        StepFrames(1);
        collect();
        testsupport::ResetEngine();
        scenes::RegisterGame();
    }
    for (const std::string& scene : engine::SceneManager::SceneNames()) {
        engine::SceneManager::LoadSceneImmediate(scene);
        StepFrames(1);
        collect();
        testsupport::ResetEngine();
        scenes::RegisterGame();
    }
    for (const VideoPlace place : {VideoPlace::Rivive, VideoPlace::VideoInShop, VideoPlace::XDoubleGold, VideoPlace::Spin,
                                   VideoPlace::BonusGold, VideoPlace::ClanBoss, VideoPlace::WorldBoss}) {
        EXPECT_TRUE(found.contains(Name(place))) << "no button offers a video for " << Name(place);
    }
}

// The shop's free-gold card as the player reaches it from the home screen's top bar.
class ShopVideoButton : public VideoButtons {
protected:
    void SetUp() override {
        VideoButtons::SetUp();
        ItemManager::trustedNow = [this] { return now; };
        FBRemoteConfigManager::Instance()->InitDefault();
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        ads = IronSourceManager::Instance();
        StepFrames(1);
    }

public:
    // What the shop's way in asks of the fixture.
    void OpenHomeScreen() { OpenHome(); }
    void Wait(float seconds) { StepSeconds(seconds); }

protected:
    DialogInapp* OpenShop() { return servicestest::OpenShopFromHome(*this); }
    // How opaque the frame draws the card's face.
    static float Shown(DialogInapp* shop) {
        return testsupport::DrawnFrame::Now().AlphaOf(shop->btnFreeGold->gameObject()->GetComponent<engine::Image>());
    }
    void TearDown() override {
        ItemManager::trustedNow = nullptr;
        VideoButtons::TearDown();
    }
    DateTime now = *DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    IronSourceManager* ads = nullptr;
};

TEST_F(ShopVideoButton, TheCardIsGreyedWithoutAVideoAndOpensWhenOneLoads) {
    DialogInapp* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const float locked = Shown(shop);
    ASSERT_GT(locked, 0.0f) << "the card is drawn";
    const int clicks = ItemManager::GetCountClickVideoReward();
    EXPECT_FALSE(testsupport::Click(shop->btnFreeGold.get())) << "a greyed card takes no tap";
    EXPECT_EQ(ItemManager::GetCountClickVideoReward(), clicks);

    ads->sdk.SetRewardedVideoFill(true);
    StepSeconds(0.2f);
    const float open = Shown(shop);
    EXPECT_GT(open, locked + 0.2f) << "drawn at full strength once a video can play";
    EXPECT_TRUE(testsupport::Click(shop->btnFreeGold.get()));
    EXPECT_EQ(ItemManager::GetCountClickVideoReward(), clicks + 1);

    // The video is watched: the shop's own count-down locks the card whatever the videos say.
    StepSeconds(0.5f);
    if (DialogConfirm* told = DialogConfirm::Current()) told->OnClickOk();
    ads->sdk.Send(mediation::AdEvent::RewardedVideoAdOpened);
    ads->sdk.Send(mediation::AdEvent::RewardedVideoAdRewarded);
    StepSeconds(4.0f);
    ads->sdk.SetRewardedVideoFill(true);
    StepSeconds(0.3f);
    EXPECT_LT(Shown(shop), open - 0.2f) << "greyed through its count-down";
    EXPECT_FALSE(shop->btnFreeGold->IsInteractable());
}

}  // namespace
