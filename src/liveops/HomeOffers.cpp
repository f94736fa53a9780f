/*
 * Runs four popups of the home screen: the suggestion to try a mode, the star rating, the service
 * menu and the sale offer. RegisterHomeOfferTemplates supplies the builder for each one, which
 * creates the widgets, fills the popup's references and ties the buttons to its Click methods.
 * Work that must follow a popup is either handed to Hide as a callback or kept in a stored action,
 * RateAction or closeAction, which is emptied before it is called and so runs once.
 * ItemManager::isShowRate and isSaleInappShow are raised while the rating and sale popups are up
 * and lowered again by closing or destruction.
 */
#include "liveops/HomeOffers.h"

#include <cctype>

#include <string>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ShellScreens.h"
#include "framework/popups/PopupTemplates.h"
#include "competitions/boards/FriendsStrip.h"
#include "competitions/event/EventController.h"
#include "competitions/worldboss/WorldBossLobby.h"
#include "hangar/Cards.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HomeController.h"
#include "hangar/UIChooseLevel.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/InAppManager.h"
#include "liveops/SalePackRecommender.h"
#include "liveops/ShopButtons.h"
#include "liveops/ManagerGift.h"
#include "liveops/UIDailyGiftNew.h"
#include "services/FloatAds.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "engine/input/Device.h"
#include "round/actions/ButtonActions.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "services/AnalysticManager.h"
#include "services/FBManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "social/UILoginFBReward.h"

namespace {

// The mode names the suggestion's title is filled with: the text of the key when the language
// file has one, else the plain name (the event's name is the same in every language).
struct ModeNameRow {
    const char* key;
    const char* plain;
};
// The rows follow the order of TypeRecommendPlay, because ModeName uses the enum's value as the
// index. A new mode needs its row at the matching position, or the title would name another mode.
constexpr ModeNameRow kModeNames[] = {
    {"btn_multiplayer", "PvP"}, {"title_tournament", "Tournament"}, {"btn_bossworld", "World Boss"},
    {nullptr, "Event"},         {"txt_chat_clan", "Clan"},
};

std::string ModeName(TypeRecommendPlay type) {
    const ModeNameRow& row = kModeNames[static_cast<int>(type)];
    if (row.key && screenkit::HasWords(row.key)) return screenkit::Localize(std::string_view(row.key));
    return row.plain;
}

}  // namespace

void UIRecommendPlay::Show(TypeRecommendPlay type) {
    // Kept for ClickYes, which runs long after this call has returned and has no other way to know
    // the mode.
    typeShow = type;
    // The mode is marked when it is suggested, not when the player accepts, so answering no leaves
    // the mark set too.
    switch (type) {
        case TypeRecommendPlay::Multi: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_PVP, 1); break;
        case TypeRecommendPlay::Tournament: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_TOURNAMENT, 1); break;
        case TypeRecommendPlay::BossWorld: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_BOSSWORLD, 1); break;
        case TypeRecommendPlay::Event: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_EVENT, 1); break;
        case TypeRecommendPlay::Clan: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_CLAN, 1); break;
    }
    if (engine::Text* t = txtTitle.get()) {
        t->SetText(screenkit::Localize(LocalizationKey::msg_lets_try_play, ModeName(type), ""));
    }
    BasePopup::Show(nullptr, true, nullptr);
}

void UIRecommendPlay::ClickYes() {
    PlayClickSound();
    // The type is copied into the callback so that nothing is read from the popup once it has been
    // hidden.
    const TypeRecommendPlay type = typeShow;
    Hide([type] {
        // Each target is looked up when the callback runs. If it does not exist at that moment,
        // the popup simply closes and nothing opens.
        switch (type) {
            case TypeRecommendPlay::Tournament:
                if (UIChooseLevel* level = UIChooseLevel::instance.get()) level->ClickTournament();
                return;
            // The home screen's own buttons: the multiplayer one checks the connection first.
            case TypeRecommendPlay::Multi:
                if (HomeController* home = HomeController::Existing()) home->ClickMultiplayer();
                return;
            case TypeRecommendPlay::Clan:
                if (HomeController* home = HomeController::Existing()) home->ClickClan();
                return;
            case TypeRecommendPlay::BossWorld:
                if (BossWorldHomeController* boss = BossWorldHomeController::instance.get()) boss->AddActionBtn();
                return;
            case TypeRecommendPlay::Event:
                if (EventController* event = EventController::instance.get()) event->ClickEvent();
                return;
        }
    });
}

