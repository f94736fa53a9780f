/*
 * Shows a player's profile card, either from a record the caller already has or from one asked of
 * the server by id. ShowById ends in Show, which keeps a copy of the record, writes it to the
 * widgets, unpacks the ship, drone and card numbers digit by digit and opens the popup. The
 * buttons work later from that kept copy, so mail, match history and the clan page concern the
 * player shown last. Server requests put up the shared wait popup and open their result only once
 * it has closed. RegisterTemplate builds the widgets and fills the lists that the Show methods
 * index, so the order in which it adds entries matters.
 */
#include "competitions/boards/UIFriendLeaderboard.h"

#include <vector>

#include "competitions/boards/PopupSentMail.h"
#include "competitions/boards/UIClanInfor.h"

#include "social/DialogAccount.h"

#include "backend/PeyroRequestBehaviour.h"
#include "backend/PvPBehaviours.h"
#include "competitions/boards/BoardText.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/Transform.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "social/UIInputName.h"
#include "framework/dialogs/UIWating.h"
#include "framework/flags/FlagManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/hooks/ClanCalls.h"
#include "hangar/hooks/PvPScreens.h"
#include "liveops/SubscriptionScreens.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/FBManager.h"
#include "social/Avatars.h"
#include "social/Share.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using boards::Active;
using boards::Set;

// Ties a badge button, held as a pointer to member, to the two stored flags that decide it, so
// Show can treat the badges in one loop through this->*b.badge.
struct SubscriptionBadge {
    engine::Ref<engine::Button> UIFriendLeaderboard::*badge;
    const char* preference;
    const char* encoded;
    int subscription;
};
// A badge shows only when both of its stored flags are 1.
constexpr SubscriptionBadge kBadges[] = {
    {&UIFriendLeaderboard::subGold, stored_keys::GOLDEN_SUBSCRIPTION, stored_keys::NEW_GOLD_SUB, 1},
    {&UIFriendLeaderboard::subCrystal, stored_keys::CRYSTAL_SUBCRIPTION, stored_keys::NEW_CRYSTAL_SUB, 2},
    {&UIFriendLeaderboard::subLegendary, stored_keys::LEGENDARY_SUBSCRIPTION, stored_keys::NEW_LEGENDARY_SUB, 3},
};

// Gives null both for an index past the end and for an empty reference, so callers need a single
// null test before using the widget.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

}  // namespace

