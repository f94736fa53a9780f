// Remote awards and gift codes as the player meets them: an award waits for the gift scene,
// which shows up to three items and grants everything once; the parts applied at once (level,
// VIP, drones, event coins) within the game's ranges; a gift code typed into the entry popup and
// redeemed on the real server; the promotional code once per device; the operators' message.
#include <gtest/gtest.h>

#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "engine/ui/Button.h"
#include "liveops/UIDialogMessage.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/popups/PopupManager.h"
#include "hangar/DrawnFrame.h"
#include "liveops/Giftcontrol.h"
#include "liveops/HandleAward.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/HomeOffers.h"
#include "liveops/ManagerGift.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "server/http/VoidrushServer.h"
#include "services/FirebaseManager.h"
#include "support/EngineTest.h"
#include "support/FingerTap.h"
#include "support/UiDriver.h"
#include "support/StallingProxy.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

using engine::Prefs;
using testsupport::Click;

testsupport::VoidrushServer::Options Seeded() {
    testsupport::VoidrushServer::Options options;
    options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    return options;
}

class GiftTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
        server.UseForGame();
    }
    void TearDown() override {
        engine::net::WebRequest::AbortAll();
        EngineTest::TearDown();
    }
    ManagerGift* OpenGift() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Gift"));
        StepFrames(2);
        return engine::GameObject::Find("Gift") ? engine::GameObject::Find("Gift")->GetComponent<ManagerGift>() : nullptr;
    }
    static int ShownItems(ManagerGift* gift) {
        int shown = 0;
        for (auto& icon : gift->imgItem) shown += icon->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
    static void Award(const std::string& title, const std::string& set1, const std::string& set2 = "",
                      const std::string& set3 = "") {
        GAMESTATE::award = ::Award{title, set1, set2, set3};
        GAMESTATE::IsGift = 1;
        HandleAward::OK_Start();
    }
    bool InScene(const char* name) { return engine::SceneManager::GetActiveScene().name == name; }
    testsupport::VoidrushServer server{Seeded()};
};

TEST_F(GiftTest, TheAllPlayersAwardWaitsForTheGiftSceneAndIsGrantedOnce) {
    server.PutNode("Control", R"({"isGiveForAllUser":1})");
    server.PutNode("Award/AllUser", R"({"Tit":"winter","Set1":"{\"coin\": 500, \"DanB\": 5}","Set2":"","Set3":""})");
    const int gold = GoldInapp::gold, crystal = GoldInapp::crystal;
    FirebaseManager::Instance();
    StepFrames(6);
    ASSERT_EQ(GAMESTATE::IsGift, 1);
    EXPECT_EQ(GoldInapp::gold, gold) << "nothing is granted before the gift scene";
    EXPECT_EQ(GoldInapp::crystal, crystal);

    ManagerGift* gift = OpenGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->txtTitle->text(), "winter");
    EXPECT_EQ(ShownItems(gift), 2);
    {
        // Each tile draws what it gives beside how many.
        const auto frame = drawn::Frame::Now();
        EXPECT_TRUE(frame.ShowsPicture("IconGold", gift->imgItem[0]->gameObject()));
        EXPECT_TRUE(frame.ShowsText("x500", gift->txtItem[0]->gameObject()));
        EXPECT_TRUE(frame.ShowsPicture("IconCrystal", gift->imgItem[1]->gameObject())) << "crystals are kind 3";
        EXPECT_TRUE(frame.ShowsText("x5", gift->txtItem[1]->gameObject()));
    }
    EXPECT_EQ(GoldInapp::gold, gold + 500);
    EXPECT_EQ(GoldInapp::crystal, crystal + 5);
    EXPECT_EQ(GAMESTATE::IsGift, 0);

    gift = OpenGift();
    EXPECT_EQ(ShownItems(gift), 0);
    EXPECT_EQ(GoldInapp::gold, gold + 500) << "opening the scene again grants nothing";
    // The scene has a way out.
    EXPECT_TRUE(Click(gift->btnClose.get()));
    EXPECT_TRUE(StepUntil([&] { return InScene("Home"); }, 600));
}