void UIRecommendPlay::ClickNo() {
    PlayClickSound();
    Hide();
}

void DialogRateGame::Show(std::function<void()> onRateAction) {
    // A new action replaces an earlier one without running it. From here on it waits until
    // RunRateAction takes it, after a rating or on destruction.
    RateAction = std::move(onRateAction);
    ItemManager::isShowRate = true;
    BasePopup::Show(nullptr, true, nullptr);
}

void DialogRateGame::ClickStar(int star) {
    // A starRate other than 0 means a rating is already being handled, so further taps during the
    // delay before closing change nothing. The upper bound comes from imgStar, which keeps star -
    // 1 a valid index.
    if (starRate != 0 || star < 1 || star > static_cast<int>(imgStar.size())) return;  // rated already
    PlayClickSound();
    for (size_t k = 0; k < imgStar.size(); ++k) {
        // Indices start at 0 and stars at 1: a tap on star 3 lights entries 0, 1 and 2 and turns
        // entries 3 and 4 off.
        if (imgStar[k]) imgStar[k]->SetActive(static_cast<int>(k) < star);
    }
    starRate = star;
    StartCoroutine(HideAfterRating());
}

engine::Routine DialogRateGame::HideAfterRating() {
    // The half second leaves the lit stars on screen before the popup goes.
    co_await engine::WaitForSeconds{0.5f};
    // The count is copied while the popup still exists, because the callback needs it even when
    // self no longer resolves.
    const int stars = starRate;
    engine::Ref<DialogRateGame> self(this);
    Hide([self, stars] {
        ItemManager::isShowRate = false;
        // Any rating from 1 to 5 stores RATE_GAME, but only 5 goes on to the store page. The rate
        // action runs before the page is opened.
        engine::Prefs::SetInt(stored_keys::RATE_GAME, 1);
        if (self) self->RunRateAction();
        if (stars == 5) ButtonActions::OpenUrl(ButtonActions::kStorePage);
    });
}

// Closing without a rating leaves RATE_GAME untouched. RateAction is not run here either; it stays
// stored until OnDestroy runs it.
void DialogRateGame::ClickClose() {
    PlayClickSound();
    ItemManager::isShowRate = false;
    Hide();
}

void DialogRateGame::RunRateAction() {
    // The member is emptied before the action is called, so the later call from OnDestroy finds
    // nothing to run, even if the action itself brings the popup down.
    if (auto action = std::exchange(RateAction, nullptr)) action();
}

void DialogRateGame::OnDestroy() {
    // Covers the ways out that pass through neither the stars nor the close button: the flag does
    // not stay raised and a waiting action is not lost.
    ItemManager::isShowRate = false;
    RunRateAction();
}

void UIService::ClickInvite() {
    // The tap is counted before the login test, so signed-out players are included here, unlike in
    // ClickShareGame.
    AnalysticManager::Instance()->SubMenuAction(2);
    PlayClickSound();
    // Signed in: the friends' list with its invite button; otherwise the login prompt.
    if (FBManager::Instance()->isLogin) {
        if (UiInviteFr* invite = UiInviteFr::Instance()) invite->Show();
    } else if (PopupLoginFB* login = PopupLoginFB::Instance()) {
        login->Show();
    }
}

void UIService::ClickInviteReward() {
    PlayClickSound();
    if (UILoginFBReward* rewards = UILoginFBReward::Instance()) rewards->Show();
}

void UIService::ClickShareGame() {
    ItemManager::isHome = true;
    if (!FBManager::Instance()->isLogin) {
        // Signed out: the service popup gives way to the login prompt; nothing is counted.
        Hide([] {
            if (HomeController* home = HomeController::Existing()) home->CheckShowAvatar(true);
            if (PopupLoginFB* login = PopupLoginFB::Instance()) login->Show();
        });
        return;
    }
    AnalysticManager::Instance()->SubMenuAction(7);
    PlayClickSound();
    FBManager::Instance()->ShareGameLink();
    DailyQuestManager::UpdateData(1, TypeDailyQuest::SOCIAL, 40);
}

