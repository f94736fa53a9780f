// Sign-in and the social graph against the real in-process server: the social login's profile
// steps, friends with their pictures, the app's scores, a second device of the same account
// restoring its cloud save, the avatar caches' bounds, the platforms' game sign-in and the
// invite milestones.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "../backend/BackendTestSupport.h"
#include "../server/ClanPeer.h"
#include "backend/messages/LeaderboardMessages.h"
#include "chat/ChatHandler.h"
#include "competitions/boards/FriendsStrip.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/SceneNames.h"
#include "hangar/TournamentHandler.h"
#include "hangar/UIChooseLevel.h"
#include "backend/identity/BackendIdentity.h"
#include "clans/TranferAcount.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/input/Device.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/NetworkReachability.h"
#include "framework/popups/PopupManager.h"
#include "hangar/HangarPrompts.h"
#include "liveops/HomeOffers.h"
#include "liveops/AchivermentManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "services/cloudsave/SyncGameManager.h"
#include "scenes/GameRegistry.h"
#include "server/store/Store.h"
#include "services/FBManager.h"
#include "services/SignInTask.h"
#include "social/AccountBinding.h"
#include "social/Avatars.h"
#include "social/DialogAccount.h"
#include "framework/screenkit/ScreenKit.h"
#include "social/PlatformGames.h"
#include "social/SocialSdk.h"
#include "social/Share.h"
#include <filesystem>
#include <fstream>
#include "social/UILoginFBReward.h"
#include "social/UISocialDialog.h"
#include "social/UIInputName.h"
#include "support/UiDriver.h"
#include "support/SeededAccounts.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

using social::SocialSdk;

int64_t Count(server::Store& store, const std::string& sql) {
    return store.WithConnection([&](sqlite3* db) {
        sqlite3_stmt* stmt = nullptr;
        int64_t n = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            n = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return n;
    });
}

class SocialTest : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        scenes::RegisterGame();
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        testsupport::VoidrushServer::Options options;
        options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
        options.adminToken = testsupport::kOperatorToken;
        server = std::make_unique<testsupport::VoidrushServer>(options);
        server->UseForGame();
        engine::Device::SetDeviceUniqueIdentifier("device-A");
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERAAAA");
    }
    void TearDown() override {
        BackendTest::TearDown();
        server.reset();
    }
    static std::string Text(std::string_view key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); }
    // The open message dialog showing `key`'s text, once it is there (nullptr when none came).
    DialogConfirm* DialogWith(std::string_view key) {
        RunUntil([&] {
            DialogConfirm* d = DialogConfirm::Current();
            return d && d->isShowed && d->textContent->text() == Text(key);
        });
        DialogConfirm* d = DialogConfirm::Current();
        return d && d->isShowed && d->textContent->text() == Text(key) ? d : nullptr;
    }
    void PressOk(DialogConfirm* d) {
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(d->gameObject(), "Frame/BtnOk")));
        StepSeconds(0.5f);
        Settle();
    }
    // The player presses a login button and signs in as `subject` in the network's dialog.
    // `secret`: the account's credential when another install made it (empty: this install's).
    void LogIn(const std::string& subject, const std::string& secret = "") {
        FBManager::Instance()->OnLoginClick([this](bool ok) { loginAnswers.push_back(ok); });
        ASSERT_TRUE(SocialSdk::loginDialog().open);
        SocialSdk::AcceptLogin(subject, "", secret);
        Settle();
    }
    // The seeded account handed to this install's player, as an operator hands one to a tester:
    // its first sign-in then sets the account's credential.
    void HandOver(const std::string& subject) { ASSERT_EQ(testsupport::HandSeededAccountToThisInstall(*server, subject), ""); }
    // A new install of another player on another device, with the profile it stores.
    void BecomeAnotherInstall(const std::string& device, const std::string& current) {
        engine::Prefs::DeleteAll();
        engine::Prefs::SetString(stored_keys::CURRENT_ID, current);
        engine::Device::SetDeviceUniqueIdentifier(device);
        BackendIdentity::ResetStatics();
        engine::DestroyImmediate(FBManager::Instance()->gameObject());
        engine::DestroyImmediate(SyncGameManager::Instance()->gameObject());
    }
    int64_t Links(const std::string& where) { return Count(server->store(), "SELECT count(*) FROM social_links WHERE " + where); }

    std::unique_ptr<testsupport::VoidrushServer> server;
    std::vector<bool> loginAnswers;
};