TEST_F(GiftTest, WhatAnAwardChangesAtOnceStaysWithinTheGamesRanges) {
    struct Case {
        const char* name;
        const char* set1;
        int startLevel;
        int level, stars10, vip, vipPoint, drone3, eventCoins;
    };
    const Case cases[] = {
        {"level 10", R"({"level": 10})", 1, 10, 3, 0, 0, 0, 0},
        {"a level never takes the player back", R"({"level": 10})", 40, 40, 0, 0, 0, 0, 0},
        {"a level past the campaign", R"({"level": 500})", 1, 1, 0, 0, 0, 0, 0},
        {"VIP with points", R"({"Vip": 5, "VipPoint": 300})", 1, 1, 0, 5, 300, 0, 0},
        {"VIP without points changes nothing", R"({"Vip": 5, "VipPoint": 0})", 1, 1, 0, 0, 0, 0, 0},
        {"a VIP level past 12", R"({"Vip": 40, "VipPoint": 300})", 1, 1, 0, 0, 0, 0, 0},
        {"a drone and event coins", R"({"Drone3": 1, "eventCoin": 25})", 1, 1, 0, 0, 0, 1, 25},
        {"negative values give nothing", R"({"eventCoin": -25, "Drone3": -1, "level": -4})", 1, 1, 0, 0, 0, 0, 0},
        {"not an object", R"([1, 2, 3])", 1, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        DecodeData::Set(GAMESTATE::LEVEL, c.startLevel);
        Award(c.name, c.set1);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::LEVEL, 1), c.level);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::PASS_CAMPAIGN + "10", 0), c.stars10);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::PASS_CAMPAIGN + "1", 0), c.stars10);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::VIP, 0), c.vip);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::VIP_POINT, 0), c.vipPoint);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::MINI_SHIP + "3", 0), c.drone3);
        EXPECT_EQ(DecodeData::Get(stored_keys::EVENT_COIN + GAMESTATE::nameEvent, 0), c.eventCoins);
        EXPECT_TRUE(HandleAward::ID_Set1.empty()) << "no item waits for the gift scene";
    }
}

TEST_F(GiftTest, TheGiftSceneShowsThreeItemsGrantsAllAndUnlocksFromItsTables) {
    // An award replaced before the scene opens: only the newest one's items are granted.
    Award("older", R"({"coin": 999, "DanP": 7})");
    const int gold = GoldInapp::gold;
    const int power = Prefs::GetInt("NumPower"), life = Prefs::GetInt("NumLife"), super = Prefs::GetInt("NumSuper");
    const int epic = ItemManager::GetEpicChest();
    Award("newer", R"({"coin": 100, "B": 2, "Heart": 3, "SungLaser": 1, "epicChest": 4})", R"({"Data": 12})",
          R"({"Data": 31})");
    ManagerGift* gift = OpenGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->txtTitle->text(), "newer");
    EXPECT_EQ(ShownItems(gift), 3);
    EXPECT_EQ(GoldInapp::gold, gold + 100);
    EXPECT_EQ(Prefs::GetInt("NumPower"), power + 2);
    EXPECT_EQ(Prefs::GetInt("NumLife"), life + 3);
    EXPECT_EQ(Prefs::GetInt("NumSuper"), super);
    EXPECT_EQ(DecodeData::Get(stored_keys::SPACE_SHIP + std::string("5"), 0), 1);
    EXPECT_EQ(ItemManager::GetEpicChest(), epic + 4);
    // Set2 entry 12 is the second card at grade 2; Set3 entry 31 the first super wing.
    const ManagerGift::Set2Entry& card = ManagerGift::Set2Table()[11];
    EXPECT_EQ(DecodeData::Get(card.nameindex, 0), 2);
    EXPECT_TRUE(gift->panelSet2->activeSelf());
    EXPECT_EQ(gift->txtSet2->text(), card.name);
    EXPECT_EQ(DecodeData::Get(stored_keys::SUPER_WING + std::string("1"), 0), 1);

    // A card the player holds higher is not lowered; an index past a table unlocks nothing.
    DecodeData::Set(card.nameindex, 4);
    Award("tables", "", R"({"Data": 12})", R"({"Data": 99})");
    gift = OpenGift();
    EXPECT_EQ(DecodeData::Get(card.nameindex, 0), 4);
    EXPECT_FALSE(gift->panelSet3->activeSelf());
    EXPECT_EQ(ShownItems(gift), 0);
}