void UIFriendLeaderboard::Show(const User& shown, engine::SpriteRef avatar, bool isUser, const std::string& rankGlobal,
                               const std::string& rankCountry) {
    // The copy has to come first: everything below reads user, not shown, and h is adjusted in it.
    // The click handlers read it too, long after the caller's record may have gone.
    user = shown;
    if (engine::Image* a = imgAvatar.get()) a->SetSprite(std::move(avatar));
    Set(txtName, boards::Cut(user.n, 16));
    Set(txtEndless, boards::N0(user.b));
    Set(txtLevel, "Lv <color=Yellow>" + std::to_string(user.c) + "</color>");
    Set(txtStar, std::to_string(user.d));
    // Records carry ships 3-10 as 2-9; anything lower is shown as the first of them.
    if (user.h <= 1) user.h = 2;
    // The value is at least 2 after the line above, so a negative number cannot turn into a huge
    // index here. The index counts from 0: a record of 2 lights the object built as "Ship3", and
    // one past the end of the list lights nothing.
    const size_t ship = static_cast<size_t>(user.h);
    if (engine::GameObject* o = At(listSpaceshipObject, ship)) o->SetActive(true);
    // The shown limit starts at 10: a stored 0 reads "10" and a stored 5 reads "15".
    Set(txtLimit, std::to_string(user.f + 10));
    // The ship's entry in startPower is the base and user.g is added to it. A ship without an
    // entry counts as base 0, so the sum then is user.g alone.
    Set(txtPower, std::to_string((ship < startPower.size() ? startPower[ship] : 0) + user.g));
    Set(txtCombat, boards::N0(user.e));
    Set(txtPvpPoint, boards::N0(user.pvpPoint));
    ShowShips();
    ShowDrones();
    ShowCards();
    // The level is used directly as an index, so both ends are tested; a level outside the list
    // leaves the picture as it was. The size is reset after the sprite because the native size
    // comes from the picture just set.
    if (engine::Image* v = imgVip.get(); v && user.vip >= 0 && static_cast<size_t>(user.vip) < sprVip.size()) {
        v->SetSprite(sprVip[static_cast<size_t>(user.vip)]);
        v->SetNativeSize();
    }
    if (txtRankCountry) {
        Set(txtRankCountry, rankCountry);
        Set(txtRankGlobal, rankGlobal);
    }
    // The emblem (a button to the clan's page) shows only for a player in a clan.
    engine::GameObject* emblem = clickAvatarClan ? clickAvatarClan->transform()->parent()->gameObject() : nullptr;
    if (user.clanName.empty()) {
        Set(nameClan, "NO CLAN");
        // Switches the emblem's holder, which is the button's parent, so picture and button go
        // together and no clan page can be asked for from here.
        if (emblem) emblem->SetActive(false);
    } else {
        if (engine::Image* e = avatarClan.get()) e->SetSprite(GAMESTATE::Instance()->GetAvatarClan(user.clanAvatar, user.clanAvatarVip));
        if (emblem) emblem->SetActive(true);
        Set(nameClan, user.clanName);
    }
    // A rate of exactly 0 counts as nothing to show: the history button hides and the figure reads
    // "--". Any other rate shows the button and the number with a percent sign.
    Active(btnHistoryPvP, user.winRate != 0.0f);
    Set(txtWinRate, user.winRate != 0.0f ? boards::Number(user.winRate) + "%" : "--");
    if (engine::Image* flag = imgCountry.get()) {
        // A player whose country is not known shows no flag: the card leaves the place empty.
        FlagSpriteRef picture =
            user.idCountry == FlagManager::kUnknown ? nullptr : FlagManager::Instance()->GetCountryFlag(user.idCountry);
        // The null test must come before the move on the next line, which hands the picture over
        // and leaves nothing dependable to test.
        flag->gameObject()->SetActive(picture != nullptr);
        flag->SetSprite(std::move(picture));
    }
    if (isUser) {
        // For the player's own card the ranks held in the run state replace the ones passed in and
        // written above, so the caller's rank arguments have no effect here.
        if (txtRankCountry) {
            // Before the boards were read the ranks are not known: "--", as for any unknown rank.
            Set(txtRankCountry, GAMESTATE::rankCountry.empty() ? "--" : GAMESTATE::rankCountry);
            Set(txtRankGlobal, GAMESTATE::rankGlobal.empty() ? "--" : GAMESTATE::rankGlobal);
        }
        Active(btnMail, false);
        Active(btnAccount, true);
        // A flag that was never stored reads as 0 and hides its badge. The result is written both
        // ways, so a badge shown earlier goes once either flag is no longer 1.
        for (const SubscriptionBadge& b : kBadges) {
            const bool held = engine::Prefs::GetInt(b.preference, 0) == 1 && DecodeData::Get(b.encoded, 0) == 1;
            Active(this->*b.badge, held);
        }
    } else {
        Active(btnShare, false);
        Active(btnMail, true);
        Active(btnAccount, false);
    }
    BasePopup::Show(nullptr, true, nullptr);
}