// The login reads the board of the friends the profile names, which puts them on their
// campaign levels of the map (two on one level stack and open the friends strip, one opens the
// friend's card), and renames the player's tournament entry.
TEST_F(SocialTest, ALoginReadsTheFriendsBoardWhichPutsFriendsOnTheMapAndRenamesTheTournamentEntry) {
    for (const auto& [id, level] : {std::pair{"100002", 3}, std::pair{"100003", 3}, std::pair{"100004", 5}}) {
        // Each friend is a player of its own linked to its social account (a social id is never
        // another's player id).
        servertest::ClanPeer peer(server->url(), "FR" + std::string(id));
        ASSERT_EQ(peer.id, "FR" + std::string(id));
        const std::string link = "INSERT INTO social_links VALUES ('fb', '" + std::string(id) + "', '" + peer.id + "')";
        server->store().WithConnection([&link](sqlite3* db) { return sqlite3_exec(db, link.c_str(), nullptr, nullptr, nullptr); });
        VaskClientLib::Data::UserScore score;
        score.n = "Friend " + std::string(id);
        score.c = level;
        VaskClientLib::Message::Impl::UpdateLeaderboardRequest record;
        record.score = score;
        ASSERT_EQ(peer.Send<VaskClientLib::Message::Impl::UpdateLeaderboardResponse>(record, "/api1/as/pack").status, 0);
    }
    ASSERT_TRUE(TournamentHandler::Init("PLAYERAAAA", "PLAYERAAAA", "before", 1, false));
    GAMESTATE::friend_.clear();
    // Signed in for the run, as a manager kept across scenes holds it.
    engine::DontDestroyOnLoad(FBManager::Instance()->gameObject());
    HandOver("100001");
    LogIn("100001");
    ASSERT_TRUE(RunUntil([] { return GAMESTATE::friend_.size() == 3; })) << "the friends with a board record";
    EXPECT_EQ(TournamentHandler::AsynUserInfo().nickname, "Aria Vance");
    if (DialogConfirm* greeting = DialogWith("txt_login_success")) PressOk(greeting);

    DecodeData::Set(GAMESTATE::LEVEL, 10);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kChoseLevel));
    StepFrames(3);
    auto avatarsOn = [](int level) {
        engine::GameObject* item = engine::GameObject::Find("ChooseLevel/GroupCampaign/Levels/Level" + std::to_string(level));
        int n = 0;
        if (!item) return -1;
        for (int i = 0; i < item->transform()->childCount(); ++i) {
            if (item->transform()->GetChild(i)->gameObject()->name().find("LevelFriendAvatar") != std::string::npos) ++n;
        }
        return n;
    };
    LevelItem* three = engine::GameObject::Find("ChooseLevel/GroupCampaign/Levels/Level3")->GetComponent<LevelItem>();
    ASSERT_TRUE(RunUntil([three] { return three->checkAvata; }));
    EXPECT_EQ(avatarsOn(3), 2) << "two friends: a stacked avatar";
    EXPECT_EQ(avatarsOn(5), 1);
    EXPECT_EQ(avatarsOn(4), 0);

    LevelItem* five = engine::GameObject::Find("ChooseLevel/GroupCampaign/Levels/Level5")->GetComponent<LevelItem>();
    ASSERT_TRUE(testsupport::Click(five->avataFriend->GetComponent<engine::Button>()));
    StepSeconds(0.5f);
    UIFriendLeaderboard* card = UIFriendLeaderboard::Current();
    ASSERT_TRUE(card && card->IsShowed());
    EXPECT_EQ(card->txtName->text(), "Friend 100004");
    // With the card open, the other avatars do not react.
    ASSERT_TRUE(testsupport::Click(three->avataFriend->GetComponent<engine::Button>()));
    EXPECT_EQ(GroupFriendsView::Existing(), nullptr);
    card->ClickClose();
    StepSeconds(0.5f);
    ASSERT_TRUE(testsupport::Click(three->avataFriend->GetComponent<engine::Button>()));
    StepSeconds(0.5f);
    GroupFriendsView* strip = GroupFriendsView::Existing();
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->checkShow);
    EXPECT_EQ(strip->friends.size(), 2u);
}

