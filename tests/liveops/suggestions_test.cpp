// The suggestions that steer the player: the pre-round card and skin draws of the upgrade
// suggestion, and the let's-try popup of a mode.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LiveOpsTest.h"
#include "hangar/DrawnFrame.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "competitions/event/EventController.h"
#include "competitions/worldboss/WorldBossLobby.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/HangarPrompts.h"
#include "liveops/HomeOffers.h"
#include "liveops/Rentmanager.h"
#include "liveops/UIRecommnedGun.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"

namespace {

// Checks what the suggestion popups pick and show, and where their buttons lead. The card and skin
// tests first store a profile that leaves few candidates, or none, then call the draw many times
// or open the popup and compare the drawn frame, the texts and the values kept in `ItemManager`.
// The play suggestions are checked for their title and first-play flag, then followed from the
// home scene into the log-in, and the event screen's button into its two offers. Popups are closed
// at the end of each pass because the next one looks up the same popup types again.
class SuggestionTest : public LiveOpsTest {
protected:
    void SetUp() override {
        LiveOpsTest::SetUp();
        // The language table, loaded as at start-up.
        Localization::LocalizationManager::Instance();
        StepFrames(1);
    }
    // Writes 1 for skins 1 to 3 of ships 1 to 10. The key joins both numbers, so ship 10's first
    // skin ends in "101"; the skin is one digit, which keeps the keys distinct. Call it before
    // `Lack`, as it would overwrite the gaps.
    static void OwnEverySkin() {
        for (int ship = 1; ship <= 10; ++ship)
            for (int skin = 1; skin <= 3; ++skin)
                DecodeData::Set(stored_keys::SKIN + std::to_string(ship) + std::to_string(skin), 1);
    }
    static void Lack(int ship, int skin) { DecodeData::Set(stored_keys::SKIN + std::to_string(ship) + std::to_string(skin), 0); }
    // Looks captions up in the loaded table, so the expectations follow the translations instead
    // of repeating their wording.
    static std::string Loc(std::string_view key) {
        return Localization::LocalizationManager::Instance()->GetLocalizedValue(key);
    }
};

TEST_F(SuggestionTest, TheCardDrawSkipsCompleteCardsAndShowsTheCardOfTheNewDraw) {
    // Every card complete but the slow-enemy card (5) at level 2.
    const char* keys[] = {stored_keys::CARD_SHEILD_TIME, stored_keys::CARD_SUPER_TIME, stored_keys::CARD_DAMAGE,
                          stored_keys::CARD_POWER,       stored_keys::CARD_SLOW_BULLET, stored_keys::CARD_SLOW_ENEMY,
                          stored_keys::CARD_BOMB_DAME,   stored_keys::CARD_DRONE_TIME,  stored_keys::CARD_QUEST_DROP,
                          stored_keys::CARD_LUCKY_SHIP};
    // Level 4 is the complete level, which takes a card out of the draw. A card's number is its
    // place in this list counted from 0: super time is 1 and slow enemy is 5.
    for (const char* k : keys) DecodeData::Set(k, 4);
    DecodeData::Set(stored_keys::CARD_SLOW_ENEMY, 2);
    engine::Random::InitState(11);
    // Repeated because the draw is random: one hit could be luck, while 50 in a row show that the
    // complete cards are left out.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(UIRecommnedGun::DrawCard(), 5);

    // Shown by the popup before a round: that card, its level and the unlock caption.
    UIRecommnedGun* gun = UIRecommnedGun::Instance();
    ASSERT_NE(gun, nullptr);
    int closed = 0;
    // Set before `Show` so the closing can't be missed. It captures a local by reference, so the
    // popup has to close while this test still runs.
    gun->onClosed = [&closed] { ++closed; };
    // `Show` makes a draw of its own. With one incomplete card left its result is forced, and card
    // 5 can be expected without knowing the random sequence.
    gun->Show(TypeRecommend::CARD);
    StepSeconds(0.5f);
    {
        const auto frame = drawn::Frame::Now();
        EXPECT_TRUE(frame.ShowsPicture(UIRecommnedGun::CardPicture(5), gun->gameObject()));
        EXPECT_TRUE(frame.ShowsPicture(UIRecommnedGun::CardBorderPicture(2), gun->gameObject())) << "the border of level 2";
    }
    EXPECT_EQ(ItemManager::cardRecommend, 5);
    EXPECT_EQ(gun->txtName->text(), Loc("title_unlock"));
    EXPECT_TRUE(gun->recommendCard->activeSelf());
    EXPECT_EQ(gun->txtContent->text(), Loc("msg_recommend_for_this_level"));
    gun->ClickClose();
    StepSeconds(0.5f);
    EXPECT_EQ(closed, 1) << "closing lets the opener start the round";

    // Every card complete: nothing to draw, and the draw ends.
    DecodeData::Set(stored_keys::CARD_SLOW_ENEMY, 4);
    EXPECT_EQ(UIRecommnedGun::DrawCard(), -1);
    // The super-time card a player never bought reads as level 1, so it can be drawn.
    engine::Prefs::DeleteKey(stored_keys::CARD_SUPER_TIME);
    // With the key gone the level reads as 1 and not 0. That is below 4, and all other cards are
    // complete, so card 1 is the only possible draw.
    EXPECT_EQ(UIRecommnedGun::CardLevel(1), 1);
    EXPECT_EQ(UIRecommnedGun::DrawCard(), 1);
}

TEST_F(SuggestionTest, TheSkinDrawOffersTheFirstMissingSkinOfTheShipsThatHaveSome) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> lacking;
        std::set<std::pair<int, int>> drawn;  // empty: nothing to offer
    };
    // The lowest missing skin wins whatever the order of the list: ship 5 lacks 2 and 1 and offers
    // 1. Ship 9's missing second skin and anything of ship 10 leave nothing to offer. The last
    // case has two ships with gaps, so both must turn up over the draws.
    const Case cases[] = {
        {"ship 1 offers its third", {{1, 3}}, {{1, 3}}},
        {"ship 3 offers only its first", {{3, 2}, {3, 1}}, {{3, 1}}},
        {"ship 9's second is not offered", {{9, 2}}, {}},
        {"ship 10 is never drawn", {{10, 1}, {10, 2}}, {}},
        {"the first missing one of a ship", {{5, 2}, {5, 1}, {7, 2}}, {{5, 1}, {7, 2}}},
    };
    engine::Random::InitState(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the full collection first, otherwise the gaps of the previous case would stay
        // in the draw.
        OwnEverySkin();
        for (auto [ship, skin] : c.lacking) Lack(ship, skin);
        std::set<std::pair<int, int>> seen;
        // Collecting the draws in a set checks both directions: an unexpected skin makes the set
        // too large, and an expected one that never comes up makes it too small. When nothing can
        // be offered, each draw has to give the pair of -1.
        for (int i = 0; i < 100; ++i) seen.insert(UIRecommnedGun::DrawSkin());
        if (c.drawn.empty()) {
            EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{-1, -1}}));
        } else {
            EXPECT_EQ(seen, c.drawn);
        }
    }
}