// Reads the ships from one decimal number, a digit per ship with the first ship leftmost: 0 is not
// owned, 1 the default skin, 2 to 4 skins 1 to 3. For 4103000000 the first ship gets Skin3 with
// its effect, the second its default skin, the third stays black, the fourth gets Skin2 with its
// effect, and the rest are black.
void UIFriendLeaderboard::ShowShips() {
    int64_t value = user.listSpaceShip;
    if (value == 0) return;
    // The starting place is the tenth digit, which matches ten ships. It falls to 0 after ten
    // steps, so raising kShips needs a larger start here, or the next division would be by zero. A
    // shorter number reads as if it had leading zeros, meaning the first ships are not owned.
    int64_t place = 1000000000;
    for (size_t index = 0; index < kShips; ++index, place /= 10) {
        const int digit = static_cast<int>(value / place);
        value %= place;
        // The effect goes off for each ship before its digit is judged and comes back below only
        // for the top skin, so none is left from a profile shown before.
        if (engine::GameObject* fx = At(fxSkinShip, index)) fx->SetActive(false);
        engine::Image* image = At(spaceShip, index);
        // Digits 5 to 9 stand for no known skin and leave the picture as it is. A number of eleven
        // digits gives a first digit of 10 or more, which is passed over the same way.
        if (!image || digit > 4 || digit < 0) continue;
        if (digit == 0) {
            image->SetColor(engine::Color::black());
            continue;
        }
        image->SetColor(engine::Color::white());
        if (index < skinSpaceShip.size()) {
            const SkinSpaceShip& s = skinSpaceShip[index];
            // The order must follow the digits, since digit 1 reads entry 0 and digit 4 reads
            // entry 3. Digit 0 has already left the loop, so the index cannot go below 0.
            const std::string* skins[] = {&s.defaultSkin, &s.Skin1, &s.Skin2, &s.Skin3};
            image->SetSprite(*skins[digit - 1]);
        }
        // The effect marks the top skin: skin 2 for the later ships, skin 3 for the first three.
        const bool effect = (digit == 3 && index >= 3) || (digit == 4 && index <= 2);
        if (effect) {
            if (engine::GameObject* fx = At(fxSkinShip, index)) fx->SetActive(true);
        }
    }
}

// Works like ShowShips with eight digits, but a digit only says owned or not: any value other than
// 0 lights the drone's picture.
void UIFriendLeaderboard::ShowDrones() {
    int64_t value = user.listMiniShip;
    if (value == 0) return;
    // The largest seven-drone record is 1111111, so anything up to it gets a 0 appended to bring
    // it to eight places. 1010000 becomes 10100000 and lights drones 1 and 3; without this each
    // drone would be read one place too far right.
    if (value <= 1111111) value *= 10;  // written for seven drones: the eighth is not owned
    int64_t place = 10000000;
    for (size_t index = 0; index < kDrones; ++index, place /= 10) {
        const int64_t digit = value / place;
        value %= place;
        if (digit != 0) {
            if (engine::Image* image = At(miniShip, index)) image->SetColor(engine::Color::white());
        }
    }
}

// Reads eleven digits, first card leftmost. A digit from 1 to 4 picks the card's frame and lights
// its icon; others are skipped. For 20100000000 the first card gets the second frame, the second
// is skipped and the third gets the first frame.
void UIFriendLeaderboard::ShowCards() {
    int64_t value = user.listCard;
    if (value == 0) return;
    int64_t place = 10000000000LL;
    for (size_t index = 0; index < kCards; ++index, place /= 10) {
        const int digit = static_cast<int>(value / place);
        value %= place;
        if (digit < 1 || digit > 4) continue;
        if (engine::Image* border = At(borderCard, index); border && static_cast<size_t>(digit - 1) < typeCard.size())
            border->SetSprite(typeCard[static_cast<size_t>(digit - 1)]);
        if (engine::Image* icon = At(iconCard, index); icon && index < activeIconCard.size()) {
            icon->SetSprite(activeIconCard[index]);
            icon->SetColor(engine::Color::white());
        }
    }
}