TEST_F(SocialTest, ALoginTakesTheVerifiedProfileMovesTheClanAndLinksOnceGreeted) {
    HandOver("100001");
    LogIn("100001");
    FBManager* fb = FBManager::Instance();
    EXPECT_TRUE(fb->isLogin);
    EXPECT_EQ(GAMESTATE::user_id, "100001");
    EXPECT_EQ(ChatHandler::Instance()->facebookId(), "100001") << "outgoing chat messages carry the social id";
    EXPECT_EQ(GAMESTATE::name, "Aria Vance");
    EXPECT_EQ(GAMESTATE::user_email, "aria@players.voidrush.invalid");
    EXPECT_EQ(fb->countFriend, 3);
    EXPECT_EQ(GAMESTATE::ListIdFriend, (std::vector<std::string>{"100002", "100003", "100004"}));
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::CURRENT_ID), "100001");
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::NAME_USER), "Aria Vance");
    EXPECT_EQ(TranferAcount::sent, 1) << "the device-made id's clan moves to the social id";
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::FIRST_LOGIN_FB), 1);
    EXPECT_EQ(DecodeData::Get(stored_keys::GOLD, 0), 1000);
    EXPECT_EQ(loginAnswers, std::vector<bool>{true});
    ASSERT_TRUE(getimagebyurl::Instance()->profilePic) << "the player's own picture arrived";
    EXPECT_EQ(getimagebyurl::Instance()->profilePic->width, 110);

    // The device is linked only once the greeting is closed.
    DialogConfirm* greeting = DialogWith("txt_login_success");
    ASSERT_TRUE(greeting);
    EXPECT_EQ(Links("account_id = '100001'"), 0);
    PressOk(greeting);
    EXPECT_EQ(Links("account_id = '100001' AND player_id = 'PLAYERAAAA'"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Facebooklogin"), 1);

    // Logging in again while logged in asks nothing and calls no one.
    loginAnswers.clear();
    fb->OnLoginClick([this](bool ok) { loginAnswers.push_back(ok); });
    EXPECT_FALSE(SocialSdk::loginDialog().open);
    Settle();
    EXPECT_TRUE(loginAnswers.empty());

    // The next start takes the login the SDK kept, without a dialog and without moving the clan again.
    engine::DestroyImmediate(fb->gameObject());
    FBManager* again = FBManager::Instance();
    again->InitFacebook = true;
    again->Start();
    Settle();
    EXPECT_TRUE(again->isLogin);
    EXPECT_FALSE(SocialSdk::loginDialog().open);
    EXPECT_EQ(TranferAcount::sent, 1);
}

TEST_F(SocialTest, ACancelledOrRefusedLoginChangesNothing) {
    FBManager* fb = FBManager::Instance();
    fb->OnLoginClick([this](bool ok) { loginAnswers.push_back(ok); });
    SocialSdk::CancelLogin();
    Settle();
    // An account the provider does not know is refused by the server: no login either.
    fb->OnLoginClick([this](bool ok) { loginAnswers.push_back(ok); });
    SocialSdk::AcceptLogin("no-such-account");
    Settle();
    EXPECT_FALSE(fb->isLogin);
    EXPECT_FALSE(SocialSdk::IsLoggedIn());
    EXPECT_TRUE(loginAnswers.empty()) << "a failed login calls no one back";
    EXPECT_EQ(GAMESTATE::user_id, "");
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::CURRENT_ID), "PLAYERAAAA");

    // A profile reply naming another account than the one the SDK holds changes nothing.
    HandOver("100002");
    LogIn("100002");
    const std::string before = engine::Prefs::GetString(stored_keys::CURRENT_ID);
    fb->OnProfileReply("", R"({"id":"100006","name":"Somebody","friends":{"data":[{"id":"1"}]}})");
    EXPECT_EQ(GAMESTATE::user_id, "100002");
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::CURRENT_ID), before);
    EXPECT_EQ(fb->countFriend, 2);
}

TEST_F(SocialTest, FriendsShowTheirPicturesAndTheAppsScoresCarryThePackedScore) {
    HandOver("100001");
    LogIn("100001");
    DecodeData::Set("SpaceShipDC4", 1);
    DecodeData::Set("PowerUpShipDC4", 2);
    DecodeData::Set("LimitPowerDC4", 1);
    DecodeData::Set(stored_keys::LEVEL, 25);
    AchivermentManager::maxStagePassEndless = 30;
    engine::Prefs::SetInt(stored_keys::COMBAT_POWER, 12345);
    FBManager* fb = FBManager::Instance();
    const int packed = fb->EndCode();
    EXPECT_EQ(fb->bitData, "0100" "010" "01" "0011001" "00011110" "01111011");
    bool posted = false;
    fb->Postscore(packed, [&](bool ok) { posted = ok; });
    Settle();
    EXPECT_TRUE(posted);

    // The friends' pictures, each downloaded once into the sprite cache.
    FBAvatarDownloader* avatars = FBAvatarDownloader::Instance();
    std::vector<engine::Image*> images;
    for (const std::string& id : GAMESTATE::ListIdFriend) {
        auto* image = engine::GameObject::Create("avatar")->AddComponent<engine::Image>();
        image->SetSprite("UI/DefaultAvatar");
        avatars->DownloadAvatar(image, id);
        images.push_back(image);
    }
    Settle();
    for (size_t i = 0; i < images.size(); ++i) EXPECT_EQ(images[i]->spriteName(), "avatar/" + GAMESTATE::ListIdFriend[i]);
    EXPECT_EQ(images[0]->spriteSize()->x, 110.0f);
    EXPECT_EQ(avatars->queriesSent, 3);

    fb->getscore();
    Settle();
    ASSERT_TRUE(fb->checkGet);
    ASSERT_EQ(fb->friends.size(), 1u) << "only the player has posted";
    const Friends& me = fb->friends[0];
    EXPECT_EQ(me.id, "100001");
    EXPECT_EQ(me.name, "Aria Vance");
    EXPECT_EQ(me.bestSpaceship, 4);
    EXPECT_EQ(me.power, 2);
    EXPECT_EQ(me.limit, 1);
    EXPECT_EQ(me.level, 25);
    EXPECT_EQ(me.highWaveEndless, 30);
    EXPECT_EQ(me.combatPower, 123);
}

TEST_F(SocialTest, PackingKeepsTheLowBitsOfEachField) {
    EXPECT_EQ(FBManager::Convert10to2(0, 3), "000");
    EXPECT_EQ(FBManager::Convert10to2(5, 2), "01");
    DecodeData::Set("SpaceShipDC9", 1);
    DecodeData::Set(stored_keys::LEVEL, 130);
    engine::Prefs::SetInt(stored_keys::COMBAT_POWER, 25600 + 300);
    FBManager* fb = FBManager::Instance();
    const int packed = fb->EndCode();
    EXPECT_EQ(fb->bitData.substr(0, 4), "1001");
    EXPECT_EQ(fb->bitData.substr(9, 7), "0000010") << "level 130 packs as 2";
    EXPECT_EQ(fb->bitData.substr(24, 8), "00000011") << "256 hundreds and more wrap";
    EXPECT_LT(packed, 0) << "a best ship of 8 or more sets the top bit";
}

