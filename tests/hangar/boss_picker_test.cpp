// The boss tab of the level select: which boss it opens on, which difficulties a boss allows,
// what a slot without a boss says, and the first-win reward. The bosses from slot 20 on come as
// previews in the packs the game's server hosts (its shipped first-start files).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "enemies/banners/WaveDisplay.h"
#include "enemies/bundles/BundleDownloadPanel.h"
#include "enemies/bundles/MGLoadBundle.h"
#include "engine/Prefs.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/localization/LocalizationManager.h"
#include "hangar/DrawnFrame.h"
#include "hangar/BossPicker.h"
#include "engine/ui/RectTransform.h"
#include "hangar/HangarTest.h"
#include "hangar/HangarUi.h"
#include "hangar/UIChooseLevel.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "services/FileCache.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>
#include "framework/screenkit/ScreenKit.h"

namespace {

using engine::Prefs;
using testsupport::Click;

class BossPickerTest : public HangarTest {
protected:
    // The texts in English, loaded as the start-up loads them before any menu opens.
    void SetUp() override {
        HangarTest::SetUp();
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
        VASKPlugins::SetDataFolderForTests(dataFolder.string());
        testsupport::VoidrushServer::Options options;
        options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
        server.emplace(options);
        server->UseForGame();
        StepFrames(1);
    }
    void TearDown() override {
        engine::net::WebRequest::AbortAll();
        server.reset();
        VASKPlugins::SetDataFolderForTests("");
        std::filesystem::remove_all(dataFolder);
        HangarTest::TearDown();
    }
    // Opens the tab and waits until its first boss has settled (a pack's previews may come from
    // the server first); the download panel that may have opened is put away.
    OnlyBossTypeManager* OpenBossTab(int bossMet, bool closePanel = true) {
        DecodeData::Set(GAMESTATE::LEVEL, 40);
        DecodeData::Set(GAMESTATE::LEVEL_BOSS, bossMet);
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(1);
        EXPECT_TRUE(Click(UIChooseLevel::instance->btnBoss.get()));
        StepFrames(2);
        OnlyBossTypeManager* p = OnlyBossTypeManager::instance.get();
        EXPECT_TRUE(p && StepUntil([p] { return Settled(p); }, 120));
        if (closePanel) ClosePanel();
        return p;
    }
    void ClosePanel() {
        if (BundleDownloadPanel* panel = BundleDownloadPanel::Current(); panel && panel->IsShowed()) {
            EXPECT_TRUE(Click(panel->btnCancel.get()));
            StepSeconds(0.5f);
        }
    }
    static bool Settled(OnlyBossTypeManager* p) {
        int shown = 0;
        for (auto& v : p->bossListView) shown += v && v->gameObject()->activeSelf();
        return shown == 1 && !p->checkClick;
    }
    std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("voidrush-boss-packs-" + std::to_string(::getpid()));
    std::optional<testsupport::VoidrushServer> server;
    static void Stars(int level, int stars) { Prefs::SetInt(stored_keys::STAR_BOSS + std::to_string(level), stars); }
    static std::string Message() {
        auto* d = DialogConfirm::Current();
        return d && d->IsShowed() ? d->textContent->text() : "";
    }
    static CheckBoss* Shown(OnlyBossTypeManager* p) {
        CheckBoss* shown = nullptr;
        for (auto& v : p->bossListView) {
            if (v && v->gameObject()->activeSelf()) {
                EXPECT_EQ(shown, nullptr) << "two boss views shown";
                shown = v.get();
            }
        }
        return shown;
    }
};

TEST_F(BossPickerTest, OpensOnTheLastBossMetWithItsDropsAgainstTheCap) {
    struct Case { int met; int slot; bool backShown; bool locked; };
    const Case cases[] = {{0, 0, false, true}, {4, 0, false, false}, {36, 8, true, false}, {160, 39, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.met);
        EngineTest::TearDown();
        SetUp();
        Prefs::SetInt(stored_keys::CRYSTAL_DROP + std::string("2") + std::to_string(4 * (c.slot + 1)), 2);
        auto* p = OpenBossTab(c.met);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->indexBossView, c.slot);
        EXPECT_EQ(p->txtLevelBoss->text(), "Boss " + std::to_string(c.slot + 1));
        EXPECT_EQ(p->back->gameObject()->activeSelf(), c.backShown);
        EXPECT_EQ(p->next->gameObject()->activeSelf(), c.slot != 39);
        CheckBoss* v = Shown(p);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->lvBoss, 4 * (c.slot + 1));
        EXPECT_EQ(v->activeObj->activeSelf(), c.locked);
        const std::string cap = std::to_string(SyncDataUtil::maxValueCr[static_cast<size_t>(c.slot)]);
        EXPECT_EQ(p->txtCurrentCrystal[0]->text(), "0/" + cap);
        EXPECT_EQ(p->txtCurrentCrystal[1]->text(), "2/" + cap);
        EXPECT_EQ(UIChooseBoss::instance->txtNameBoss->text(), WaveDisplay::BossName(c.slot + 1));
    }
}