// Builds the mail link with the app version in the subject. For version 2.1 the escaped subject is
// "Feedback%20for%20Voidrush%20%28Android%29%20version%20%282.1%29".
std::string UIService::FeedbackMailLink(const std::string& version) {
    // Web form escaping, with every "+" (a space) written "%20" as mail apps read it.
    const auto escape = [](const std::string& text) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string out;
        // The bytes must be unsigned: std::isalnum has undefined behaviour for negative values
        // other than EOF, and a negative c >> 4 would index outside kHex. Text is escaped byte by
        // byte, so a two-byte UTF-8 letter becomes two escapes.
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += "%20";
            } else {
                out += '%';
                // The high four bits come first, then the low four: "(" is 0x28 and becomes "%28".
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
        return out;
    };
    const std::string subject = "Feedback for Voidrush (Android) version (" + version + ")";
    return std::string("mailto:") + kFeedbackAddress + "?subject=" + escape(subject) + "&body=" + escape("");
}

void UIService::ClickClose() {
    PlayClickSound();
    Hide();
}

void UIService::ClickDailyGift() {
    PlayClickSound();
    ItemManager::isHome = true;
    if (auto* gift = UIDailyGiftNew::Instance()) gift->Show(HomeController::dayReturn, true);
}

namespace {

// One pack that can be offered. A row's index is the pack number used everywhere else: it matches
// SalePackType, the value stored under ITEM_SALE, the pack array and the "Pack0", "Pack1" panel
// names.
struct SalePackRow {
    const char* sku;
    const char* title;  // a language key, a fixed English text ("x2 ..."), or nullptr: the panel's own
};
// Add rows at the end. AlwaysNormalPrice names 18, 21 and 25, Show tests the range 18 to 26, and
// ITEM_SALE keeps an index between sessions, so a row inserted in the middle would shift the
// meaning of them all.
constexpr SalePackRow kSalePacks[DialogSaleItem::kPackCount] = {
    {"gunpack", "title_spaceship_pack"},      {"supplypack", "title_supply_pack"},
    {"ultrapack", "title_ultra_pack"},        {"offerpack", "title_lite_pack"},
    {"droneticket", "txt_drone_ticket"},      {"ship4", "txt_ship4_skin0"},
    {"ship5", "txt_ship5_skin0"},             {"ship6", "txt_ship6_skin0"},
    {"ship7", "txt_ship7_skin0"},             {"legendarypack", "txt_legendary_pack"},
    {"x2gold", "x2 Gold Purchase"},           {"kingpack", "title_king_pack"},
    {"x2crystal", "x2 Crystal Purchase"},     {"pirateking", "txt_ship8_skin0"},
    {"supership", "title_battlecruiser_pack"}, {"millionairepack", "title_milionaire_pack"},
    {"terminator", "txt_ship9_skin0"},        {"goldcardpack", nullptr},
    {"cardbronzedamage", nullptr},            {"cardsilverdamage", nullptr},
    {"cardgolddamage", nullptr},              {"cardbronzepower", nullptr},
    {"cardsilverpower", nullptr},             {"cardgoldpower", nullptr},
    {"cardsilversuper", nullptr},             {"cardsilversuper", nullptr},
    {"cardgoldsuper", nullptr},               {"goldpack1", nullptr},
    {"goldpack2", nullptr},
};

// Expects an index already checked against kPackCount. A row without a title gives an empty
// string, "x2 Gold Purchase" comes back unchanged, and "title_lite_pack" is looked up in the
// language file.
std::string SaleTitle(int item) {
    const char* title = kSalePacks[item].title;
    if (!title) return {};
    if (title[0] == 'x' && title[1] == '2') return title;  // not translated
    return screenkit::Localize(std::string_view(title));
}

// The card packs always offered at their normal price.
bool AlwaysNormalPrice(int pack) { return pack == 18 || pack == 21 || pack == 25; }

}  // namespace

const char* DialogSaleItem::SkuOf(int item) {
    // A number outside the table gives an empty string and not a null pointer, so callers can
    // build a std::string from the result.
    return item >= 0 && item < kPackCount ? kSalePacks[item].sku : "";
}