TEST_F(SocialTest, TheAvatarCachesDropEverythingPastTheirBoundAndAFailedDownloadKeepsTheDefault) {
    HandOver("100001");
    LogIn("100001");
    FBAvatarDownloader* avatars = FBAvatarDownloader::Instance();
    auto image = [](const char* name) {
        auto* i = engine::GameObject::Create(name)->AddComponent<engine::Image>();
        i->SetSprite("UI/DefaultAvatar");
        return i;
    };
    // A picture the graph does not have: the default stays and nothing is cached.
    engine::Image* missing = image("missing");
    avatars->DownloadAvatar(missing, "999999");
    Settle();
    EXPECT_EQ(missing->spriteName(), "UI/DefaultAvatar");
    EXPECT_TRUE(avatars->cachedTextureImage.empty());

    // The same user twice after the first reply: one query.
    engine::Image* first = image("first");
    avatars->DownloadAvatar(first, "100002");
    Settle();
    avatars->DownloadAvatar(image("second"), "100002");
    EXPECT_EQ(avatars->queriesSent, 2);
    // A raw image does not find the sprite cache's picture.
    auto* raw = engine::GameObject::Create("raw")->AddComponent<engine::RawImage>();
    avatars->LoadOrDownloadAvatar(raw, "100002");
    Settle();
    EXPECT_EQ(avatars->queriesSent, 3);
    EXPECT_EQ(raw->textureName(), "avatar/100002");

    // An image destroyed before its reply: a UI image's sprite is not cached, a raw image's texture is.
    engine::Image* gone = image("gone");
    avatars->DownloadAvatar(gone, "100003");
    engine::DestroyImmediate(gone->gameObject());
    auto* goneRaw = engine::GameObject::Create("goneRaw")->AddComponent<engine::RawImage>();
    avatars->LoadOrDownloadAvatar(goneRaw, "100004");
    engine::DestroyImmediate(goneRaw->gameObject());
    Settle();
    EXPECT_FALSE(avatars->cachedTextureImage.count("100003"));
    EXPECT_TRUE(avatars->cachedTexture.count("100004"));

    // Past 110 entries the next request empties the cache before its own look-up.
    for (int n = 0; n < 110; ++n) avatars->cachedTextureImage.emplace("filler" + std::to_string(n), nullptr);
    ASSERT_EQ(avatars->cachedTextureImage.size(), 111u);
    const int sent = avatars->queriesSent;
    avatars->DownloadAvatar(image("after"), "100002");
    EXPECT_TRUE(avatars->cachedTextureImage.empty());
    EXPECT_EQ(avatars->queriesSent, sent + 1) << "a user shown earlier is fetched again";
    Settle();
    EXPECT_EQ(avatars->cachedTextureImage.size(), 1u);
}

TEST_F(SocialTest, ASecondDeviceSigningInToTheSameAccountGetsItsCloudSave) {
    HandOver("100001");
    LogIn("100001");
    PressOk(DialogWith("txt_login_success"));
    ASSERT_EQ(Links("account_id = '100001' AND player_id = 'PLAYERAAAA'"), 1);
    DecodeData::Set(stored_keys::GOLD, 4242);
    std::optional<SyncGameManager::SaveOutcome> saved;
    SyncGameManager::Instance()->SaveData([&](SyncGameManager::SaveOutcome o) { saved = o; });
    RunUntil([&] { return saved.has_value(); });
    ASSERT_EQ(saved, SyncGameManager::SaveOutcome::Saved);

    // Another install, another player on the server, cannot sign in to the account without
    // its credential; with the one the first install holds, it can.
    const std::string credential = social::AccountSecret("fb", "100001");
    BecomeAnotherInstall("device-B", "PLAYERBBBB");
    loginAnswers.clear();
    LogIn("100001");
    EXPECT_TRUE(loginAnswers.empty()) << "refused: a failed login calls no one back";
    EXPECT_FALSE(SocialSdk::IsLoggedIn());
    EXPECT_EQ(DecodeData::Get(stored_keys::GOLD, 0), 0);
    LogIn("100001", credential);
    PressOk(DialogWith("txt_login_success"));
    RunUntil([] { return DecodeData::Get(stored_keys::GOLD, 0) == 4242; });
    EXPECT_EQ(DecodeData::Get(stored_keys::GOLD, 0), 4242) << "the account's save was restored";
    EXPECT_EQ(Links("account_id = '100001'"), 1) << "the account stays linked to its first player";

    // A third install that names the account without signing in to it is refused and gets nothing.
    BecomeAnotherInstall("device-C", "PLAYERCCCC");
    FacebookSinginTask().OnLoggedInSuccess("100001", "Aria Vance");
    PressOk(DialogWith("txt_login_success"));
    ASSERT_TRUE(DialogWith("txt_msg_server_error"));
    EXPECT_EQ(DecodeData::Get(stored_keys::GOLD, 0), 0);
    EXPECT_EQ(engine::Prefs::GetString("linkFaild"), "100001");
}