TEST_F(BossPickerTest, DifficultiesFollowTheBossMetAndItsStars) {
    struct Case { int met; int stars; int difficulty; const char* message; };
    const Case cases[] = {
        {0, 0, 1, "msg_boss_not_discovered"}, {4, 0, 1, nullptr},
        {4, 0, 2, "msg_defeat_boss_easy"},    {4, 1, 2, nullptr},
        {0, 1, 2, "msg_defeat_boss_easy"},    {4, 1, 3, "msg_defeat_boss_medium"},
        {4, 2, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.met) + " met, " + std::to_string(c.stars) + " stars, difficulty " +
                     std::to_string(c.difficulty));
        EngineTest::TearDown();
        SetUp();
        Stars(4, c.stars);
        GameManager::difficultLevelBoss = 0;
        ASSERT_NE(OpenBossTab(c.met), nullptr);
        auto* ui = UIChooseBoss::instance.get();
        engine::Button* buttons[] = {ui->btnEasy.get(), ui->btnMedium.get(), ui->btnHard.get()};
        ASSERT_TRUE(Click(buttons[c.difficulty - 1]));
        StepFrames(1);
        if (c.message) {
            const std::string expected = c.difficulty == 1 ? screenkit::Localize(c.message) : screenkit::Localize(c.message, "1");
            EXPECT_EQ(Message(), expected);
            EXPECT_EQ(GameManager::difficultLevelBoss, 0);
            EXPECT_NE(WaitScene::Instance()->nameSceneNext, "LoadingBoss");
        } else {
            EXPECT_EQ(Message(), "");
            EXPECT_EQ(GameManager::levelScene, 4);
            EXPECT_EQ(GameManager::difficultLevelBoss, c.difficulty);
            EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "LoadingBoss");
        }
    }
}

TEST_F(BossPickerTest, ASlotWithoutABossSaysSoAndStartsNothing) {
    // Every boss met and beaten: only the game's content decides what plays.
    for (int n = 1; n <= 40; ++n) Stars(4 * n, 3);
    auto* p = OpenBossTab(160);
    ASSERT_NE(p, nullptr);
    int withBoss = 0;
    for (int slot = 39; slot >= 0; --slot) {
        SCOPED_TRACE(slot);
        CheckBoss* v = Shown(p);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(p->indexBossView, slot);
        const bool hasBoss = v->HasBoss();
        const int level = v->lvBoss;
        EXPECT_EQ(v->emptyObj->activeSelf(), !hasBoss);
        // A shipped boss starts its round and the level select goes away: only the last slot
        // (level 4, a boss in every build) is started; the others are counted.
        if (hasBoss && slot > 0) {
            ++withBoss;
        } else {
            ASSERT_TRUE(Click(UIChooseBoss::instance->btnHard.get()));
            if (hasBoss) {
                ++withBoss;
                EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "LoadingBoss");
                EXPECT_EQ(GameManager::levelScene, level);
                break;
            }
            StepFrames(1);
            EXPECT_EQ(Message(), screenkit::Localize("msg_coming_soon"));
            EXPECT_NE(WaitScene::Instance()->nameSceneNext, "LoadingBoss");
            DialogConfirm::Current()->OnClickYes();
            StepSeconds(0.3f);
        }
        if (slot > 0) {
            ASSERT_TRUE(Click(p->back.get()));
            ASSERT_TRUE(StepUntil([p] { return Settled(p); }, 120));
            ClosePanel();
        }
    }
    // Level 4 ends in a boss in every build of the game.
    EXPECT_GE(withBoss, 1);
}