TEST_F(GiftTest, EveryKindOfItemShowsItsPictureInTheGiftScene) {
    // Drawn as the game's window draws: a tile whose picture has no drawing is a blank panel.
    drawn::GameLooks looks;
    const char* keys[] = {"coin",      "B",        "DanB",      "DanP",       "Heart",      "Bomb",       "Shield",
                          "SungDo",    "SungXanh", "SungVang",  "SungDuoi",   "SungLaser",  "SungLan",    "SungXuyen",
                          "SungHaiTac", "SungHuyDiet", "Sung10", "pice",      "normalChest", "epicChest"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        Award(std::string("kind ") + key, std::string(R"({")") + key + R"(": 3})");
        ManagerGift* gift = OpenGift();
        ASSERT_NE(gift, nullptr);
        ASSERT_EQ(ShownItems(gift), 1);
        StepFrames(1);
        const auto frame = drawn::Frame::Now();
        const auto& sprite = gift->imgItem[0]->sprite();
        EXPECT_TRUE(frame.DrawsItsPicture(gift->imgItem[0]->gameObject())) << (sprite ? sprite->name : "no sprite");
        EXPECT_TRUE(frame.ShowsText("3", gift->txtItem[0]->gameObject()));
    }
}

TEST_F(GiftTest, EveryUnlockTheServerAcceptsShowsAndUnlocksInTheGiftScene) {
    // The server takes third-set entries 1 to 40; the last ones are the top drones.
    for (int entry : {1, 36, 37, 38, 39, 40}) {
        SCOPED_TRACE(entry);
        Award("unlock " + std::to_string(entry), "", "", R"({"Data": )" + std::to_string(entry) + "}");
        ManagerGift* gift = OpenGift();
        ASSERT_NE(gift, nullptr);
        ASSERT_LE(entry, static_cast<int>(ManagerGift::Set3Table().size()));
        const ManagerGift::Set3Entry& row = ManagerGift::Set3Table()[static_cast<size_t>(entry - 1)];
        EXPECT_TRUE(gift->panelSet3->activeSelf());
        EXPECT_EQ(gift->txtSet3->text(), row.name);
        EXPECT_EQ(DecodeData::Get(row.nameindex, 0), 1);
    }
    EXPECT_EQ(ItemManager::GetMiniShip(8), 1) << "entry 40 owns drone 8";
}

class GiftCodeEntry : public GiftTest {
protected:
    // The service popup's gift button, then the intro's gift-code button: the entry popup.
    UIDialogGiftCode* OpenEntry() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        UIService* service = UIService::Instance();
        service->Show();
        StepSeconds(1.0f);
        EXPECT_TRUE(Click(service->btnGift.get()));
        StepSeconds(1.0f);
        UIFirstOpenGiftCode* intro = UIFirstOpenGiftCode::Current();
        EXPECT_TRUE(intro && intro->IsShowed());
        if (!intro) return nullptr;
        EXPECT_TRUE(Click(intro->btnGiftCode.get()));
        StepSeconds(1.0f);
        UIDialogGiftCode* entry = UIDialogGiftCode::Current();
        EXPECT_TRUE(entry && entry->IsShowed());
        return entry;
    }
    bool Typed(UIDialogGiftCode* entry, const std::string& code) {
        entry->input->SetText(code);
        return Click(entry->btnConfirm.get());
    }
    static int Gold() { return DecodeData::Get(GAMESTATE::GOLD, 0); }
    static int Crystals() { return DecodeData::Get(GAMESTATE::CRYSTAl, 0); }
    static bool ErrorShown(UIDialogGiftCode* entry) {
        return entry->IsEr && entry->TextEr->gameObject()->activeSelf() && !entry->FillText->gameObject()->activeSelf();
    }
};