// Asks the server for a profile and opens the card with the answer. The picture is not part of the
// request: the caller's avatar is carried through the callbacks to Show.
void UIFriendLeaderboard::ShowById(const std::string& id, engine::SpriteRef avatar) {
    PlayClickSound();
    ProfileBehaviour* profile = PeyroRequestBehaviour::mProfileBehaviour.get();
    if (!profile) return;
    // One profile asked per frame: a second tap in the frame of the first, whose ask may
    // already have failed and let the wait go, asks nothing more (a wait holds the later taps).
    static int askedInFrame = -1;
    // The initialiser of a static runs once, so the hook is added a single time however often this
    // method is called. The reset puts back -1, so a frame number remembered from before it cannot
    // block a request made after it.
    static const bool hooked = [] {
        engine::World::AddResetHook([] { askedInFrame = -1; });
        return true;
    }();
    (void)hooked;
    // The frame is compared and stored before the wait popup is raised, so a refused tap leaves
    // the screen untouched.
    if (askedInFrame == engine::Time::frameCount()) return;
    askedInFrame = engine::Time::frameCount();
    if (UIWating* waiting = UIWating::Instance()) waiting->Show();
    // Runs the next step whether or not there is a wait popup: the popup receives it to run on
    // closing, otherwise it is called here. The test for an empty function matters because calling
    // an empty std::function throws.
    const auto hideWaiting = [](std::function<void()> then) {
        if (UIWating* waiting = UIWating::Instance()) {
            waiting->Hide(std::move(then), "");
        } else if (then) {
            then();
        }
    };
    profile->RequestData(
        id,
        [avatar, hideWaiting](const VaskClientLib::Message::Impl::GetUserScoreResponse& answer) {
            // The values are copied out of the answer because the popup opens only after the wait
            // has closed, when the reference may no longer be valid.
            const User shown = PeyroRequestBehaviour::ConvertToUser(*answer.user);
            const std::string global = answer.rankGlobal, country = answer.rankCountry;
            hideWaiting([shown, avatar, global, country] {
                // False is passed for isUser, so the card opens with the mail button and without
                // the account button, and it shows the ranks from the answer.
                if (UIFriendLeaderboard* popup = Instance()) popup->Show(shown, avatar, false, global, country);
            });
        },
        // A profile that cannot be read is said so, rather than the tap seeming to do nothing.
        [hideWaiting](bool) {
            hideWaiting([] {
                if (DialogConfirm* d = DialogConfirm::Instance()) d->Show(screenkit::Localize("txt_msg_server_error"));
            });
        });
}

void UIFriendLeaderboard::Start() {
    // Start has to work only once: a second run would take the picture of whichever player is then
    // shown as the default avatar, and ResetNameAndAvatar would put that back.
    if (started_) return;
    started_ = true;
    if (engine::Image* a = imgAvatar.get()) defaultAvatar = a->sprite();
    // The markers show the local player's evolved ships, whichever profile is open.
    for (size_t ship = 1; ship <= shipEvolved.size(); ++ship) {
        // Ships are numbered from 1 in the item manager and from 0 in the list, hence the minus 1:
        // ship 1 switches on marker 0.
        if (ItemManager::GetShipUnlockEvolve(static_cast<int>(ship)) == 1) Active(shipEvolved[ship - 1], true);
    }
}

void UIFriendLeaderboard::ClickClose() {
    PlayClickSound();
    Hide();
}

void UIFriendLeaderboard::ClickAccount() {
    if (DialogAccount* dialog = DialogAccount::Instance()) dialog->Show();
}

void UIFriendLeaderboard::ShareFacebook() {
    PlayClickSound();
    Share::Instance()->ShareScreenshotWithText(std::string(kShareText) + "\n" + boards::kGamePageUrl);
}

void UIFriendLeaderboard::Mail() {
    PlayClickSound();
    // Without a user id the player is sent to the name dialog and the composer does not open; the
    // message has to be started again with another tap.
    if (GAMESTATE::user_id.empty()) {
        if (UIInputName* input = UIInputName::Instance()) input->Show(nullptr);
        return;
    }
    if (PopupSentMail* composer = PopupSentMail::Instance()) composer->Show(user.n, user.k);
}