// Time left in the day, measured to 23:59:59 so that each field is a plain subtraction with no
// borrow. At 21:05:09 it gives 23 - 21, 59 - 5 and 59 - 9, that is "02:54:50"; the last second of
// the day gives "00:00:00". The arguments must be a valid clock time, or a field could go
// negative.
std::string DialogSaleItem::Countdown(int hour, int minute, int second) {
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(23 - hour) + ":" + two(59 - minute) + ":" + two(59 - second);
}

void DialogSaleItem::Start() {
    ItemManager::isSaleInappShow = true;
    // The remove-ads note is hidden for a player with any VIP level and for the double crystal
    // pack. currentPack is set by Show, so this test matches the offer only when Show has run
    // before Start.
    if (removeAds && (DecodeData::Get(GAMESTATE::VIP, 0) != 0 || currentPack == static_cast<int>(SalePackType::X2InappCrystal)))
        removeAds->SetActive(false);
}

void DialogSaleItem::Update() {
    // At the normal price txtCountdown carries the pack's title, which the clock would overwrite
    // if this test were missing.
    if (!startCD) return;
    const engine::DateTimeParts now = engine::Clock::ToParts(engine::Clock::LocalNowTicks());
    time = Countdown(now.hour, now.minute, now.second);
    // The label is touched only when the string differs, which is once a second and not once a
    // frame.
    if (txtCountdown && txtCountdown->text() != time) txtCountdown->SetText(time);
}

void DialogSaleItem::Show(int item, bool sale, std::function<void()> callback) {
    engine::Log::Info(std::string("sale:") + (sale ? "True" : "False"));
    engine::Log::Info("Show pack:" + std::to_string(item));
    // A bad number is refused before any member changes, so the panels, the stored action and the
    // price mode of an earlier call remain as they were.
    if (item < 0 || item >= kPackCount) {
        engine::Log::Error("the sale offer has no pack " + std::to_string(item));
        return;
    }
    // An empty callback leaves the stored one in place. ShowRandom depends on this: it stores its
    // own action first and then passes nullptr here.
    if (callback) closeAction = std::move(callback);
    for (int k = 0; k < kPackCount; ++k) {
        // Every panel is visited, not just the chosen one, so a panel left on by an earlier Show
        // is switched off.
        if (pack[static_cast<size_t>(k)]) pack[static_cast<size_t>(k)]->SetActive(k == item);
    }
    currentPack = item;
    if (endsIn) endsIn->SetActive(sale);
    if (sale) {
        startCD = true;
    } else {
        startCD = false;
        if (txtSale) txtSale->SetText("Buy Now");
        // The line that shows the clock during a sale becomes the title line at the normal price.
        // Rows with no title leave it alone.
        if (kSalePacks[item].title && txtCountdown) txtCountdown->SetText(SaleTitle(item));
        // The card packs 18 to 26 are left out of this step. For any other pack, such as 0 or 27,
        // the panel's textTrue object is hidden when there is no sale.
        if (item < 18 || item > 26) {
            if (engine::GameObject* panel = pack[static_cast<size_t>(item)].get()) {
                if (auto* c = panel->GetComponent<InappSaleController>(); c && c->textTrue) c->textTrue->gameObject()->SetActive(false);
            }
        }
    }
    BasePopup::Show(nullptr, true, nullptr);
}