TEST_F(SocialTest, PlatformSignInBindsTheLocalUserAndIgnoresARepeatedCall) {
    SyncGameManager* manager = SyncGameManager::Instance();
    auto* google = dynamic_cast<GoogleSinginTask*>(manager->google());
    ASSERT_TRUE(google);
    // Logging out while not logged in does nothing, not even the clean-up.
    engine::Prefs::SetString(stored_keys::LINK_VALIDATE, "kept");
    google->Logout(true);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::LINK_VALIDATE), "kept");

    // No local user on the device: the login fails with its message.
    google->LogIn();
    Settle();
    EXPECT_TRUE(DialogWith("txt_login_faild"));
    PressOk(DialogConfirm::Current());

    social::PlatformGames::SetLocalUser("gmail", {"g-4821", "Gale", ""});
    google->LogIn();
    google->LogIn();
    EXPECT_EQ(social::PlatformGames::authentications(), 2) << "the repeated call only warns";
    PressOk(DialogWith("txt_login_success"));
    EXPECT_TRUE(google->IsLoggedIn());
    EXPECT_EQ(google->GetId(), "g-4821");
    EXPECT_EQ(manager->GetLoggedInAccount(), AccountType::Google);
    EXPECT_EQ(Links("provider = 'gmail' AND account_id = 'g-4821' AND player_id = 'PLAYERAAAA'"), 1);

    // Authenticated already: success at once, without activating the client; its logout then
    // signs nothing out of the platform.
    GoogleSinginTask fresh;
    fresh.LogIn();
    EXPECT_FALSE(fresh.mPlayGamesPlatform);
    fresh.Logout(false);
    EXPECT_FALSE(fresh.IsLoggedIn());
    EXPECT_TRUE(social::PlatformGames::Authenticated("gmail"));
}

TEST_F(SocialTest, InviteMilestonesPayOnceEach) {
    HandOver("100001");
    LogIn("100001");  // three friends
    PressOk(DialogWith("txt_login_success"));
    UILoginFBReward* popup = UILoginFBReward::Instance();
    popup->Show();
    StepFrames(2);
    EXPECT_EQ(popup->txtFriend->text(), "3");
    EXPECT_EQ(popup->checkget, (std::array<bool, 4>{true, true, false, false}));
    const int gold = DecodeData::Get(stored_keys::GOLD, 0);
    popup->ClickClaim1();
    popup->ClickClaim1();
    popup->ClickClaim3();
    EXPECT_EQ(DecodeData::Get(stored_keys::GOLD, 0), gold + 1000);
    EXPECT_EQ(engine::Prefs::GetInt("GoldInvite1"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("GoldInvite3"), 0);

    struct Case {
        int friends;
        std::array<bool, 4> claimable;
        int gold, crystal;
    };
    // Claimed so far: milestone 1. Each row claims what it can.
    const Case cases[] = {
        {3, {false, true, false, false}, 3000, 2},
        {12, {false, false, true, false}, 10000, 10},
        {25, {false, false, false, true}, 30000, 20},
        {25, {false, false, false, false}, 0, 0},
    };
    FBManager* fb = FBManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friends);
        fb->countFriend = c.friends;
        popup->CheckFriendReward();
        EXPECT_EQ(popup->checkget, c.claimable);
        const int g = DecodeData::Get(stored_keys::GOLD, 0), cr = DecodeData::Get(stored_keys::CRYSTAl, 0);
        for (int k = 1; k <= 4; ++k) popup->ClickClaim(k);
        EXPECT_EQ(DecodeData::Get(stored_keys::GOLD, 0) - g, c.gold);
        EXPECT_EQ(DecodeData::Get(stored_keys::CRYSTAl, 0) - cr, c.crystal);
    }
    // Logged out: nothing is claimable, whatever was claimed.
    fb->isLogin = false;
    popup->CheckFriendReward();
    EXPECT_EQ(popup->txtFriend->text(), "0");
    EXPECT_EQ(popup->checkget, (std::array<bool, 4>{}));
}