void UIFriendLeaderboard::ShowHistoryPvP() {
    PlayClickSound();
    ReadUserPvPHistory* history = PeyroRequestBehaviour::mReadUserPvPHistory.get();
    if (!history) return;
    if (UIWating* waiting = UIWating::Instance()) waiting->Show();
    // The record is copied for the callback, so the history opens with the player it was asked for
    // even if the card has been filled with another one before the answer arrives.
    const User shown = user;
    history->Request(
        user.k,
        [shown](const ReadUserPvPHistory::Records& records) {
            engine::Log::Info("history records: " + std::to_string(records.size()));
            // The list opens once the wait has closed, over this card.
            const auto list = [records, shown] {
                pvp_screens::showHistory(records, shown);
            };
            if (UIWating* waiting = UIWating::Instance()) {
                waiting->Hide(list, "");
            } else {
                list();
            }
        },
        [](const std::string&) {
            // On failure the message is handed to the wait popup as it closes, so without that
            // popup nothing is shown.
            const std::string text = screenkit::Localize("res_stt02");
            if (UIWating* waiting = UIWating::Instance()) waiting->Hide(text, nullptr, "");
        });
}

void UIFriendLeaderboard::ClickAvatarClan() {
    PlayClickSound();
    // The clan is asked for with user.k, the same value that Mail and ShowHistoryPvP pass on, and
    // not with anything from the clan fields of the record.
    ReadClanById(user.k);
}

void UIFriendLeaderboard::ReadClanById(const std::string& id) {
    // Checked before the wait popup is raised; leaving after it would keep the wait on screen with
    // no answer to close it.
    if (!PeyroRequestBehaviour::mReadFullClanInfor) return;
    if (UIWating* waiting = UIWating::Instance()) waiting->Show();
    const auto close = [] {
        if (UIWating* waiting = UIWating::Instance()) waiting->Hide(nullptr, "");
    };
    clan_calls::readFullClan(
        id, 0,
        [](const Clan::ReadFullClanInfoResponse& data) {
            // The clan's page opens once the wait has closed.
            const auto page = [data] {
                if (UIClanInfor* infor = UIClanInfor::Instance()) infor->ShowInfor(data);
            };
            if (UIWating* waiting = UIWating::Instance()) {
                waiting->Hide(page, "");
            } else {
                page();
            }
        },
        [close](bool) { close(); });
}

void UIFriendLeaderboard::ClickLogin() {
    // The login answers later, when the popup may be gone, so the callback holds a reference it
    // can test instead of a bare this.
    engine::Ref<UIFriendLeaderboard> self(this);
    FBManager::Instance()->OnLoginClick([self](bool) {
        if (!self) return;
        Set(self->txtName, GAMESTATE::name);
        if (engine::Image* a = self->imgAvatar.get()) FBAvatarDownloader::Instance()->DownloadAvatar(a, GAMESTATE::user_id);
        Active(self->btnShare, true);
    });
}

// Puts the local player's name back with the picture that Start kept from the template. Before
// Start has run, defaultAvatar has not been taken from the widget yet.
void UIFriendLeaderboard::ResetNameAndAvatar() {
    Set(txtName, GAMESTATE::name);
    if (engine::Image* a = imgAvatar.get()) a->SetSprite(defaultAvatar);
}