TEST_F(GiftCodeEntry, ACodeRedeemedOnTheServerOpensTheGiftSceneAndASecondTryShowsTheError) {
    const int gold = GoldInapp::gold;
    UIDialogGiftCode* entry = OpenEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(Typed(entry, "LAUNCH2026"));
    ASSERT_TRUE(StepUntil([&] { return InScene("Gift"); }, 600));
    StepFrames(2);
    EXPECT_EQ(GoldInapp::gold, gold + 5000);
    EXPECT_EQ(Prefs::GetString(stored_keys::TIT_GIFT_CODE, ""), "Launch week");
    {
        // The gift's coin with its amount, and a claim that says so and leads home.
        ManagerGift* gift = engine::GameObject::Find("Gift")->GetComponent<ManagerGift>();
        ASSERT_NE(gift, nullptr);
        StepFrames(2);
        StepSeconds(1.0f);  // whatever was closing has closed
        const auto frame = drawn::Frame::Now();
        EXPECT_TRUE(frame.ShowsPicture("IconGold", gift->gameObject()));
        EXPECT_TRUE(frame.ShowsText("x5,000", gift->gameObject()));
        EXPECT_TRUE(frame.ShowsText("Claim", gift->btnClaim->gameObject()));
        // Nothing of Home's popups stays over the gift: the services panel the entry was opened
        // from closed with it, and a finger on the claim reaches the claim.
        EXPECT_FALSE(frame.ShowsText("Services"));
        EXPECT_FALSE(frame.ShowsText("Gift code"));
        ASSERT_TRUE(testsupport::FingerTap(gift->btnClaim.get()));
        ASSERT_TRUE(StepUntil([&] { return InScene("Home"); }, 600));
        EXPECT_EQ(GoldInapp::gold, gold + 5000) << "claimed once";
    }

    // The same code again: the server has this player's use on record.
    entry = OpenEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(Typed(entry, "LAUNCH2026"));
    ASSERT_TRUE(StepUntil([&] { return ErrorShown(entry); }, 600));
    EXPECT_TRUE(InScene("Home"));
    EXPECT_EQ(GoldInapp::gold, gold + 5000);
    // A press while the error shows closes the popup.
    ASSERT_TRUE(Click(entry->btnConfirm.get()));
    EXPECT_TRUE(StepUntil([&] { return !entry->IsShowed(); }, 600));

    // An unknown code, and a server that is down: the same error.
    entry = OpenEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(Typed(entry, "NOSUCHCODE"));
    EXPECT_TRUE(StepUntil([&] { return ErrorShown(entry); }, 600));
    server.server().Stop();
    entry = OpenEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(Typed(entry, "FIRSTWING"));
    EXPECT_TRUE(StepUntil([&] { return ErrorShown(entry); }, 600));
    EXPECT_TRUE(InScene("Home"));
}

TEST_F(GiftCodeEntry, ThePromotionalCodeWorksOncePerDeviceAndTheSecondTrySendsNothing) {
    const int crystal = GoldInapp::crystal;
    UIDialogGiftCode* entry = OpenEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(Typed(entry, UIDialogGiftCode::kPromoCode));
    ASSERT_TRUE(StepUntil([&] { return InScene("Gift"); }, 600));
    StepFrames(2);
    EXPECT_EQ(GoldInapp::crystal, crystal + 20);
    EXPECT_EQ(Prefs::GetInt(stored_keys::FIRST_TIME_GIFT_CODE, 0), 1);

    entry = OpenEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(Typed(entry, UIDialogGiftCode::kPromoCode));
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u) << "no request for a promotional code used before";
    EXPECT_TRUE(ErrorShown(entry));
    // The intro and entry popups close with their close buttons too.
    ASSERT_TRUE(Click(entry->btnClose.get()));
    EXPECT_TRUE(StepUntil([&] { return !entry->IsShowed(); }, 600));
}