// Offers the pack held in ItemManager::showedPack. With isSale that pack is taken as it stands;
// without it, the recommender is asked for another one as long as the present one is unfit. The
// draw changes showedPack itself, so later readers see the new pack.
void DialogSaleItem::ShowRandom(std::function<void()> callBack, bool isSale) {
    // Assigned even when empty, unlike in Show, so an action left from an earlier offer is dropped
    // without being run.
    closeAction = std::move(callBack);
    if (!isSale) {
        // Unfit for a normal-price offer are the double crystal pack, the two gold packs and the
        // pack last recorded under ITEM_SALE, which keeps the recorded offer from being shown
        // again at full price.
        auto unfit = [] {
            const SalePackType p = ItemManager::showedPack;
            return p == SalePackType::X2InappCrystal || p == SalePackType::GoldPack1 || p == SalePackType::GoldPack2 ||
                   static_cast<int>(p) == engine::Prefs::GetInt(stored_keys::ITEM_SALE, 0);
        };
        // Ten packs always keep their weight and only one can be the sale of the day, so the
        // redraw ends; the bound only guards a broken recommender.
        for (int draws = 0; unfit() && draws < 1000; ++draws) {
            ItemManager::showedPack = SalePackRecommender::Instance()->GetRecommendSalePack();
            engine::Log::Info("Fix Sale:" + std::to_string(static_cast<int>(ItemManager::showedPack)));
        }
    }
    const int shown = static_cast<int>(ItemManager::showedPack);
    // A sale request does not discount the three fixed-price card packs. Pack 18 with isSale true
    // gives onSale false, so Show writes "Buy Now" and starts no clock.
    const bool onSale = isSale && !AlwaysNormalPrice(shown);
    if (!onSale) engine::Log::Info("Show Normal:" + std::to_string(shown));
    Show(shown, onSale, nullptr);
    // Only a real sale or a fixed-price pack is recorded, with its number and the day of the year.
    // Another pack shown at the normal price must not replace the record, since the draw above
    // compares against it.
    if (onSale || AlwaysNormalPrice(shown)) {
        engine::Prefs::SetInt(stored_keys::ITEM_SALE, shown);
        engine::Prefs::SetInt(stored_keys::TIME_SALE, ItemManager::Now().Parts().dayOfYear);
        engine::Log::Info("Sale day:" + std::to_string(ItemManager::GetDayTotalPlay()) + " -- " + std::to_string(shown));
    }
}

void DialogSaleItem::RunCloseAction() {
    // Once, however the popup goes (its close button, or a purchase that closes it).
    if (auto action = std::exchange(closeAction, nullptr)) action();
}

void DialogSaleItem::OnDestroy() {
    // ClickClose has already lowered the flag if the player used the button; this covers every
    // other way the popup can go.
    ItemManager::isSaleInappShow = false;
    RunCloseAction();
}

// closeAction is not run here. It stays stored until OnDestroy calls RunCloseAction, so the
// caller's follow-up comes after the popup and not before it.
void DialogSaleItem::ClickClose() {
    ItemManager::isSaleInappShow = false;
    PlayClickSound();
    // Past level 11 the first close of an offer switches the home screen's card entry on.
    if (DecodeData::Get(GAMESTATE::LEVEL, 1) > 11 && engine::Prefs::GetInt(stored_keys::ACTIVE_CARD, 0) == 0) {
        HomeController* home = HomeController::Existing();
        // The else belongs to the test of cards, so the setting is written both when there is no
        // home screen and when it has no CardStart component.
        if (CardStart* cards = home ? home->gameObject()->GetComponent<CardStart>() : nullptr) cards->ActiveCard();
        else engine::Prefs::SetInt(stored_keys::ACTIVE_CARD, 1);  // the home screen shows it when it opens
    }
    Hide();
}