TEST_F(BossPickerTest, ArrowsMoveOneSlotPerSettledClick) {
    auto* p = OpenBossTab(36);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Click(p->next.get()));
    // The second press arrives before the previous view has been put away: ignored.
    ASSERT_TRUE(Click(p->next.get()));
    EXPECT_EQ(p->indexBossView, 9);
    StepFrames(2);
    EXPECT_FALSE(p->checkClick);
    EXPECT_EQ(Shown(p), p->bossListView[9].get());
    ASSERT_TRUE(Click(p->back.get()));
    StepSeconds(0.6f);
    EXPECT_EQ(p->indexBossView, 8);
    EXPECT_EQ(Shown(p), p->bossListView[8].get());
    EXPECT_FLOAT_EQ(p->bossListView[8]->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(p->txtLevelBoss->text(), "Boss 9");
}

TEST_F(BossPickerTest, FirstWinRewardIsPaidOnceAndStored) {
    struct Case { int slot; const char* claimKey; const char* shown; int gold, crystal, normal, epic; };
    const Case cases[] = {
        {0, "ClaimChestBoss0", "1000", 1000, 0, 0, 0},
        {3, "ClaimChestBoss3", "x1", 0, 0, 0, 1},
        {17, "ClaimChestBoss1000", "x3", 0, 3, 0, 0},
        {18, "ClaimChestBoss17", "x2", 0, 0, 2, 0},
        {20, "ClaimChestBoss19", "6000", 6000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EngineTest::TearDown();
        SetUp();
        const int level = 4 * (c.slot + 1);
        Stars(level, 1);
        auto* p = OpenBossTab(level);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->indexBossView, c.slot);
        UIRewardBoss* r = p->uiRewardBoss.get();
        ASSERT_TRUE(r->objReward->activeSelf());
        EXPECT_TRUE(drawn::Frame::Now().ShowsPicture("UI/Fx/ClaimGlow", r->btnClaimReward->gameObject()));
        engine::Text* shown = c.gold ? r->txtGold.get() : c.crystal ? r->txtCrystal.get()
                                                        : c.normal ? r->txtNormal.get() : r->txtEpic.get();
        EXPECT_EQ(shown->text(), c.shown);
        const int gold0 = DecodeData::Get(GAMESTATE::GOLD, 0), crystal0 = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
        const int normal0 = ItemManager::GetNormalChest(), epic0 = ItemManager::GetEpicChest();
        ASSERT_TRUE(Click(r->btnClaimReward.get()));
        StepFrames(1);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0) - gold0, c.gold);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0) - crystal0, c.crystal);
        EXPECT_EQ(ItemManager::GetNormalChest() - normal0, c.normal);
        EXPECT_EQ(ItemManager::GetEpicChest() - epic0, c.epic);
        EXPECT_EQ(Prefs::GetInt(c.claimKey, 0), 1);
        EXPECT_FALSE(r->objReward->activeSelf());
        // The reward popup shows what was paid.
        ASSERT_NE(UIRewardAll::instance.get(), nullptr);
        // Opening the tab again keeps the reward put away and pays nothing more.
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(1);
        p = OpenBossTab(level);
        EXPECT_FALSE(p->uiRewardBoss->objReward->activeSelf());
        p->uiRewardBoss->ClickClaimReward();
        EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0) - gold0, c.gold);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0) - crystal0, c.crystal);
    }
}