TEST_F(SuggestionTest, TheSkinSuggestionDrawsTheSkinItOffers) {
    OwnEverySkin();
    // The single gap forces the popup's own draw to ship 7, skin 2, so the picture and the stored
    // try-out values can be checked exactly.
    Lack(7, 2);
    UIRecommnedGun* gun = UIRecommnedGun::Instance();
    ASSERT_NE(gun, nullptr);
    gun->Show(TypeRecommend::SKIN);
    StepSeconds(0.5f);
    const auto frame = drawn::Frame::Now();
    EXPECT_TRUE(frame.ShowsPicture(UIRecommnedGun::SkinPicture(7, 2), gun->gameObject()));
    EXPECT_FALSE(frame.ShowsPicture(UIRecommnedGun::CardPicture(0), gun->gameObject())) << "no card panel";
    EXPECT_EQ(ItemManager::shipTryNow, 7);
    EXPECT_EQ(ItemManager::skinTryNow, 2);
    gun->ClickClose();
    StepSeconds(0.5f);
}

TEST_F(SuggestionTest, TheModeSuggestionNamesItsModeAndMarksItsFirstPlay) {
    struct Case { TypeRecommendPlay type; const char* name; const char* flag; };
    const Case cases[] = {
        {TypeRecommendPlay::Multi, "btn_multiplayer", stored_keys::FIRST_PLAY_PVP},
        {TypeRecommendPlay::Tournament, "title_tournament", stored_keys::FIRST_PLAY_TOURNAMENT},
        {TypeRecommendPlay::BossWorld, "btn_bossworld", stored_keys::FIRST_PLAY_BOSSWORLD},
        {TypeRecommendPlay::Event, nullptr, stored_keys::FIRST_PLAY_EVENT},
        {TypeRecommendPlay::Clan, "txt_chat_clan", stored_keys::FIRST_PLAY_CLAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        UIRecommendPlay* p = UIRecommendPlay::Instance();
        ASSERT_NE(p, nullptr);
        p->Show(c.type);
        StepSeconds(0.5f);
        // The event case has no localization key, and its title takes the plain word instead.
        const std::string name = c.name ? Loc(c.name) : "Event";
        EXPECT_EQ(p->txtTitle->text(), Localization::LocalizationManager::Instance()->GetLocalizedValue(
                                           LocalizationKey::msg_lets_try_play, name, ""));
        // Read before "No" is pressed, so it is the showing that marks the first play, whatever
        // the player answers.
        EXPECT_EQ(engine::Prefs::GetInt(c.flag, 0), 1);
        p->ClickNo();
        StepSeconds(0.5f);
    }
}

// "Yes" on the world-boss and event suggestions takes the home's own entries: signed out, both
// ask for the social log-in first.
TEST_F(SuggestionTest, YesOnTheWorldBossAndEventSuggestionsTakesTheHomesEntries) {
    // The home scene has to be open first, as it brings the two controllers whose entries "Yes"
    // uses.
    OpenHome();
    NetworkReachability::SetReachable(true);
    ASSERT_TRUE(BossWorldHomeController::instance);
    ASSERT_TRUE(EventController::instance);
    EventController::instance->IsClickEvent = true;  // the event runs
    for (TypeRecommendPlay type : {TypeRecommendPlay::BossWorld, TypeRecommendPlay::Event}) {
        SCOPED_TRACE(static_cast<int>(type));
        UIRecommendPlay* p = UIRecommendPlay::Instance();
        p->Show(type);
        StepSeconds(0.5f);
        p->ClickYes();
        // Longer than the usual half second, since the suggestion has to give way and the log-in
        // has to appear.
        StepSeconds(1.0f);
        PopupLoginFB* login = PopupLoginFB::Current();
        ASSERT_NE(login, nullptr);
        EXPECT_TRUE(login->IsShowed());
        // Hidden again so that the second pass can't find the log-in opened by the first.
        login->Hide();
        StepSeconds(1.0f);
    }
}

// The event screen's offer button opens the rental, else the live-ops offer, and hides itself.
TEST_F(SuggestionTest, TheEventScreensOfferButtonOpensTheRentalOrTheLiveOpsOffer) {
    OpenHome();
    EventController* event = EventController::instance.get();
    ASSERT_NE(event, nullptr);
    struct Case {
        int rent, liveOps;
        bool rental;
    };
    // One flag is set at a time, so each pass has a single offer to open; both flags set together
    // is not covered here.
    for (const Case& c : {Case{1, 0, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(c.rental);
        GAMESTATE::has_rentpack = c.rent;
        GAMESTATE::hasLiveOps = c.liveOps;
        // Set again on each pass, together with the flags, before the two frames in which the
        // screen can bring its button back for the second offer.
        ItemManager::isCheckRentGun = true;
        StepFrames(2);
        ASSERT_TRUE(event->btnRentOrLiveOps->gameObject()->activeInHierarchy());
        event->ClickRentOrLiveOps();
        StepSeconds(0.5f);
        // The two popups are different types, so both are cast to their common base to give the
        // conditional one type.
        VASKPlugins::BasePopup* open = c.rental ? static_cast<VASKPlugins::BasePopup*>(UIRentGun::Current())
                                                : static_cast<VASKPlugins::BasePopup*>(UILiveOps::Current());
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(open->IsShowed());
        open->Hide();
        StepSeconds(0.5f);
    }
}

}  // namespace