// Registers one builder for each popup type. Every builder creates its children before calling
// LayOut, because the layout tables and the labels find them by name; a renamed child must be
// renamed in those tables as well.
void RegisterHomeOfferTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<UIRecommendPlay>([](engine::GameObject& root, UIRecommendPlay& p) {
        // Each handler holds its own copy of this Ref and tests it at the click, so a click that
        // arrives after the popup is gone does nothing.
        engine::Ref<UIRecommendPlay> self(&p);
        p.txtTitle = AddText(root, "txtTitle");
        p.btnYes = AddButton(root, "btnYes", [self] { if (self) self->ClickYes(); });
        p.btnNo = AddButton(root, "btnNo", [self] { if (self) self->ClickNo(); });
        p.txtTitle->SetAlignment(engine::TextAnchor::MiddleCenter);
        p.txtTitle->SetFontSize(40);
        screenkit::AddBackdrop(root, "Frame", {0, 0}, {960, 560});
        static constexpr screenkit::Spot kLayout[] = {
            {"txtTitle", 0, 110, 880, 180}, {"btnYes", 180, -150, 300, 140}, {"btnNo", -180, -150, 300, 140}};
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("btn_yes", root, "btnYes");
        screenkit::AddLabel("btn_no", root, "btnNo");
    });
    RegisterPopupTemplate<DialogRateGame>([](engine::GameObject& root, DialogRateGame& p) {
        engine::Ref<DialogRateGame> self(&p);
        screenkit::AddBackdrop(root, "Frame", {0, 80}, {1040, 560});
        screenkit::AddCaption(root, "Title", "txt_rate_title", {800, 100}, 44);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        // The question, close at its corner, five stars to tap under it.
        static constexpr screenkit::Spot kLayout[] = {{"Title", -40, 250, 800, 100}, {"btnClose", 440, 290, 120, 120},
                                                        {"Star1", -400, 0, 180, 180}, {"Star2", -200, 0, 180, 180},
                                                        {"Star3", 0, 0, 180, 180},    {"Star4", 200, 0, 180, 180},
                                                        {"Star5", 400, 0, 180, 180}};
        for (int star = 1; star <= 5; ++star) {
            // The star number is captured by value, so each handler keeps its own number after the
            // loop has moved on.
            engine::Button* b = AddButton(root, "Star" + std::to_string(star), [self, star] { if (self) self->ClickStar(star); });
            // A dim star, lit once the player's rating reaches it.
            screenkit::AddPicture(*b->gameObject(), "Unlit", "IconStarOff", {150, 150});
            // Only the lit picture goes into imgStar. The unlit one is never switched, so it is
            // what remains when ClickStar turns the lit one off.
            p.imgStar[static_cast<size_t>(star - 1)] =
                engine::Ref<engine::GameObject>(screenkit::AddPicture(*b->gameObject(), "Lit", "IconStar", {150, 150})->gameObject());
            p.imgStar[static_cast<size_t>(star - 1)]->SetActive(false);
        }
        screenkit::LayOut(root, kLayout);
    });
    RegisterPopupTemplate<UIService>([](engine::GameObject& root, UIService& p) {
        engine::Ref<UIService> self(&p);
        p.btnDailyGift = AddButton(root, "btnDailyGift", [self] { if (self) self->ClickDailyGift(); });
        // The fan group, the store page, the video channel, the microblog account and the feedback
        // mail go to the device's browser or mail app (no social or microblog app here).
        p.btnInvite = AddButton(root, "btnInvite", [self] { if (self) self->ClickInvite(); });
        // This handler and the others with an empty capture use no member of the popup, so they
        // need no Ref to it.
        p.btnFanpage = AddButton(root, "btnFanpage", [] {
            AnalysticManager::Instance()->SubMenuAction(3);
            PlayClickSound();
            ButtonActions::OpenUrl(ButtonActions::kSocialPage);
        });
        p.btnRate = AddButton(root, "btnRate", [] {
            AnalysticManager::Instance()->SubMenuAction(4);
            PlayClickSound();
            ButtonActions::OpenUrl(ButtonActions::kStorePage);
        });
        p.btnGift = AddButton(root, "btnGift", [] {
            PlayClickSound();
            if (auto* gift = UIFirstOpenGiftCode::Instance()) gift->Show();
        });
        p.btnMore = AddButton(root, "btnMore", [] {
            PlayClickSound();
            VASKPlugins::MoreAdsControllerPopup::Show();
        });
        p.btnShareGame = AddButton(root, "btnShareGame", [self] { if (self) self->ClickShareGame(); });
        p.btnAbout = AddButton(root, "btnAbout", [] {
            PlayClickSound();
            shell_screens::showAboutUs();
        });
        p.btnYoutube = AddButton(root, "btnYoutube", [] {
            PlayClickSound();
            ButtonActions::OpenUrl(UIService::kVideoChannelPage);
        });
        p.btnSetting = AddButton(root, "btnSetting", [] {
            PlayClickSound();
            shell_screens::showSettings();
        });
        p.btnTwitter = AddButton(root, "btnTwitter", [] {
            PlayClickSound();
            ButtonActions::OpenUrl(UIService::kMicroblogPage);
        });
        p.btnFeedBack = AddButton(root, "btnFeedBack", [] {
            PlayClickSound();
            // The version is read and the link built at the click, not when the popup is created.
            ButtonActions::OpenUrl(UIService::FeedbackMailLink(engine::Device::appVersion()));
        });
        p.btnInviteReward = AddButton(root, "btnInviteReward", [self] { if (self) self->ClickInviteReward(); });
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        screenkit::AddBackdrop(root, "Frame", {0, 100}, {1040, 1200});
        screenkit::AddCaption(root, "Title", "txt_service_title", {800, 100}, 48);
        // The title, then four rows of three.
        static constexpr screenkit::Spot kLayout[] = {
            {"Title", 0, 620, 760, 100},            {"btnClose", 450, 630, 110, 110},
            {"btnDailyGift", -340, 450, 300, 160}, {"btnInvite", 0, 450, 300, 160}, {"btnFanpage", 340, 450, 300, 160},
            {"btnRate", -340, 250, 300, 160},      {"btnGift", 0, 250, 300, 160},   {"btnMore", 340, 250, 300, 160},
            {"btnShareGame", -340, 50, 300, 160},  {"btnAbout", 0, 50, 300, 160},   {"btnYoutube", 340, 50, 300, 160},
            {"btnSetting", -340, -150, 300, 160},  {"btnTwitter", 0, -150, 300, 160}, {"btnFeedBack", 340, -150, 300, 160},
            {"btnInviteReward", 0, -350, 640, 160},
        };
        screenkit::LayOut(root, kLayout);
        // The settings and share buttons wear their icons.
        static constexpr std::pair<const char*, const char*> kCaptions[] = {
            {"txt_daily_gift_title", "btnDailyGift"}, {"txt_service_invite", "btnInvite"}, {"txt_service_fanpage", "btnFanpage"},
            {"txt_service_rate", "btnRate"},          {"txt_service_gift_code", "btnGift"}, {"txt_service_more_games", "btnMore"},
            {"txt_service_about", "btnAbout"},        {"txt_service_videos", "btnYoutube"}, {"txt_service_news", "btnTwitter"},
            {"txt_service_feedback", "btnFeedBack"},  {"txt_service_invite_reward", "btnInviteReward"},
        };
        for (const auto& [key, path] : kCaptions) screenkit::AddLabel(key, root, path);
    });
    RegisterPopupTemplate<DialogSaleItem>([](engine::GameObject& root, DialogSaleItem& p) {
        engine::Ref<DialogSaleItem> self(&p);
        p.close = AddButton(root, "close", [self] { if (self) self->ClickClose(); });
        p.txtCountdown = AddText(root, "txtCountdown");
        p.txtSale = AddText(root, "txtSale");
        p.removeAds = engine::Ref<engine::GameObject>(VASKPlugins::AddUiChild(root, "removeAds"));
        // Panel k goes into slot k and is built from row k of kSalePacks, which lets Show pick a
        // panel by pack number alone. All panels start hidden, and Show turns one on.
        for (int k = 0; k < DialogSaleItem::kPackCount; ++k) {
            engine::GameObject* panel = VASKPlugins::AddUiChild(root, "Pack" + std::to_string(k), {900, 900});
            panel->SetActive(false);
            p.pack[static_cast<size_t>(k)] = engine::Ref<engine::GameObject>(panel);
            shop::AddSalePackPanel(*panel, k, DialogSaleItem::SkuOf(k));
        }
        // The shown panel's buy button carries the label the popup writes at normal price.
        screenkit::AddBackdrop(root, "Frame", {0, 100}, {1040, 1560});
        screenkit::AddCaption(root, "Title", "title_sale", {700, 100}, 52);
        // Show turns this caption on for a sale and off at the normal price, so the Ref is to its
        // game object and not to the text.
        p.endsIn = engine::Ref<engine::GameObject>(screenkit::AddCaption(root, "EndsIn", "title_ongoing", {600, 56}, 30)->gameObject());
        p.txtCountdown->SetAlignment(engine::TextAnchor::MiddleCenter);
        static constexpr screenkit::Spot kLayout[] = {{"close", 450, 760, 130, 130},
                                                      {"Title", 0, 760, 700, 100},
                                                      {"EndsIn", 0, 680, 600, 56},
                                                      {"txtCountdown", 0, 600, 900, 90}};
        screenkit::LayOut(root, kLayout);
    });
}