void UIFriendLeaderboard::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    VASKPlugins::RegisterPopupTemplate<UIFriendLeaderboard>([](engine::GameObject& root, UIFriendLeaderboard& p) {
        engine::Ref<UIFriendLeaderboard> self(&p);
        // Turns a member function into a click handler that first tests its reference to the
        // popup, so a tap that outlives the popup does nothing.
        const auto bind = [self](void (UIFriendLeaderboard::*click)()) {
            return [self, click] {
                if (self) (self.get()->*click)();
            };
        };
        screenkit::AddBackPanel(root);
        p.btnClose = AddButton(root, "btnClose", bind(&UIFriendLeaderboard::ClickClose));
        p.btnAccount = AddButton(root, "btnAccount", bind(&UIFriendLeaderboard::ClickAccount));
        p.btnShare = AddButton(root, "btnShare", bind(&UIFriendLeaderboard::ShareFacebook));
        p.btnMail = AddButton(root, "btnMail", bind(&UIFriendLeaderboard::Mail));
        p.btnHistoryPvP = AddButton(root, "btnHistoryPvP", bind(&UIFriendLeaderboard::ShowHistoryPvP));
        p.imgAvatar = AddImage(root, "imgAvatar", {180, 180});
        // Before a player is read: no flag (no country is known) and the badge of no VIP level.
        p.imgCountry = AddImage(root, "imgCountry", {90, 60});
        p.imgCountry->gameObject()->SetActive(false);
        p.imgVip = AddImage(root, "imgVip", {120, 60});
        // The clan's emblem is the picture of the button that opens the clan's page.
        engine::GameObject* emblem = AddUiChild(root, "avatarClan", {100, 100});
        p.clickAvatarClan = AddButton(*emblem, "clickAvatarClan", bind(&UIFriendLeaderboard::ClickAvatarClan));
        p.avatarClan = p.clickAvatarClan->gameObject()->GetComponent<engine::Image>();
        emblem->SetActive(false);
        // Pairs each text field with the name of its child object. The names must match those in
        // kLayout below, which gives each text its final place and size in place of the 400 by 70
        // used here.
        for (auto [field, name] : {std::pair{&UIFriendLeaderboard::txtName, "txtName"}, {&UIFriendLeaderboard::txtLevel, "txtLevel"},
                                   {&UIFriendLeaderboard::txtStar, "txtStar"}, {&UIFriendLeaderboard::txtEndless, "txtEndless"},
                                   {&UIFriendLeaderboard::txtLimit, "txtLimit"}, {&UIFriendLeaderboard::txtPower, "txtPower"},
                                   {&UIFriendLeaderboard::txtCombat, "txtCombat"}, {&UIFriendLeaderboard::txtPvpPoint, "txtPvpPoint"},
                                   {&UIFriendLeaderboard::txtRankGlobal, "txtRankGlobal"},
                                   {&UIFriendLeaderboard::txtRankCountry, "txtRankCountry"},
                                   {&UIFriendLeaderboard::txtWinRate, "txtWinRate"}, {&UIFriendLeaderboard::nameClan, "nameClan"}}) {
            p.*field = AddText(root, name, {400, 70});
        }
        auto* ships = AddUiChild(root, "Ships", {1000, 120});
        auto* best = AddUiChild(root, "BestShip", {300, 300});
        // A ship's or drone's picture sits in the middle of its tile: the drawings reach well past
        // their box, and at full size they would cover the neighbouring tiles.
        std::vector<engine::Image*> shipTiles, droneTiles;
        const auto picture = [](engine::Image& tile, const std::string& name) {
            engine::Image* image = AddImage(*tile.gameObject(), name);
            auto* rect = engine::RectTransform::Of(image->gameObject());
            // The anchors span the middle 40 percent of the tile and the zero size delta adds
            // nothing to that, so a 90 by 90 tile holds a 36 by 36 picture that follows the tile's
            // size.
            rect->SetAnchors({0.3f, 0.3f}, {0.7f, 0.7f});
            rect->SetSizeDelta({0, 0});
            image->SetPreserveAspect(true);
            image->SetRaycastTarget(false);
            return image;
        };
        // Each pass adds one entry to every ship list, so ship n sits at index n - 1 in all of
        // them. Skipping an entry in one list would shift its later ships against the digits
        // ShowShips reads.
        for (int i = 0; i < kShips; ++i) {
            const std::string n = std::to_string(i + 1);
            auto* object = AddUiChild(*best, "Ship" + n, {300, 300});
            // The best ship on show on the left of the card; a ship's drawing reaches well past
            // its box, so the box is a third of the place.
            screenkit::AddPicture(*object, "Picture", "UI/Ships/Ship" + n, {110, 110});
            object->SetActive(false);
            p.listSpaceshipObject.emplace_back(object);
            engine::Image* tile = AddImage(*ships, "Tile" + n, {90, 90});
            shipTiles.push_back(tile);
            engine::Image* image = picture(*tile, "spaceShip" + n);
            // Every ship's own picture, dark until the record says the player owns it.
            image->SetSprite("UI/Ships/Ship" + n);
            image->SetColor(engine::Color::black());
            p.spaceShip.emplace_back(image);
            auto* fx = AddUiChild(*image->gameObject(), "fxSkin", {90, 90});
            fx->SetActive(false);
            p.fxSkinShip.emplace_back(fx);
            auto* evolved = AddUiChild(*image->gameObject(), "evolved", {30, 30});
            evolved->SetActive(false);
            p.shipEvolved.emplace_back(evolved);
            const std::string skin = "UI/Ships/Ship" + n;
            // Default skin first, then skins 1 to 3: the field order that ShowShips relies on when
            // it turns a digit into a picture.
            p.skinSpaceShip.push_back({skin, skin + "_Skin1", skin + "_Skin2", skin + "_Skin3"});
        }
        auto* drones = AddUiChild(root, "Drones", {1000, 100});
        for (int i = 0; i < kDrones; ++i) {
            engine::Image* tile = AddImage(*drones, "DroneTile" + std::to_string(i + 1), {90, 90});
            droneTiles.push_back(tile);
            engine::Image* image = picture(*tile, "miniShip" + std::to_string(i + 1));
            image->SetSprite("UI/Drones/Drone" + std::to_string(i + 1));
            image->SetColor(engine::Color::black());  // not owned until the record says so
            p.miniShip.emplace_back(image);
        }
        auto* cards = AddUiChild(root, "Cards", {1000, 100});
        for (int i = 0; i < kCards; ++i) {
            const std::string n = std::to_string(i + 1);
            engine::Image* border = AddImage(*cards, "borderCard" + n, {80, 100});
            p.borderCard.emplace_back(border);
            // Each card's icon, dark until the record says the player holds the card.
            engine::Image* icon = AddImage(*border->gameObject(), "iconCard", {60, 60});
            icon->SetSprite("UI/Cards/Icon" + n);
            icon->SetColor(engine::Color::black());
            p.iconCard.emplace_back(icon);
            p.activeIconCard.push_back("UI/Cards/Icon" + n);
        }
        // Frames 1 to 4 land at indexes 0 to 3, so a card digit of 3 reads index 2 and gets
        // "Frame3".
        for (int level = 1; level <= 4; ++level) p.typeCard.push_back("UI/Cards/Frame" + std::to_string(level));
        // Starts at 0 so that the VIP level is the index itself: thirteen pictures, for levels 0
        // to 12. Show ignores a level above the last one.
        for (int vip = 0; vip <= 12; ++vip) p.sprVip.push_back("UI/Vip/Vip" + std::to_string(vip));
        p.imgVip->SetSprite(p.sprVip.front());
        for (auto [field, name, sub] : {std::tuple{&UIFriendLeaderboard::subGold, "subGold", 1},
                                        {&UIFriendLeaderboard::subCrystal, "subCrystal", 2},
                                        {&UIFriendLeaderboard::subLegendary, "subLegendary", 3}}) {
            const int tier = sub;  // clang does not let a lambda capture a structured binding
            engine::Button* badge = AddButton(root, name, [tier] {
                if (UiSubscriptionBenefit* benefit = UiSubscriptionBenefit::Instance()) benefit->Show(tier);
            });
            badge->gameObject()->SetActive(false);
            p.*field = badge;
        }
        // Name, centre x and y, then width and height. A child nested in another is named by its
        // path, as with the clan button inside its emblem, and its position is relative to that
        // parent.
        static constexpr screenkit::Spot kLayout[] = {
            {"Panel", 0, 30, 1040, 1760},        {"btnClose", 450, 820, 120, 120},    {"imgAvatar", -330, 620, 180, 180},    {"txtName", 60, 680, 500, 70},
            {"imgCountry", -120, 600, 90, 60},   {"txtLevel", 90, 600, 300, 60},         {"imgVip", 300, 600, 120, 60},
            {"txtStar", -300, 460, 260, 60},     {"txtEndless", 0, 460, 260, 60},        {"txtCombat", 300, 460, 260, 60},
            {"BestShip", -260, 200, 300, 300},   {"txtLimit", 330, 280, 220, 60},        {"txtPower", 330, 210, 220, 60},
            {"txtPvpPoint", 330, 140, 220, 60},  {"txtWinRate", 330, 70, 220, 60},       {"txtRankGlobal", -200, -30, 300, 50},
            {"txtRankCountry", 200, -30, 300, 50}, {"avatarClan", -300, -140, 100, 100}, {"nameClan", 0, -140, 500, 70},
            {"Ships", 0, -280, 1000, 120},       {"Drones", 0, -420, 1000, 100},         {"Cards", 0, -560, 1000, 100},
            {"avatarClan/clickAvatarClan", 0, 0, 100, 100},
            {"btnAccount", -300, -760, 260, 110}, {"btnShare", 0, -760, 130, 110},       {"btnMail", 0, -760, 130, 110},
            {"btnHistoryPvP", 300, -760, 260, 110}, {"subGold", -120, 760, 80, 80},      {"subCrystal", 0, 760, 80, 80},
            {"subLegendary", 120, 760, 80, 80},
        };
        // Comes after all the children named in the table have been made, since they are found by
        // name.
        screenkit::LayOut(root, kLayout);
        // What each number is: a small caption over the three at the top and the two ranks, and
        // beside the four next to the best ship.
        struct Caption {
            const char* name;
            const char* key;
            float x, y, w;
        };
        // The captions above a figure stand 45 higher than it: 505 over 460, and 15 over -30 for
        // the ranks. Those beside a figure end at x 180 (60 plus half of 240), while the figure's
        // box begins at 220 (330 minus half of 220), leaving a gap of 40. Moving a figure in
        // kLayout means moving its caption here.
        static constexpr Caption kCaptions[] = {
            {"CapStar", "title_star", -300, 505, 260},         {"CapEndless", "title_endless", 0, 505, 260},
            {"CapCombat", "msg_combat_power", 300, 505, 260},  {"CapLimit", "txt_profile_limit", 60, 280, 240},
            {"CapPower", "title_power", 60, 210, 240},         {"CapPvpPoint", "pvp_title_point", 60, 140, 240},
            {"CapWinRate", "txt_profile_win_rate", 60, 70, 240}, {"CapRankGlobal", "btn_global", -200, 15, 300},
            {"CapRankCountry", "btn_country", 200, 15, 300},
        };
        for (const Caption& c : kCaptions) {
            engine::Text* caption = AddText(root, c.name);
            caption->SetFontSize(28);
            caption->SetColor({0.75f, 0.8f, 0.95f, 1.0f});
            screenkit::CentreText(caption);
            screenkit::Place(caption->gameObject(), {c.x, c.y}, {c.w, 40});
            auto* localized = caption->gameObject()->AddComponent<Localization::LocalizedText>();
            localized->text = caption;
            localized->key = c.key;
        }
        for (engine::Text* t : {p.txtStar.get(), p.txtEndless.get(), p.txtCombat.get(), p.txtRankGlobal.get(), p.txtRankCountry.get()})
            screenkit::CentreText(t);
        // The ships, drones and cards each in a row across the popup.

        const auto row = [](const std::vector<engine::Image*>& images, float step) {
            // Centres the row on its parent. Ten ships 98 apart run from -441 to 441, so with
            // tiles 90 wide they take 972 of the strip's 1000.
            const float first = -step * static_cast<float>(images.size() - 1) / 2.0f;
            for (size_t i = 0; i < images.size(); ++i) {
                engine::Image* image = images[i];
                if (!image) continue;
                // The image's own size is passed back to Place, so only its position changes.
                const engine::Vector2 size = engine::RectTransform::Of(image->gameObject())->sizeDelta();
                screenkit::Place(image->gameObject(), {first + step * static_cast<float>(i), 0}, size);
            }
        };
        row(shipTiles, 98.0f);
        row(droneTiles, 110.0f);
        std::vector<engine::Image*> cardTiles;
        // Only the borders are placed; each icon is a child of its border and moves with it.
        for (const auto& card : p.borderCard) cardTiles.push_back(card.get());
        row(cardTiles, 94.0f);
        // Sharing is for the player's own profile, mail for another's: the two share a place
        // and the popup shows one of them.
        p.btnMail->gameObject()->SetActive(false);
        screenkit::AddLabel("btn_account", root, "btnAccount");
        screenkit::AddLabel("btn_pvp_history", root, "btnHistoryPvP");
    });
}