// A code confirmed while the server stalls past the game's wait: the server records the claim,
// the player is told there is no answer yet (not that the code is refused), and the same claim
// sent again, when the code is confirmed again or at the next start, is paid once; the code
// typed after that is refused as used.
TEST_F(GiftCodeEntry, ACodeConfirmedWhileTheServerStallsIsPaidOnceWhenTheSameClaimGoesAgain) {
    struct Case { const char* name; const char* code; const char* title; bool restart; int gold, crystal; };
    const Case cases[] = {
        {"confirmed again", "FIRSTWING", "First wing", false, 0, 100},
        {"the next start", "LAUNCH2026", "Launch week", true, 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        testsupport::StallingProxy front(server.url());
        front.UseForGame();
        const int gold = Gold(), crystal = Crystals();
        UIDialogGiftCode* entry = OpenEntry();
        ASSERT_NE(entry, nullptr);
        front.Stall(5.0);
        ASSERT_TRUE(Typed(entry, c.code));
        ASSERT_TRUE(StepUntil([&] { return ErrorShown(entry); }, 900));
        EXPECT_EQ(entry->TextEr->text(), screenkit::Localize("txt_gift_code_no_answer"));
        EXPECT_GE(front.held(), 1) << "the claim's answer was held back";
        EXPECT_EQ(testsupport::QueryInt(server.store(), std::string("SELECT count(*) FROM gift_code_uses WHERE code = '") + c.code + "'"), 1)
            << "the server recorded the claim";
        EXPECT_EQ(Prefs::GetString(stored_keys::TIT_GIFT_CODE, ""), "") << "nothing paid without an answer";
        front.Resume();
        if (c.restart) {
            // The player closes the popup; the game stops and starts again on the same profile:
            // the claim goes by itself.
            ASSERT_TRUE(Click(entry->btnClose.get()));
            ASSERT_TRUE(StepUntil([&] { return !entry->IsShowed(); }, 600));
            engine::net::WebRequest::AbortAll();
            engine::World::Reset();
            server.UseForGame();
            front.UseForGame();
            ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
            PeyroRequestBehaviour::Ready();
            ASSERT_TRUE(StepUntil([&] { return Prefs::GetString(stored_keys::TIT_GIFT_CODE, "") == c.title; }, 900));
        } else {
            // Confirmed again on the same popup: the same claim goes again.
            ASSERT_TRUE(Click(entry->btnConfirm.get()));
            ASSERT_TRUE(StepUntil([&] { return InScene("Gift"); }, 900));
        }
        ASSERT_NE(OpenGift(), nullptr);
        StepFrames(2);
        EXPECT_EQ(Gold(), gold + c.gold);
        EXPECT_EQ(Crystals(), crystal + c.crystal);
        EXPECT_EQ(Prefs::GetString(stored_keys::TIT_GIFT_CODE, ""), c.title);

        // Typed once more: this player's use is on record, and nothing more is paid.
        entry = OpenEntry();
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(Typed(entry, c.code));
        ASSERT_TRUE(StepUntil([&] { return ErrorShown(entry); }, 900));
        EXPECT_EQ(entry->TextEr->text(), screenkit::Localize("txt_gift_code_error"));
        EXPECT_EQ(Gold(), gold + c.gold);
        EXPECT_EQ(Crystals(), crystal + c.crystal);
        EXPECT_EQ(testsupport::QueryInt(server.store(), std::string("SELECT count(*) FROM gift_code_uses WHERE code = '") + c.code + "'"), 1);
    }
}

TEST_F(GiftTest, TheMessageSwitchBringsTheOperatorsMessage) {
    server.PutNode("Control", R"({"isMessage":1})");
    server.PutNode("Award/Message", R"({"Content":"Double gold this weekend","Url":"","type":0})");
    FirebaseManager::Instance();
    ASSERT_TRUE(StepUntil([] { return GAMESTATE::IsMessage == 1; }, 30));
    EXPECT_EQ(GAMESTATE::Mes.Content, "Double gold this weekend");

    // A refused read leaves the last message in place.
    server.PutNode("Award/Message", "null");
    PeyroRequestBehaviour::Ready()->mGetMessage->Request();
    StepFrames(6);
    EXPECT_EQ(GAMESTATE::Mes.Content, "Double gold this weekend");
}

}  // namespace