TEST_F(BossPickerTest, UnbeatenBossOffersItsRewardWithoutTheClaim) {
    auto* p = OpenBossTab(8);
    ASSERT_NE(p, nullptr);
    UIRewardBoss* r = p->uiRewardBoss.get();
    EXPECT_TRUE(r->objReward->activeSelf());
    EXPECT_FALSE(r->btnClaimReward->IsInteractable());
    EXPECT_FALSE(drawn::Frame::Now().ShowsPicture("UI/Fx/ClaimGlow", r->btnClaimReward->gameObject()));
    EXPECT_EQ(r->txtNormal->text(), "x1");
}

namespace {
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
Box BoxOf(engine::GameObject* g) {
    engine::Vector3 c[4];
    engine::RectTransform::Of(g)->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}
// Every shown, non-empty text under `root`, with its path.
std::vector<std::pair<std::string, Box>> ShownTexts(engine::GameObject* root) {
    std::vector<std::pair<std::string, Box>> out;
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>()) {
        if (t->gameObject()->activeInHierarchy() && !t->text().empty()) out.emplace_back(t->gameObject()->name() + " '" + t->text() + "'", BoxOf(t->gameObject()));
    }
    return out;
}
}  // namespace

// The level select's tabs as a player with a tournament running and bosses met sees them: no
// text of the boss tab or of the tournament tab lies over another, and a won level's stars sit
// under its tile, clear of its label.
TEST_F(BossPickerTest, TheTabsTextsStandApartAndWonLevelsShowTheirStarsUnderTheTile) {
    for (int level = 1; level <= 3; ++level) DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::to_string(level), level);
    ASSERT_NE(OpenBossTab(8), nullptr);
    UIChooseLevel* screen = UIChooseLevel::instance.get();
    screen->TournamentState->SetText(screenkit::Localize("title_tournament"));
    screen->TournamentClock->SetText("00:08:29");
    for (engine::GameObject* part : {OnlyBossTypeManager::instance->gameObject(), screen->btnTournament->gameObject()}) {
        SCOPED_TRACE(part->name());
        const auto texts = ShownTexts(part);
        EXPECT_GE(texts.size(), 2u);
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].second.Overlaps(texts[j].second)) << texts[i].first << " over " << texts[j].first;
    }
    ASSERT_TRUE(Click(screen->btnCampaign.get()));
    StepFrames(2);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        LevelItem* item = screen->listLevel[static_cast<size_t>(level - 1)].get();
        const Box label = BoxOf(item->txtLevel->gameObject());
        int shown = 0;
        for (auto& star : item->stars) {
            if (!star->activeInHierarchy()) continue;
            ++shown;
            const Box b = BoxOf(star.get());
            EXPECT_FALSE(b.Overlaps(label)) << "a star over the level's label";
            EXPECT_LT(b.top, label.bottom + 1.0f);
            EXPECT_NE(star->transform()->Find("Icon"), nullptr) << "a star draws its picture";
        }
        EXPECT_EQ(shown, level);
    }
}