// The service popup opens the rewards popup; signing in from it shows the friends the network
// names for the account and pays the first login and the milestones they reach, each once.
TEST_F(SocialTest, SigningInFromTheRewardsPopupShowsTheFriendsAndPaysTheirMilestonesOnce) {
    UIService* service = UIService::Instance();
    service->Show();
    StepSeconds(0.5f);
    ASSERT_TRUE(testsupport::Click(service->btnInviteReward.get()));
    StepSeconds(0.5f);
    UILoginFBReward* popup = UILoginFBReward::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShowed);
    EXPECT_EQ(popup->txtFriend->text(), "0");
    EXPECT_TRUE(popup->goldFB->activeSelf()) << "the first-login reward is still to win";
    EXPECT_EQ(popup->checkget, (std::array<bool, 4>{}));

    const int gold = DecodeData::Get(stored_keys::GOLD, 0);
    ASSERT_TRUE(testsupport::Click(popup->btnLogin.get()));
    ASSERT_TRUE(SocialSdk::loginDialog().open);
    HandOver("100001");
    SocialSdk::AcceptLogin("100001", "", "");  // three friends on the network
    Settle();
    PressOk(DialogWith("txt_login_success"));
    EXPECT_EQ(popup->txtFriend->text(), "3") << "the open popup shows the friends the profile named";
    EXPECT_EQ(popup->txtLogin->text(), Text("btn_invite_fr"));
    EXPECT_FALSE(popup->goldFB->activeSelf());
    EXPECT_EQ(popup->checkget, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(DecodeData::Get(stored_keys::GOLD, 0), gold + 1000) << "the first login pays once";

    ASSERT_TRUE(testsupport::Click(popup->listBtnClaim[0].get()));
    ASSERT_TRUE(testsupport::Click(popup->listBtnClaim[1].get()));
    EXPECT_FALSE(testsupport::Click(popup->listBtnClaim[2].get())) << "not reached: the claim takes no press";
    Settle();
    // Paid: the claims take no second press, and one reaching the handler pays nothing more.
    EXPECT_FALSE(testsupport::Click(popup->listBtnClaim[0].get()));
    EXPECT_FALSE(testsupport::Click(popup->listBtnClaim[1].get()));
    for (int milestone = 1; milestone <= 3; ++milestone) popup->ClickClaim(milestone);
    Settle();
    EXPECT_EQ(DecodeData::Get(stored_keys::GOLD, 0), gold + 1000 + 1000 + 3000);
    EXPECT_EQ(engine::Prefs::GetInt("GoldInvite2"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("GoldInvite3"), 0);

    // A later profile read (the next start) pays nothing again.
    FBManager::Instance()->getinfo([](bool) {});
    Settle();
    EXPECT_EQ(popup->checkget, (std::array<bool, 4>{}));
    ASSERT_TRUE(testsupport::Click(popup->btnClose.get()));
    StepSeconds(0.5f);
    EXPECT_FALSE(UILoginFBReward::Current() && UILoginFBReward::Current()->isShowed);
}

TEST_F(SocialTest, SharingHandsTheFreshCaptureToTheSheetAndUploadsPhotos) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("share_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    Share::SetPersistentDataPath(folder.string());
    const std::string picture = std::string(VOIDRUSH_RESOURCE_DIR) + "/server/social/pictures/avatar_100001.png";
    int captures = 0;
    // The frame as the run loop's off-screen drawing would write it; each capture is a new file.
    Share::SetCapture([&](const std::string& path, std::string*) {
        ++captures;
        return std::filesystem::copy_file(picture, path, std::filesystem::copy_options::overwrite_existing);
    });
    Share* share = Share::Instance();
    share->ShareScreenshotWithText(" Hey, This is my game progress in Voidrush ");
    StepFrames(3);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "stale.png") << "x";
    share->ShareScreenshotWithText("Room Code: 123456");
    StepFrames(3);
    ASSERT_EQ(Share::sheets().size(), 2u);
    EXPECT_EQ(captures, 2) << "each share captures anew";
    EXPECT_EQ(Share::sheets()[1].body, "Room Code: 123456");
    EXPECT_EQ(Share::sheets()[1].file, (folder / "screenshot.png").string());
    EXPECT_EQ(Share::sheets()[1].mimeType, "image/png");
    share->Clear_SavedScreenShots();
    EXPECT_FALSE(std::filesystem::exists(folder / "screenshot.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "stale.png"));

    FBManager* fb = FBManager::Instance();
    for (auto [bet, line] : {std::pair{3, "Room info: Code 123456, Gold 3000. "}, std::pair{11, "Room info: Code 123456, Crystal x5. "},
                             std::pair{0, "Room info: Code 123456, Gold 0. "}}) {
        fb->shareMessage(123456, bet);
        const std::string& text = Share::intents().back().text;
        EXPECT_EQ(text.substr(0, text.find('\n')), line);
    }
    EXPECT_EQ(Share::intents().back().subject, "Invitation received");

    HandOver("100001");
    LogIn("100001");
    PressOk(DialogWith("txt_login_success"));
    fb->StartCoroutine(fb->ShareScreenShot("my profile"));
    RunUntil([&] { return DialogConfirm::Current() && DialogConfirm::Current()->isShowed; });
    Settle();
    EXPECT_EQ(Count(server->store(), "SELECT count(*) FROM social_photos WHERE subject = '100001'"), 1);
    ASSERT_TRUE(DialogConfirm::Current());
    EXPECT_EQ(DialogConfirm::Current()->textContent->text(), "Share your profile successful!");
    Share::SetCapture(nullptr);
    std::filesystem::remove_all(folder);
}

TEST_F(SocialTest, TheServicePopupSharesAndInvitesOnlyForASignedInPlayer) {
    const size_t shared = SocialSdk::sharedLinks().size();
    // Signed out: share closes the popup for the login prompt and shares nothing.
    UIService* service = UIService::Instance();
    ASSERT_NE(service, nullptr);
    service->Show();
    StepSeconds(0.5f);
    ASSERT_TRUE(testsupport::Click(service->btnShareGame.get()));
    StepSeconds(1.0f);
    EXPECT_TRUE(UIService::Current() == nullptr || !UIService::Current()->IsShowed());
    PopupLoginFB* login = PopupLoginFB::Current();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->IsShowed());
    EXPECT_EQ(SocialSdk::sharedLinks().size(), shared);
    ASSERT_TRUE(testsupport::Click(login->btnClose.get()));
    StepSeconds(1.0f);

    // Signed in against the server: the game's page in the share-link dialog, and the invite
    // dialog.
    HandOver("100001");
    LogIn("100001");
    ASSERT_TRUE(FBManager::Instance()->isLogin);
    while (VASKPlugins::PopupManager* m = VASKPlugins::PopupManager::Instance()) {
        if (!m->SequenceHidePopup()) break;
        StepSeconds(0.5f);
    }
    service = UIService::Instance();
    service->Show();
    StepSeconds(0.5f);
    ASSERT_TRUE(testsupport::Click(service->btnShareGame.get()));
    Settle();
    ASSERT_EQ(SocialSdk::sharedLinks().size(), shared + 1);
    EXPECT_NE(SocialSdk::sharedLinks().back().contentUrl.find("com.voidrush.game"), std::string::npos);
    EXPECT_TRUE(service->IsShowed());
    ASSERT_TRUE(testsupport::Click(service->btnInvite.get()));
    StepSeconds(0.5f);
    UiInviteFr* invite = UiInviteFr::Current();
    ASSERT_NE(invite, nullptr) << "the friends' invitation list opens first";
    ASSERT_TRUE(invite->IsShowed());
    ASSERT_TRUE(testsupport::Click(invite->btnInvite.get()));
    Settle();
    EXPECT_TRUE(SocialSdk::appRequestDialog().open);
    SocialSdk::CancelAppRequest();
    Settle();
}

// The network's log-in dialog as the player meets it from the name prompt: it shows itself; cancel
// changes nothing; OK signs in as this install's own account, the same one every time; a sign-in
// the network cannot take, or no connection at all, is said so.
TEST_F(SocialTest, TheLoginDialogShowsItselfAndItsAnswersSignInOrSaySoOnce) {
    const auto openPrompt = [this] {
        UIInputName* prompt = UIInputName::Instance();
        prompt->Show(nullptr);
        StepSeconds(0.5f);
        EXPECT_TRUE(testsupport::Click(testsupport::FindButton(prompt->gameObject(), "Frame/BtnFacebook")));
        StepSeconds(0.5f);
        UISocialDialog* d = UISocialDialog::Current();
        return d && d->isShowed && d->kind == UISocialDialog::Kind::Login ? d : nullptr;
    };
    const auto answer = [this](UISocialDialog* d, const char* button) {
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(d->gameObject(), button)));
        StepSeconds(0.5f);
        Settle();
    };

    UISocialDialog* dialog = openPrompt();
    ASSERT_NE(dialog, nullptr) << "the tap shows the network's dialog";
    EXPECT_TRUE(SocialSdk::loginDialog().open);
    answer(dialog, "Frame/BtnNo");
    EXPECT_FALSE(SocialSdk::loginDialog().open);
    EXPECT_FALSE(SocialSdk::IsLoggedIn());
    EXPECT_FALSE(UISocialDialog::Current() && UISocialDialog::Current()->isShowed);
    EXPECT_FALSE(DialogConfirm::Current() && DialogConfirm::Current()->isShowed) << "a cancel is no failure";

    dialog = openPrompt();
    ASSERT_NE(dialog, nullptr);
    answer(dialog, "Frame/BtnYes");
    ASSERT_TRUE(SocialSdk::IsLoggedIn());
    EXPECT_TRUE(FBManager::Instance()->isLogin);
    EXPECT_EQ(Count(server->store(), "SELECT count(*) FROM social_bindings WHERE subject = '" + UISocialDialog::InstallAccount() + "'"), 1);
    EXPECT_FALSE(UIInputName::Current() && UIInputName::Current()->isShowed) << "the prompt gives way to the account";
    const std::string account = SocialSdk::UserId();
    EXPECT_EQ(account, UISocialDialog::InstallAccount());

    // Signed out again, the next log-in from this install finds the same account.
    SocialSdk::LogOut();
    FBManager::Instance()->isLogin = false;
    while (VASKPlugins::PopupManager* m = VASKPlugins::PopupManager::Instance()) {
        if (!m->SequenceHidePopup()) break;
        StepSeconds(0.5f);
    }
    dialog = openPrompt();
    ASSERT_NE(dialog, nullptr);
    // The network goes away while the player reads the dialog: the yes is answered with the failure.
    server.reset();
    answer(dialog, "Frame/BtnYes");
    EXPECT_FALSE(SocialSdk::IsLoggedIn());
    EXPECT_NE(DialogWith("txt_login_faild"), nullptr);

    // No connection at all: the tap says so and opens no dialog.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    NetworkReachability::SetReachable(false);
    EXPECT_EQ(openPrompt(), nullptr);
    EXPECT_NE(DialogWith("msg_check_internet"), nullptr);
}