namespace {

// The home screen's gift bar: the message button shows the operators' message, the subscription
// button (past level 3, while a tier is on offer) opens that tier's offer, and the gift button
// leads to the gift scene, where the pending award is granted.
class GiftBarTest : public GiftTest {
protected:
    Giftcontrol* OpenHome(int level) {
        DecodeData::Set(GAMESTATE::LEVEL, level);
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        while (VASKPlugins::PopupManager* m = VASKPlugins::PopupManager::Instance()) {
            if (!m->SequenceHidePopup()) break;
            StepSeconds(0.5f);
        }
        return Giftcontrol::Existing();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& b) { return b && b->activeInHierarchy(); }
};

TEST_F(GiftBarTest, TheHomeBarOpensTheMessageTheOfferAndTheGiftScene) {
    server.PutNode("Control", R"({"isGiveForAllUser":1,"isMessage":1})");
    server.PutNode("Award/AllUser", R"({"Tit":"spring","Set1":"{\"coin\": 700}","Set2":"","Set3":""})");
    server.PutNode("Award/Message", R"({"Content":"Double gold this weekend","Url":"","type":0})");
    FirebaseManager::Instance();
    ASSERT_TRUE(StepUntil([] { return GAMESTATE::IsMessage == 1 && GAMESTATE::IsGift == 1; }, 60));

    Giftcontrol* bar = OpenHome(3);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(Shown(bar->btnGift));
    EXPECT_TRUE(Shown(bar->btnMessage));
    EXPECT_FALSE(Shown(bar->btnSubscription)) << "not before level 4";

    bar = OpenHome(4);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Shown(bar->btnSubscription)) << "a fresh player is offered the first tier";
    EXPECT_TRUE(drawn::Frame::Now().ShowsPicture(Giftcontrol::SubscriptionPicture(1), bar->btnSubscription.get()));
    ASSERT_TRUE(Click(bar->btnSubscription->GetComponent<engine::Button>()));
    StepSeconds(0.5f);
    UiSubscription* offer = UiSubscription::Current();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->typeSub, 1);
    offer->ClickClose();
    StepSeconds(0.5f);

    ASSERT_TRUE(Click(bar->btnMessage->GetComponent<engine::Button>()));
    StepSeconds(0.5f);
    UIDialogMessage* message = UIDialogMessage::Current();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->txtContent->text(), "Double gold this weekend");
    message->OnClickOk();
    StepSeconds(0.5f);
    EXPECT_EQ(UIDialogMessage::Current(), nullptr);

    const int gold = GoldInapp::gold;
    ASSERT_TRUE(Click(bar->btnGift->GetComponent<engine::Button>()));
    ASSERT_TRUE(StepUntil([&] { return InScene("Gift"); }, 600));
    StepFrames(2);
    EXPECT_EQ(GoldInapp::gold, gold + 700) << "the gift scene grants the pending award";
    EXPECT_EQ(GAMESTATE::IsGift, 0);
}

// An operator's message record with no words still opens a message that says there is none,
// never a frame with only its OK.
TEST_F(GiftBarTest, AMessageWithoutWordsSaysThereIsNone) {
    server.PutNode("Control", R"({"isGiveForAllUser":0,"isMessage":1})");
    server.PutNode("Award/Message", R"({"Content":"  ","Url":"","type":0})");
    FirebaseManager::Instance();
    ASSERT_TRUE(StepUntil([] { return GAMESTATE::IsMessage == 1; }, 60));
    Giftcontrol* bar = OpenHome(3);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Shown(bar->btnMessage));
    ASSERT_TRUE(Click(bar->btnMessage->GetComponent<engine::Button>()));
    StepSeconds(0.5f);
    UIDialogMessage* message = UIDialogMessage::Current();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->txtContent->text(), screenkit::Localize("msg_no_operator_message"));
    EXPECT_FALSE(message->txtContent->text().empty());
    message->OnClickOk();
    StepSeconds(0.5f);
    EXPECT_EQ(UIDialogMessage::Current(), nullptr);
}

}  // namespace