TEST_F(BossPickerTest, DropChancesAndTheHelpPopup) {
    for (int subscribed : {0, 1}) {
        SCOPED_TRACE(subscribed);
        EngineTest::TearDown();
        SetUp();
        Prefs::SetInt(stored_keys::CRYSTAL_SUBCRIPTION, subscribed);
        ASSERT_NE(OpenBossTab(4), nullptr);
        auto* ui = UIChooseBoss::instance.get();
        const char* chances[2][3] = {{"20", "30", "40"}, {"30", "45", "60"}};
        engine::Text* texts[] = {ui->txtEasyPercentDrop.get(), ui->txtMediumPercentDrop.get(), ui->txtHardPercentDrop.get()};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(texts[i]->text(), screenkit::Localize("msg_drop", chances[subscribed][i]));
            EXPECT_EQ(texts[i]->color().g == 0.0f, subscribed == 1);
        }
    }
    ASSERT_TRUE(Click(UIChooseBoss::instance->btnHelpBoss.get()));
    StepFrames(2);
    auto* help = UIHelpBoss::Current();
    ASSERT_NE(help, nullptr);
    // The help says how boss mode works, not only how to close it.
    engine::Transform* words = help->transform()->Find("TxtHelp");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->gameObject()->GetComponent<engine::Text>()->text(), screenkit::Localize("txt_help_boss"));
    ASSERT_TRUE(Click(help->btnClose.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(UIHelpBoss::Current(), nullptr);
}

// Slot 20 is the first boss the game does not ship: reaching it loads "BundledBossPreview0" from
// "pack0" on the server, whose children fill slots 20-29. The download asks through the panel,
// which closes by its cancel button and by the back key without leaving the screen. The second
// visit loads nothing again.
TEST_F(BossPickerTest, ThePacksPreviewsFillTheirSlotsFromTheServerOnceAndThePanelAlwaysCloses) {
    auto* p = OpenBossTab(80);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->indexBossView, 19);
    for (int slot = hangar::kShippedBossViews; slot < OnlyBossTypeManager::kSlots; ++slot)
        EXPECT_FALSE(p->bossListView[static_cast<size_t>(slot)]) << "slot " << slot << " ships empty";
    MGLoadBundle& loader = MGLoadBundle::instance();
    const int downloads = loader.downloads;

    ASSERT_TRUE(Click(p->next.get()));
    ASSERT_TRUE(StepUntil([p] { return Settled(p) && p->indexBossView == 20; }, 120));
    EXPECT_EQ(loader.downloads, downloads + 1);
    EXPECT_EQ(loader.bundlesDownloaded["pack0"], MGLoadBundle::DownloadStatus::Success);
    for (int slot = 20; slot < 30; ++slot) {
        SCOPED_TRACE(slot);
        CheckBoss* v = p->bossListView[static_cast<size_t>(slot)].get();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->gameObject()->name(), "Boss" + std::to_string(slot + 1));
        EXPECT_EQ(v->lvBoss, 4 * (slot + 1));
        EXPECT_EQ(v->transform()->parent()->gameObject()->name(), "BundledBossPreview0(Clone)");
    }
    EXPECT_FALSE(p->bossListView[30]) << "the second pack waits for its own slots";
    EXPECT_EQ(Shown(p)->lvBoss, 84);
    EXPECT_EQ(p->txtLevelBoss->text(), "Boss 21");
    EXPECT_TRUE(p->bossListView[20]->activeObj->activeSelf()) << "boss 21 not met yet: locked";

    BundleDownloadPanel* panel = BundleDownloadPanel::Current();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShowed());
    EXPECT_EQ(panel->txtQuestion->text(), "Downloading new levels (6.19 MB)");
    EXPECT_FALSE(panel->popUpProg->activeSelf()) << "the bar goes when the download ends";
    ASSERT_TRUE(Click(panel->btnCancel.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(BundleDownloadPanel::Current(), nullptr);

    // Back and forth: the filled slots stay, nothing is fetched again.
    CheckBoss* first = p->bossListView[20].get();
    ASSERT_TRUE(Click(p->back.get()));
    ASSERT_TRUE(StepUntil([p] { return Settled(p) && p->indexBossView == 19; }, 120));
    ASSERT_TRUE(Click(p->next.get()));
    ASSERT_TRUE(StepUntil([p] { return Settled(p) && p->indexBossView == 20; }, 120));
    EXPECT_EQ(p->bossListView[20].get(), first);
    EXPECT_EQ(loader.downloads, downloads + 1);
    EXPECT_EQ(BundleDownloadPanel::Current(), nullptr) << "nothing downloaded, nothing asked";

    // The second pack from slot 30 on; the back key closes its panel and stays on the screen.
    for (int slot = 21; slot <= 30; ++slot) {
        ASSERT_TRUE(Click(p->next.get()));
        ASSERT_TRUE(StepUntil([p, slot] { return Settled(p) && p->indexBossView == slot; }, 120)) << slot;
    }
    EXPECT_EQ(loader.downloads, downloads + 2);
    EXPECT_EQ(p->bossListView[39]->lvBoss, 160);
    panel = BundleDownloadPanel::Current();
    ASSERT_TRUE(panel && panel->IsShowed());
    EXPECT_EQ(panel->txtQuestion->text(), "Downloading new levels (7.43 MB)");
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_EQ(BundleDownloadPanel::Current(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "ChoseLevel") << "the press only closed the panel";
}

// The panel's download button fetches every pack at once and says so on its label; after all
// have come it does nothing more. With the server gone and nothing cached the whole download
// fails, the player is told to check the connection, and a later try may start again.
TEST_F(BossPickerTest, DownloadAllFetchesEveryPackOnceAndAFailedPackFailsItAll) {
    auto* p = OpenBossTab(80);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Click(p->next.get()));
    ASSERT_TRUE(StepUntil([p] { return Settled(p) && p->indexBossView == 20; }, 120));
    BundleDownloadPanel* panel = BundleDownloadPanel::Current();
    ASSERT_TRUE(panel && panel->IsShowed());
    MGLoadBundle& loader = MGLoadBundle::instance();
    bool told = false, result = false;
    loader.callbackOnLoadedAll = [&](bool ok) {
        told = true;
        result = ok;
    };
    const int downloads = loader.downloads;
    ASSERT_TRUE(Click(panel->btnDownload.get()));
    EXPECT_EQ(loader.isDownloadedAll, 1);
    EXPECT_EQ(panel->txtDownload->text(), "DOWNLOADING...");
    ASSERT_TRUE(StepUntil([&] { return told; }, 120));
    EXPECT_TRUE(result);
    EXPECT_EQ(loader.isDownloadedAll, 2);
    EXPECT_EQ(loader.downloads, downloads + 1) << "pack0 was already here; only pack1 came";
    EXPECT_EQ(loader.bundlesDownloaded["pack1"], MGLoadBundle::DownloadStatus::Success);
    EXPECT_EQ(loader.cachedVersions["pack1"].size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "DOWNLOAD ALL: Finished successfully"));
    StepSeconds(0.5f);
    EXPECT_EQ(BundleDownloadPanel::Current(), nullptr) << "the panel goes when all are in";
    loader.OnClickDownloadAll();
    EXPECT_EQ(loader.isDownloadedAll, 2) << "done once";

    // A new run with an empty cache and no server.
    MGLoadBundle::ClearCache();
    EXPECT_TRUE(loader.cachedVersions["pack0"].empty());
    server.reset();
    told = false;
    loader.OnClickDownloadAll();
    ASSERT_TRUE(StepUntil([&] { return told; }, 120));
    EXPECT_FALSE(result);
    EXPECT_EQ(loader.isDownloadedAll, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DOWNLOAD ALL ERROR: Failed bundle pack"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DOWNLOAD ALL ERROR: One or more bundles failed to download"));
    EXPECT_EQ(Message(), screenkit::Localize("msg_check_internet"));
}

// With the server down and nothing cached, the first pack slot falls back to the last shipped
// boss and the player is told to check the connection.
TEST_F(BossPickerTest, WithoutThePackTheCarouselFallsBackToTheLastBossItHas) {
    server.reset();
    auto* p = OpenBossTab(100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->indexBossView, 19) << "boss 25 met, but only the first twenty are here";
    EXPECT_EQ(Shown(p)->lvBoss, 80);
    EXPECT_FALSE(p->bossListView[20]) << "no pack slot filled";
    EXPECT_EQ(Message(), screenkit::Localize("msg_check_internet"));
}

}  // namespace