// Invitations go out from a signed-in account through the network's dialog, which shows itself:
// OK sends one, cancel none.
TEST_F(SocialTest, TheInviteDialogShowsItselfAndSendsOnlyOnOk) {
    UiInviteFr* invite = UiInviteFr::Instance();
    invite->Show();
    StepSeconds(0.5f);
    // Signed out, the invitation asks for the log-in first.
    ASSERT_TRUE(testsupport::Click(invite->btnInvite.get()));
    StepSeconds(0.5f);
    ASSERT_TRUE(UISocialDialog::Current() && UISocialDialog::Current()->isShowed);
    EXPECT_EQ(UISocialDialog::Current()->kind, UISocialDialog::Kind::Login);
    EXPECT_FALSE(SocialSdk::appRequestDialog().open);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(UISocialDialog::Current()->gameObject(), "Frame/BtnYes")));
    StepSeconds(0.5f);
    Settle();
    ASSERT_TRUE(SocialSdk::IsLoggedIn());
    // The greeting that follows a first log-in is put away, back to the invitation list.
    for (int guard = 0; guard < 10; ++guard) {
        VASKPlugins::PopupManager* m = VASKPlugins::PopupManager::Instance();
        if (!m || m->TopPopup() == invite || !m->SequenceHidePopup()) break;
        StepSeconds(0.5f);
    }
    ASSERT_TRUE(invite->IsShowed());

    const int sent = SocialSdk::appRequestDialog().sent;
    for (const char* button : {"Frame/BtnNo", "Frame/BtnYes"}) {
        ASSERT_TRUE(testsupport::Click(invite->btnInvite.get()));
        StepSeconds(0.5f);
        UISocialDialog* d = UISocialDialog::Current();
        ASSERT_TRUE(d && d->isShowed && d->kind == UISocialDialog::Kind::Invite) << button;
        EXPECT_TRUE(SocialSdk::appRequestDialog().open);
        ASSERT_TRUE(testsupport::Click(testsupport::FindButton(d->gameObject(), button)));
        StepSeconds(0.5f);
        Settle();
        EXPECT_FALSE(SocialSdk::appRequestDialog().open);
    }
    EXPECT_EQ(SocialSdk::appRequestDialog().sent, sent + 1) << "only the OK sent one";
}

TEST_F(SocialTest, TheAccountPopupLogsOutTheOtherAccountFirstAndLogsOutAfterTheWarning) {
    HandOver("100001");
    LogIn("100001");
    if (DialogConfirm* greeting = DialogWith("txt_login_success")) PressOk(greeting);
    ASSERT_EQ(SyncGameManager::Instance()->GetLoggedInAccount(), AccountType::Facebook);
    // The own profile card's account button opens it.
    UIFriendLeaderboard* card = UIFriendLeaderboard::Instance();
    ASSERT_NE(card, nullptr);
    card->Show(GAMESTATE::Us, nullptr, true, "--", "--");
    StepSeconds(0.5f);
    ASSERT_TRUE(card->btnAccount->gameObject()->activeInHierarchy());
    ASSERT_TRUE(testsupport::Click(card->btnAccount.get()));
    StepSeconds(0.5f);
    DialogAccount* account = DialogAccount::Current();
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(account->IsShowed());
    EXPECT_TRUE(account->isLoginFacebook);
    // Each row names its own account, so the two shown buttons never read the same.
    EXPECT_EQ(account->FacebookBtnText->text(), screenkit::Localize("txt_logout_from", "Facebook"));
    EXPECT_EQ(account->GoogleBtnText->text(), screenkit::Localize("txt_login_with", "Google"));
    EXPECT_NE(account->FacebookBtnText->text(), account->GoogleBtnText->text());
    EXPECT_FALSE(account->GameCenterBtn->gameObject()->activeSelf());

    // Another account's button asks to log out of this one first and starts no login.
    ASSERT_TRUE(testsupport::Click(account->GoogleBtn.get()));
    DialogConfirm* ask = DialogWith("txt_msg_logout_confirm");
    ASSERT_NE(ask, nullptr);
    ask->OnClickNo();
    StepSeconds(0.5f);
    EXPECT_EQ(SyncGameManager::Instance()->GetLoggedInAccount(), AccountType::Facebook);

    // Its own button warns; the success is told first and closing it logs out.
    ASSERT_TRUE(testsupport::Click(account->FacebookBtn.get()));
    DialogConfirm* warn = DialogWith("txt_msg_warning_logout");
    ASSERT_NE(warn, nullptr);
    warn->OnClickYes();
    StepSeconds(0.5f);
    DialogConfirm* done = DialogWith("txt_logout_success");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(SyncGameManager::Instance()->GetLoggedInAccount(), AccountType::Facebook);
    PressOk(done);
    EXPECT_EQ(SyncGameManager::Instance()->GetLoggedInAccount(), AccountType::None);
    StepSeconds(0.5f);
    // (The logout's own screens may have taken the popup's place.)
    if (DialogAccount* still = DialogAccount::Current(); still && still->IsShowed()) {
        EXPECT_EQ(still->FacebookBtnText->text(), screenkit::Localize("txt_login_with", "Facebook"));
        EXPECT_NE(still->FacebookBtnText->text(), still->GoogleBtnText->text());
        ASSERT_TRUE(testsupport::Click(still->closeBtn.get()));
        StepSeconds(0.5f);
    }
}

}  // namespace
